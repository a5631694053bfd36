/*
 * Pins down the arithmetic of Valuta, an amount kept as a qint64 count of ten-thousandths. The
 * tests follow it from a double into that count, through sums, products and proportions, and out
 * again as cents or a double. Results that fall between two counts go to the nearest, and exact
 * halves to the even one unless another mode is asked for. Input without a usable result gives
 * zero or the end of the range instead of an error.
 */
#include "db/valuta.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct CasoDouble {
    double valore;
    qint64 decimillesimi;
};

TEST(Valuta, DaDoubleArrotondaAQuattroDecimaliMetaAlPari)
{
    // 1.00005 is 10000.5 ten-thousandths and goes down to the even 10000, while 0.00015 is 1.5 and
    // goes up to 2. Negative values mirror the positive ones.
    const CasoDouble casi[] = {
        {0.0, 0},
        {12.5, 125000},
        {2.675, 26750},  // the decimal meant, not 2.67499999...
        {0.00005, 0},    // half, even neighbour 0
        {0.00015, 2},    // half, even neighbour 2
        {0.00025, 2},
        {1.00005, 10000},
        {-0.00015, -2},
        {-2.5, -25000},
        {10.0 / 1.22, 81967},  // 8.19672131...
        {0.1 + 0.2, 3000},
        {123456789.12345, 1234567891234},  // half, even neighbour ...34
        {123456789.12355, 1234567891236},
    };
    for (const auto& c : casi) EXPECT_EQ(Valuta::daDouble(c.valore).decimillesimi(), c.decimillesimi) << c.valore;
}

TEST(Valuta, DaDoubleNonFinitoOFuoriScala)
{
    // NaN becomes zero, and values out of range stop at the nearest limit; in C++ a plain cast of
    // either to qint64 is undefined.
    EXPECT_EQ(Valuta::daDouble(std::numeric_limits<double>::quiet_NaN()), Valuta());
    EXPECT_EQ(Valuta::daDouble(1e300).decimillesimi(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(Valuta::daDouble(-std::numeric_limits<double>::infinity()).decimillesimi(),
              std::numeric_limits<qint64>::min());
}

TEST(Valuta, CentesimiMetaAlPari)
{
    // 150 is 1.5 cents and 250 is 2.5, and both go to the even 2; 251 is just past the half and
    // gives 3.
    const std::pair<qint64, qint64> casi[] = {
        {125000, 1250}, {50, 0}, {150, 2}, {250, 2}, {251, 3}, {-150, -2}, {-149, -1}, {49, 0},
    };
    for (const auto& [decimillesimi, centesimi] : casi)
        EXPECT_EQ(Valuta::daDecimillesimi(decimillesimi).centesimi(), centesimi) << decimillesimi;
    EXPECT_EQ(Valuta::daCentesimi(1250).decimillesimi(), 125000);
    // The result is still a Valuta: -1.5 cents becomes -2 cents, held as -200 ten-thousandths.
    EXPECT_EQ(Valuta::daDecimillesimi(-150).arrotondataAiCentesimi(Arrotondamento::metaLontanoDaZero).decimillesimi(),
              -200);
    EXPECT_DOUBLE_EQ(Valuta::daDecimillesimi(81967).toDouble(), 8.1967);
}

TEST(Valuta, AritmeticaEsattaEConfronti)
{
    Valuta totale;
    // Each 0.1 enters as exactly 1000, so ten of them make 10000. The same sum in doubles ends
    // just below 1.
    for (int i = 0; i < 10; ++i) totale += Valuta::daDouble(0.1);
    EXPECT_EQ(totale, Valuta::daUnita(1));
    EXPECT_EQ(Valuta::daUnita(5) - Valuta::daCentesimi(1), Valuta::daCentesimi(499));
    EXPECT_EQ(Valuta::daCentesimi(125) * 3, Valuta::daCentesimi(375));
    EXPECT_EQ(-Valuta::daCentesimi(5), Valuta::daCentesimi(-5));
    EXPECT_LT(Valuta::daCentesimi(-1), Valuta());
    EXPECT_GT(Valuta::daDecimillesimi(1), Valuta());
}

TEST(Valuta, PerQuantitaEPercentualeEsatte)
{
    // 0.3 * 1.2345 = 0.37035 exactly: a half, even neighbour 0.3704 (binary 0.3 would give 0.3703).
    EXPECT_EQ(Valuta::daDecimillesimi(12345).perQuantita(0.3).decimillesimi(), 3704);
    EXPECT_EQ(Valuta::daCentesimi(299).perQuantita(0.125).decimillesimi(), 3738);  // 0.37375 -> 0.3738
    // A negative quantity is allowed and turns the sign of the amount.
    EXPECT_EQ(Valuta::daCentesimi(250).perQuantita(-2), Valuta::daCentesimi(-500));
    EXPECT_EQ(Valuta::daCentesimi(1000).percentuale(22), Valuta::daCentesimi(220));
    EXPECT_EQ(Valuta::daCentesimi(1999).percentuale(12.5).decimillesimi(), 24988);  // 2.49875 -> 2.4988
    EXPECT_EQ(Valuta::daUnita(1).perQuantita(std::numeric_limits<double>::quiet_NaN()), Valuta());
}

TEST(Valuta, ProporzioneScorporaIva)
{
    // Takes the tax out of a gross price: 122 at 22% has a net of 122 * 100 / 122 = 100. For 10
    // the net is 8.19672..., kept as 81967.
    EXPECT_EQ(Valuta::daUnita(122).proporzione(100, 122), Valuta::daUnita(100));
    EXPECT_EQ(Valuta::daUnita(10).proporzione(100, 122).decimillesimi(), 81967);
    EXPECT_EQ(Valuta::daDecimillesimi(81967).proporzione(22, 100).decimillesimi(), 18033);  // 1.803274
    EXPECT_EQ(Valuta::daDecimillesimi(5).proporzione(1, 2).decimillesimi(), 2);             // 2.5 -> 2
    // Two negative terms cancel out, so this is again 2.5 and the half still goes to 2.
    EXPECT_EQ(Valuta::daDecimillesimi(5).proporzione(-1, -2).decimillesimi(), 2);
    // A zero divisor gives a zero amount, so callers get no error to tell them of it.
    EXPECT_EQ(Valuta::daUnita(1).proporzione(1, 0), Valuta());
}

}  // namespace
