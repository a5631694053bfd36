#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <optional>

// The statements `db::esegui` runs on the till's connections, kept prepared per connection and SQL
// text: a receipt's close runs some eighty statements, and preparing one anew costs more than running
// it. A kept statement goes to one caller at a time: the query handed out holds it until its last copy
// is gone, then it is reset (no read left open) and kept for the next caller of the same text; a
// caller that runs a text while holding it gets a statement of its own.
//
// Only connections `apri` named keep statements: those the program opens and closes through
// `db::apriDatabase` and `db::chiudiDatabase`. Statements are kept per thread, as connections are.
namespace db::istruzioniConnessione {

// The connection `nome` was just opened: its statements are kept from now on (none of an earlier
// opening is used again).
void apri(const QString& nome);

// The connection `nome` is about to close: what it kept goes (a query still held is no longer kept
// once it is gone).
void chiudi(const QString& nome);

// Runs `sql` with `valori` bound in order on a statement kept for the connection, and returns the
// query, forward-only, before its first row; none when the connection keeps no statements. Throws
// db::ErroreDatabase on failure (the statement that failed is not kept).
std::optional<QSqlQuery> esegui(const QSqlDatabase& database, const QString& sql, const QVariantList& valori);

}  // namespace db::istruzioniConnessione
