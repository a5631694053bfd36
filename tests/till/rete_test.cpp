/*
 * Checks the conversion of dotted addresses to numbers, the texts that describe a ping result, and
 * the ping itself. Most ping cases run on PingerFinto, which records what would be sent and
 * returns a prepared outcome; the last one sends a real echo to the loopback address. eseguiPing
 * returns the ICMP status of an answer, or 1 when there is no usable answer or nothing was sent.
 */
#include "till/rete.h"

#include "support/pingerFinto.h"

#include <gtest/gtest.h>

namespace {

TEST(Rete, ConvertiIndirizzoIpPrimaParteNelByteBasso)
{
    // The first part goes in the lowest byte: 192 is C0 at the right end, and 10, the fourth part,
    // is 0A at the left end.
    EXPECT_EQ(static_cast<quint32>(convertiIndirizzoIp("192.168.1.10")), 0x0A01A8C0u);
    EXPECT_EQ(convertiIndirizzoIp("127.0.0.1"), 0x0100007F);
    EXPECT_LT(convertiIndirizzoIp("10.0.0.200"), 0);  // a fourth part of 128 or more: negative, same bits
    EXPECT_EQ(static_cast<quint32>(convertiIndirizzoIp("10.0.0.200")), 0xC800000Au);
    // Malformed text gives 0 instead of a partly read address. That covers signs, a leading space,
    // an empty part, a part above 255 and a part of four digits.
    for (const char* nonIndirizzo : {"server", "1.2.3", "1.2.3.4.5", "", "1..3.4", "1.2.3.x", "1.2.3.256", "1.2.3.-4",
                                     " 1.2.3.4", "1.2.3.+4", "0001.2.3.4"})
        EXPECT_EQ(convertiIndirizzoIp(QString::fromUtf8(nonIndirizzo)), 0) << nonIndirizzo;
}

TEST(Rete, DescriviEsitoPing)
{
    EXPECT_EQ(descriviEsitoPing(11010), "11010 [ ip req timed out ]");
    EXPECT_EQ(descriviEsitoPing(0), "0 [ ip success ]");
    EXPECT_EQ(descriviEsitoPing(200), "200 [ ping timeout ]");
    EXPECT_EQ(descriviEsitoPing(11255), "11255 [ ip pending ]");
    EXPECT_EQ(descriviEsitoPing(1), "1 [ unknown msg returned ]");
}

TEST(Rete, EseguiPingInviaEcoThisEInterpretaLEsito)
{
    PingerFinto pinger;
    RispostaEco risposta;

    pinger.esito = EsitoEco::risposta;
    pinger.rispostaData.stato = statoEco::successo;
    pinger.rispostaData.indirizzo = 0xC0A8010A;
    EXPECT_EQ(eseguiPing("192.168.1.10", risposta, pinger), 0);
    ASSERT_EQ(pinger.richieste.size(), 1);
    // The request holds the address with its first part in the high byte, the reverse of what
    // convertiIndirizzoIp returns.
    EXPECT_EQ(pinger.richieste[0].indirizzo, 0xC0A8010Au);
    EXPECT_EQ(pinger.richieste[0].dati, "Echo This");
    EXPECT_EQ(pinger.richieste[0].attesaMs, 200);
    EXPECT_EQ(risposta.indirizzo, 0xC0A8010Au);

    pinger.rispostaData.stato = statoEco::hostNonRaggiungibile;
    EXPECT_EQ(eseguiPing("192.168.1.10", risposta, pinger), 11003);

    // `risposta` still holds the data of the earlier calls, so the return value is what tells a
    // failure.
    pinger.esito = EsitoEco::nessunaRisposta;
    EXPECT_EQ(eseguiPing("192.168.1.10", risposta, pinger), 1);
    pinger.esito = EsitoEco::errore;
    EXPECT_EQ(eseguiPing("192.168.1.10", risposta, pinger), 1);
}

TEST(Rete, EseguiPingSenzaIndirizzoNonInviaNulla)
{
    // Address 0 would reach this very machine and report a missing server as present.
    PingerFinto pinger;
    pinger.esito = EsitoEco::risposta;
    RispostaEco risposta;
    for (const char* host : {"server", "0.0.0.0", ""})
        EXPECT_EQ(eseguiPing(QString::fromUtf8(host), risposta, pinger), 1) << host;
    EXPECT_TRUE(pinger.richieste.isEmpty());
}

TEST(Rete, EseguiPingVersoLoopback)
{
    // Opening an ICMP socket depends on the rights of the user running the tests, so the case is
    // skipped where that is not possible.
    if (!PingerIcmp::disponibile()) GTEST_SKIP() << "no ICMP socket for this user";
    RispostaEco risposta;
    EXPECT_EQ(eseguiPing("127.0.0.1", risposta), 0);
    EXPECT_EQ(risposta.dati, "Echo This");
}

}  // namespace
