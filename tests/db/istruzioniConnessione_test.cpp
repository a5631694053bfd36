/*
 * Checks that a connection reuses the SQLite statement prepared for a text, and that this reuse
 * never shows in the results. FileAperto supplies a temporary file whose table t holds 1, 2 and 3.
 * The tests run the same text again, nested in itself, let go half read, or after the file was
 * closed, and compare either the statement pointers or the rows found.
 */
#include "db/database.h"

#include <QFile>
#include <QSqlResult>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An empty database file opened as the till opens its own, closed at the end.
class FileAperto {
public:
    FileAperto()
        : percorso_(cartella_.filePath(QStringLiteral("dati.mdb")))
    {
        // A file of zero bytes is a valid empty SQLite database, so the table can be created in it
        // straight away.
        QFile file(percorso_);
        file.open(QIODevice::WriteOnly);
        file.close();
        db::esegui(dati(), QStringLiteral("CREATE TABLE t (n INTEGER)"));
        db::esegui(dati(), QStringLiteral("INSERT INTO t VALUES (1), (2), (3)"));
    }
    // The body of a destructor runs before the members are destroyed, so the connection is closed
    // before cartella_ deletes the folder with the file.
    ~FileAperto() { db::chiudiDatabase(percorso_); }

    QSqlDatabase dati() const { return db::apriDatabase(percorso_, db::Posizione::Locale); }
    QString percorso() const { return percorso_; }

private:
    // Must stay declared before percorso_, whose initializer asks it for the path.
    QTemporaryDir cartella_;
    QString percorso_;
};

// The SQLite statement a query runs on.
const void* istruzione(const QSqlQuery& query)
{
    // The SQLite driver's handle is a QVariant holding a sqlite3_stmt pointer, so constData()
    // points to that pointer and one dereference yields it. The tests only compare the address.
    const QVariant handle = query.result()->handle();
    return *static_cast<const void* const*>(handle.constData());
}

int conta(const QSqlDatabase& dati)
{
    QSqlQuery query = db::esegui(dati, QStringLiteral("SELECT count(*) FROM t"));
    return query.next() ? query.value(0).toInt() : -1;
}

const QString maggiori = QStringLiteral("SELECT n FROM t WHERE n >= ? ORDER BY n");

}  // namespace

TEST(IstruzioniConnessione, OneStatementPerTextAndAnotherWhileItIsRead)
{
    FileAperto file;
    const QSqlDatabase dati = file.dati();
    const void* prima = nullptr;
    {
        const QSqlQuery query = db::esegui(dati, maggiori, {1});
        // Only the address outlives this scope; the query itself ends here, which frees its
        // statement for the next run of the text.
        prima = istruzione(query);
    }
    QSqlQuery esterna = db::esegui(dati, maggiori, {1});
    EXPECT_EQ(istruzione(esterna), prima);
    QList<int> coppie;
    while (esterna.next()) {
        // The outer query is still being read, so the inner one needs a statement of its own:
        // binding a new value to the shared one would reset the outer loop. Outer 1 gives 11, 12,
        // 13, then 2 gives 22, 23 and 3 gives 33.
        QSqlQuery interna = db::esegui(dati, maggiori, {esterna.value(0)});
        EXPECT_NE(istruzione(interna), prima);
        while (interna.next()) coppie << esterna.value(0).toInt() * 10 + interna.value(0).toInt();
    }
    EXPECT_EQ(coppie, (QList<int>{11, 12, 13, 22, 23, 33}));
}

// A query let go before its last row keeps no read open: the connection sees what another wrote since.
TEST(IstruzioniConnessione, AQueryLetGoPartReadLeavesNoReadOpen)
{
    FileAperto file;
    const QSqlDatabase dati = file.dati();
    {
        QSqlQuery query = db::esegui(dati, maggiori, {1});
        // One row of three is read, then the query goes out of scope with the rest pending.
        ASSERT_TRUE(query.next());
    }
    {
        QSqlDatabase altra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("altraScrittura"));
        altra.setDatabaseName(file.percorso());
        ASSERT_TRUE(altra.open());
        db::esegui(altra, QStringLiteral("INSERT INTO t VALUES (4)"));
        altra.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("altraScrittura"));
    EXPECT_EQ(conta(dati), 4);
    QSqlQuery query = db::esegui(dati, maggiori, {4});
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 4);
}

// However the connection was closed, the file opened again runs every text afresh.
TEST(IstruzioniConnessione, AFileOpenedAgainRunsItsTexts)
{
    FileAperto file;
    EXPECT_EQ(conta(file.dati()), 3);
    db::chiudiDatabase(file.percorso());
    EXPECT_EQ(conta(file.dati()), 3);
    // Closes the Qt connection directly, without going through chiudiDatabase as above; the false
    // asks for the connection without opening it.
    QSqlDatabase::database(db::nomeConnessione(file.percorso()), false).close();
    db::esegui(file.dati(), QStringLiteral("INSERT INTO t VALUES (4)"));
    EXPECT_EQ(conta(file.dati()), 4);
}
