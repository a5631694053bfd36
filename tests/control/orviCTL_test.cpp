/*
 * Checks the orviCTL class directly through its C++ header, without a device attached. Each test
 * builds its own control, sets properties, and then looks at the returned value and at what became
 * of the arguments passed by reference. The ticket held inside a control is never read back; its
 * size is inferred from LoadSingleTicketCommand, which returns the number of lines after the new
 * one is added. Links are made to fail on purpose, so the replies tested are the failure texts.
 */
#include "control/orviCTL.h"

#include "support/variabileAmbiente.h"

#include <gtest/gtest.h>

using namespace orviOCX;

namespace {

TEST(OrviCTL, PredefinitiDiUnaNuovaIstanza)
{
    const orviCTL c;
    EXPECT_EQ(c.Dest(), SerialPort);
    EXPECT_EQ(c.MFType(), OrviPel);
    EXPECT_EQ(c.COMPortNum(), 1);
    EXPECT_EQ(c.COMSpeed(), bps115200);
    EXPECT_EQ(c.TCPAddress(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(c.TCPPort(), 9101);
    EXPECT_EQ(c.SleepENQ(), 100);
    EXPECT_EQ(c.SleepBetweenRetries(), 50);
    EXPECT_EQ(c.SleepUDP(), 5);
    EXPECT_EQ(c.SleepBetweenCMD(), 1);
    EXPECT_EQ(c.MaxRetryENQ(), 10);
    EXPECT_EQ(c.MaxRetryCMD(), 100);
    EXPECT_FALSE(c.UsaDebug());
    EXPECT_TRUE(c.SingleCommand().isEmpty());
}

TEST(OrviCTL, InitCommunicationDiceCosaHaApertoESvuotaIlTicket)
{
    const QByteArray inesistente = "/nonexistent/ttyORVI";
    // The loop selects port 9, which this variable points at a path that does not exist, so
    // opening the serial line fails whatever ports the machine has.
    const VariabileAmbiente porta("VESK_COM9", inesistente);
    // A Pel over TCPIP is turned down with a message of its own, while 70000 and -1 fail as ports,
    // being outside 0 to 65535.
    const struct {
        PortTypeEnum dest;
        MFTypeEnum modello;
        qint32 porta;
        QString risposta;
    } casi[] = {
        {TCPIP, OrviPel, 9101, "Non e' possibile collegare UDP un orvi PEL"},
        {SerialPort, OrviPel, 9101, "Inizializzazione Seriale fallita"},
        // Only 1 selects the serial line: 0 tries the socket, even for a Pel.
        {VoidPort, OrviPel, 70000, "Inizializzazione TCPIP fallita"},
        {TCPIP, OrviZir, -1, "Inizializzazione TCPIP fallita"},
    };
    for (const auto& caso : casi) {
        orviCTL c;
        c.setDest(caso.dest);
        c.setMFType(caso.modello);
        c.setCOMPortNum(9);
        c.setTCPAddress(QStringLiteral(" 127.0.0.2 "));
        c.setTCPPort(caso.porta);
        QString riga = QStringLiteral("x/");
        c.LoadSingleTicketCommand(riga);
        QString risposta = QStringLiteral("prima");
        EXPECT_FALSE(c.InitCommunication(risposta));
        EXPECT_EQ(risposta, caso.risposta);
        // One line was loaded before the call, so an answer of 1 here, not 2, shows that even a
        // failed InitCommunication empties the ticket.
        EXPECT_EQ(c.LoadSingleTicketCommand(riga), 1) << caso.risposta.toStdString();
    }
}

TEST(OrviCTL, LinkNonApertoNonInviaELasciaLaRisposta)
{
    for (const PortTypeEnum dest : {SerialPort, TCPIP}) {
        orviCTL c;
        c.setDest(dest);
        QString risposta = QStringLiteral("del chiamante");
        EXPECT_FALSE(c.PrintSingleCMD(QStringLiteral("?"), risposta));
        EXPECT_EQ(risposta, QStringLiteral("del chiamante"));
        EXPECT_TRUE(c.CloseCommunication());
    }
}

TEST(OrviCTL, TicketEMetodiSemplici)
{
    orviCTL c;
    QString riga = QStringLiteral("  3/S/a//1/1/1/4/  ");
    EXPECT_EQ(c.LoadSingleTicketCommand(riga), 1);
    EXPECT_EQ(c.LoadSingleTicketCommand(riga), 2);
    EXPECT_EQ(c.LoadSingleTicketCommand(riga), 3);
    // The line is passed by reference, yet neither its outer blanks nor its empty fields are
    // altered.
    EXPECT_EQ(riga, QStringLiteral("  3/S/a//1/1/1/4/  "));
    EXPECT_TRUE(c.ClearTicket());
    EXPECT_EQ(c.LoadSingleTicketCommand(riga), 1);
    EXPECT_FALSE(c.StopPrint());
    EXPECT_TRUE(c.CloseCommunication());
}

TEST(OrviCTL, ChecksumSuiByteWindows1252)
{
    // The digits agree with a byte sum kept to 8 bits and then reduced to its last two decimal
    // digits: "abc" is 97+98+99 = 294, less 256 is 38; "5/1/0////" is 432, then 176, then 76.
    const struct {
        QString testo;
        QString cifre;
    } casi[] = {
        {"?/", "10"},
        {"", "00"},
        {"5/1/0////", "76"},
        {"abc", "38"},
        {QString::fromUtf8("€"), "28"},  // 0x80
        {QString::fromUtf8("à"), "24"},  // 0xE0
        {QString::fromUtf8("’"), "46"},  // 0x92
    };
    orviCTL c;
    for (const auto& caso : casi) EXPECT_EQ(c.checksum(caso.testo), caso.cifre) << caso.testo.toStdString();
}

TEST(OrviCTL, ReadPstatusFuoriDallEnumerazione)
{
    orviCTL c;
    for (const qint32 attributo : {0, 5, 13, 28, 39, -1})
        EXPECT_EQ(c.ReadPstatus(PSAttributeEnum(attributo)), QStringLiteral("N/A")) << attributo;
    // Only the form of the answer is checked, because the status record is shared by the whole
    // process and earlier tests may have changed it.
    for (const PSAttributeEnum booleano : {PS_Device_Busy, PS_Fiscal_FFull}) {
        const QString valore = c.ReadPstatus(booleano);
        EXPECT_TRUE(valore == QLatin1String("True") || valore == QLatin1String("False"));
    }
}

TEST(OrviCTL, ReadDebugSenzaDebugNonHaRighe)
{
    orviCTL c;
    // Starts at 7 so that the 0 expected below must have been written by ReadDebug.
    qint32 righe = 7;
    EXPECT_EQ(c.ReadDebug(DebugVerbose, 0, &righe), QStringLiteral("N/A"));
    EXPECT_EQ(righe, 0);
    EXPECT_EQ(c.ReadDebug(DebugCompact, -1, &righe), QString());
    EXPECT_EQ(c.ReadDebug(DebugCompact, -2, &righe), QStringLiteral("N/A"));
}

}  // namespace
