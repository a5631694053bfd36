#include "db/funzioniSql.h"

#include "db/apiSqlite.h"
#include "db/numeriItaliani.h"

#include <QSqlDriver>
#include <QString>
#include <QVariant>

namespace db {

namespace {

void isnumeric(sqlite3_context* contesto, int, sqlite3_value** argomenti)
{
    switch (sqlite3_value_type(argomenti[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: sqlite3_result_int(contesto, 1); return;
    case SQLITE_TEXT: {
        const auto* testo = static_cast<const char16_t*>(sqlite3_value_text16(argomenti[0]));
        const int byte = sqlite3_value_bytes16(argomenti[0]);
        const QString valore = testo ? QString::fromUtf16(testo, byte / 2) : QString();
        sqlite3_result_int(contesto, eNumerico(valore) ? 1 : 0);
        return;
    }
    default: sqlite3_result_int(contesto, 0);
    }
}

}  // namespace

void registraFunzioniSql(const QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0) return;
    if (sqlite3* connessione = *static_cast<sqlite3* const*>(handle.constData())) registraFunzioniSql(connessione);
}

int registraFunzioniSql(sqlite3* connessione)
{
    return sqlite3_create_function(connessione, "isnumeric", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &isnumeric,
                                   nullptr, nullptr);
}

}  // namespace db
