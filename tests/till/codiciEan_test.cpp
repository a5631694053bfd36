#include "till/codiciEan.h"

#include <gtest/gtest.h>

namespace {

TEST(CodiciEan, CifraDiControllo)
{
    const std::pair<const char*, int> casi[] = {
        {"400638133393", 1},                                     // 4006381333931
        {"800123456789", 7},                                     // 8001234567897
        {"000000001234", 8}, {"000000000000", 0}, {"12345", 3},  // missing positions count 0: 1+6+3+12+5 = 27
        {"ABCDEFGHIJKL", 0},                                     // non-digits count 0
    };
    for (const auto& [codice, cifra] : casi) EXPECT_EQ(cifraControlloEan(QString::fromUtf8(codice)), cifra) << codice;
}

TEST(CodiciEan, CalcolaCheckEanLasciaDodiciCaratteri)
{
    QString codice = QStringLiteral("4006381333939");
    EXPECT_EQ(calcolaCheckEan(codice), "4006381333931");
    EXPECT_EQ(codice, "400638133393");

    codice = QStringLiteral("12345");
    EXPECT_EQ(calcolaCheckEan(codice), "123453");
    EXPECT_EQ(codice, "12345");
}

TEST(CodiciEan, NormalizzaEan)
{
    struct Caso {
        const char* codice;
        const char* codiceDopo;  // the caller's code after the call
        const char* risultato;
        bool valido;
    };
    const Caso casi[] = {
        {"4006381333931", "4006381333931", "4006381333931", true},
        {"4006381333932", "4006381333932", "4006381333931", false},
        // twelve digits: padded first, so the last digit given is checked against a leading 0
        {"400638133393", "0400638133393", "0400638133390", false},
        {"F12345", "0000000012345", "0000000012348", false},
        {"0000000012348", "0000000012348", "0000000012348", true},
        {"", "", "0", true},                                // nothing given, nothing to compute: 0 against 0
        {"ABC", "ABC", "ABC0", true},                       // not a number: left as typed
        {"12,4", "0000000000012", "0000000000017", false},  // a number with decimals is rounded first
        {"123456789012345678", "123456789012345678", "1234567890128", false},  // long codes keep their digits
    };
    for (const auto& c : casi) {
        QString codice = QString::fromUtf8(c.codice);
        const EanNormalizzato esito = normalizzaEan(codice);
        EXPECT_EQ(codice, QString::fromUtf8(c.codiceDopo)) << c.codice;
        EXPECT_EQ(esito.codice, QString::fromUtf8(c.risultato)) << c.codice;
        EXPECT_EQ(esito.valido, c.valido) << c.codice;
    }
}

}  // namespace
