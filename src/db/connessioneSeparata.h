#pragma once

#include "db/database.h"

#include <QSqlDatabase>
#include <QString>

// A second connection to a till file, for writes that must stand on their own whatever the file's own
// connection (`db::apriDatabase`) holds open: the printing journal records what a device did, which no
// rollback of a caller's work may take back.
namespace db {

// The connection named after the file of `database` (a connection of `apriDatabase`, whose journal and
// durability it takes: `posizione`) and `ruolo`, opened on first use and kept open; `chiudiDatabase` of the
// file closes it too. Throws ErroreDatabase when it cannot be opened.
QSqlDatabase apriConnessioneSeparata(const QSqlDatabase& database, Posizione posizione, const QString& ruolo);

// Whether `database` holds a transaction open (begun and not yet committed or rolled back).
bool transazioneAperta(const QSqlDatabase& database);

}  // namespace db
