#include "platform/portaXonXoff.h"

#include "platform/porteCom.h"

#include <QThread>

#include <algorithm>

namespace {

// A command is taken only when nothing of it is left queued: the port may take it in pieces, and a
// piece still waiting when the port fails would be lost from the middle of the document.
bool scrivi(QSerialPort& seriale, const QByteArray& comando, const TempiXonXoff& tempi)
{
    if (comando.isEmpty()) return true;
    if (seriale.write(comando) != comando.size()) return false;
    while (seriale.bytesToWrite() > 0)
        if (!seriale.waitForBytesWritten(int(tempi.scrittura.count()))) return false;
    return true;
}

InvioXonXoff invia(int porta, const QList<QByteArray>& comandi, int daComando,
                   QSerialPort::FlowControl controlloFlusso, const QByteArray& chiusura, const TempiXonXoff& tempi = {},
                   bool risveglio = false)
{
    const int da = std::clamp(daComando, 0, int(comandi.size()));
    const QString percorso = percorsoPortaCom(porta);
    if (percorso.isEmpty()) return {da};
    QSerialPort seriale(percorso);
    seriale.setBaudRate(QSerialPort::Baud9600);
    seriale.setDataBits(QSerialPort::Data8);
    seriale.setParity(QSerialPort::NoParity);
    seriale.setStopBits(QSerialPort::OneStop);
    seriale.setFlowControl(controlloFlusso);
    if (!seriale.open(QIODevice::ReadWrite)) return {da};
    // A short break wakes the printer; held on, it would keep every byte of the document off the line.
    if (risveglio) {
        seriale.setBreakEnabled(true);
        QThread::msleep(50);
        seriale.setBreakEnabled(false);
    }
    InvioXonXoff invio{da, true};
    while (invio.primoNonPreso < comandi.size() && scrivi(seriale, comandi[invio.primoNonPreso], tempi))
        ++invio.primoNonPreso;
    // A port that failed badly closes itself: then there is nothing left to close the document with.
    invio.chiuso = seriale.isOpen() && scrivi(seriale, chiusura, tempi);
    return invio;
}

}  // namespace

int inviaXonXoffDa(int porta, const QList<QByteArray>& comandi, int daComando, QSerialPort::FlowControl controlloFlusso,
                   const TempiXonXoff& tempi)
{
    return invia(porta, comandi, daComando, controlloFlusso, {}, tempi).primoNonPreso;
}

InvioXonXoff documentoXonXoff(int porta, const QList<QByteArray>& comandi, QSerialPort::FlowControl controlloFlusso,
                              const QByteArray& chiusura, const TempiXonXoff& tempi, bool risveglio)
{
    return invia(porta, comandi, 0, controlloFlusso, chiusura, tempi, risveglio);
}

bool inviaXonXoff(int porta, const QList<QByteArray>& comandi, QSerialPort::FlowControl controlloFlusso,
                  const QByteArray& chiusura, const TempiXonXoff& tempi)
{
    return documentoXonXoff(porta, comandi, controlloFlusso, chiusura, tempi).completo(comandi.size());
}

bool inviaXonXoffConRisveglio(int porta, const QByteArray& documento, QSerialPort::FlowControl controlloFlusso)
{
    return documentoXonXoff(porta, {documento}, controlloFlusso, {}, {}, true).completo(1);
}
