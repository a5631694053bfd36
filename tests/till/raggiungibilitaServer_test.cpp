/*
 * Checks how the host is cut out of a network path and how a ping to that host becomes a status.
 * PingerFinto takes the place of the network: a test sets the outcome it gives and reads back the
 * requests it recorded. A path goes through hostDelPercorso first, and controllaServer then pings
 * the host if it is a numeric address. serverRaggiungibile reduces the same check to yes or no,
 * with a stricter rule on where the path may begin.
 */
#include "till/raggiungibilitaServer.h"

#include "support/pingerFinto.h"

#include <gtest/gtest.h>

namespace {

struct CasoHost {
    const char* percorso;
    const char* host;        // anywhere in the path
    const char* hostInizio;  // only a path opening with "\\"
};

class HostDelPercorso : public ::testing::TestWithParam<CasoHost> {};

TEST_P(HostDelPercorso, traLeDueBarreELaSuccessiva)
{
    const CasoHost& caso = GetParam();
    EXPECT_EQ(hostDelPercorso(QString::fromUtf8(caso.percorso), false), QString::fromUtf8(caso.host));
    EXPECT_EQ(hostDelPercorso(QString::fromUtf8(caso.percorso), true), QString::fromUtf8(caso.hostInizio));
}

INSTANTIATE_TEST_SUITE_P(Percorsi, HostDelPercorso,
                         ::testing::Values(CasoHost{R"(\\192.168.1.10\vesk)", "192.168.1.10", "192.168.1.10"},
                                           CasoHost{R"(\\SERVER\vesk\dati)", "SERVER", "SERVER"},
                                           CasoHost{R"(\\\vesk)", "", ""}, CasoHost{R"(C:\vesk\dati)", "", ""},
                                           CasoHost{R"(x\\10.0.0.1\s)", "10.0.0.1", ""},
                                           CasoHost{R"(\\10.0.0.1)", "10.0.0.1", "10.0.0.1"}, CasoHost{"", "", ""}));

TEST(ControlloServer, unIndirizzoCheRispondeEZero)
{
    PingerFinto pinger;
    pinger.esito = EsitoEco::risposta;
    const auto stato = controllaServer(QStringLiteral(R"(\\192.168.1.10\vesk)"), pinger);
    ASSERT_TRUE(stato);
    EXPECT_EQ(stato->hostServer, QStringLiteral("192.168.1.10"));
    EXPECT_EQ(stato->statoPing, 0);
    ASSERT_EQ(pinger.richieste.size(), 1);
    // The first part of the address is in the high byte: 192 is C0, 168 is A8, 1 is 01 and 10 is
    // 0A.
    EXPECT_EQ(pinger.richieste[0].indirizzo, 0xC0A8010Au);
    EXPECT_EQ(pinger.richieste[0].dati, QByteArrayLiteral("Echo This"));
    EXPECT_EQ(pinger.richieste[0].attesaMs, 200);
}

TEST(ControlloServer, nonRaggiungibile)
{
    PingerFinto pinger;
    pinger.esito = EsitoEco::risposta;  // would answer for any address it is asked about

    // A host name is never resolved.
    auto stato = controllaServer(QStringLiteral(R"(\\SERVER\vesk)"), pinger);
    ASSERT_TRUE(stato);
    EXPECT_EQ(stato->hostServer, QStringLiteral("SERVER"));
    EXPECT_EQ(stato->statoPing, 1);
    EXPECT_FALSE(serverRaggiungibile(QStringLiteral(R"(\\SERVER\vesk)"), pinger));

    // A local path has no host.
    stato = controllaServer(QStringLiteral(R"(C:\vesk)"), pinger);
    ASSERT_TRUE(stato);
    EXPECT_EQ(stato->hostServer, QString());
    EXPECT_EQ(stato->statoPing, 1);
    EXPECT_FALSE(serverRaggiungibile(QStringLiteral(R"(C:\vesk)"), pinger));
    // Neither the name nor the local path got as far as a request, so the 1 above was not the
    // pinger's answer.
    EXPECT_TRUE(pinger.richieste.isEmpty());

    // An empty path changes nothing.
    EXPECT_FALSE(controllaServer(QString(), pinger));
    EXPECT_FALSE(serverRaggiungibile(QString(), pinger));

    // An ICMP error status comes back as it is; silence is 1.
    pinger.rispostaData.stato = statoEco::hostNonRaggiungibile;
    // The outcome is still `risposta` here: an answer came, but its status is an error, so being
    // answered is not enough to count as reachable.
    stato = controllaServer(QStringLiteral(R"(\\10.1.1.1\vesk)"), pinger);
    EXPECT_EQ(stato->statoPing, static_cast<int>(statoEco::hostNonRaggiungibile));
    EXPECT_FALSE(serverRaggiungibile(QStringLiteral(R"(\\10.1.1.1\vesk)"), pinger));
    pinger.esito = EsitoEco::nessunaRisposta;
    EXPECT_EQ(controllaServer(QStringLiteral(R"(\\10.1.1.1\vesk)"), pinger)->statoPing, 1);
}

TEST(ControlloServer, serverRaggiungibileVuoleLeDueBarreAllInizio)
{
    PingerFinto pinger;
    pinger.esito = EsitoEco::risposta;
    EXPECT_TRUE(serverRaggiungibile(QStringLiteral(R"(\\10.0.0.1\s)"), pinger));
    EXPECT_FALSE(serverRaggiungibile(QStringLiteral(R"(x\\10.0.0.1\s)"), pinger));
    // The two functions differ on purpose for this path: the host is found after the `x` and
    // answers, yet serverRaggiungibile refuses it.
    EXPECT_EQ(controllaServer(QStringLiteral(R"(x\\10.0.0.1\s)"), pinger)->statoPing, 0);
}

}  // namespace
