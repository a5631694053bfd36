#include "platform/fileComandi.h"
#include "support/programmaOrviSimulato.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

class ProgrammaOrviSimulatoTest : public ::testing::Test {
protected:
    QString percorso() const { return cartella.filePath(QStringLiteral("scontrino.tx")); }
    void scrivi(const QStringList& righe) { ASSERT_TRUE(scriviFileComandi(percorso(), righe)); }

    QTemporaryDir cartella;
    ProgrammaOrviSimulato programma{percorso()};
};

const QString vendita = QStringLiteral("3/S/PASTA//1/12.50/1/4");
const QString pagamento = QStringLiteral("5/1/12.50////");
const QString storno = QStringLiteral("3/V/PASTA//1/12.50/1/4");

// The device behind the program refuses what a real one refuses, and the program's run of a file ends
// at the first line refused: what follows it is lost with the file.
TEST_F(ProgrammaOrviSimulatoTest, LaCorsaFinisceAllaPrimaRigaRifiutata)
{
    struct Caso {
        QStringList file;
        QStringList eseguiti;
        QString rifiuto;
    };
    const Caso casi[] = {
        {{storno, pagamento}, {}, storno + " (41)"},
        {{QStringLiteral("W/"), pagamento, vendita}, {QStringLiteral("W/")}, pagamento + " (15)"},
        {{pagamento}, {}, pagamento + " (41)"},
        {{QStringLiteral("+/")}, {}, QStringLiteral("+/ (41)")},
        {{QStringLiteral("7/1/1/TESTO"), QStringLiteral("W/"), QStringLiteral("m/")},
         {QStringLiteral("7/1/1/TESTO")},
         QStringLiteral("W/ (1E)")},
        {{QStringLiteral("W/"), vendita, QStringLiteral("m/"), pagamento},
         {QStringLiteral("W/"), vendita},
         QStringLiteral("m/ (14)")},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.rifiuto.toStdString());
        ProgrammaOrviSimulato nuovo(percorso());
        scrivi(caso.file);
        EXPECT_TRUE(nuovo.prendi());
        EXPECT_EQ(nuovo.eseguiti(), caso.eseguiti);
        EXPECT_EQ(nuovo.rifiutiNuovi(), QStringList{caso.rifiuto});
        EXPECT_TRUE(nuovo.rifiutiNuovi().isEmpty());
        EXPECT_FALSE(QFile::exists(percorso()));
    }
}

// The program takes the file only when asked; the device keeps what it holds from one file to the next
// (a receipt begun by one file is ended by the next); switched off, it takes nothing and loses what was
// open, and once on again the file waiting is taken.
TEST_F(ProgrammaOrviSimulatoTest, TieneIlDocumentoFraUnFileEAltroESiSpegne)
{
    EXPECT_FALSE(programma.prendi());
    scrivi({QStringLiteral("W/"), vendita});
    EXPECT_TRUE(QFile::exists(percorso()));
    ASSERT_TRUE(programma.prendi());
    EXPECT_TRUE(programma.documento().transazioneAperta());
    scrivi({pagamento});
    ASSERT_TRUE(programma.prendi());
    EXPECT_EQ(programma.documento().totaliChiusi(), QList<qint64>{1250});

    scrivi({QStringLiteral("W/"), vendita});
    ASSERT_TRUE(programma.prendi());
    programma.spegni();
    scrivi({pagamento});
    EXPECT_FALSE(programma.prendi());
    EXPECT_TRUE(QFile::exists(percorso()));
    programma.accendi();
    EXPECT_TRUE(programma.prendi());
    EXPECT_EQ(programma.rifiutiNuovi(), QStringList{pagamento + " (41)"});
    EXPECT_EQ(programma.documento().totaliChiusi(), QList<qint64>{1250});
    EXPECT_EQ(programma.spegnimenti(), QList<int>{5});
}

