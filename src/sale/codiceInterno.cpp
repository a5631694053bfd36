/*
 * Finds the stored code of the weighed article behind a scanned in-store code, by a range search
 * on its first seven characters.
 */
#include "sale/codiceInterno.h"

#include "db/database.h"

namespace {

constexpr qsizetype lunghezzaCodice = 13;
constexpr qsizetype lunghezzaPrefisso = 7;
constexpr int articoloAPeso = 5;

}  // namespace

std::optional<QString> codiceArticoloInterno(const QSqlDatabase& dati, const QString& codice)
{
    if (!codice.startsWith(QLatin1Char('2')) || codice.size() < lunghezzaPrefisso) return std::nullopt;
    // A range over the code index: no character of the scanned code acts as a pattern.
    const QString prefisso = codice.left(lunghezzaPrefisso);
    QString oltre = prefisso;
    // Raising the last character gives the exclusive upper bound: "2123456" searches from
    // "2123456" up to but not including "2123457". The size check above keeps the prefix from
    // being empty.
    oltre.back() = QChar(char16_t(oltre.back().unicode() + 1));
    QSqlQuery query = db::esegui(dati,
                                 QStringLiteral("SELECT eanare FROM codean WHERE eanare >= ? AND eanare < ? "
                                                "AND length(eanare) = ? AND tipart = ? ORDER BY eanare LIMIT 1"),
                                 {prefisso, oltre, lunghezzaCodice, articoloAPeso});
    if (!query.next()) return std::nullopt;
    return query.value(0).toString();
}
