/*
 * Builds the base folder text from the environment at every call, so a changed VESK_DRIVE takes
 * effect at once.
 */
#include "platform/cartellaBase.h"

#include <QDir>

QString unitaCorrente()
{
    const QString impostata = qEnvironmentVariable("VESK_DRIVE");
    return QDir::cleanPath(impostata.isEmpty() ? QDir::homePath() : impostata);
}

QString cartellaBase()
{
    QString unita = unitaCorrente();
    if (!unita.endsWith(QLatin1Char('/'))) unita += QLatin1Char('/');
    return unita + QStringLiteral("vesk/");
}
