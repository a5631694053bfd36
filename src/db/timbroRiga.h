#pragma once

#include "db/schemaBase.h"

#include <QString>

#include <span>

// Tills share one database, and a form holds a row open while other tills work. The rows that forms
// load and save back by their key carry an identity stamp: a random number a trigger gives each row
// when it is inserted, whatever inserts it (another till, the head office's imports, the sale, an
// SQLite tool), and that no update changes. A form keeps the stamp of the row it loaded, and its save
// writes only into the row of that key that still has it: a row another till deleted and stored again
// under the same key has another stamp, while one another till only changed keeps its own.
namespace db {

struct TabellaConTimbro {
    const char* tabella;
    const char* colonna;
};

// The stamped tables of a database kind, each with its stamp column.
std::span<const TabellaConTimbro> tabelleConTimbro(TipoDatabase tipo);

// The stamp column of `tabella`: "timbro", but for the operators, whose every column without
// "commesso" or "tot_" in its name is a right.
QString colonnaTimbro(const QString& tabella);

}  // namespace db
