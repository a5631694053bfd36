#pragma once

#include <QSqlDatabase>
#include <QStringList>

// The base schema: what an empty database of each kind holds before the schema updater runs
// (tables, keys, indexes and starting rows). The SQL texts live in schemaDati.cpp and
// schemaCaselle.cpp, one commented block per table.
namespace db {

enum class TipoDatabase {
    Dati,     // dati.mdb of the base folder: the till's own data
    Caselle,  // caselle.mdb of the base folder: exchange tables with the back office
    Server    // dati.mdb on the server share: customers, invoices and their counter for several tills
};

// The statements that build an empty database of that kind, in order.
QStringList istruzioniSchemaBase(TipoDatabase tipo);

// Runs those statements on `database`; throws ErroreDatabase on the first failure. The caller owns
// the transaction.
void creaSchemaBase(const QSqlDatabase& database, TipoDatabase tipo);

// Splits an SQL script into statements at semicolons outside quotes, dropping "--" comments and
// blank statements.
QStringList dividiIstruzioni(const QString& script);

}  // namespace db
