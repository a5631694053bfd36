/*
 * Checks how a list of offers is laid out on printed pages, without a printer: impaginaOfferte
 * returns each page as a list of drawing steps, and the tests read boxes and texts back from it.
 * Text heights come from a function passed in, so the expected positions are fixed numbers that do
 * not depend on installed fonts. Rows are 12 units apart, which gives the page breaks their exact
 * row counts. The last test covers the padding of amounts on its own.
 */
#include "exchange/impaginazioneOfferte.h"

#include <gtest/gtest.h>

namespace {

// Line heights that put the first row of a page at 119, so that a row top falls on 623 exactly.
double altezzaDiProva(const CarattereStampa& c) { return c.punti == 10 ? 18.5 : c.punti * 1.5; }

ElencoOfferte elencoDi(int righe)
{
    ElencoOfferte elenco;
    elenco.numero = 7;
    elenco.dal = QDate(2024, 5, 1);
    elenco.al = QDate(2024, 5, 31);
    elenco.ragioneSociale = QStringLiteral("ALIMENTARI ROSSI E FIGLI DI MARIO");
    elenco.oggi = QDate(2024, 4, 20);
    for (int i = 0; i < righe; ++i) {
        RigaElencoOfferte r;
        // The row index fills the last two digits, so the code keeps 13 digits at any count: row 0
        // gives 8001234567800. Codes repeat from the 101st row on, the descriptions do not.
        r.ean = QStringLiteral("80012345678%1").arg(i % 100, 2, 10, QLatin1Char('0'));
        r.descrizione = QStringLiteral("ARTICOLO %1").arg(i + 1);
        elenco.righe.push_back(r);
    }
    return elenco;
}

// The tops of the rows of a page: their first cells, drawn with thin lines.
std::vector<int> cimeRighe(const PaginaStampa& pagina)
{
    std::vector<int> cime;
    for (const PassoStampa& p : pagina) {
        // Left edge 10 picks the first cell of a row and thickness 1 leaves out heavier boxes, so
        // a row counts once.
        if (p.tipo == PassoStampa::Tipo::riquadro && p.spessore == 1 && p.riquadro.left() == 10)
            cime.push_back(p.riquadro.top());
    }
    return cime;
}

QStringList testi(const PaginaStampa& pagina)
{
    QStringList elenco;
    for (const PassoStampa& p : pagina) {
        if (p.tipo == PassoStampa::Tipo::testo) elenco << p.testo;
    }
    return elenco;
}

TEST(ImpaginazioneOfferte, TreRigheSuUnaPagina)
{
    const auto pagine = impaginaOfferte(elencoDi(3), altezzaDiProva);
    ASSERT_EQ(pagine.size(), 1u);
    EXPECT_EQ(cimeRighe(pagine.at(0)), (std::vector<int>{119, 131, 143}));
    const QStringList t = testi(pagine.at(0));
    EXPECT_TRUE(t.contains(QStringLiteral("OFFERTA SPECIALE Nr.  7 ")));
    EXPECT_TRUE(t.contains(QStringLiteral("   Valida Dal  01/05/2024  Al  31/05/2024")));
    // The company name is cut before DI MARIO: 25 characters are left, the trailing space
    // included.
    EXPECT_TRUE(t.contains(QStringLiteral("Societa:ALIMENTARI ROSSI E FIGLI ")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pag.  1 ")));
    EXPECT_TRUE(t.contains(QStringLiteral("ARTICOLO 3")));
}

TEST(ImpaginazioneOfferte, SaltoPaginaDopoLaRigaA623)
{
    // 43 rows fill page 1, the last with its top at 623; a 44th opens page 2.
    const auto pagine = impaginaOfferte(elencoDi(44), altezzaDiProva);
    ASSERT_EQ(pagine.size(), 2u);
    const auto prima = cimeRighe(pagine.at(0));
    ASSERT_EQ(prima.size(), 43u);
    // Row 43 has its top at 119 + 42 * 12 = 623. The page ends after a row drawn there, not when a
    // further row arrives, which is why 43 rows already open a second page.
    EXPECT_EQ(prima.back(), 623);
    EXPECT_EQ(cimeRighe(pagine.at(1)), std::vector<int>{119});
    EXPECT_TRUE(testi(pagine.at(1)).contains(QStringLiteral("Pag.  2 ")));
    EXPECT_TRUE(testi(pagine.at(1)).contains(QStringLiteral("ARTICOLO 44")));

    // When the row that ends the page is the last, the document ends on a page with the header only.
    const auto esatte = impaginaOfferte(elencoDi(43), altezzaDiProva);
    ASSERT_EQ(esatte.size(), 2u);
    EXPECT_TRUE(cimeRighe(esatte.at(1)).empty());
    EXPECT_TRUE(testi(esatte.at(1)).contains(QStringLiteral("Pag.  2 ")));
    EXPECT_TRUE(testi(esatte.at(1)).contains(QStringLiteral("Codice Ean")));
}

TEST(ImpaginazioneOfferte, CelleDellaRiga)
{
    ElencoOfferte elenco = elencoDi(0);
    elenco.dal = {};
    elenco.al = {};
    RigaElencoOfferte r;
    r.ean = QStringLiteral("8001234567890");
    r.descrizione = QStringLiteral("PASTA");
    r.umart = QStringLiteral("PZ");
    r.imbart = 6;
    r.cofart = 1234.5;
    r.ivart = QStringLiteral("10");
    r.costo = 5;
    r.ricart = 25;
    r.przVen = 12345.67;
    r.marg = 0.125;
    elenco.righe.push_back(r);
    // push_back has stored a copy, so r can be changed and used again as the second row without
    // touching the first.
    r.marg = 0.135;
    r.ricart.reset();
    r.costo.reset();
    elenco.righe.push_back(r);

    const auto pagine = impaginaOfferte(elenco, altezzaDiProva);
    ASSERT_EQ(pagine.size(), 1u);
    std::vector<PassoStampa> celle;
    for (const PassoStampa& p : pagine.at(0)) {
        // Cell text sits 2 below the top of its row, so this limit keeps the cells and drops the
        // heading above them.
        if (p.tipo == PassoStampa::Tipo::testo && p.posizione.y() >= 119 + 2) celle.push_back(p);
    }
    // Two rows of ten cells: indexes 0 to 9 are the first row and 10 to 19 the second, where 16 is
    // the cost, 17 the mark-up and 19 the margin.
    ASSERT_EQ(celle.size(), 20u);
    const QStringList attesi = {
        QStringLiteral("8001234567890"), QStringLiteral("PASTA"), QStringLiteral("PZ"),        QStringLiteral(" 6 "),
        QStringLiteral(" 1.234,50"),     QStringLiteral("10"),    QStringLiteral("     5,00"), QStringLiteral("25,00"),
        QStringLiteral("12.345,67"),     QStringLiteral("0,12"),
    };
    const int x[] = {12, 72, 222, 242, 262, 297, 317, 352, 372, 410};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(celle.at(i).testo, attesi.at(i)) << i;
        EXPECT_EQ(celle.at(i).posizione, QPoint(x[i], 121)) << i;
        EXPECT_EQ(celle.at(i).carattere.punti, i == 0 ? 8 : 10) << i;
        EXPECT_FALSE(celle.at(i).carattere.grassetto);
    }
    // No value, no text; the second margin's half goes up.
    EXPECT_EQ(celle.at(16).testo, QString());
    EXPECT_EQ(celle.at(17).testo, QString());
    // 0.125 gives 0,12 and 0.135 gives 0,14, as when a half goes to the even digit.
    EXPECT_EQ(celle.at(19).testo, QStringLiteral("0,14"));
    // Validity dates that are not there print blank.
    EXPECT_TRUE(testi(pagine.at(0)).contains(QStringLiteral("   Valida Dal    Al  ")));
}

TEST(ImpaginazioneOfferte, ImportiAllineati)
{
    // Amounts are padded on the left to nine characters, the minus sign included; 123.456,70 has
    // ten and is kept whole. 999.994 rounds down to 999,99.
    const struct {
        double importo;
        const char* atteso;
    } casi[] = {
        {5, "     5,00"}, {1234.5, " 1.234,50"},  {12345.67, "12.345,67"}, {123456.7, "123.456,70"},
        {0, "     0,00"}, {999.994, "   999,99"}, {-5, "    -5,00"},
    };
    for (const auto& caso : casi) EXPECT_EQ(importoAllineato(caso.importo).toStdString(), caso.atteso) << caso.importo;
}

}  // namespace
