/*
 * Checks how texts, amounts and quantities become commands for XON/XOFF and Ditron printers, and
 * how a text is centred. A text may hold anything, so the encoders must keep a quote or a line
 * break from ending the text element and starting a command of its own. Each printer has its own
 * rule: the XON/XOFF line removes double quotes, the Ditron one doubles apostrophes, and both drop
 * control characters.
 */
#include "printing/centratura.h"
#include "printing/codificaDitron.h"
#include "printing/codificaXonXoff.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* nome;
    QString ingresso;
    QString atteso;
};

TEST(CodificaXonXoff, TestoNonPuoChiudereLElementoNeSpezzareLaRiga)
{
    const Caso casi[] = {
        {"plain", QStringLiteral("NORVANTI TEST CASSA#"), QStringLiteral("\"NORVANTI TEST CASSA#\"@")},
        {"double quote dropped", QStringLiteral("PANE \"BIO\""), QStringLiteral("\"PANE BIO\"@")},
        {"quote could start a command", QStringLiteral("X\"1T"), QStringLiteral("\"X1T\"@")},
        {"control characters dropped", QStringLiteral("A\r\nB\tC\x1b"), QStringLiteral("\"ABC\"@")},
        {"C1 controls dropped", QStringLiteral("A") + QChar(0x85) + QStringLiteral("B"), QStringLiteral("\"AB\"@")},
        {"apostrophe kept", QStringLiteral("L'ALBA"), QStringLiteral("\"L'ALBA\"@")},
        {"accents kept", QStringLiteral("CAFFÈ €"), QStringLiteral("\"CAFFÈ €\"@")},
        {"empty", QString(), QStringLiteral("\"\"@")},
    };
    for (const Caso& caso : casi) EXPECT_EQ(CodificaXonXoff::riga(caso.ingresso), caso.atteso) << caso.nome;
}

TEST(CodificaXonXoff, ImportiInCentesimiQuantitaEDescrizioni)
{
    // Amounts are whole cents without separator or sign, in at least three digits: 0.07 gives 007,
    // 12.3 gives 1230 and -2 gives 200.
    const struct {
        double importo;
        const char* atteso;
    } importi[] = {{0, "000"}, {0.07, "007"}, {0.5, "050"}, {12.3, "1230"}, {1000, "100000"}, {-2, "200"}};
    for (const auto& caso : importi)
        EXPECT_EQ(CodificaXonXoff::importo(Valuta::daDouble(caso.importo)), QLatin1String(caso.atteso)) << caso.importo;

    // A quantity of 1 is left out together with its asterisk; the others take a decimal comma and
    // no trailing zeros.
    const struct {
        double quantita;
        const char* atteso;
    } quantita[] = {{1, ""}, {3, "3*"}, {1.5, "1,5*"}, {0.345, "0,345*"}};
    for (const auto& caso : quantita)
        EXPECT_EQ(CodificaXonXoff::quantita(caso.quantita), QLatin1String(caso.atteso)) << caso.quantita;

    // Punctuation as blanks, capitals, cut to the width; nothing can close the text element early.
    const QString descrizione = CodificaXonXoff::testoDati(QStringLiteral("  pane \"bio\" d'oro: 1kg  "), 24);
    EXPECT_EQ(descrizione, QStringLiteral("PANE  BIO  D ORO  1KG"));
    // The 3 becomes 3*, the price 1.2 becomes 120 in front of H, and the last argument becomes 1R.
    EXPECT_EQ(CodificaXonXoff::vendita(3, descrizione, Valuta::daDouble(1.2), 1),
              QStringLiteral("3*\"PANE  BIO  D ORO  1KG\"120H1R"));
    EXPECT_EQ(CodificaXonXoff::testoDati(QStringLiteral("ABCDEF"), 4), QStringLiteral("ABCD"));
    // A negative width must give nothing, where QString::left() would return the whole text.
    EXPECT_EQ(CodificaXonXoff::testoDati(QStringLiteral("ABCDEF"), -3), QString());
}

