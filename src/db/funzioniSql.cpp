/*
 * Adds a numeric test and an exact sum to SQLite as C callbacks. The Qt overload extracts the raw
 * handle and passes it to the SQLite one, which does the registration. For the sum, SQLite calls
 * the step function per row and the final function once per group, with a `Somma` in SQLite's own
 * memory linking them.
 */
#include "db/funzioniSql.h"

#include "db/apiSqlite.h"
#include "db/numeriItaliani.h"

#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <cmath>

namespace db {

namespace {

void isnumeric(sqlite3_context* contesto, int, sqlite3_value** argomenti)
{
    switch (sqlite3_value_type(argomenti[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: sqlite3_result_int(contesto, 1); return;
    case SQLITE_TEXT: {
        // The text is fetched before its size, since this call may convert it to UTF-16; 6 bytes
        // then make 3 code units.
        const auto* testo = static_cast<const char16_t*>(sqlite3_value_text16(argomenti[0]));
        const int byte = sqlite3_value_bytes16(argomenti[0]);
        const QString valore = testo ? QString::fromUtf16(testo, byte / 2) : QString();
        sqlite3_result_int(contesto, eNumerico(valore) ? 1 : 0);
        return;
    }
    default: sqlite3_result_int(contesto, 0);
    }
}

// The running sum of `sommadecimillesimi`, and whether any amount came.
struct Somma {
    sqlite3_int64 decimillesimi;
    bool letta;
};

void sommaDecimillesimiPasso(sqlite3_context* contesto, int, sqlite3_value** argomenti)
{
    if (sqlite3_value_type(argomenti[0]) == SQLITE_NULL) return;
    // SQLite zeroes this block on the group's first call, so the sum starts at 0 and `letta` at
    // false without a constructor.
    auto* somma = static_cast<Somma*>(sqlite3_aggregate_context(contesto, sizeof(Somma)));
    if (!somma) {
        sqlite3_result_error_nomem(contesto);
        return;
    }
    // As ROUND(x * 10000) rounds: half away from zero.
    somma->decimillesimi += std::llround(sqlite3_value_double(argomenti[0]) * 10000.0);
    somma->letta = true;
}

void sommaDecimillesimiFine(sqlite3_context* contesto)
{
    // Size 0 allocates nothing: the pointer is null when no step reached the allocation, as with
    // no rows or only NULLs.
    const auto* somma = static_cast<Somma*>(sqlite3_aggregate_context(contesto, 0));
    if (somma && somma->letta)
        sqlite3_result_int64(contesto, somma->decimillesimi);
    else
        sqlite3_result_null(contesto);
}

}  // namespace

void registraFunzioniSql(const QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    // Connections of other drivers are left alone. The variant holds the pointer itself, hence the
    // extra dereference below.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0) return;
    if (sqlite3* connessione = *static_cast<sqlite3* const*>(handle.constData())) registraFunzioniSql(connessione);
}

int registraFunzioniSql(sqlite3* connessione)
{
    // Declaring exactly one argument lets the callbacks read `argomenti[0]` without checking the
    // count.
    const int esito = sqlite3_create_function(connessione, "isnumeric", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                              &isnumeric, nullptr, nullptr);
    if (esito != SQLITE_OK) return esito;
    return sqlite3_create_function(connessione, "sommadecimillesimi", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   nullptr, &sommaDecimillesimiPasso, &sommaDecimillesimiFine);
}

}  // namespace db
