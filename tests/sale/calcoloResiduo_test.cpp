/*
 * Checks calcolaResiduo, which takes the amounts in the payment boxes away from the receipt total
 * and returns what is left to pay, rewriting the boxes on the way. A table of cases compares the
 * returned text and two of the rewritten boxes; a last test looks at the others.
 */
#include "sale/calcoloResiduo.h"

#include <gtest/gtest.h>

namespace {

struct CasoResiduo {
    const char* nome;
    CaselleResiduo caselle;
    const char* residuo;
    const char* banco;
    const char* carte;
};

class Residuo : public ::testing::TestWithParam<CasoResiduo> {};

TEST_P(Residuo, totaleMenoIPagamenti)
{
    // A copy, because GetParam() is const and calcolaResiduo writes into the boxes it is given.
    CaselleResiduo caselle = GetParam().caselle;
    EXPECT_EQ(calcolaResiduo(caselle), QString::fromUtf8(GetParam().residuo));
    EXPECT_EQ(caselle.bancow, QString::fromUtf8(GetParam().banco));
    EXPECT_EQ(caselle.cartew, QString::fromUtf8(GetParam().carte));
}

// In "resto", 60 paid against 50,00 gives -10: the result keeps its sign.
INSTANTIATE_TEST_SUITE_P(
    CalcolaResiduo, Residuo,
    ::testing::Values(CasoResiduo{"pagatoInParte", {"20,00", "", "", "", "50,00", ""}, "30", "20,00", "0,00"},
                      CasoResiduo{"migliaia", {"", "234,56", "", "", "1.234,56", "0"}, "1000", "0,00", "234,56"},
                      CasoResiduo{"centesimiEsatti", {"0,10", "0,20", "", "", "0,30", ""}, "0", "0,10", "0,20"},
                      CasoResiduo{"decimali", {"", "", "", "", "12,5", ""}, "12,5", "0,00", "0,00"},
                      CasoResiduo{"resto", {"", "", "", "60", "50,00", ""}, "-10", "0,00", "0,00"},
                      CasoResiduo{"tuttoVuoto", {"", "", "", "", "", ""}, "0", "0,00", "0,00"}),
    [](const ::testing::TestParamInfo<CasoResiduo>& info) { return std::string(info.param.nome); });

TEST(CalcolaResiduo, riempieLeCaselleVuote)
{
    CaselleResiduo caselle{"20,00", "", "", "", "50,00", ""};
    calcolaResiduo(caselle);
    EXPECT_EQ(caselle.ticketw, QStringLiteral("0,00"));
    EXPECT_EQ(caselle.contaw, QStringLiteral("0,00"));
    // This box is filled with "0", not "0,00".
    EXPECT_EQ(caselle.tpromow, QStringLiteral("0"));
    EXPECT_EQ(caselle.tot2w, QStringLiteral("50,00"));
}

}  // namespace
