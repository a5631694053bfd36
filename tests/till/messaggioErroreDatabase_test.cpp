/*
 * Provokes real database failures and checks what the operator is told and what goes to the log.
 * Each provoking function damages or blocks a temporary database and hands back the ErroreDatabase
 * that results; messaggioErroreDatabase turns it into a message with the path and a plain cause,
 * while the driver's own text may appear only in the log. Guard objects undo file protection and
 * log changes when they go out of scope, so the order in which they are declared matters.
 */
#include "db/aggiornamentoSchema.h"
#include "db/database.h"
#include "platform/registro.h"
#include "support/baseTemporanea.h"
#include "till/messaggioErroreDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// A file nobody may write while it lives: mode 0444, and for root, whom modes do not stop, the
// immutable flag as well (taken off again so that the temporary folder can go).
class FileSolaLettura {
public:
    explicit FileSolaLettura(const QString& percorso)
        : percorso_(percorso)
    {
        // The mode must change before the flag is set, because an immutable file refuses a change
        // of mode. The destructor goes the other way round for the same reason.
        QFile::setPermissions(percorso_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (::geteuid() == 0) immutabile_ = impostaImmutabile(true);
    }
    ~FileSolaLettura()
    {
        if (immutabile_) impostaImmutabile(false);
        QFile::setPermissions(percorso_, QFile::ReadOwner | QFile::WriteOwner);
    }
    // A copy would lift the protection when it is destroyed, while the first object still counts
    // on it.
    FileSolaLettura(const FileSolaLettura&) = delete;
    FileSolaLettura& operator=(const FileSolaLettura&) = delete;

private:
    bool impostaImmutabile(bool acceso)
    {
        // The flags are set through an open descriptor, and reading is enough for that; opening
        // for writing could fail on a file whose mode is already 0444.
        const int descrittore = ::open(QFile::encodeName(percorso_).constData(), O_RDONLY | O_CLOEXEC);
        if (descrittore < 0) return false;
        int attributi = 0;
        // The present flags are read first and only the immutable bit is changed, so the others
        // survive. If reading fails, the && below skips the write, which would otherwise store a
        // made-up set.
        bool fatto = ::ioctl(descrittore, FS_IOC_GETFLAGS, &attributi) == 0;
        attributi = acceso ? attributi | FS_IMMUTABLE_FL : attributi & ~FS_IMMUTABLE_FL;
        fatto = fatto && ::ioctl(descrittore, FS_IOC_SETFLAGS, &attributi) == 0;
        ::close(descrittore);
        return fatto;
    }

    QString percorso_;
    // True only if the flag was really set, so the destructor clears nothing it did not set.
    bool immutabile_ = false;
};

// The log of one test, in its temporary folder; the previous log is put back afterwards.
class RegistroDiProva {
public:
    explicit RegistroDiProva(const QString& percorso)
        : precedente_(fileRegistro())
        , percorso_(percorso)
    {
        // The previous path is saved in the initialiser list, before this call replaces the log.
        avviaRegistro(percorso_);
    }
    ~RegistroDiProva() { avviaRegistro(precedente_); }
    RegistroDiProva(const RegistroDiProva&) = delete;
    RegistroDiProva& operator=(const RegistroDiProva&) = delete;

