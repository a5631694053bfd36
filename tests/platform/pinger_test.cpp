/*
 * Sends real ICMP echoes through the system pinger, once to the loopback and once to an address
 * that should stay silent; both tests are skipped when the user has no ICMP socket.
 */
#include "platform/pinger.h"

#include <gtest/gtest.h>

namespace {

constexpr quint32 loopback = 0x7F000001;

TEST(PingerIcmp, Loopback)
{
    if (!PingerIcmp::disponibile()) GTEST_SKIP() << "no ICMP socket for this user";
    RispostaEco risposta;
    const QByteArray dati("Echo This");
    ASSERT_EQ(pingerDiSistema().inviaEco(loopback, dati, 1000, risposta), EsitoEco::risposta);
    EXPECT_EQ(risposta.stato, statoEco::successo);
    EXPECT_EQ(risposta.indirizzo, loopback);
    EXPECT_EQ(risposta.dati, dati);
    EXPECT_GT(risposta.tempoDiVita, 0);
    EXPECT_LT(risposta.tempoAndataRitorno, 1000u);
}

TEST(PingerIcmp, IndirizzoCheNonRispondeNonDaRispostaEntroIlTempo)
{
    if (!PingerIcmp::disponibile()) GTEST_SKIP() << "no ICMP socket for this user";
    // 192.0.2.200: documentation range, nothing there answers (the .1 may be a test network gateway).
    RispostaEco risposta;
    const EsitoEco esito = pingerDiSistema().inviaEco(0xC00002C8, "x", 200, risposta);
    // A network may drop the packet, refuse it or answer with an error; only a successful echo is
    // wrong here.
    EXPECT_TRUE(esito == EsitoEco::nessunaRisposta || esito == EsitoEco::errore
                || (esito == EsitoEco::risposta && risposta.stato != statoEco::successo));
}

}  // namespace
