#include "till/giacenze.h"

#include "db/database.h"

bool scaricaGiacenza(const QSqlDatabase& dati, const QString& codiceEan, int quantita)
{
    // One statement, so the two counters never part even with another till writing.
    const QSqlQuery query = db::esegui(
        dati,
        QStringLiteral("UPDATE codean SET even = COALESCE(even, 0) + ?, egia = COALESCE(egia, 0) - ? WHERE eanare = ?"),
        {quantita, quantita, codiceEan});
    return query.numRowsAffected() > 0;
}
