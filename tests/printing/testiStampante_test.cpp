/*
 * Feeds literal texts to the receipt clean-up functions and to the small helpers of
 * `till/testi.h`, and compares the exact result. The tests share no state and can run in any
 * order.
 */
#include "printing/testiStampante.h"
#include "till/testi.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* ingresso;
    const char* atteso;
};

TEST(TestiStampante, PulisciDescrizioneFiscale)
{
    // Apostrophe, slash and full stop turn into one blank each, while the hyphen of `Sub-totale`
    // stays. `Prodotti vari totale` has exactly 20 characters, so its last word survives the cut
    // and is shortened, and the whole text goes to capitals.
    const Caso casi[] = {
        {"Olio d'oliva 1/2 l.", "Olio d oliva 1 2 l "},
        {"Sub-totale reparto", "SUB-TOT. REPARTO"},
        {"Totale merce", "TOT. MERCE"},
        {"TotaLe", "TOT."},
        {"Pane casereccio integrale bio", "Pane casereccio inte"},  // first 20 characters
        {"Caffè", "Caffè"},                                         // no "totale": case kept
        {"Prodotti vari totale", "PRODOTTI VARI TOT."},
        {"Prodotti vari totale bis", "PRODOTTI VARI TOT."},
        {"Prodotti assortiti totale", "Prodotti assortiti t"},  // cut before "totale" is complete: left alone
        {"", ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(pulisciDescrizioneFiscale(QString::fromUtf8(c.ingresso)), QString::fromUtf8(c.atteso)) << c.ingresso;
}

TEST(TestiStampante, PunteggiaturaEApostrofi)
{
    EXPECT_EQ(pulisciPunteggiatura("Pane: 1,5 kg."), "PANE  1 5 KG ");
    // Here the hyphen becomes a blank too; `!` stays and `è` is raised to `È`.
    EXPECT_EQ(pulisciPunteggiatura(QString::fromUtf8("a\"b'c,d-e.f/g:h;i`j!è")),
              QString::fromUtf8("A B C D E F G H I J!È"));
    EXPECT_EQ(togliApostrofi("l'olio dell'orto"), "l olio dell orto");
}

TEST(Testi, VerificheRipetizioneEBarra)
{
    EXPECT_TRUE(verificaSoloCifre("0123456789"));
    // Empty text passes here but is refused by `verificaIntero` below.
    EXPECT_TRUE(verificaSoloCifre(""));
    EXPECT_FALSE(verificaSoloCifre("12 3"));
    EXPECT_FALSE(verificaSoloCifre(QString::fromUtf8("١٢")));  // other scripts' digits are not 0 to 9

    // The exponent form `1e3` counts as an integer, whereas a thousands point is refused.
    for (const char* intero : {"12", "1e3", "-4", " 7 "}) EXPECT_TRUE(verificaIntero(intero)) << intero;
    for (const char* altro : {"1.000", "12,5", "abc", ""}) EXPECT_FALSE(verificaIntero(altro)) << altro;

    EXPECT_EQ(ripetiTesto("-", 5), "-----");
    EXPECT_EQ(ripetiTesto("ab", 2), "abab");
    EXPECT_EQ(ripetiTesto("-", 0), "");
    EXPECT_EQ(ripetiTesto("-", -3), "");

    EXPECT_EQ(aggiungiBarra("/srv/vendite"), "/srv/vendite/");
    EXPECT_EQ(aggiungiBarra("/srv/vendite/"), "/srv/vendite/");
    // An empty path becomes the root folder.
    EXPECT_EQ(aggiungiBarra(""), "/");
}

}  // namespace