TEST(CodificaDitron, ApostrofoRaddoppiatoEControlliTolti)
{
    // With the apostrophe of X', OPZ=8 doubled, the comma and OPZ stay inside the value and do not
    // become a parameter of the command.
    const Caso casi[] = {
        {"plain", QStringLiteral("NORVANTI TEST CASSA#"), QStringLiteral("NOFIS RIGA='NORVANTI TEST CASSA#'")},
        {"apostrophe doubled", QStringLiteral("D'ANGELO"), QStringLiteral("NOFIS RIGA='D''ANGELO'")},
        {"closing quote cannot end the value", QStringLiteral("X', OPZ=8"), QStringLiteral("NOFIS RIGA='X'', OPZ=8'")},
        {"line break cannot add a command", QStringLiteral("A\r\nCHIUS T=1"),
         QStringLiteral("NOFIS RIGA='ACHIUS T=1'")},
        {"double quote kept", QStringLiteral("\"A\""), QStringLiteral("NOFIS RIGA='\"A\"'")},
        {"empty", QString(), QStringLiteral("NOFIS RIGA=''")},
    };
    for (const Caso& caso : casi) EXPECT_EQ(CodificaDitron::rigaNonFiscale(caso.ingresso), caso.atteso) << caso.nome;
    EXPECT_EQ(CodificaDitron::raddoppiaApici(QStringLiteral("dell'art.1")), QStringLiteral("dell''art.1"));
}

TEST(Centratura, MetaAlPariMaiNegativa)
{
    // Half of the free width, with halves going to the even number: 40 and 7 give 16.5 and so 16,
    // 40 and 5 give 17.5 and so 18. A text longer than the line gives 0.
    const struct {
        int larghezza, lunghezza, spazi;
    } casi[] = {{40, 7, 16}, {40, 5, 18}, {40, 8, 16}, {40, 40, 0}, {10, 30, 0}, {22, 18, 2}, {23, 18, 2}, {25, 18, 4}};
    for (const auto& caso : casi)
        EXPECT_EQ(spaziCentratura(caso.larghezza, caso.lunghezza), caso.spazi)
            << caso.larghezza << " " << caso.lunghezza;
}

TEST(CodificaDitron, ImportiEQuantitaInCifreSenzaSegno)
{
    // The last value, 15 ten-thousandths, is less than a cent and comes out as 000, just like
    // zero.
    const std::pair<Valuta, QString> importi[] = {
        {Valuta(), QStringLiteral("000")},
        {Valuta::daCentesimi(-250), QStringLiteral("250")},
        {Valuta::daCentesimi(123450), QStringLiteral("123450")},
        {Valuta::daDecimillesimi(15), QStringLiteral("000")},
    };
    for (const auto& [valore, atteso] : importi) EXPECT_EQ(CodificaDitron::importo(valore), atteso);
    // No decimals reach the command: 0.35 becomes 0. The sign of -3 is dropped, and 1234 takes no
    // thousands separator.
    const std::pair<double, QString> quantita[] = {{2, QStringLiteral("2")},
                                                   {-3, QStringLiteral("3")},
                                                   {0.35, QStringLiteral("0")},
                                                   {1234, QStringLiteral("1234")}};
    for (const auto& [valore, atteso] : quantita) EXPECT_EQ(CodificaDitron::quantita(valore), atteso);
}

TEST(CodificaDitron, DisplayConTestiVuotiEImportoAllineato)
{
    EXPECT_EQ(CodificaDitron::rigaVisore(QString(), QString()),
              QStringLiteral("VIS OPE1='', OPE2='', CLI1='', CLI2=''"));
    EXPECT_EQ(CodificaDitron::importoVisore(Valuta::daCentesimi(150), 8), QStringLiteral("    1,50"));
    // This amount needs 9 characters in a field of 8 and is kept whole: a cut would change the
    // figure.
    EXPECT_EQ(CodificaDitron::importoVisore(Valuta::daCentesimi(-123456), 8), QStringLiteral("-1.234,56"));
}

}  // namespace
