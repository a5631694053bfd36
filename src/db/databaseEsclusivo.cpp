/*
 * Takes sole hold of an SQLite file through a private connection, then copies it byte for byte or
 * swaps in a compacted version. The constructor does the locking and records the outcome in
 * `ottenuto_`, which both operations check before touching anything. The destructor ends the hold
 * and hands the file back to the till's shared connection.
 */
#include "db/databaseEsclusivo.h"

#include "db/collazioneTesti.h"
#include "db/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

// Flushes a file or folder to the disk, so a power loss after the rename finds the new file whole.
bool sincronizza(const QString& percorso)
{
    // Read-only access is enough for fsync, and it lets the same function serve a folder, which
    // cannot be opened for writing.
    const int descrittore = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
    if (descrittore < 0) return false;
    const bool fatto = ::fsync(descrittore) == 0;
    ::close(descrittore);
    return fatto;
}

bool rinomina(const QString& origine, const QString& destinazione)
{
    std::error_code errore;
    std::filesystem::rename(QFile::encodeName(origine).toStdString(), QFile::encodeName(destinazione).toStdString(),
                            errore);
    return !errore;
}

bool esegui(const QSqlDatabase& database, const QString& sql, const QString& primoValore = {})
{
    QSqlQuery query(database);
    if (!query.exec(sql)) return false;
    return primoValore.isEmpty()
        || (query.next() && query.value(0).toString().compare(primoValore, Qt::CaseInsensitive) == 0);
}

}  // namespace

DatabaseEsclusivo::DatabaseEsclusivo(const QString& percorso)
    : percorso_(percorso)
    , nomeConnessione_(QStringLiteral("vesk-esclusivo:") + QFileInfo(percorso).absoluteFilePath())
{
    db::chiudiDatabase(percorso_);
    // Opening a missing file would create an empty database in its place.
    if (!QFileInfo(percorso_).isFile()) return;
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nomeConnessione_);
    database.setDatabaseName(percorso_);
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
    // The order matters: with the locking mode already exclusive, the lock taken by BEGIN
    // EXCLUSIVE is kept after COMMIT. The chain stops at the first refusal.
    ottenuto_ = database.open() && esegui(database, QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"))
        && esegui(database, QStringLiteral("PRAGMA journal_mode=DELETE"), QStringLiteral("delete"))
        && esegui(database, QStringLiteral("BEGIN EXCLUSIVE")) && esegui(database, QStringLiteral("COMMIT"));
    if (ottenuto_) db::registraCollazioneTesti(database);
}

DatabaseEsclusivo::~DatabaseEsclusivo()
{
    // Passing false avoids reopening the connection, and the temporary handle is gone before
    // removeDatabase runs.
    QSqlDatabase::database(nomeConnessione_, false).close();
    QSqlDatabase::removeDatabase(nomeConnessione_);
    // An exception leaving a destructor would end the program.
    try {
        db::apriDatabase(percorso_, db::Posizione::Locale);
    } catch (const db::ErroreDatabase&) {
        // The till's next use of the file opens it again and reports what stops it.
    }
}

bool DatabaseEsclusivo::copiaIn(const QString& destinazione) const
{
    if (!ottenuto_) return false;
    QFile sorgente(percorso_);
    QSaveFile copia(destinazione);
    if (!sorgente.open(QIODevice::ReadOnly) || !copia.open(QIODevice::WriteOnly)) return false;
    while (!sorgente.atEnd()) {
        // Reads up to 1 MiB at a time. An empty block before the end means a read error; returning
        // without commit() discards the partial copy.
        const QByteArray blocco = sorgente.read(1 << 20);
        if (blocco.isEmpty() || copia.write(blocco) != blocco.size()) return false;
    }
    return copia.commit();
}

QSqlDatabase DatabaseEsclusivo::connessione() const { return QSqlDatabase::database(nomeConnessione_, false); }

QString DatabaseEsclusivo::percorsoTemporaneo(const QString& percorso)
{
    const QFileInfo database(percorso);
    // "dati.db" gives "~dati.db" in the same folder, hence normally on the same file system, which
    // an atomic rename needs.
    return database.dir().filePath(QLatin1Char('~') + database.fileName());
}

bool DatabaseEsclusivo::compatta() const
{
    if (!ottenuto_) return false;
    const QString temporaneo = percorsoTemporaneo(percorso_);
    // VACUUM INTO refuses a target that already has content.
    if (QFile::exists(temporaneo) && !QFile::remove(temporaneo)) return false;
    QSqlQuery query(connessione());
    query.prepare(QStringLiteral("VACUUM INTO ?"));
    query.addBindValue(temporaneo);
    // The rename happens while the hold is kept, so no connection opens the old file in between.
    if (query.exec() && sincronizza(temporaneo) && rinomina(temporaneo, percorso_)) {
        // Makes the rename itself durable. Its result is ignored because the new file is already
        // in place.
        sincronizza(QFileInfo(percorso_).path());
        return true;
    }
    QFile::remove(temporaneo);
    return false;
}
