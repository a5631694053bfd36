/*
 * Exercises the database layer on real SQLite files in temporary folders: opening and closing
 * connections, running statements with bound values, committing or rolling back transactions, and
 * turning dates into text and back. Results are read back through valoreUnico as text, so numbers
 * are compared with strings. Transactions sit in inner blocks, because the end of the block is
 * what rolls back an unconfirmed one, and the table is read after it.
 */
#include "db/database.h"
#include "support/baseTemporanea.h"

#include <QFile>
#include <QSqlError>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A query without rows and a NULL value both come out as an empty string; a statement that fails
// throws from esegui instead.
QString valoreUnico(const QSqlDatabase& database, const QString& sql, const QVariantList& valori = {})
{
    QSqlQuery query = db::esegui(database, sql, valori);
    return query.next() ? query.value(0).toString() : QString();
}

// ASSERT_TRUE returns from the function it stands in, so this one must be void, and a failure here
// does not stop the calling test. The file is closed on return, before the database opens it.
void scriviFile(const QString& percorso, const QByteArray& contenuto)
{
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contenuto);
}

}  // namespace

TEST(Database, LocalFileUsesWalAndFullSync)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    EXPECT_EQ(valoreUnico(dati, "PRAGMA journal_mode"), "wal");
    // SQLite answers with a number: 2 is FULL.
    EXPECT_EQ(valoreUnico(dati, "PRAGMA synchronous"), "2");
}

TEST(Database, SharedFileUsesRollbackJournalAndBusyTimeout)
{
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath("dati.mdb");
    // The file must exist before it is opened, as a missing one is refused; SQLite takes a file of
    // zero length as an empty database.
    scriviFile(percorso, {});
    {
        // The block drops this copy of the connection before chiudiDatabase removes it: Qt wants
        // no copy in use at that point.
        const QSqlDatabase server = db::apriDatabase(percorso, db::Posizione::Condivisa);
        EXPECT_EQ(valoreUnico(server, "PRAGMA journal_mode"), "delete");
        EXPECT_EQ(valoreUnico(server, "PRAGMA synchronous"), "2");
        EXPECT_GT(valoreUnico(server, "PRAGMA busy_timeout").toInt(), 0);
    }
    db::chiudiDatabase(percorso);
}

TEST(Database, OneConnectionPerFileWhateverThePathSpelling)
{
    BaseTemporanea base;
    const QSqlDatabase primo = base.dati();
    const QSqlDatabase secondo = db::apriDatabase(base.cartella() + "/./dati.mdb", db::Posizione::Locale);
    // Copies of QSqlDatabase with the same name share one connection, so equal names prove that
    // the second opening reused the first.
    EXPECT_EQ(primo.connectionName(), secondo.connectionName());
    EXPECT_NE(primo.connectionName(), base.caselle().connectionName());
}

TEST(Database, RefusesMissingAndForeignFiles)
{
    QTemporaryDir cartella;
    const QString mancante = cartella.filePath("mancante.mdb");
    EXPECT_THROW(db::apriDatabase(mancante, db::Posizione::Locale), db::ErroreDatabase);
    // SQLite by default creates a missing file when it opens it; the refusal must not leave an
    // empty database behind.
    EXPECT_FALSE(QFile::exists(mancante));

    const QString estraneo = cartella.filePath("estraneo.mdb");
    // 6000 bytes that do not begin with SQLite's header. SQLite notices this at the first read,
    // not when it opens the file.
    scriviFile(estraneo, QByteArray("Standard Jet DB").repeated(400));
    EXPECT_THROW(db::apriDatabase(estraneo, db::Posizione::Locale), db::ErroreDatabase);
    // A failed open leaves no connection behind, so a repaired file can be opened later.
    EXPECT_FALSE(QSqlDatabase::contains(db::nomeConnessione(estraneo)));
}

TEST(Database, ClosedConnectionCanBeReopened)
{
    BaseTemporanea base;
    db::esegui(base.dati(), "CREATE TABLE t (a INTEGER)");
    // No copy of the connection is kept in a variable here, so it can be removed.
    db::chiudiDatabase(base.percorsoDati());
    EXPECT_FALSE(QSqlDatabase::contains(db::nomeConnessione(base.percorsoDati())));
    // A count of 0 means the table was found again in the reopened file; without the table esegui
    // would throw.
    EXPECT_EQ(valoreUnico(base.dati(), "SELECT count(*) FROM t"), "0");
}

