/*
 * Tables of cases for the conversion between numbers and Italian text, with a comma for decimals
 * and dots for thousands. One group writes doubles and Valuta amounts as text; the other reads
 * typed text back, loosely with leggiNumero and strictly with leggiImporto and the readers by
 * kind, which refuse a text rather than round it. The box rules narrow the reading by kind
 * further, and the last test joins the two directions by reading back what was written.
 */
#include "db/numeriDigitati.h"
#include "db/numeriItaliani.h"

#include <gtest/gtest.h>

namespace {

TEST(NumeriItaliani, TestoNumero)
{
    // No thousands dots and no trailing zeros. Negative zero loses its sign, 0.1 + 0.2 hides its
    // binary error, and 1e-5 goes over to an exponent.
    const std::pair<double, const char*> casi[] = {
        {12.5, "12,5"},     {0.05, "0,05"},  {3, "3"},
        {-2.5, "-2,5"},     {-0.0, "0"},     {1234567.25, "1234567,25"},
        {0.0001, "0,0001"}, {1e-5, "1E-05"}, {0.1 + 0.2, "0,3"},
    };
    for (const auto& [valore, atteso] : casi) EXPECT_EQ(testoNumero(valore), QString::fromUtf8(atteso)) << valore;
    // A Valuta counts ten-thousandths: 125000 / 10000 is 12.5.
    EXPECT_EQ(testoNumero(Valuta::daDecimillesimi(125000)), "12,5");
    EXPECT_EQ(testoNumero(Valuta::daDecimillesimi(-500)), "-0,05");
    EXPECT_EQ(testoNumero(Valuta::daUnita(1234)), "1234");
    EXPECT_EQ(testoNumero(Valuta()), "0");
}

TEST(NumeriItaliani, FormatoImportoEIntero)
{
    // Always two decimals, with the dots placed after rounding: 999.995 carries over into a fourth
    // digit and becomes 1.000,00.
    const std::pair<double, const char*> importi[] = {
        {1234.5, "1.234,50"},
        {0.05, "0,05"},
        {0, "0,00"},
        {-2.5, "-2,50"},
        {1234567.891, "1.234.567,89"},
        {0.125, "0,13"},  // halves away from zero
        {1.005, "1,01"},  // the decimal meant, not 1.00499...
        {-0.005, "-0,01"},
        {999.995, "1.000,00"},
        {100, "100,00"},
        {100000, "100.000,00"},
    };
    for (const auto& [valore, atteso] : importi)
        EXPECT_EQ(formattaImporto(valore), QString::fromUtf8(atteso)) << valore;
    // 12345678950 is 1234567.8950, half a cent above ,89, and goes up to ,90; -50 is -0.005 and
    // goes away from zero to -0,01.
    EXPECT_EQ(formattaImporto(Valuta::daDecimillesimi(12345678950)), "1.234.567,90");
    EXPECT_EQ(formattaImporto(Valuta::daDecimillesimi(-50)), "-0,01");
    // As ten-thousandths 1e20 would be 1e24, far past a qint64, so a double this large cannot be
    // formatted by way of a Valuta.
    EXPECT_EQ(formattaImporto(1e20), "100.000.000.000.000.000.000,00");

    const std::pair<double, const char*> interi[] = {
        {1234.6, "1.235"}, {1234.5, "1.235"}, {-1234.5, "-1.235"}, {999, "999"}, {1000, "1.000"}, {0.4, "0"},
    };
    for (const auto& [valore, atteso] : interi) EXPECT_EQ(formattaIntero(valore), QString::fromUtf8(atteso)) << valore;
    EXPECT_EQ(formattaIntero(Valuta::daDecimillesimi(12345000)), "1.235");
    // -1234.4999 must be rounded once. Rounding to cents first would make it -1234.50, and then
    // -1.235.
    EXPECT_EQ(formattaIntero(Valuta::daDecimillesimi(-12344999)), "-1.234");
}

TEST(NumeriItaliani, LeggiNumeroComeIlSistema)
{
    // Here a dot is dropped wherever it stands, so "12.5" reads as 125. Exponents, a leading sign,
    // blanks at the ends and a comma with digits on one side only are all taken.
    const std::pair<const char*, double> validi[] = {
        {"12,5", 12.5}, {"1.000", 1000}, {"1e3", 1000},         {" -3 ", -3}, {"+7", 7},
        {",5", 0.5},    {"12.5", 125},   {"1.234,56", 1234.56}, {"5,", 5},    {"2E-2", 0.02},
        {"22", 22},     {"007", 7},      {"123456789", 123456789}, {"1234567890", 1234567890},
        {"8001234567897", 8001234567897.0},
    };
    for (const auto& [testo, valore] : validi) {
        const auto letto = leggiNumero(QString::fromUtf8(testo));
        ASSERT_TRUE(letto.has_value()) << testo;
        EXPECT_DOUBLE_EQ(*letto, valore) << testo;
    }
    // A sign, a comma or an exponent needs digits with it, and blanks may not split the number.
    // ".5" is refused although ",5" is read.
    for (const char* testo : {"", " ", "abc", "12a", ",", "1,2,3", "-", "1e", "12 3", ".5", "e3"})
        EXPECT_FALSE(eNumerico(QString::fromUtf8(testo))) << testo;
    // Long codes read to the same double as their text, where a double cannot hold every digit too.
    for (const char* codice : {"9007199254740993", "123456789012345679", "999999999999999999",
                               "0000000000000000000001", "12345678901234567890123"})
        EXPECT_EQ(leggiNumero(QString::fromUtf8(codice)), QString::fromUtf8(codice).toDouble()) << codice;
}

TEST(NumeriItaliani, LeggiImporto)
{
    // Unlike leggiNumero, the place of the dot decides: before three digits it marks thousands, so
    // "1.234" is 1234, while "12.5" and "2.00" have it as the decimal sign. The expected values
    // are ten-thousandths.
    const std::pair<const char*, qint64> validi[] = {
        {"12", 120000}, {"12,5", 125000}, {"1.234,50", 12345000}, {"-3,20", -32000},
        {",50", 5000},  {"0,01", 100},    {" 7 ", 70000},         {"1.234.567", 12345670000},
        {"2.00", 20000}, {"12.5", 125000}, {"1.234", 12340000},
    };
    for (const auto& [testo, decimillesimi] : validi) {
        const auto letto = leggiImporto(QString::fromUtf8(testo));
        ASSERT_TRUE(letto.has_value()) << testo;
        EXPECT_EQ(letto->decimillesimi(), decimillesimi) << testo;
    }
    // Refused, never rounded: a third decimal as in "12,345", groups that are not of three digits,
    // a zero group as in "0.500", a dot with nothing after it, exponents, and numbers too large.
    for (const char* testo : {"", "abc", "1.2.3", "12.345.6789", ".", "1.23,4", "2.000,5.5", "1,23456", "1,2,3", "--1", "1e3", ",", "99999999999999999",
                              "0,0001", "12,345", "0,005", "0.500", "0.500,5", "12.", "12345678901234567890"})
        EXPECT_FALSE(leggiImporto(QString::fromUtf8(testo)).has_value()) << testo;
}

TEST(NumeriItaliani, ImportoDigitatoSenzaVirgolaInCentesimi)
{
    // Digits alone are cents, so "250" is 2,50. A comma or a dot turns the same reader to whole
    // units, so "2,5" and "2.50" give the same 250 cents.
    EXPECT_EQ(leggiImportoDigitato("250"), Valuta::daCentesimi(250));
    EXPECT_EQ(leggiImportoDigitato("2,5"), Valuta::daCentesimi(250));
    EXPECT_EQ(leggiImportoDigitato("-100"), Valuta::daCentesimi(-100));
    EXPECT_EQ(leggiImportoDigitato("2.50"), Valuta::daCentesimi(250));
    EXPECT_FALSE(leggiImportoDigitato("").has_value());
    EXPECT_FALSE(leggiImportoDigitato("x").has_value());
}

// A typed number is stored in REAL columns and sent to devices as text: the reader takes none that
// a REAL could not give back to the ten-thousandth, and only ASCII digits (a digit the conversion
// could not read must never count as 0).
TEST(NumeriItaliani, NumeriCheUnaColonnaRealRestituisce)
{
    for (const TipoNumero tipo : {TipoNumero::importo, TipoNumero::quantita, TipoNumero::intero}) {
        for (const char* testo : {"999999999999", "999.999.999.999", "-999999999999"}) {
            const std::optional<Valuta> letto = leggiNumeroDiTipo(tipo, QString::fromUtf8(testo));
            ASSERT_TRUE(letto.has_value()) << testo;
            // The trip through a double, as a REAL column makes it, must return the very same
            // ten-thousandths.
            EXPECT_EQ(Valuta::daDouble(letto->toDouble()), *letto) << testo;
        }
        // Thirteen whole digits are already too many for these kinds. 922337203685476 would still
        // fit a qint64 of ten-thousandths and is refused all the same.
        for (const char* testo : {"9999999999999", "99999999999999,99", "9.999.999.999.999", "922337203685476",
                                  "\u0663", "5,\u0663", "\uff11\uff12"})
            EXPECT_FALSE(leggiNumeroDiTipo(tipo, QString::fromUtf8(testo)).has_value()) << testo;
    }
    // The limit is on the value, not on the digits typed: fourteen nines are cents here, that is
    // 999999999999,99, with twelve whole digits. One more nine goes past it.
    EXPECT_EQ(leggiImportoDigitato("99999999999999"), Valuta::daCentesimi(99999999999999));
    for (const char* testo : {"999999999999999", "\u0663", "\uff11\uff12\uff13"})
        EXPECT_FALSE(leggiImportoDigitato(QString::fromUtf8(testo)).has_value()) << testo;
}

// Every kind reads a typed text as an amount does, and keeps to its decimals and range: nothing is
// rounded or taken as 0. A row gives the value for amount/price, quantity, percent and whole number
// ("-" when the kind refuses the text).
TEST(NumeriItaliani, UnaLetturaPerTipo)
{
    // Expected results are written as testoNumero prints them.
    struct Caso {
        const char* testo;
        const char* importo;
        const char* quantita;
        const char* percentuale;
        const char* intero;
    };
    // "1.234" and "150" are no percent because they exceed 100, and "-5" because it is negative.
    // "12,345" has three decimals, which quantity and percent take and an amount does not. "2,00"
    // is a whole number since its decimals are zeros.
    const Caso casi[] = {
        {"1.234", "1234", "1234", "-", "1234"},
        {"1.234,5", "1234,5", "1234,5", "-", "-"},
        {"0.500", "-", "-", "-", "-"},
        {"12,345", "-", "12,345", "12,345", "-"},
        {"1,2,3", "-", "-", "-", "-"},
        {"-5", "-5", "-5", "-", "-5"},
        {" 7 ", "7", "7", "7", "7"},
        {"", "-", "-", "-", "-"},
        {"abc", "-", "-", "-", "-"},
        {"1e3", "-", "-", "-", "-"},
        {"0,005", "-", "0,005", "0,005", "-"},
        {"12.", "-", "-", "-", "-"},
        {"12345678901234567890", "-", "-", "-", "-"},
        {"2.5", "2,5", "2,5", "2,5", "-"},
        {"12.50", "12,5", "12,5", "12,5", "-"},
        {"2,00", "2", "2", "2", "2"},
        {"150", "150", "150", "-", "150"},
        {"3,5", "3,5", "3,5", "3,5", "-"},
    };
    const auto testo = [](TipoNumero tipo, const char* digitato) {
        const std::optional<Valuta> valore = leggiNumeroDiTipo(tipo, QString::fromUtf8(digitato));
        return valore ? testoNumero(*valore) : QStringLiteral("-");
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(testo(TipoNumero::importo, c.testo), QString::fromUtf8(c.importo)) << c.testo;
        // A price has no column of its own: it must read every text exactly as an amount does.
        EXPECT_EQ(testo(TipoNumero::prezzo, c.testo), QString::fromUtf8(c.importo)) << c.testo;
        EXPECT_EQ(testo(TipoNumero::quantita, c.testo), QString::fromUtf8(c.quantita)) << c.testo;
        EXPECT_EQ(testo(TipoNumero::percentuale, c.testo), QString::fromUtf8(c.percentuale)) << c.testo;
        EXPECT_EQ(testo(TipoNumero::intero, c.testo), QString::fromUtf8(c.intero)) << c.testo;
    }
    EXPECT_EQ(leggiInteroDigitato("2.00"), 2);
    EXPECT_FALSE(leggiInteroDigitato("2.5").has_value());
    EXPECT_EQ(leggiQuantitaDigitata("0,250"), 0.25);
    EXPECT_EQ(leggiPercentualeDigitata("100"), 100);
}

// A box's rule adds its sign, its blank and its range to its kind.
TEST(NumeriItaliani, RegolaDellaCasella)
{
    // The two flags are the sign and the blank, in that order: this box takes a blank but no
    // negative, and conSegno below does the reverse. The sixth value is the maximum and the last
    // one the number of decimals.
    const RegolaNumero prezzo{TipoNumero::prezzo, QStringLiteral("no"), false, true, {}, {}, {}};
    // An accepted blank is a successful reading that holds no amount, which differs from a refused
    // text.
    EXPECT_EQ(leggiCasella(prezzo, QStringLiteral("  ")), LetturaCasella(std::optional<Valuta>()));
    EXPECT_EQ(leggiCasella(prezzo, QStringLiteral("12,50")), Valuta::daCentesimi(1250));
    EXPECT_FALSE(leggiCasella(prezzo, QStringLiteral("-5")));
    const RegolaNumero conSegno{TipoNumero::quantita, QStringLiteral("no"), true, false, {}, Valuta::daUnita(10), {}};
    EXPECT_FALSE(leggiCasella(conSegno, QString()));
    EXPECT_EQ(leggiCasella(conSegno, QStringLiteral("-1,5")), Valuta::daCentesimi(-150));
    EXPECT_FALSE(leggiCasella(conSegno, QStringLiteral("11")));
    // The quantity kind alone takes three decimals; the limit of 2 in the rule is what refuses
    // "1,255".
    const RegolaNumero dueDecimali{TipoNumero::quantita, QStringLiteral("no"), false, false, {}, {}, 2};
    EXPECT_TRUE(leggiCasella(dueDecimali, QStringLiteral("1,25")));
    EXPECT_FALSE(leggiCasella(dueDecimali, QStringLiteral("1,255")));
}

}  // namespace

// A percent shown in its box reads back as the value stored: saving a form unchanged changes nothing.
TEST(NumeriItaliani, PercentualeMostrataSiRileggeUguale)
{
    // Values with a third decimal matter most: if 12.345 were shown as 12,35, saving the form
    // would store 12.35.
    for (const double percentuale : {0.0, 0.005, 5.0, 12.345, 12.5, 33.333, 100.0}) {
        SCOPED_TRACE(percentuale);
        const QString testo = formattaPercentuale(percentuale);
        EXPECT_EQ(leggiNumeroDiTipo(TipoNumero::percentuale, testo), Valuta::daDouble(percentuale)) << testo.toStdString();
    }
    // At least two decimals are shown, and a third only when the value has one.
    EXPECT_EQ(formattaPercentuale(12.5), u"12,50");
    EXPECT_EQ(formattaPercentuale(0.005), u"0,005");
}
