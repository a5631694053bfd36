// The till's collation and SQL functions as a loadable SQLite extension, built from the sources the
// till registers, so that a standard SQLite program writes rows in the order the till's indexes hold:
//   sqlite3 dati.mdb   then   .load <build folder>/vesksql
#include "db/apiSqlite.h"
#include "db/collazioneTesti.h"
#include "db/funzioniSql.h"

SQLITE_EXTENSION_INIT1

// SQLite finds the entry point by the file's name: "sqlite3_" + "vesksql" + "_init".
extern "C" __attribute__((visibility("default"))) int sqlite3_vesksql_init(sqlite3* connessione, char** errore,
                                                                           const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    int esito = db::registraCollazioneTesti(connessione);
    if (esito == SQLITE_OK) esito = db::registraFunzioniSql(connessione);
    if (esito != SQLITE_OK && errore) *errore = sqlite3_mprintf("%s", sqlite3_errstr(esito));
    return esito;
}
