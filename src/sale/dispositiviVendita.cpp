/*
 * Opens, sets up and closes the serial ports of the sale screen and passes on their events as
 * signals. The raw scanner port is served by timer ticks, the other scanner port and the scale by
 * `readyRead`; opening the raw port starts the timer, opening the other scanner port stops it.
 */
#include "sale/dispositiviVendita.h"

#include "platform/porteCom.h"
#include "sale/impostazioniSeriali.h"

namespace {

// Opens a configured port unless it already is open.
bool apriSeChiusa(QSerialPort& porta) { return porta.isOpen() || porta.open(QIODevice::ReadWrite); }

}  // namespace

DispositiviVendita::DispositiviVendita(QObject* parent)
    : QObject(parent)
{
    tmrreceive_.setInterval(intervalloLetturaMs);
    connect(&tmrreceive_, &QTimer::timeout, this, &DispositiviVendita::tickLetturaScanner);
    connect(&scanner_, &QSerialPort::readyRead, this, &DispositiviVendita::datiScanner);
    connect(&bilancia_, &QSerialPort::readyRead, this, &DispositiviVendita::datiBilancia);
    tmrreceive_.start();
}

bool DispositiviVendita::apriScannerSeriale(int porta, int baud, int bitDati, int codiceParita, int codiceStop)
{
    // Closed first because a port left open from an earlier set-up could not be opened again under
    // the new name.
    canaleScanner_.close();
    canaleScanner_.setPortName(percorsoPortaCom(porta));
    if (!canaleScanner_.open(QIODevice::ReadWrite)) return false;
    if (!applicaImpostazioniGrezze(canaleScanner_, baud, bitDati, codiceParita, codiceStop)) return false;
    tmrreceive_.start();
    return true;
}

void DispositiviVendita::chiudiScannerSeriale()
{
    tmrreceive_.stop();
    canaleScanner_.close();
}

bool DispositiviVendita::apriScanner(const QString& modo, int porta, const QString& impostazioni)
{
    tmrreceive_.stop();
    scanner_.setPortName(percorsoPortaCom(porta));
    const bool completo = modo == QLatin1String("3");
    if (completo) scanner_.setFlowControl(QSerialPort::HardwareControl);
    // A port already open counts as opened and just takes the new settings.
    if (!applicaImpostazioni(scanner_, impostazioni) || !apriSeChiusa(scanner_)) return false;
    if (completo) scanner_.setDataTerminalReady(true);
    return true;
}

void DispositiviVendita::chiudiScanner()
{
    if (scanner_.isOpen()) scanner_.close();
}

bool DispositiviVendita::apriBilancia(int porta, const QString& impostazioni)
{
    bilancia_.setPortName(percorsoPortaCom(porta));
    bilancia_.setFlowControl(QSerialPort::NoFlowControl);
    if (!applicaImpostazioni(bilancia_, impostazioni) || !apriSeChiusa(bilancia_)) return false;
    // Both lines can be set only on an open port, and RTS only without hardware flow control,
    // which was turned off above.
    bilancia_.setDataTerminalReady(true);
    bilancia_.setRequestToSend(true);
    return true;
}
