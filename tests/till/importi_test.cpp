/*
 * Checks how amounts become the bare digits of a printed field and how the decimal mark is changed
 * in typed text. Mode 1 gives cents, mode 2 whole units, and other modes give an empty text; the
 * sign is dropped. Some conversions also rewrite the variable passed in, so the tests check both
 * the result and the argument.
 */
#include "till/importi.h"

#include <gtest/gtest.h>

namespace {

TEST(Importi, ConvertiInCifre)
{
    struct Caso {
        double valore;
        int modo;
        const char* atteso;
    };
    const Caso casi[] = {
        {1234.5, 1, "123450"}, {0.05, 1, "005"},
        {-2.5, 1, "250"},      {1234.6, 2, "1235"},
        {0, 1, "000"},         {1.005, 1, "101"},  // halves away from zero, on the decimal meant
        {2.5, 2, "3"},         {1234567.891, 1, "123456789"},
        {12, 3, ""},           {12, 0, ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(convertiInCifre(c.valore, c.modo), QString::fromUtf8(c.atteso)) << c.valore << " mode " << c.modo;
    // Valuta counts ten-thousandths here: 12345000 is 1234.5, hence 123450 cents, and -25000 is
    // -2.5, which rounds to 3 once the sign is gone.
    EXPECT_EQ(convertiInCifre(Valuta::daDecimillesimi(12345000), 1), "123450");
    EXPECT_EQ(convertiInCifre(Valuta::daDecimillesimi(-25000), 2), "3");
    EXPECT_EQ(convertiInCifre(QStringLiteral("1.234,5"), 1), "123450");
    // Text that is no number is not refused: it loses its point and keeps its letters.
    EXPECT_EQ(convertiInCifre(QStringLiteral("n.d."), 1), "nd");
    EXPECT_EQ(convertiInCifre(QStringLiteral("12"), 7), "");
}

TEST(Importi, ConvertiCentesimiInCifre)
{
    QString testo = QStringLiteral("12,5");
    EXPECT_EQ(convertiCentesimiInCifre(testo, 1), "1250");
    EXPECT_EQ(testo, "12,5");

    double numero = 1250;
    EXPECT_EQ(convertiCentesimiInCifre(numero, 1), "1250");
    EXPECT_DOUBLE_EQ(numero, 12.5);

    // A whole number is taken as cents and the variable becomes euros: 5 turns into 0.05, while
    // the digits are padded to three.
    numero = 5;
    EXPECT_EQ(convertiCentesimiInCifre(numero, 1), "005");
    EXPECT_DOUBLE_EQ(numero, 0.05);

    numero = 0;
    EXPECT_EQ(convertiCentesimiInCifre(numero, 1), "000");
    EXPECT_DOUBLE_EQ(numero, 0);

    numero = 12.5;  // written with a comma: euros, left alone
    EXPECT_EQ(convertiCentesimiInCifre(numero, 1), "1250");
    EXPECT_DOUBLE_EQ(numero, 12.5);

    testo = QStringLiteral("250");
    EXPECT_EQ(convertiCentesimiInCifre(testo, 1), "250");
    EXPECT_EQ(testo, "2,5");

    testo = QStringLiteral("abc");  // not a number: nothing to print, nothing changed
    EXPECT_EQ(convertiCentesimiInCifre(testo, 1), "");
    EXPECT_EQ(testo, "abc");
}

TEST(Importi, PuntoEVirgola)
{
    QString testo = QStringLiteral("12.5");
    EXPECT_EQ(convertiPuntoInVirgola(testo), "12,5");
    EXPECT_EQ(testo, "12,5");
    testo = QStringLiteral("1.234,5");
    EXPECT_EQ(convertiPuntoInVirgola(testo), "1.234,5");
    testo = QStringLiteral("7");
    EXPECT_EQ(convertiPuntoInVirgola(testo), "7");
    // Only a point the amount reading takes for the decimal mark turns into the comma.
    const std::pair<const char*, const char*> casi[] = {
        {"2.00", "2,00"},           {".5", ",5"},       {"1.234", "1.234"},
        {"1.234.567", "1.234.567"}, {"1.2.3", "1.2.3"}, {"12.345", "12.345"},
    };
    for (const auto& [digitato, atteso] : casi) {
        testo = QString::fromLatin1(digitato);
        EXPECT_EQ(convertiPuntoInVirgola(testo), QString::fromLatin1(atteso)) << digitato;
    }

    // In text the point is a thousands mark and is dropped, so "12.5" becomes "125"; a double has
    // no such mark and keeps its decimals.
    EXPECT_EQ(convertiVirgolaInPunto(QStringLiteral("1.234,50")), "1234.50");
    EXPECT_EQ(convertiVirgolaInPunto(QStringLiteral("12.5")), "125");
    EXPECT_EQ(convertiVirgolaInPunto(12.5), "12.5");
    EXPECT_EQ(convertiVirgolaInPunto(1234567.25), "1234567.25");
    EXPECT_EQ(convertiVirgolaInPunto(Valuta::daCentesimi(-205)), "-2.05");
}

}  // namespace
