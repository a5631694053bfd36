#pragma once

#include <QSqlDatabase>

struct sqlite3;

// SQL functions of the till's own, registered on every connection beside the text collation.
namespace db {

// `isnumeric(x)`: 1 when the value reads as a number the way the till reads typed numbers (blanks
// around, a sign, points between thousands, a decimal comma), 0 otherwise and for NULL. The invoice
// holder list opens on the customers whose tax code is numeric.
// `sommadecimillesimi(x)`: the aggregate sum of the amounts in ten-thousandths, each rounded as
// CAST(ROUND(x * 10000) AS INTEGER) rounds it, so that a sum of many amounts is exact; NULL when no
// amount came. The totals of a day read it over every line of the day.
void registraFunzioniSql(const QSqlDatabase& database);
// The same on a connection of SQLite's own (the loadable extension's); SQLite's result code.
int registraFunzioniSql(sqlite3* connessione);

}  // namespace db
