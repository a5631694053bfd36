#include "platform/portaXonXoff.h"

#include "platform/porteCom.h"

#include <QThread>

namespace {

constexpr int attesaScritturaMs = 5000;

}  // namespace

bool inviaXonXoff(int porta, const QList<QByteArray>& comandi, QSerialPort::FlowControl controlloFlusso,
                  const QByteArray& chiusura)
{
    const QString percorso = percorsoPortaCom(porta);
    if (percorso.isEmpty()) return false;
    QSerialPort seriale(percorso);
    seriale.setBaudRate(QSerialPort::Baud9600);
    seriale.setDataBits(QSerialPort::Data8);
    seriale.setParity(QSerialPort::NoParity);
    seriale.setStopBits(QSerialPort::OneStop);
    seriale.setFlowControl(controlloFlusso);
    if (!seriale.open(QIODevice::ReadWrite)) return false;
    // A short break wakes the printer; held on, it would keep every byte of the document off the line.
    seriale.setBreakEnabled(true);
    QThread::msleep(50);
    seriale.setBreakEnabled(false);
    // Wait for the bytes to leave rather than discard what is still queued: the document must arrive
    // whole and in order.
    const auto scrivi = [&seriale](const QByteArray& comando) {
        return comando.isEmpty()
            || (seriale.write(comando) == comando.size() && seriale.waitForBytesWritten(attesaScritturaMs));
    };
    bool scritto = true;
    for (const QByteArray& comando : comandi) {
        scritto = scrivi(comando);
        if (!scritto) break;
    }
    // A port that failed badly closes itself: then there is nothing left to close the document with.
    if (!seriale.isOpen()) return false;
    return scrivi(chiusura) && scritto;
}
