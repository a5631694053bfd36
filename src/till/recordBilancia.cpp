/*
 * Brings a scale line to its fixed width once, in the constructor, so that column reads need no
 * length check of their own.
 */
#include "till/recordBilancia.h"

#include <QRegularExpression>

RecordBilancia::RecordBilancia(const QString& riga)
    : record_(riga.left(lunghezza).leftJustified(lunghezza, QLatin1Char(' ')))
{}

// Columns 3 to 5 become mid(2, 3).
QString RecordBilancia::colonne(int prima, int ultima) const { return record_.mid(prima - 1, ultima - prima + 1); }

std::optional<qint64> RecordBilancia::numero(int prima, int ultima) const
{
    static const QRegularExpression soloCifre(QStringLiteral("^\\d+$"));
    const QString testo = colonne(prima, ultima).trimmed();
    // A blank field is empty after trimming and fails the match, so it gives no value rather than
    // 0.
    if (!soloCifre.match(testo).hasMatch()) return std::nullopt;
    return testo.toLongLong();
}
