/*
 * Checks the two routes by which serial settings reach a port: stored codes turned into a text
 * such as 9600,N,8,1, and either that text or the raw numbers applied to a QSerialPort. The port
 * is not opened, so the tests read back what the object holds and need no device.
 */
#include "sale/impostazioniSeriali.h"

#include <QSerialPort>

#include <gtest/gtest.h>

namespace {

TEST(ImpostazioniSeriali, testoDaiCodiciMemorizzati)
{
    EXPECT_EQ(testoImpostazioniSeriale(9600, QStringLiteral("0"), 8), QStringLiteral("9600,N,8,1"));
    EXPECT_EQ(testoImpostazioniSeriale(4800, QStringLiteral("1"), 7), QStringLiteral("4800,O,7,1"));
    EXPECT_EQ(testoImpostazioniSeriale(19200, QStringLiteral("2"), 8), QStringLiteral("19200,E,8,1"));
    // Mark and space exist only for the raw port: no settings text at all.
    EXPECT_EQ(testoImpostazioniSeriale(9600, QStringLiteral("3"), 8), QString());
    EXPECT_EQ(testoImpostazioniSeriale(9600, QStringLiteral("4"), 8), QString());
}

TEST(ImpostazioniSeriali, applicateAllaPorta)
{
    QSerialPort porta;
    ASSERT_TRUE(applicaImpostazioni(porta, QStringLiteral("4800,E,7,1")));
    EXPECT_EQ(porta.baudRate(), 4800);
    EXPECT_EQ(porta.parity(), QSerialPort::EvenParity);
    EXPECT_EQ(porta.dataBits(), QSerialPort::Data7);
    EXPECT_EQ(porta.stopBits(), QSerialPort::OneStop);
    // Each text breaks one thing: it is empty, has an unknown parity letter, nine data bits, a
    // speed that is no number, or no stop bits.
    for (const char* sbagliato : {"", "9600,X,8,1", "9600,N,9,1", "abc,N,8,1", "9600,N,8"})
        EXPECT_FALSE(applicaImpostazioni(porta, QString::fromLatin1(sbagliato))) << sbagliato;

    // The raw form takes speed, data bits, parity and stop bits, in that order.
    ASSERT_TRUE(applicaImpostazioniGrezze(porta, 9600, 8, 3, 2));
    EXPECT_EQ(porta.parity(), QSerialPort::MarkParity);
    EXPECT_EQ(porta.stopBits(), QSerialPort::TwoStop);
    ASSERT_TRUE(applicaImpostazioniGrezze(porta, 9600, 8, 4, 1));
    EXPECT_EQ(porta.parity(), QSerialPort::SpaceParity);
    EXPECT_FALSE(applicaImpostazioniGrezze(porta, 9600, 8, 5, 0));
    EXPECT_FALSE(applicaImpostazioniGrezze(porta, 9600, 8, 0, 3));
}

}  // namespace
