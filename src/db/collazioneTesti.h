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

// The pattern of a list search, for a condition "colonna GLOB ?": the text contained anywhere, each
// letter matching by the same rule as the order, in either case and with or without its accent
// ("caffe" and "CAFFÈ" both find "Caffè"); every other character, "*", "?" and "[" too, stands for
// itself.
QString motivoTestiContiene(QStringView testo);

// Registers the collation on an open connection; every connection of the till gets it.
void registraCollazioneTesti(const QSqlDatabase& database);
// The same on a connection of SQLite's own (the loadable extension's); SQLite's result code.
int registraCollazioneTesti(sqlite3* connessione);

}  // namespace db
