/*
 * Fetches single rows of `listi01`; both lookups share one column list and one reader and differ
 * only in their WHERE.
 */
#include "exchange/tabellaListino.h"

#include "db/database.h"

#include <QSqlQuery>

namespace {

// `leggi` reads these columns by position, from 0 for `codart` to 9 for `ricart`, so a change of
// order must be made in both places.
const QString colonne =
    QStringLiteral("SELECT codart, desart, desgru, desfor, umart, ivart, imbart, cofart, cosmp, ricart FROM listi01 ");

// Takes the first row only, and none when there is no row.
std::optional<VoceListino> leggi(QSqlQuery q)
{
    if (!q.next()) return std::nullopt;
    const auto testo = [&](int i) {
        return q.value(i).isNull() ? std::nullopt : std::optional<QString>(q.value(i).toString());
    };
    const auto numero = [&](int i) {
        return q.value(i).isNull() ? std::nullopt : std::optional<double>(q.value(i).toDouble());
    };
    VoceListino v;
    v.codart = q.value(0).toLongLong();
    v.desart = testo(1);
    v.desgru = testo(2);
    v.desfor = testo(3);
    v.umart = testo(4);
    v.ivart = testo(5);
    v.imbart = numero(6);
    v.cofart = numero(7);
    v.cosmp = numero(8);
    v.ricart = numero(9);
    return v;
}

}  // namespace

std::optional<VoceListino> TabellaListino::perCodice(const QSqlDatabase& dati, qint64 codart)
{
    return leggi(db::esegui(dati, colonne + QStringLiteral("WHERE codart = ?"), {codart}));
}

std::optional<VoceListino> TabellaListino::perCodiceFornitore(const QSqlDatabase& dati, const QString& codafo)
{
    // When articles 7 and 12 share a supplier's code, the order makes 7 the answer each time.
    return leggi(db::esegui(dati, colonne + QStringLiteral("WHERE codafo = ? ORDER BY codart LIMIT 1"), {codafo}));
}