// A fault before a line: the device switched off there loses the line, the rest and what was open; a
// file whose removal is lost stays, and the program runs it again at its next look.
TEST_F(ProgrammaOrviSimulatoTest, GuastiPrimaDiUnaRiga)
{
    programma.primaDellaRiga = [](const QString& riga) -> std::optional<ProgrammaOrviSimulato::Guasto> {
        if (riga == pagamento) return ProgrammaOrviSimulato::Guasto::spegnimento;
        return std::nullopt;
    };
    scrivi({QStringLiteral("W/"), vendita, pagamento});
    ASSERT_TRUE(programma.prendi());
    EXPECT_TRUE(programma.spento());
    EXPECT_FALSE(programma.documento().aperto());
    EXPECT_TRUE(programma.documento().totaliChiusi().isEmpty());
    EXPECT_FALSE(QFile::exists(percorso()));

    programma.accendi();
    programma.primaDellaRiga = [](const QString& riga) -> std::optional<ProgrammaOrviSimulato::Guasto> {
        if (riga == pagamento) return ProgrammaOrviSimulato::Guasto::esitoPerso;
        return std::nullopt;
    };
    scrivi({QStringLiteral("W/"), vendita, pagamento});
    ASSERT_TRUE(programma.prendi());
    EXPECT_TRUE(QFile::exists(percorso()));
    ASSERT_TRUE(programma.prendi());
    EXPECT_EQ(programma.documento().totaliChiusi(), (QList<qint64>{1250, 1250}));
}

// What the till can know of the program: the files it took, each whole as written whatever the device did
// with it (a refused line, a run hung and done anew, a removal lost and the file run again are the
// program's own), and each document it left untaken that the next look found replaced or gone.
TEST_F(ProgrammaOrviSimulatoTest, FilePresiEDocumentiSovrascritti)
{
    const QStringList scontrino{QStringLiteral("W/"), vendita, pagamento};
    std::optional<ProgrammaOrviSimulato::Guasto> guasto = ProgrammaOrviSimulato::Guasto::rifiuto;
    QString bersaglio = QStringLiteral("W/");
    programma.primaDellaRiga = [&](const QString& riga) -> std::optional<ProgrammaOrviSimulato::Guasto> {
        return riga == bersaglio ? std::exchange(guasto, std::nullopt) : std::nullopt;
    };
    scrivi(scontrino);
    ASSERT_TRUE(programma.prendi());
    EXPECT_EQ(programma.presi(), QList<QStringList>{scontrino});

    bersaglio = pagamento;
    for (const auto g : {ProgrammaOrviSimulato::Guasto::esitoPerso, ProgrammaOrviSimulato::Guasto::arresto}) {
        guasto = g;
        scrivi(scontrino);
        ASSERT_TRUE(programma.prendi());
        EXPECT_EQ(programma.inAttesa(), scontrino);
        EXPECT_EQ(programma.lasciato(), scontrino);
        ASSERT_TRUE(programma.prendi());
        EXPECT_FALSE(programma.inAttesa());
    }
    EXPECT_EQ(programma.presi().size(), 3);
    EXPECT_TRUE(programma.sovrascritti().isEmpty());

    // Left untaken, then written over by another document, or removed; a display is no document.
    bool prende = false;
    programma.primaDelFile = [&prende] { return prende; };
    const QStringList testo{QStringLiteral("7/1/1/TESTO"), QStringLiteral("m/")};
    scrivi(scontrino);
    EXPECT_FALSE(programma.prendi());
    scrivi(testo);
    EXPECT_FALSE(programma.prendi());
    ASSERT_TRUE(QFile::remove(percorso()));
    EXPECT_FALSE(programma.prendi());
    scrivi({QStringLiteral("7/0/1/TOTALE")});
    EXPECT_FALSE(programma.prendi());
    EXPECT_FALSE(programma.inAttesa());
    prende = true;
    EXPECT_TRUE(programma.prendi());
    EXPECT_EQ(programma.sovrascritti(), (QList<QStringList>{scontrino, testo}));
    EXPECT_EQ(programma.presi().size(), 4);
}

}  // namespace
