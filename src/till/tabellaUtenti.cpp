/*
 * Reads one row of `utenti` and updates its marks, each function with a single statement selected
 * by `codutente`. The writers turn the count of affected rows into their result, so a code that
 * matches no row gives false. They share no state and need no order of calls between them.
 */
#include "till/tabellaUtenti.h"

#include "db/database.h"

std::optional<QSqlRecord> cercaRigaUtenti(const QSqlDatabase& dati, int codiceAzienda)
{
    // next() must come first: it moves to the row whose values record() then returns, and its
    // false is the only sign of an unknown code.
    QSqlQuery query = db::esegui(dati, QStringLiteral("SELECT * FROM utenti WHERE codutente = ?"), {codiceAzienda});
    if (!query.next()) return std::nullopt;
    return query.record();
}

bool scriviStatoCassa(const QSqlDatabase& dati, int codiceAzienda, int codiceOperatore, const QString& stato)
{
    // Values bind by position, in the order of the placeholders, which differs from the parameter
    // order.
    const QSqlQuery query =
        db::esegui(dati, QStringLiteral("UPDATE utenti SET codcommesso = ?, statocassa = ? WHERE codutente = ?"),
                   {codiceOperatore, stato, codiceAzienda});
    return query.numRowsAffected() > 0;
}

bool scriviChius(const QSqlDatabase& dati, int codiceAzienda, const QString& valore)
{
    const QSqlQuery query =
        db::esegui(dati, QStringLiteral("UPDATE utenti SET chius = ? WHERE codutente = ?"), {valore, codiceAzienda});
    return query.numRowsAffected() > 0;
}

bool scriviStatoScontrino(const QSqlDatabase& dati, int codiceAzienda, const QString& stato)
{
    const QSqlQuery query = db::esegui(dati, QStringLiteral("UPDATE utenti SET statoscontrino = ? WHERE codutente = ?"),
                                       {stato, codiceAzienda});
    return query.numRowsAffected() > 0;
}

bool scriviFineControlloServer(const QSqlDatabase& dati, int codiceAzienda)
{
    // One statement resets both marks, so neither changes without the other.
    const QSqlQuery query =
        db::esegui(dati, QStringLiteral("UPDATE utenti SET chius = '0', statoscontrino = 'C' WHERE codutente = ?"),
                   {codiceAzienda});
    return query.numRowsAffected() > 0;
}
