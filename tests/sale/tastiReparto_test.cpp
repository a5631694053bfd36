/*
 * Checks that a department key's caption takes the first two words of the description, one per
 * line, and shortens those too long.
 */
#include "sale/tastiReparto.h"

#include <gtest/gtest.h>

namespace {

struct CasoDidascalia {
    const char* descrizione;
    const char* didascalia;
};

TEST(DidascaliaTastoReparto, DueRigheDaiPrimiDueTermini)
{
    // Ten letters fit a line: ORTOFRUTTA stays whole, while SALUMERIA11, with eleven, keeps eight
    // and three dots.
    const CasoDidascalia casi[] = {
        {"PANE", "PANE"},
        {" ORTOFRUTTA ", "ORTOFRUTTA"},
        {"SALUMERIA11", "SALUMERI..."},
        {"FRUTTA E VERDURA", "FRUTTA\nE"},
        {"SURGELATI CONFEZIONATI", "SURGELATI\nCONFEZIO..."},
        {"ALIMENTARI-SECCHI VARI", "ALIMENTARI\nVARI"},
        // Two spaces in a row give an empty second word.
        {"FRUTTA  VERDURA", "FRUTTA\n"},
    };
    for (const CasoDidascalia& caso : casi)
        EXPECT_EQ(formattaDidascaliaTasto(QString::fromLatin1(caso.descrizione)), QString::fromLatin1(caso.didascalia))
            << caso.descrizione;
}

}  // namespace
