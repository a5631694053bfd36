/*
 * Checks how one text line of a promotion file is parsed and how its dates are read, without a
 * database. The parser has three outcomes: nothing for a blank line, a RigaOffertaSede for a good
 * one and a RigaOffertaNonValida for a wrong one. Tests start from a valid sample line, change a
 * few fields and look at which outcome comes back and how values are cut, padded or converted.
 */
#include "exchange/rigaOffertaSede.h"
#include "support/rigaOffertaDiProva.h"

#include <gtest/gtest.h>

namespace {

// A line that does not parse is reported here and a default record returned, so the caller's
// checks go on without reading an empty result or the wrong alternative.
RigaOffertaSede leggi(const RigaOffertaDiProva& prova)
{
    const auto letta = leggiRigaOffertaSede(prova.testoRiga());
    EXPECT_TRUE(letta && std::holds_alternative<RigaOffertaSede>(*letta)) << prova.testoRiga().toStdString();
    return letta && std::holds_alternative<RigaOffertaSede>(*letta) ? std::get<RigaOffertaSede>(*letta)
                                                                    : RigaOffertaSede{};
}

TEST(RigaOffertaSede, CampiEMargine)
{
    RigaOffertaDiProva prova;
    // Both texts are 40 characters long, to show the different cuts. The description keeps 30
    // characters and gains 5 blanks, making 35; the promotion text stays whole in dsccliente,
    // while taglia() takes its first 25.
    prova.descrizione = QStringLiteral("DESCRIZIONE LUNGA QUARANTA CARATTERI XXX");
    prova.testo = QStringLiteral("TESTO PROMOZIONE DI QUARANTA CARATTERI X");
    prova.ean = QStringLiteral("123");
    const RigaOffertaSede r = leggi(prova);
    EXPECT_EQ(r.anno, 2024);
    EXPECT_EQ(r.numero, 5);
    EXPECT_EQ(r.przpub, Valuta::daCentesimi(250));
    EXPECT_EQ(r.przpro, Valuta::daCentesimi(180));
    EXPECT_EQ(r.costof, Valuta::daCentesimi(120));
    // margine() may be empty, so this must stop the test before the next line dereferences it.
    ASSERT_TRUE(r.margine());
    EXPECT_DOUBLE_EQ(*r.margine(), 12.16);
    EXPECT_EQ(r.descrizioneColonna(), QStringLiteral("DESCRIZIONE LUNGA QUARANTA CAR     "));
    EXPECT_EQ(r.dsccliente.size(), 40);
    EXPECT_EQ(r.taglia(), QStringLiteral("TESTO PROMOZIONE DI QUARA"));
    // A short code is filled with blanks on the right up to 13 characters.
    EXPECT_EQ(r.eanrig, QStringLiteral("123          "));
    EXPECT_EQ(r.data1, QDate(2024, 5, 1));
    EXPECT_EQ(r.data2, QDate(2024, 5, 31));
    EXPECT_EQ(r.codrep, 3);
}

TEST(RigaOffertaSede, CasiParticolari)
{
    RigaOffertaDiProva prova;
    // A public price of zero is a valid line that has no margin. A department that is not a number
    // becomes 0 and does not reject the line, unlike a number out of range, which does.
    prova.przpub = QStringLiteral("0");
    prova.reparto = QStringLiteral("AB");
    prova.iva = QStringLiteral("4");
    EXPECT_FALSE(leggi(prova).margine());
    EXPECT_EQ(leggi(prova).codrep, 0);
    EXPECT_EQ(leggi(prova).iva, QStringLiteral("4 "));
    // A promotion price above the public one: a negative margin.
    prova.przpub = QStringLiteral("100");
    // The sample is reused, so iva is still "4" from above and takes part in this line.
    prova.przpro = QStringLiteral("1000");
    EXPECT_DOUBLE_EQ(*leggi(prova).margine(), -4);
    // A blank line gives an empty result and not an invalid one, so a caller can tell a line to
    // skip from a line to refuse.
    EXPECT_FALSE(leggiRigaOffertaSede(QStringLiteral("     ")));
    // The 22nd and later fields are ignored; a line is read up to 256 characters.
    const auto lunga =
        leggiRigaOffertaSede(prova.testoRiga() + QStringLiteral(";12;") + QString(300, QLatin1Char('x')));
    EXPECT_TRUE(lunga && std::holds_alternative<RigaOffertaSede>(*lunga));
}

TEST(RigaOffertaSede, RigheRifiutate)
{
    // The change is a plain function pointer, so the lambdas in the table must not capture
    // anything.
    struct Caso {
        const char* nome;
        void (*cambia)(RigaOffertaDiProva&);
    };
    // Each case spoils one field of a line that is otherwise valid. Prices must be whole cents, so
    // "2,50" and "1.2" both fail; 70000 and -40000 do not fit a signed 16-bit number.
    const Caso casi[] = {
        {"prezzo pubblico non numerico", [](RigaOffertaDiProva& r) { r.przpub = QStringLiteral("2,50"); }},
        {"prezzo promozione non numerico", [](RigaOffertaDiProva& r) { r.przpro = QStringLiteral("abc"); }},
        {"costo non numerico", [](RigaOffertaDiProva& r) { r.costo = QStringLiteral("1.2"); }},
        {"data iniziale", [](RigaOffertaDiProva& r) { r.dal = QStringLiteral("31/02/2024"); }},
        {"data finale vuota", [](RigaOffertaDiProva& r) { r.al.clear(); }},
        {"anno fuori misura", [](RigaOffertaDiProva& r) { r.anno = QStringLiteral("70000"); }},
        {"reparto fuori misura", [](RigaOffertaDiProva& r) { r.reparto = QStringLiteral("-40000"); }},
    };
    for (const Caso& caso : casi) {
        // A new sample per case, or the errors would pile up and hide a case that no longer fails
        // by itself.
        RigaOffertaDiProva prova;
        caso.cambia(prova);
        const auto letta = leggiRigaOffertaSede(prova.testoRiga());
        EXPECT_TRUE(letta && std::holds_alternative<RigaOffertaNonValida>(*letta)) << caso.nome;
    }
    // Twenty fields, one fewer than the 21 a line needs.
    const auto corta = leggiRigaOffertaSede(QStringLiteral("2024;5;a;b;c;d;e;f;g;h;i;j;k;l;m;n;o;p;q;r"));
    EXPECT_TRUE(corta && std::holds_alternative<RigaOffertaNonValida>(*corta));
}

TEST(RigaOffertaSede, DateDellaSede)
{
    // The first eight texts all mean 1 March 2024. Eight digits without separators can be in
    // either order: 01032024 has no month 20 when read year first, and 20240301 has no month 24
    // when read day first, so one reading remains for each. A text that is no date must give a
    // null QDate.
    const std::pair<const char*, QDate> casi[] = {
        {"01/03/2024", QDate(2024, 3, 1)},
        {"1/3/2024", QDate(2024, 3, 1)},
        {"01/03/24", QDate(2024, 3, 1)},
        {"01032024", QDate(2024, 3, 1)},
        {"20240301", QDate(2024, 3, 1)},
        {"2024-03-01", QDate(2024, 3, 1)},
        {"01.03.2024", QDate(2024, 3, 1)},
        {" 01-03-2024 ", QDate(2024, 3, 1)},
        {"32/01/2024", QDate()},
        {"marzo", QDate()},
        {"", QDate()},
    };
    for (const auto& [testo, attesa] : casi) EXPECT_EQ(leggiDataSede(QString::fromLatin1(testo)), attesa) << testo;
}

}  // namespace