TEST(Database, EseguiBindsValuesAndReportsTheStatement)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    db::esegui(dati, "CREATE TABLE t (a TEXT, b INTEGER)");
    // Pasted into the statement, the first value would end its literal and drop the table; bound,
    // it is stored character for character. The invalid QVariant is bound as NULL, which the next
    // query looks for.
    db::esegui(dati, "INSERT INTO t VALUES (?, ?)", {"x'); DROP TABLE t; --", QVariant()});
    EXPECT_EQ(valoreUnico(dati, "SELECT a FROM t WHERE b IS NULL"), "x'); DROP TABLE t; --");
    try {
        db::esegui(dati, "SELECT nessuna FROM t");
        FAIL() << "no error";
    } catch (const db::ErroreDatabase& errore) {
        EXPECT_TRUE(errore.testo().contains("SELECT nessuna FROM t"));
        EXPECT_TRUE(errore.testo().contains("dati.mdb"));
    }
}

TEST(Transazione, RollsBackUnlessConfirmed)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    db::esegui(dati, "CREATE TABLE t (a INTEGER)");
    {
        db::Transazione transazione(dati);
        db::esegui(dati, "INSERT INTO t VALUES (1)");
    }
    EXPECT_EQ(valoreUnico(dati, "SELECT count(*) FROM t"), "0");
    {
        db::Transazione transazione(dati);
        db::esegui(dati, "INSERT INTO t VALUES (2)");
        EXPECT_TRUE(transazione.conferma());
        // Nothing is left to commit, so a second call returns false; the row already committed
        // stays.
        EXPECT_FALSE(transazione.conferma());
    }
    EXPECT_EQ(valoreUnico(dati, "SELECT group_concat(a) FROM t"), "2");
}

TEST(Transazione, RollsBackWhenAnExceptionLeavesTheScope)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    db::esegui(dati, "CREATE TABLE t (a INTEGER NOT NULL)");
    // The NULL breaks the NOT NULL rule and esegui throws before conferma is reached; leaving the
    // block then undoes the valid row 1 as well.
    EXPECT_THROW(
        {
            db::Transazione transazione(dati);
            db::esegui(dati, "INSERT INTO t VALUES (1)");
            db::esegui(dati, "INSERT INTO t VALUES (NULL)");
            transazione.conferma();
        },
        db::ErroreDatabase);
    EXPECT_EQ(valoreUnico(dati, "SELECT count(*) FROM t"), "0");
    // The connection is usable again: no transaction was left open.
    db::Transazione altra(dati);
    EXPECT_TRUE(altra.conferma());
}

