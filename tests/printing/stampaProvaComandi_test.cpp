/*
 * Pins the fixed test printouts of the printer families as literal text, calling the functions
 * that build them with no port, base or device involved. A change of one blank or delimiter is
 * enough to fail.
 */
#include "printing/stampaProvaComandi.h"

#include <gtest/gtest.h>

namespace {

TEST(StampaProvaComandi, DocumentiXonXoff)
{
    EXPECT_EQ(comandoProvaCustom(), QByteArray("j\"## NORVANTI - TEST CASSA #\"@@\"NORVANTI TEST CASSA#\"@@J"));
    EXPECT_EQ(comandoProvaDravenol(), QByteArray("j\" NORVANTI  TEST CASSA \"@@\"NORVANTI TEST CASSA\"@@J"));
}

TEST(StampaProvaComandi, FileDitron)
{
    EXPECT_EQ(righeProvaDitron(),
              (QStringList{"NOFIS APRI", "NOFIS RIGA='NORVANTI TEST CASSA#'", "NOFIS RIGA=''",
                           "NOFIS RIGA='NORVANTI TEST CASSA#'", "NOFIS RIGA=''", "NOFIS CHIUDI"}));
}

TEST(StampaProvaComandi, RigheOrviConSpaziELunghezze)
{
    const QStringList righe = righeProvaOrvi();
    // Has to be fatal: the checks below index up to 10.
    ASSERT_EQ(righe.size(), 11);
    EXPECT_EQ(righe[0], "w/");
    EXPECT_EQ(righe[1], "7/1/1/       NORVANTI");
    EXPECT_EQ(righe[2], "w/1/1");
    const std::pair<int, int> lunghezze[] = {{3, 24}, {4, 26}, {5, 29}, {6, 21}, {7, 33}};
    for (const auto& [indice, lunghezza] : lunghezze) EXPECT_EQ(righe[indice].size(), lunghezza) << indice;
    EXPECT_EQ(righe[5], "7/1/1/    PRODOTTI  NORVANTI ");
    EXPECT_EQ(righe[8], "7/1/1/NORVANTI TEST CASSA OK");
    EXPECT_EQ(righe[9], "w/1/1");
    EXPECT_EQ(righe[10], "m/");
}

TEST(StampaProvaComandi, SondaTagliataAllaLarghezzaDelDisplay)
{
    // The text has 19 characters, so widths 20 and 40 leave it whole and 9 keeps the first word. A
    // width of -1 must behave as 0, whereas QString::left with a negative count returns the whole
    // string.
    const std::pair<int, const char*> casi[] = {{0, "7/0/1/"},
                                                {9, "7/0/1/CONTROLLO"},
                                                {20, "7/0/1/CONTROLLO STAMPANTE"},
                                                {40, "7/0/1/CONTROLLO STAMPANTE"},
                                                {-1, "7/0/1/"}};
    for (const auto& [larghezza, attesa] : casi) EXPECT_EQ(rigaSondaOrvi(larghezza), attesa) << larghezza;
}

}  // namespace
