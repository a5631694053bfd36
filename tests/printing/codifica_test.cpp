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

TEST(CodificaDitron, ApostrofoRaddoppiatoEControlliTolti)
{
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

}  // namespace
