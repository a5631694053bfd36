/*
 * Returning before commit makes QSaveFile discard its temporary file, so a failed write never
 * reaches the target name.
 */
#include "platform/fileComandi.h"

#include "platform/codificaWindows.h"

#include <QSaveFile>

bool scriviFileComandi(const QString& percorso, const QStringList& righe)
{
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) return false;
    for (const QString& riga : righe)
        if (file.write(aWindows1252(riga) + "\r\n") < 0) return false;
    return file.commit();
}
