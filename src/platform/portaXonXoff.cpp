#include "platform/portaXonXoff.h"

#include "platform/porteCom.h"

#include <QThread>

bool inviaXonXoff(int porta, const QByteArray& documento, QSerialPort::FlowControl controlloFlusso)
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
    // Wait for the bytes to leave rather than discard what is still queued: the document must arrive whole.
    return seriale.write(documento) == documento.size() && seriale.waitForBytesWritten(5000);
}
