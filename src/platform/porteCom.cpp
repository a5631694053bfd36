/*
 * Maps a COM number to a device path: 3 gives the value of VESK_COM3, or else /dev/ttyS2.
 */
#include "platform/porteCom.h"

QString percorsoPortaCom(int numero)
{
    if (numero < 1) return {};
    const QString impostata = qEnvironmentVariable(QStringLiteral("VESK_COM%1").arg(numero).toLatin1().constData());
    // A variable set to nothing counts as unset.
    if (!impostata.isEmpty()) return impostata;
    return QStringLiteral("/dev/ttyS%1").arg(numero - 1);
}
