/*
 * Checks the conversion between QString and Windows-1252 both ways, including a full round trip of
 * all 256 byte values.
 */
#include "platform/codificaWindows.h"

#include <gtest/gtest.h>

namespace {

TEST(CodificaWindows, OgniByteTornaUguale)
{
    QByteArray tutti;
    for (int b = 0; b < 256; ++b) tutti += static_cast<char>(b);
    EXPECT_EQ(aWindows1252(daWindows1252(tutti)), tutti);
}

TEST(CodificaWindows, CaratteriItalianiEDellaZona80_9F)
{
    const QString testo = QString::fromUtf8("Caffè € 1,50 – “Più” però…");
    const QByteArray atteso("Caff\xE8 \x80 1,50 \x96 \x93Pi\xF9\x94 per\xF2\x85");
    EXPECT_EQ(aWindows1252(testo), atteso);
    EXPECT_EQ(daWindows1252(atteso), testo);
}

TEST(CodificaWindows, CarattereFuoriDallaCodificaDiventaPuntoInterrogativo)
{
    // U+1F600 takes two UTF-16 units in a QString, yet must give one question mark, not two.
    EXPECT_EQ(aWindows1252(QString::fromUtf8("a\u0100b\U0001F600c")), QByteArray("a?b?c"));
}

}  // namespace
