#include "printing/invioXonXoff.h"

#include "platform/codificaWindows.h"
#include "platform/portaXonXoff.h"

bool inviaComandiXonXoff(int porta, TipoStampante tipo, const QStringList& comandi, const QString& chiusura)
{
    QList<QByteArray> byte;
    byte.reserve(comandi.size());
    for (const QString& comando : comandi) byte << aWindows1252(comando);
    const QSerialPort::FlowControl controllo =
        tipo == TipoStampante::xonXoffDravenol ? QSerialPort::SoftwareControl : QSerialPort::NoFlowControl;
    return inviaXonXoff(porta, byte, controllo, aWindows1252(chiusura));
}
