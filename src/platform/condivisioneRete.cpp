/*
 * Maps a UNC text to a host and a local path by text work alone, so a result does not prove that
 * the share is mounted.
 */
#include "platform/condivisioneRete.h"

#include <QDir>
#include <QStringList>

std::optional<PercorsoCondiviso> risolviPercorsoUnc(const QString& percorsoUnc)
{
    QString testo = percorsoUnc.trimmed();
    testo.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (!testo.startsWith(QLatin1String("\\\\"))) return std::nullopt;
    const QStringList parti = testo.mid(2).split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parti.size() < 2) return std::nullopt;
    for (const QString& parte : parti) {
        if (parte == QLatin1String(".") || parte == QLatin1String("..")) return std::nullopt;
    }
    QString radice = qEnvironmentVariable("VESK_SHARE_ROOT");
    if (radice.isEmpty()) radice = QStringLiteral("/mnt");
    PercorsoCondiviso risultato;
    risultato.host = parti.first();
    risultato.percorso = QDir::cleanPath(radice + QLatin1Char('/') + parti.join(QLatin1Char('/')));
    // cleanPath drops a closing slash, so it is put back: "\\srv\dati\" gives "/mnt/srv/dati/"
    // with the default root.
    if (testo.endsWith(QLatin1Char('\\'))) risultato.percorso += QLatin1Char('/');
    return risultato;
}