// The same prepared statements serve one transaction after another, each one committed or rolled back
// on its own, also after a commit that failed and when they move to another connection.
TEST(Transazione, PreparedStatementsServeOneTransactionAfterAnother)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    db::esegui(dati, QStringLiteral("PRAGMA foreign_keys = ON"));
    db::esegui(dati, QStringLiteral("CREATE TABLE p (id INTEGER PRIMARY KEY)"));
    // A deferred key is checked at the commit and not at the INSERT, which gives a commit that can
    // fail after every statement has succeeded.
    db::esegui(dati,
               QStringLiteral("CREATE TABLE t (a INTEGER, p INTEGER REFERENCES p (id) DEFERRABLE INITIALLY "
                              "DEFERRED)"));
    // group_concat over no rows gives NULL; coalesce makes it an empty string.
    const QString righe = QStringLiteral("SELECT coalesce(group_concat(a), '') FROM t");
    // Declared outside the blocks because it has to outlive each Transazione that uses it.
    db::IstruzioniTransazione istruzioni;
    const auto inserisci = [&dati](int a, const QVariant& p = {}) {
        db::esegui(dati, QStringLiteral("INSERT INTO t (a, p) VALUES (?, ?)"), {a, p});
    };

    {
        db::Transazione transazione(dati, istruzioni);
        inserisci(1);
        EXPECT_TRUE(transazione.conferma());
        EXPECT_FALSE(transazione.conferma());
    }
    {
        db::Transazione transazione(dati, istruzioni);
        inserisci(2);
    }
    EXPECT_EQ(valoreUnico(dati, righe), QStringLiteral("1"));
    {
        // The deferred key fails at the commit: the transaction stays open until it is rolled back.
        db::Transazione transazione(dati, istruzioni);
        // Table p is empty, so key 99 refers to no row: the INSERT passes and the commit fails.
        inserisci(3, 99);
        EXPECT_FALSE(transazione.conferma());
        // SQLite does not nest transactions, so a second one cannot begin while the first is open.
        // The failed attempt must not keep the first from rolling back at the end of the block.
        EXPECT_THROW(db::Transazione seconda(dati, istruzioni), db::ErroreDatabase);
    }
    EXPECT_EQ(valoreUnico(dati, righe), QStringLiteral("1"));
    // There is no table manca: esegui throws with row 4 already inserted, and row 4 goes with the
    // rollback.
    EXPECT_THROW(
        {
            db::Transazione transazione(dati, istruzioni);
            inserisci(4);
            db::esegui(dati, QStringLiteral("INSERT INTO manca VALUES (1)"));
            transazione.conferma();
        },
        db::ErroreDatabase);
    {
        db::Transazione transazione(dati, istruzioni);
        inserisci(5);
        EXPECT_TRUE(transazione.conferma());
    }
    // Of rows 1 to 5 just the two confirmed remain: 2 was never confirmed, 3 failed at the commit,
    // 4 was lost to the exception.
    EXPECT_EQ(valoreUnico(dati, righe), QStringLiteral("1,5"));

    BaseTemporanea altra;
    db::esegui(altra.dati(), QStringLiteral("CREATE TABLE t (a INTEGER)"));
    {
        // The statements last served the other connection and must now begin and commit on this
        // one; 6 appearing here, with 1,5 unchanged there, shows that they moved.
        db::Transazione transazione(altra.dati(), istruzioni);
        db::esegui(altra.dati(), QStringLiteral("INSERT INTO t VALUES (6)"));
        EXPECT_TRUE(transazione.conferma());
    }
    EXPECT_EQ(valoreUnico(altra.dati(), righe), QStringLiteral("6"));
    EXPECT_EQ(valoreUnico(dati, righe), QStringLiteral("1,5"));
}

TEST(DateIso, RoundTrips)
{
    struct Caso {
        QString testo;
        QDateTime atteso;
    };
    // A date alone means midnight and outer spaces are ignored. A day that does not exist, the
    // day-first form and empty or null text all give an invalid QDateTime; 29 February passes
    // because 2024 is a leap year.
    const Caso casi[] = {
        {"2024-02-29 23:59:58", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58))},
        {"2023-12-31", QDateTime(QDate(2023, 12, 31), QTime(0, 0))},
        {" 2023-01-05 07:08:09 ", QDateTime(QDate(2023, 1, 5), QTime(7, 8, 9))},
        {"2023-02-30", QDateTime()},
        {"05/01/2023", QDateTime()},
        {"", QDateTime()},
        {QString(), QDateTime()},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(db::dataDaTesto(caso.testo), caso.atteso) << caso.testo.toStdString();
    }

    const QDateTime momento(QDate(2024, 3, 1), QTime(8, 5, 0));
    EXPECT_EQ(db::testoData(momento), "2024-03-01 08:05:00");
    EXPECT_EQ(db::dataDaTesto(db::testoData(momento)), momento);
    // A date alone is written with midnight, so its text has the same shape as that of a full
    // moment.
    EXPECT_EQ(db::testoData(QDate(2024, 3, 1)), "2024-03-01 00:00:00");
    EXPECT_EQ(db::dataDaTesto(db::testoData(QDate(2024, 3, 1))).date(), QDate(2024, 3, 1));
    // An invalid moment or date gives a null string, which isNull tells apart from an empty one.
    EXPECT_TRUE(db::testoData(QDateTime()).isNull());
    EXPECT_TRUE(db::testoData(QDate()).isNull());

    // Written digit by digit, as Qt writes the format, at the ends of every field.
    for (const QDateTime& estremo :
         {QDateTime(QDate(1, 1, 1), QTime(0, 0)), QDateTime(QDate(999, 9, 9), QTime(9, 9, 9, 999)),
          QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)), QDateTime(QDate(10000, 1, 1), QTime(12, 0)),
          QDateTime(QDate(-1, 1, 1), QTime(12, 0))}) {
        // Qt's own output is the expected value. Short years are padded, 999 to 0999, and
        // milliseconds are dropped, not rounded: 23:59:59.999 stays 23:59:59.
        EXPECT_EQ(db::testoData(estremo), estremo.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
            << estremo.toString().toStdString();
        EXPECT_EQ(db::testoData(estremo.date()), estremo.date().toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
    }
}
