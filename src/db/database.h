#pragma once

#include "db/istruzionePreparata.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <stdexcept>

// Opening the till's SQLite files and the few helpers every SQL caller needs.
//
// Errors: every function here that talks to SQLite throws `db::ErroreDatabase` when it fails. It
// carries the file, a cause a technician can act on, and a technical text (the file, the statement,
// the driver's reason) that belongs in the log: the operator is shown the system's own Italian
// message for the file and the cause, never the technical text.
namespace db {

// Where a database file lives, which decides how it is journalled.
enum class Posizione {
    Locale,    // the till's own files: WAL journal, synchronous FULL
    Condivisa  // a file on the server share, used by several tills: rollback journal, busy time-out
};

// Why a database file could not be used, as far as the file system and SQLite tell.
enum class CausaErrore {
    bloccato,               // another program or connection holds a lock on the file
    solaLettura,            // the file, or the folder its journal goes to, cannot be written
    nonDatabase,            // the file is not an SQLite database
    cartellaNonScrivibile,  // the file's folder is missing and cannot be made, or cannot be written
    fileMancante,           // there is no file at the path
    discoPieno,             // the disk is full
    altro                   // anything else: a statement refused, a damaged file...
};

class ErroreDatabase : public std::runtime_error {
public:
    explicit ErroreDatabase(const QString& testo, const QString& file = {}, CausaErrore causa = CausaErrore::altro);
    QString testo() const;                  // technical: for the log only
    QString file() const { return file_; }  // absolute path; empty when no file is concerned
    CausaErrore causa() const { return causa_; }

private:
    QString file_;
    CausaErrore causa_;
};

// The error of a failed call on `database` (its statement `sql`, if any), classified from SQLite's
// result code and, when SQLite only says it could not open or write, from the file and its folder.
ErroreDatabase erroreSql(const QSqlDatabase& database, const QSqlError& errore, const QString& sql = {});

// The cause of a file that cannot be created or opened, from what the file system says of it and
// its folder (`altro` when nothing there explains it).
CausaErrore causaDaFile(const QString& percorsoFile);

// The connection for a database file: one named QSqlDatabase connection per file (the name is derived
// from the absolute path), opened on the first call and returned as it is on later calls.
// The file must exist: a missing file means a wrong path, and silently creating an empty database
// there would hide it (a new database is made by `preparaDatabase` of the schema updater; an empty
// file is a valid empty database).
// Throws ErroreDatabase when the file is missing, is not an SQLite database or cannot be opened.
QSqlDatabase apriDatabase(const QString& percorsoFile, Posizione posizione);

// Closes and forgets the connection of a file (no-op when it is not open). Callers must not keep
// QSqlDatabase or QSqlQuery copies of it alive across this call.
void chiudiDatabase(const QString& percorsoFile);

// The connection name used for a file, for code that needs QSqlDatabase::database(name).
QString nomeConnessione(const QString& percorsoFile);

// Runs a statement with positional ("?") values bound in order and returns the executed query,
// forward-only, positioned before its first row. Throws ErroreDatabase with the statement and the
// driver's reason on failure. Table and column names in `sql` must be the program's own constants.
// On a connection of `apriDatabase` the statement stays prepared for the next call with the same text
// (db/istruzioniConnessione.h): the query is read forward with next(), and letting go of it, or
// finish(), frees the statement for that call.
QSqlQuery esegui(const QSqlDatabase& database, const QString& sql, const QVariantList& valori = {});

// The LIKE pattern of a text contained anywhere: "%" + text + "%", with "%", "_" and the escape
// character (a backslash) of the text escaped, for a condition written with `ESCAPE` and a backslash.
QString motivoContiene(const QString& testo);

// How a transaction takes its lock. `differita` reads first and takes the write lock at its first
// write; `scrittura` takes the write lock at once, so that a value read inside it (a counter) cannot
// be read by another connection before this one has written it back.
enum class ModoTransazione { differita, scrittura };

// BEGIN, COMMIT and ROLLBACK prepared once, for a writer that opens a transaction at every key on any
// connection (`esegui` keeps them prepared on the connections of `apriDatabase` only): preparing them
// anew costs about as much as the key's own read. They must outlive the transactions that use them.
class IstruzioniTransazione {
public:
    IstruzioniTransazione();

private:
    friend class Transazione;
    IstruzionePreparata inizio_;
    IstruzionePreparata conferma_;
    IstruzionePreparata annulla_;
};

// A transaction that rolls back unless confirmed: begins on construction (throws ErroreDatabase when
// it cannot, also when another connection holds the write lock past the busy time-out), `conferma()`
// commits and returns whether the commit succeeded; the destructor rolls back when not confirmed.
// Not nestable: SQLite has one transaction per connection.
class Transazione {
public:
    explicit Transazione(QSqlDatabase database, ModoTransazione modo = ModoTransazione::differita);
    // A deferred transaction run by the statements `istruzioni`.
    Transazione(QSqlDatabase database, IstruzioniTransazione& istruzioni);
    ~Transazione();
    Transazione(const Transazione&) = delete;
    Transazione& operator=(const Transazione&) = delete;

    bool conferma();

private:
    QSqlDatabase database_;
    IstruzioniTransazione* istruzioni_ = nullptr;  // none: `esegui`'s
    bool aperta_ = true;
};

// Dates are stored as ISO text "yyyy-MM-dd HH:mm:ss"; a date alone is stored at 00:00:00.
// An invalid date gives a null string, which binds as SQL NULL.
QString testoData(const QDateTime& momento);
QString testoData(const QDate& giorno);

// Reads "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd" (surrounding blanks ignored); anything else, and NULL,
// gives an invalid QDateTime.
QDateTime dataDaTesto(const QString& testo);

}  // namespace db
