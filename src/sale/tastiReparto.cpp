/*
 * Turns a department's stored description and colour into the caption and face of its key.
 */
#include "sale/tastiReparto.h"

#include "widgets/coloriVb.h"

#include <QStringList>

namespace {

constexpr quint32 coloreSenzaColore = 2947516;

}  // namespace

QString formattaDidascaliaTasto(const QString& descrizione)
{
    const QString testo = descrizione.trimmed();
    if (testo.size() <= 10) return testo;
    // Two spaces in a row make an empty word: "FRUTTA  VERDURA" shows "FRUTTA" over an empty line.
    const QStringList parole = testo.split(QLatin1Char(' '));
    // "ELETTRODOMESTICI" becomes "ELETTROD...". With several words, those after the second are
    // dropped.
    if (parole.size() < 2) return testo.left(8) + QStringLiteral("...");
    QString seconda = parole[1].left(8);
    if (parole[1].size() > 8) seconda += QStringLiteral("...");
    return parole[0].left(10) + QLatin1Char('\n') + seconda;
}

std::optional<QColor> coloreTastoReparto(const QVariant& colore)
{
    const QString testo = colore.toString().trimmed();
    if (testo.isEmpty()) return coloreVb(coloreSenzaColore);
    bool ok = false;
    // "&HFF" is read as 255. The parse is unsigned and takes the whole text, so "-1" or "12 rosso"
    // fails and gives no value.
    const quint32 valore = testo.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ? testo.mid(2).toUInt(&ok, 16)
                                                                                      : testo.toUInt(&ok, 10);
    if (!ok) return std::nullopt;
    return coloreVb(valore);
}