    QString contenuto() const
    {
        QFile file(percorso_);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QString precedente_;
    QString percorso_;
};

// Returns the database error by value so that it can be examined after the failed connection is
// closed. Any other exception passes through, and an operation that succeeds throws too, so a case
// cannot pass without a failure.
db::ErroreDatabase erroreDi(const std::function<void()>& operazione)
{
    try {
        operazione();
    } catch (const db::ErroreDatabase& errore) {
        return errore;
    }
    throw std::runtime_error("the operation did not fail");
}

// Another connection holds a write transaction while the till writes.
db::ErroreDatabase fileBloccato(BaseTemporanea& base)
{
    const QSqlDatabase dati = base.dati();
    db::esegui(dati, QStringLiteral("PRAGMA busy_timeout = 0"));  // fail at once instead of waiting
    const QString nome = QStringLiteral("altroProgramma");
    std::optional<db::ErroreDatabase> errore;
    {
        // The inner block ends the life of the handle before removeDatabase, because Qt warns
        // about a connection that is still in use when it is removed.
        QSqlDatabase altro = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        altro.setDatabaseName(base.percorsoDati());
        if (altro.open()) {
            // IMMEDIATE takes the write lock at once, so the delete on the till's connection meets
            // a locked file.
            db::esegui(altro, QStringLiteral("BEGIN IMMEDIATE"));
            db::esegui(altro, QStringLiteral("DELETE FROM colori"));
            errore = erroreDi([&] { db::esegui(dati, QStringLiteral("DELETE FROM colori")); });
            db::esegui(altro, QStringLiteral("ROLLBACK"));
        }
        altro.close();
    }
    QSqlDatabase::removeDatabase(nome);
    if (!errore) throw std::runtime_error("the other connection did not open");
    return *errore;
}

db::ErroreDatabase fileSolaLettura(BaseTemporanea& base)
{
    // A connection opened earlier could still write through its open file, so it is closed and
    // base.dati() opens the file again under protection, inside the lambda in case opening is what
    // fails.
    db::chiudiDatabase(base.percorsoDati());
    const FileSolaLettura protezione(base.percorsoDati());
    const db::ErroreDatabase errore = erroreDi([&] { db::esegui(base.dati(), QStringLiteral("DELETE FROM colori")); });
    // Closed again while the file is still protected, so that no connection opened on the
    // read-only file remains for later use.
    db::chiudiDatabase(base.percorsoDati());
    return errore;
}

db::ErroreDatabase fileNonDatabase(BaseTemporanea& base)
{
    db::chiudiDatabase(base.percorsoDati());
    QFile file(base.percorsoDati());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write the file");
    // The explicit length 16 keeps the final zero byte, which a plain C string would lose.
    // Repeated 256 times it fills 4096 bytes with something that is not an SQLite header.
    file.write(QByteArray("Standard Jet DB\0", 16).repeated(256));
    file.close();
    return erroreDi([&] { base.dati(); });
}

// The base folder's place is taken by a plain file, so the folder cannot be made.
db::ErroreDatabase cartellaNonCreabile(BaseTemporanea& base)
{
    const QString occupato = base.unita() + QStringLiteral("/occupato");
    QFile file(occupato);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the file");
    file.close();
    const RisultatoAggiornamento risultato =
        preparaDatabase(occupato + QStringLiteral("/vesk/dati.mdb"), db::TipoDatabase::Dati);
    if (!risultato.errore) throw std::runtime_error("the database was prepared");
    return *risultato.errore;
}

struct CasoErrore {
    const char* nome;
    std::function<db::ErroreDatabase(BaseTemporanea&)> provoca;
    db::CausaErrore causa;
    QString nominato;       // the file or folder the operator is told of
    QString causaSemplice;  // the plain cause in the message
    QString testoDriver;    // what SQLite or the file system said: log only
};

}  // namespace

TEST(MessaggioErroreDatabase, EachCauseIsToldWithItsFileAndTheTechnicalTextIsLogged)
{
    const CasoErrore casi[] = {
        {"locked", fileBloccato, db::CausaErrore::bloccato, QStringLiteral("/vesk/dati.mdb"),
         QStringLiteral("è bloccato da un altro programma."), QStringLiteral("locked")},
        {"read-only", fileSolaLettura, db::CausaErrore::solaLettura, QStringLiteral("/vesk/dati.mdb"),
         QStringLiteral("o la sua cartella è di sola lettura."), QStringLiteral("readonly")},
        {"not a database", fileNonDatabase, db::CausaErrore::nonDatabase, QStringLiteral("/vesk/dati.mdb"),
         QStringLiteral("non è un archivio valido."), QStringLiteral("not a database")},
        {"folder", cartellaNonCreabile, db::CausaErrore::cartellaNonScrivibile, QStringLiteral("/occupato/vesk"),
         QStringLiteral("Impossibile creare la cartella"), QStringLiteral("cannot create the database")},
    };
    for (const CasoErrore& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Every case gets its own database, since provoking the error may ruin the file. The log
        // guard comes after it and is therefore destroyed first, putting the old log back before
        // the temporary base goes.
        BaseTemporanea base;
        const RegistroDiProva registro(base.unita() + QStringLiteral("/vesk.log"));
        const db::ErroreDatabase errore = caso.provoca(base);
        EXPECT_EQ(errore.causa(), caso.causa) << errore.testo().toStdString();
        EXPECT_TRUE(errore.testo().contains(caso.testoDriver, Qt::CaseInsensitive)) << errore.testo().toStdString();

        const QString messaggio =
            messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile leggere i dati.\n"));
        EXPECT_TRUE(messaggio.startsWith(QStringLiteral("ATTENZIONE!!! Impossibile leggere i dati.\n")));
        EXPECT_TRUE(messaggio.contains(base.unita() + caso.nominato)) << messaggio.toStdString();
        EXPECT_TRUE(messaggio.contains(caso.causaSemplice)) << messaggio.toStdString();
        // The message must not contain the driver's text, SQL words or an error code, in any
        // letter case.
        for (const QString& tecnico : {caso.testoDriver, QStringLiteral("DELETE"), QStringLiteral("PRAGMA"),
                                       QStringLiteral("SELECT"), QStringLiteral("code")})
            EXPECT_FALSE(messaggio.contains(tecnico, Qt::CaseInsensitive)) << messaggio.toStdString();

        // By now the full technical text must be in the log, since the message leaves it out.
        EXPECT_TRUE(registro.contenuto().contains(errore.testo())) << registro.contenuto().toStdString();
    }
}

TEST(MessaggioErroreDatabase, AnErrorWithoutAFileStillSaysItIsTheDatabase)
{
    // An error built from a text alone has no path to name, so the message stays general and does
    // not repeat the text about the table.
    const db::ErroreDatabase errore(QStringLiteral("commessi: table not found"));
    EXPECT_EQ(messaggioErroreDatabase(errore), QStringLiteral("ATTENZIONE!!! Errore nell'archivio."));
}
