/*
 * Builds one parameterised SELECT over the list's own origin and filter and reports whether a row
 * comes back.
 */
#include "till/elencoContiene.h"

#include "db/database.h"

#include <QSqlQuery>

bool elencoContiene(const QSqlDatabase& dati, const QueryElenco& query, const QString& colonna, const QVariant& valore)
{
    QString sql =
        QStringLiteral("SELECT 1 FROM ") + query.origine + QStringLiteral(" WHERE ") + colonna + QStringLiteral(" = ?");
    QVariantList valori{valore};
    if (!query.condizione.isEmpty()) {
        sql += QStringLiteral(" AND (") + query.condizione + QLatin1Char(')');
        // The value's placeholder comes first in the text, so the filter's values must follow it.
        valori += query.valori;
    }
    return db::esegui(dati, sql + QStringLiteral(" LIMIT 1"), valori).next();
}
