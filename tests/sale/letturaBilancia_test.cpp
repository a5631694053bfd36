/*
 * Checks how a reply from the scale becomes a weight, first as plain text and then over a real
 * port with a simulated scale at the other end. leggiPesoBilancia sends the request, reads the
 * reply and leaves the port closed, while MSComm3_OnComm deals with bytes that arrive at other
 * times. The weight is an optional, so silence, an unreadable reply and a port that does not open
 * all end as nullopt.
 */
#include "sale/letturaBilancia.h"

#include "support/bilanciaSimulata.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

struct CasoRisposta {
    const char* risposta;
    const char* modello;
    std::optional<double> peso;
};

class RispostaBilancia : public ::testing::TestWithParam<CasoRisposta> {};

TEST_P(RispostaBilancia, pesoDellaRisposta)
{
    const CasoRisposta& caso = GetParam();
    EXPECT_EQ(interpretaRispostaBilancia(caso.risposta, QString::fromLatin1(caso.modello)), caso.peso)
        << caso.risposta << " " << caso.modello;
}

// A DIVA reply starts with S and an ARIVA reply with a digit, so S01.250 is 1.25 for the first and
// nothing for the second. Blanks around the model name do not matter. Blank digits or a reply cut
// short give no weight, not a weight of zero.
INSTANTIATE_TEST_SUITE_P(
    Modelli, RispostaBilancia,
    ::testing::Values(CasoRisposta{"S01.250\r", "DIVA", 1.25}, CasoRisposta{"S01.250\r", " DIVA ", 1.25},
                      CasoRisposta{"S00.005", "DIVA", 0.005}, CasoRisposta{"S  .   ", "DIVA", std::nullopt},
                      CasoRisposta{"001.250", "ARIVA", 1.25},  // kilograms still in characters 2-3
                      CasoRisposta{"S01.250", "ARIVA", std::nullopt}, CasoRisposta{"S01.250", "BIZERBA", std::nullopt},
                      CasoRisposta{"", "DIVA", std::nullopt}, CasoRisposta{"S0", "DIVA", std::nullopt}));

// The scale on its own port, set as the sale screen sets it.
class BilanciaSuPorta : public ::testing::Test {
protected:
    void apri(const QString& percorso)
    {
        porta.setPortName(percorso);
        porta.setBaudRate(9600);
        ASSERT_TRUE(porta.open(QIODevice::ReadWrite));
        QObject::connect(&porta, &QSerialPort::readyRead, &porta, [this] { lettura.MSComm3_OnComm(); });
    }

    QSerialPort porta;
    // Built on porta, so it must stay declared after it: members are constructed in this order and
    // destroyed in reverse.
    LetturaBilancia lettura{porta};
};

TEST_F(BilanciaSuPorta, rispostaAllaRichiestaW)
{
    BilanciaSimulata bilancia(QByteArrayLiteral("S01.250\r"));
    apri(bilancia.percorso());

    EXPECT_EQ(lettura.leggiPesoBilancia(QStringLiteral("DIVA")), 1.25);
    EXPECT_FALSE(porta.isOpen());
    EXPECT_EQ(bilancia.ricevuti(), QByteArrayLiteral("W\r"));

    // Closed between weighings: the next weighing opens the port again.
    EXPECT_EQ(lettura.leggiPesoBilancia(QStringLiteral("DIVA")), 1.25);
    EXPECT_EQ(bilancia.ricevuti(), QByteArrayLiteral("W\rW\r"));
}

// What the scale sends unasked never becomes a weight: neither bytes still waiting on the line when
// the till asks, nor bytes that arrived between weighings.
TEST_F(BilanciaSuPorta, byteNonRichiestiIgnorati)
{
    BilanciaSimulata bilancia(QByteArrayLiteral("S00.500\r"));
    apri(bilancia.percorso());
    bilancia.inviaNonRichiesto(QByteArrayLiteral("S09.999\r"));
    // msleep runs no event loop, so the receive event cannot drop the bytes and they are still
    // waiting when the weighing starts.
    QThread::msleep(50);
    EXPECT_EQ(lettura.leggiPesoBilancia(QStringLiteral("DIVA")), 0.5);
}

TEST_F(BilanciaSuPorta, bilanciaMutaNonDaPeso)
{
    BilanciaSimulata bilancia{QByteArray()};
    apri(bilancia.percorso());
    bilancia.inviaNonRichiesto(QByteArrayLiteral("S09.999\r"));
    QTest::qWait(100);  // the receive event drops them
    EXPECT_EQ(porta.bytesAvailable(), 0);
    EXPECT_EQ(lettura.leggiPesoBilancia(QStringLiteral("DIVA")), std::nullopt);
    EXPECT_EQ(bilancia.ricevuti(), QByteArrayLiteral("W\r"));
}

TEST(BilanciaAssente, portaCheNonSiApre)
{
    QSerialPort porta;
    porta.setPortName(QStringLiteral("/dev/nessuna-bilancia"));
    LetturaBilancia lettura(porta);
    EXPECT_EQ(lettura.leggiPesoBilancia(QStringLiteral("DIVA")), std::nullopt);
}

}  // namespace
