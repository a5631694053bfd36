#include "shell/salvataggioDatabase.h"

#include "db/database.h"
#include "shell/configurazioneCassa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

QString messaggioInUso(const QString& nome)
{
    return QStringLiteral("ATTENZIONE!!! Il database %1 è in uso: salvataggio e compattazione non eseguiti.").arg(nome);
}

QString messaggioCopia(const QString& nome)
{
    return QStringLiteral("ATTENZIONE!!! Impossibile creare la copia di salvataggio di %1: il database non è stato compattato.")
        .arg(nome);
}

QString messaggioCompattazione(const QString& nome)
{
    return QStringLiteral("ATTENZIONE!!! Compattazione di %1 non riuscita: il database è rimasto com'era.").arg(nome);
}

// A private connection that holds the database file for itself while it is copied and compacted.
// Leaving WAL for a rollback journal folds the WAL into the file and succeeds only when no other
// connection has the database open; the exclusive locking mode then keeps any new one out.
class ConnessioneEsclusiva {
public:
    explicit ConnessioneEsclusiva(const QString& percorso)
        : nome_(QStringLiteral("vesk-compattazione:") + QFileInfo(percorso).absoluteFilePath())
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
        database.setDatabaseName(percorso);
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
        if (!database.open()) return;
        aperta_ = esegui(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"))
            && esegui(QStringLiteral("PRAGMA journal_mode=DELETE"), QStringLiteral("delete"))
            && esegui(QStringLiteral("BEGIN EXCLUSIVE")) && esegui(QStringLiteral("COMMIT"));
    }

    ~ConnessioneEsclusiva()
    {
        QSqlDatabase::database(nome_, false).close();
        QSqlDatabase::removeDatabase(nome_);
    }

    ConnessioneEsclusiva(const ConnessioneEsclusiva&) = delete;
    ConnessioneEsclusiva& operator=(const ConnessioneEsclusiva&) = delete;

    bool aperta() const { return aperta_; }

    // Writes a compacted copy of the database into `destinazione`, which must not exist.
    bool compattaIn(const QString& destinazione)
    {
        QSqlQuery query(QSqlDatabase::database(nome_, false));
        return query.prepare(QStringLiteral("VACUUM INTO ?")) && (query.addBindValue(destinazione), query.exec());
    }

private:
    // Runs a statement; when `attesa` is given, its first value must be that text.
    bool esegui(const QString& sql, const QString& attesa = {})
    {
        QSqlQuery query(QSqlDatabase::database(nome_, false));
        if (!query.exec(sql)) return false;
        return attesa.isEmpty() || (query.next() && query.value(0).toString().compare(attesa, Qt::CaseInsensitive) == 0);
    }

    QString nome_;
    bool aperta_ = false;
};

// Byte copy through a temporary file, so that a failed copy leaves the previous backup in place.
bool copiaFile(const QString& origine, const QString& destinazione)
{
    QFile sorgente(origine);
    QSaveFile copia(destinazione);
    if (!sorgente.open(QIODevice::ReadOnly) || !copia.open(QIODevice::WriteOnly)) return false;
    while (!sorgente.atEnd()) {
        const QByteArray blocco = sorgente.read(1 << 20);
        if (blocco.isEmpty() || copia.write(blocco) != blocco.size()) return false;
    }
    return copia.commit();
}

// Flushes a file or folder to the disk, so a power loss after the rename finds the new file whole.
bool sincronizza(const QString& percorso)
{
    const int descrittore = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_CLOEXEC);
    if (descrittore < 0) return false;
    const bool fatto = ::fsync(descrittore) == 0;
    ::close(descrittore);
    return fatto;
}

// Puts the compacted file in place of the database in one step: there is no moment when the
// database exists only under its temporary name.
bool sostituisci(const QString& temporaneo, const QString& database)
{
    std::error_code errore;
    std::filesystem::rename(QFile::encodeName(temporaneo).toStdString(), QFile::encodeName(database).toStdString(),
                            errore);
    return !errore;
}

}  // namespace

FileSalvataggio fileSalvataggio(const QString& percorsoDatabase, const QString& cartellaBase)
{
    const QFileInfo database(percorsoDatabase);
    return {percorsoDatabase,
            QDir(cartellaBase).filePath(QStringLiteral("bck/Backup di ") + database.fileName()),
            database.dir().filePath(QLatin1Char('~') + database.fileName())};
}

bool salvaECompattaFile(const FileSalvataggio& file, QString& errore)
{
    const QString nome = QFileInfo(file.database).fileName();
    db::chiudiDatabase(file.database);
    bool riuscito = false;
    {
        if (!QFileInfo(file.database).isFile()) {
            errore = messaggioCompattazione(nome);
        } else if (ConnessioneEsclusiva connessione(file.database); !connessione.aperta()) {
            errore = messaggioInUso(nome);
        } else if (!QDir().mkpath(QFileInfo(file.copia).path()) || !copiaFile(file.database, file.copia)) {
            errore = messaggioCopia(nome);
        } else if ((QFile::exists(file.temporaneo) && !QFile::remove(file.temporaneo))
                   || !connessione.compattaIn(file.temporaneo) || !sincronizza(file.temporaneo)
                   || !sostituisci(file.temporaneo, file.database)) {
            QFile::remove(file.temporaneo);
            errore = messaggioCompattazione(nome);
        } else {
            sincronizza(QFileInfo(file.database).path());
            riuscito = true;
        }
    }
    try {
        db::apriDatabase(file.database, db::Posizione::Locale);
    } catch (const db::ErroreDatabase&) {
        // Reported through the run's own message when it failed; a file that cannot be opened after a
        // good run shows at the next use.
    }
    return riuscito;
}

bool salvaECompattaDatabase(const ConfigurazioneCassa& configurazione, QString& errore)
{
    return salvaECompattaFile(fileSalvataggio(configurazione.percorsoDati, configurazione.cartellaBase), errore)
        && salvaECompattaFile(fileSalvataggio(configurazione.percorsoCaselle, configurazione.cartellaBase), errore);
}
