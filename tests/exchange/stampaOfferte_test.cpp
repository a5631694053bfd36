/*
 * Covers the printed list of one promotion, from its rows to its pages. Rows of locmo are joined
 * with article data from listi01, then painted to a PDF or an image; the last test presses the
 * print button of the review window. The fixture fills both tables and points the program's shared
 * data path at the temporary database, putting the old path back at the end. Searches go through
 * the same query as the full list.
 */
#include "db/database.h"
#include "exchange/art19.h"
#include "exchange/stampaOfferte.h"
#include "support/baseTemporanea.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class StampaOfferte : public ::testing::Test {
protected:
    // The old path is saved before the body overwrites it. The shared state outlives the test, so
    // without the destructor later tests would keep using a database that is gone.
    StampaOfferte()
        : percorsoDati_(statoCondiviso().percorsoDati)
    {
        statoCondiviso().percorsoDati = base.percorsoDati();
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO listi01 (codart, codafo, umart, imbart, cofart, ivart, ricart) VALUES "
                                  "(700, 'F1', 'KG', 6, 1.5, '04', 30), (800, 'F1', 'LT', 12, 9, '22', 40), "
                                  "(801, 'F2', 'PZ', 1, 2, '10', 50)"));
        // Lines by their number: own internal code; supplier code only; neither; a code not listed.
        riga(1, 700, "F2", "PASTA");
        // The internal code wins: PASTA has 700, a row of F1, and takes KG from it although its
        // own supplier is F2. SUGO has no internal code and finds 801 through F2. PANE has a code
        // that is not listed and gets nothing, even though F1 has rows.
        riga(2, 0, "F2", "SUGO");
        riga(3, 0, "", "OLIO");
        riga(4, 999, "F1", "PANE");
    }
    ~StampaOfferte() override { statoCondiviso().percorsoDati = percorsoDati_; }

    // The margin is always stored as NULL, to check that it comes back empty and not as zero.
    void riga(int bns, int articoli, const char* codafo, const char* descrizione)
    {
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO locmo (bnumer, bannoc, bns, articoli, codafo, descrizione, eanrig, "
                                  "costof, przpub, marg) VALUES (5, 2024, ?, ?, ?, ?, '8001', 1, 2, NULL)"),
                   {bns, articoli, QString::fromLatin1(codafo), QString::fromUtf8(descrizione)});
    }

    const QString percorsoDati_;
    BaseTemporanea base;
};

// "descrizione umart" of each line, in the list's order.
std::string unita(const std::vector<RigaElencoOfferte>& righe)
{
    QStringList elenco;
    for (const RigaElencoOfferte& r : righe) elenco << r.descrizione.trimmed() + QLatin1Char(' ') + r.umart;
    // A line without an article has no unit, so its text ends in a blank: "OLIO ".
    return elenco.join(QLatin1Char('|')).toStdString();
}

TEST_F(StampaOfferte, OgniRigaDalSuoArticoloNelListino)
{
    const auto righe = righeElencoOfferte(base.dati(), queryRevisione(5, 2024, {}));
    EXPECT_EQ(unita(righe), "PASTA KG|SUGO PZ|OLIO |PANE ");
    // The at() calls below need the rows to be there, so a wrong count stops the test here.
    ASSERT_EQ(righe.size(), 4u);
    EXPECT_EQ(righe.at(0).imbart, 6);
    EXPECT_EQ(righe.at(0).cofart, 1.5);
    EXPECT_EQ(righe.at(0).ivart, QStringLiteral("04"));
    EXPECT_EQ(righe.at(0).ricart, 30);
    EXPECT_FALSE(righe.at(0).marg);
    // Without a matching article the cost is empty, which differs from a cost of 0.
    EXPECT_FALSE(righe.at(2).cofart);

    // A search prints only the lines found, in the list's order.
    const auto cercate =
        righeElencoOfferte(base.dati(), queryRevisione(5, 2024, {RicercaRevisione::Campo::descrizione, "A"}));
    EXPECT_EQ(unita(cercate), "PANE |PASTA KG");
}

// The review's text searches match as every list does: accents and case left aside.
TEST_F(StampaOfferte, RicercheSenzaAccentiNeMaiuscole)
{
    riga(5, 0, "F1", "CAFFÈ MOKA");
    using Campo = RicercaRevisione::Campo;
    // The stored È has a grave accent; it must be found with no accent and with an acute one. The
    // supplier code is matched without regard to case too.
    for (const auto& [campo, testo] : {std::pair{Campo::descrizione, "caffe"},
                                       {Campo::descrizione, "Caffè m"},
                                       {Campo::descrizione, "CAFFÉ"},
                                       {Campo::codiceFornitore, "f1"}}) {
        const auto trovate =
            righeElencoOfferte(base.dati(), queryRevisione(5, 2024, {campo, QString::fromUtf8(testo)}));
        // Looks for the line among the results and not for an exact list, because PANE has
        // supplier F1 as well and is found by the last search.
        EXPECT_NE(unita(trovate).find("CAFFÈ MOKA"), std::string::npos) << testo << ": " << unita(trovate);
    }
}

TEST_F(StampaOfferte, PagineSuPdfEImmagine)
{
    ElencoOfferte elenco;
    elenco.numero = 5;
    // Sixty copies of one row, enough to need a second page.
    elenco.righe.resize(60, righeElencoOfferte(base.dati(), queryRevisione(5, 2024, {})).front());

    const QString file = QDir(base.cartella()).filePath(QStringLiteral("offerte.pdf"));
    {
        // The inner block destroys the writer, so the PDF is complete and closed before it is read
        // back.
        QPdfWriter pdf(file);
        ASSERT_TRUE(dipingiOfferte(pdf, elenco));
    }
    QFile letto(file);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    const QString contenuto = QString::fromLatin1(letto.readAll());
    // Counts page objects in the raw PDF. The pattern leaves out /Pages, the node that groups
    // them, which would otherwise add to the count.
    EXPECT_EQ(contenuto.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))), 2);

    const QImage prima = immagineOfferte(elenco, 1, {450, 650});
    ASSERT_FALSE(prima.isNull());
    // The first cell's box of the column titles is drawn black at its left edge.
    int nere = 0;
    // Walks down the pixel column at x = 10 and counts the dark ones: more than 300 of 650 means a
    // line running down much of the page, not a few letters.
    for (int y = 0; y < 650; ++y) nere += qGray(prima.pixel(10, y)) < 128;
    EXPECT_GT(nere, 300);
    EXPECT_FALSE(immagineOfferte(elenco, 2, {450, 650}).isNull());
    // Pages are numbered from 1; one past the last gives a null image.
    EXPECT_TRUE(immagineOfferte(elenco, 3, {450, 650}).isNull());
}

TEST_F(StampaOfferte, SenzaStampanteUnMessaggio)
{
    // The message appears only where no printer is available, so the test cannot run on a machine
    // with a default one.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer is installed here";
    QStringList messaggi;
    // Stands in for the message boxes while it is in scope: it records the text and answers ok, so
    // nobody has to press a button.
    SostituzioneMsgBox risposte([&](const RichiestaMsgBox& r) {
        messaggi << r.prompt;
        return rispostaMsg::ok;
    });
    art19 revisione(5, 2024, {}, {});
    // The button is looked up by its object name. If that name changes, findChild returns null and
    // this line must change with it.
    revisione.findChild<QPushButton*>(QStringLiteral("Command10"))->click();
    EXPECT_EQ(messaggi, QStringList{messaggioStampanteNonDisponibile});
}

}  // namespace
