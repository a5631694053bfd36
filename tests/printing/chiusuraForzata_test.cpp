/*
 * Checks the forced close of a receipt left open on a printer. The fixture sets up a serial
 * printer, a Ditron driver and an Orvi command file side by side, so a test can see both that the
 * configured printer gets its own close and that the others are left alone.
 * chiudiScontrinoBloccato() picks the printer from tipoStampante and reports the outcome as a
 * bool, without message boxes; chiudiDocumentoBloccato() is held to the same rule for the Orvi
 * file.
 */
#include "printing/chiusuraForzata.h"
#include "printing/controlloOrvi.h"
#include "support/coppiaPty.h"
#include "support/stampanteXonXoffSimulata.h"
#include "support/driverDitronRegistrato.h"
#include "support/msgBoxScriptata.h"
#include "support/variabileAmbiente.h"
#include "till/configurazioneCassa.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// VESK_COM6 in the fixture names the same port: change both together.
constexpr int porta = 6;

// A missing file and an empty one both read as no bytes, so absence has to be checked with
// QFile::exists().
QByteArray contenuto(const QString& percorso)
{
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every printer of the till at once: a pty on the printer port, the Orvi command file and the Ditron
// files in the test's folder (the Orvi file holding a receipt the driver never took), a recording
// Ditron driver.
class ChiusuraForzata : public ::testing::Test {
protected:
    ChiusuraForzata()
    {
        configurazione.portaStampante = porta;
        configurazione.fileScontrinoOrvi = cartella.filePath(QStringLiteral("scontrino.tx"));
        configurazione.fileComandiDitron = cartella.filePath(QStringLiteral("ditron/comandi.txt"));
        configurazione.fileLogDitron = cartella.filePath(QStringLiteral("ditron/log_ditron.txt"));
        QFile orvi(configurazione.fileScontrinoOrvi);
        // The members are initialised before this body runs, so scontrinoBloccato is ready
        // although it is declared last.
        if (orvi.open(QIODevice::WriteOnly)) orvi.write(scontrinoBloccato);
    }

    QTemporaryDir cartella;
    StampanteXonXoffSimulata stampante;
    // Takes its path from stampante, which therefore has to be declared first.
    VariabileAmbiente com{"VESK_COM6", stampante.percorso().toLocal8Bit()};
    ConfigurazioneCassa configurazione;
    DriverDitronRegistrato driver;
    MsgBoxScriptata msgBox;
    const QByteArray scontrinoBloccato = QByteArrayLiteral("1/1/1/100/PANE///\r\n5/1/0////\r\n");
};

TEST_F(ChiusuraForzata, OgniTipoMandaLaSuaChiusuraEGliAltriNiente)
{
    struct Caso {
        TipoStampante tipo;
        QByteArray porta;
        QByteArray fileOrvi;
        QStringList righeDitron;
    };
    const QStringList ditron{QStringLiteral("RESPRN"), QStringLiteral("CLEAR"), QStringLiteral("CHIUS T=1"),
                             QStringLiteral("RESPRN")};
    // senzaStampa, nessuna and orviControllo send nothing and still return true: having no printer
    // to reach in this way is not a failure. The Orvi file must come through each row unchanged.
    const Caso casi[] = {
        {TipoStampante::xonXoffCustom, "K1T", scontrinoBloccato, {}},
        {TipoStampante::xonXoffDravenol, "K1T", scontrinoBloccato, {}},
        {TipoStampante::ditron, {}, scontrinoBloccato, ditron},
        {TipoStampante::senzaStampa, {}, scontrinoBloccato, {}},
        {TipoStampante::nessuna, {}, scontrinoBloccato, {}},
        {TipoStampante::orviControllo, {}, scontrinoBloccato, {}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(codiceTipoStampante(caso.tipo).toStdString());
        configurazione.tipoStampante = caso.tipo;
        // Printer, driver and file serve all the rounds, so before each call the file is rewritten
        // and closed, which hands its bytes to the system, and the driver's record is emptied.
        QFile orvi(configurazione.fileScontrinoOrvi);
        ASSERT_TRUE(orvi.open(QIODevice::WriteOnly));
        orvi.write(scontrinoBloccato);
        orvi.close();
        driver.righeEseguite.clear();
        // The receipt stuck on an XON/XOFF printer: a sale, no payment.
        if (!caso.porta.isEmpty()) stampante.haGiaRicevuto("\"PANE\"120H1R");
        // On the Ditron printer likewise.
        if (!caso.righeDitron.isEmpty())
            driver.stampante().haGiaRicevuto({QStringLiteral("VEND DES='PANE', PREZZO=120, REP=1 ")});

        EXPECT_TRUE(chiudiScontrinoBloccato(configurazione, &driver, nullptr));
        EXPECT_EQ(stampante.leggi(50), caso.porta);
        EXPECT_FALSE(stampante.stato().aperto());
        EXPECT_EQ(contenuto(configurazione.fileScontrinoOrvi), caso.fileOrvi);
        EXPECT_EQ(driver.righeEseguite, caso.righeDitron);
        EXPECT_TRUE(msgBox.mostrati().isEmpty());
    }
}

// The Orvi command file gets the close alone once the driver program has taken the file; a document it
// has not taken yet stays there, whole, and the close waits for it (written over, that document would
// never print).
TEST_F(ChiusuraForzata, FileOrviMaiSopraUnDocumentoNonPreso)
{
    configurazione.tipoStampante = TipoStampante::orviDriver;
    ControlloOrvi orvi;
    EXPECT_FALSE(chiudiScontrinoBloccato(configurazione, &driver, nullptr));
    EXPECT_FALSE(chiudiDocumentoBloccato(configurazione, DocumentoBloccato::fiscale, orvi, &driver, nullptr).stampato());
    EXPECT_EQ(contenuto(configurazione.fileScontrinoOrvi), scontrinoBloccato);

    // Removing the file stands for the driver program taking it. The same is done again below,
    // since the close just written is itself a document not yet taken and would hold back the next
    // one.
    ASSERT_TRUE(QFile::remove(configurazione.fileScontrinoOrvi));
    EXPECT_TRUE(chiudiScontrinoBloccato(configurazione, &driver, nullptr));
    EXPECT_EQ(contenuto(configurazione.fileScontrinoOrvi), QByteArray("5/1/0////\r\n"));
    ASSERT_TRUE(QFile::remove(configurazione.fileScontrinoOrvi));
    EXPECT_TRUE(chiudiDocumentoBloccato(configurazione, DocumentoBloccato::fiscale, orvi, &driver, nullptr).stampato());
    EXPECT_EQ(contenuto(configurazione.fileScontrinoOrvi), QByteArray("5/1/0////\r\n"));
    EXPECT_TRUE(msgBox.mostrati().isEmpty());
}

TEST_F(ChiusuraForzata, PortaChiusaFallisceInSilenzio)
{
    configurazione.tipoStampante = TipoStampante::xonXoffCustom;
    configurazione.portaStampante = 7;
    // The fixture gives a device to COM6 only; COM7 points to a path that does not exist.
    VariabileAmbiente nessuna{"VESK_COM7", cartella.filePath(QStringLiteral("nessunaPorta")).toLocal8Bit()};
    EXPECT_FALSE(chiudiScontrinoBloccato(configurazione, &driver, nullptr));
    EXPECT_TRUE(msgBox.mostrati().isEmpty());
}

TEST_F(ChiusuraForzata, DitronSenzaDriverNonMandaNiente)
{
    configurazione.tipoStampante = TipoStampante::ditron;
    // A Ditron till without a driver has nowhere to send the close, so it reports false, unlike
    // the types that print nothing.
    EXPECT_FALSE(chiudiScontrinoBloccato(configurazione, nullptr, nullptr));
    EXPECT_FALSE(QFile::exists(configurazione.fileComandiDitron));
}

}  // namespace
