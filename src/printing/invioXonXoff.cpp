#include "printing/invioXonXoff.h"

#include "platform/codificaWindows.h"
#include "platform/portaXonXoff.h"

namespace {

QList<QByteArray> inWindows1252(const QStringList& comandi)
{
    QList<QByteArray> byte;
    byte.reserve(comandi.size());
    for (const QString& comando : comandi) byte << aWindows1252(comando);
    return byte;
}

QSerialPort::FlowControl controlloFlusso(TipoStampante tipo)
{
    return tipo == TipoStampante::xonXoffDravenol ? QSerialPort::SoftwareControl : QSerialPort::NoFlowControl;
}

}  // namespace

EsitoStampa inviaDocumentoXonXoff(int porta, TipoStampante tipo, const QStringList& comandi, bool iniziato)
{
    const int primo = inviaXonXoffDa(porta, inWindows1252(comandi), 0, controlloFlusso(tipo));
    return EsitoStampa::finoA(comandi, primo, iniziato);
}

bool inviaComandiXonXoff(int porta, TipoStampante tipo, const QStringList& comandi, const QString& chiusura,
                         const TempiXonXoff& tempi)
{
    return inviaXonXoff(porta, inWindows1252(comandi), controlloFlusso(tipo), aWindows1252(chiusura), tempi);
}
