#pragma once

#include <QSqlDatabase>
#include <QStringView>

struct sqlite3;

// The order of text shown in lists (operators, articles, customers, departments): case-insensitive,
// an accented letter with its base letter, as Italian users expect. Codes and keys are still
// compared exactly and never use it.
namespace db {

// Its name in SQL: "ORDER BY dsccommesso COLLATE TESTI".
inline constexpr char collazioneTesti[] = "TESTI";

// Negative, zero or positive as `a` sorts before, with or after `b`. Texts equal but for case or
// accents keep a fixed order: the unaccented first, then lower case first.
int confrontaTesti(QStringView a, QStringView b);

// The condition of a list search on `colonna`, bound to the text searched as typed: true when the
// column holds that text anywhere, each letter matching by the same rule as the order, in either case
// and with or without its accent ("caffe" and "CAFFÈ" both find "Caffè"); every other character, "%",
// "_", "*" and "?" too, stands for itself. False for a column without value.
QString condizioneContieneTesti(const QString& colonna);

// Registers the collation and the search's SQL function on an open connection; every connection of
// the till gets them.
void registraCollazioneTesti(const QSqlDatabase& database);
// The same on a connection of SQLite's own (the loadable extension's); SQLite's result code.
int registraCollazioneTesti(sqlite3* connessione);

}  // namespace db
