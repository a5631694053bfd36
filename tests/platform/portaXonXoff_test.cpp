/*
 * Sends commands to a pseudo-terminal in place of a printer and checks that they arrive whole and
 * in order under both flow controls. inviaXonXoffDa() returns the index of the first command not
 * taken, so the size of the list means that all went out.
 */
#include "platform/portaXonXoff.h"
#include "support/coppiaPty.h"
#include "support/variabileAmbiente.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PortaXonXoff, OgniComandoArrivaInOrdineEPortaAssenteNonPrendeNulla)
{
    CoppiaPty stampante;
    {
        const VariabileAmbiente com("VESK_COM7", stampante.percorso().toLocal8Bit());
        const QList<QByteArray> comandi{"K", QByteArray(3000, 'x'), "\"PANE\"150H2R"};
        for (const auto flusso : {QSerialPort::NoFlowControl, QSerialPort::SoftwareControl}) {
            EXPECT_TRUE(inviaXonXoff(7, comandi, flusso));
            EXPECT_EQ(stampante.leggi(), comandi.join());
            // A retry sends from the first command not taken.
            EXPECT_EQ(inviaXonXoffDa(7, comandi, 1, flusso), 3);
            EXPECT_EQ(stampante.leggi(), comandi[1] + comandi[2]);
        }
    }
    QTemporaryDir cartella;
    const VariabileAmbiente assente("VESK_COM7", cartella.filePath(QStringLiteral("nessunaPorta")).toLocal8Bit());
    EXPECT_FALSE(inviaXonXoff(7, QList<QByteArray>{"K"}, QSerialPort::NoFlowControl));
    EXPECT_FALSE(inviaXonXoff(0, QList<QByteArray>{"K"}, QSerialPort::NoFlowControl));
    // Nothing is taken, so the start index comes back unchanged and a retry resumes at the same
    // command.
    EXPECT_EQ(inviaXonXoffDa(7, QList<QByteArray>{"K", "=", "1T"}, 1, QSerialPort::SoftwareControl), 1);
}

}  // namespace
