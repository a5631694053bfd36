/*
 * Exercises write transactions and two SQL functions, isnumeric and sommadecimillesimi, through
 * db::esegui on the databases of a BaseTemporanea. The transaction test sets two connections to
 * one file against each other, so that the moment the lock is taken and released shows as a throw
 * or a success. The function tests compare isnumeric with a table of values, and
 * sommadecimillesimi with the plain SQL expression it must equal, row by row. Each test builds its
 * own base and, where needed, its own table t.
 */
#include "db/database.h"
#include "support/baseTemporanea.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Transazione, ScritturaPrendeIlBloccoSubitoERilasciaAllaFine)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    db::esegui(dati, "CREATE TABLE t (a INTEGER)");
    // A second connection to the same file that waits for no lock.
    {
        // This scope destroys altra before removeDatabase below: Qt wants no QSqlDatabase copy or
        // query left on a connection when it is removed.
        QSqlDatabase altra = QSqlDatabase::addDatabase("QSQLITE", "altraConnessione");
        altra.setDatabaseName(base.percorsoDati());
        // Without this the driver would wait for the lock for a while before giving up. Connection
        // options count only if set before open().
        altra.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
        ASSERT_TRUE(altra.open());
        {
            db::Transazione scrittura(dati, db::ModoTransazione::scrittura);
            // Nothing written yet, and still no other connection may start to write.
            EXPECT_THROW(db::Transazione(altra, db::ModoTransazione::scrittura), db::ErroreDatabase);
            db::esegui(dati, "INSERT INTO t VALUES (1)");
            EXPECT_TRUE(scrittura.conferma());
        }
        // The first transaction is confirmed and destroyed by now; with a zero timeout this start
        // works only if the lock is already free.
        db::Transazione dopo(altra, db::ModoTransazione::scrittura);
        db::esegui(altra, "INSERT INTO t VALUES (2)");
        EXPECT_TRUE(dopo.conferma());
        altra.close();
    }
    QSqlDatabase::removeDatabase("altraConnessione");
    // 1 from the first connection plus 2 from the second: both commits must be visible here.
    QSqlQuery somma = db::esegui(dati, "SELECT sum(a) FROM t");
    ASSERT_TRUE(somma.next());
    EXPECT_EQ(somma.value(0).toInt(), 3);
    // Not confirmed, it rolls back like the other mode.
    {
        db::Transazione scrittura(dati, db::ModoTransazione::scrittura);
        db::esegui(dati, "INSERT INTO t VALUES (10)");
    }
    // Rows 1 and 2 only; a count of 3 would mean that the unconfirmed 10 had stayed.
    QSqlQuery conta = db::esegui(dati, "SELECT count(*) FROM t");
    ASSERT_TRUE(conta.next());
    EXPECT_EQ(conta.value(0).toInt(), 2);
}

TEST(FunzioniSql, IsNumeric)
{
    BaseTemporanea base;
    // Blanks around the digits and a decimal comma still count as numeric, while an empty text and
    // a NULL read back as 0.
    const std::pair<QVariant, int> casi[] = {{QStringLiteral("12345678901"), 1},
                                             {QStringLiteral(" 12,5 "), 1},
                                             {QStringLiteral("1.234"), 1},
                                             {QStringLiteral("RSSMRA80A01H501U"), 0},
                                             {QStringLiteral(""), 0},
                                             {QVariant(), 0},
                                             {42, 1},
                                             {2.5, 1}};
    for (const auto& [valore, atteso] : casi) {
        QSqlQuery q = db::esegui(base.dati(), "SELECT isnumeric(?)", {valore});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), atteso) << valore.toString().toStdString();
    }
}

// The sum in ten-thousandths rounds each amount as CAST(ROUND(x * 10000) AS INTEGER) does, halves
// away from zero included, adds many amounts without a drift, and is NULL over no amount.
TEST(FunzioniSql, SommaDecimillesimi)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    db::esegui(dati, "CREATE TABLE t (g INTEGER, x)");
    // Column x has no declared type, so reals, a numeric text and a NULL are stored as they are.
    // 2.00005 is 20000.5 ten-thousandths, the half case, tried with both signs.
    const QVariantList importi{0.1, 2.00005, -2.00005, 1.23454999, QStringLiteral("7.5"), 33.3333333, QVariant()};
    {
        db::Transazione transazione(dati);
        for (const QVariant& x : importi) db::esegui(dati, "INSERT INTO t VALUES (1, ?)", {x});
        // Each 0.1 is 1000 ten-thousandths, so the group must give 10,000,000. The single
        // transaction spares a commit for each insert.
        for (int i = 0; i < 10000; ++i) db::esegui(dati, "INSERT INTO t VALUES (2, 0.1)");
        db::esegui(dati, "INSERT INTO t VALUES (3, NULL)");
        ASSERT_TRUE(transazione.conferma());
    }
    QSqlQuery q = db::esegui(dati, "SELECT g, sommadecimillesimi(x), SUM(CAST(ROUND(x * 10000) AS INTEGER)) FROM t "
                                   "GROUP BY g ORDER BY g");
    // Group 1 as SQLite rounds it; 10,000 times 0,1 is 1000 exactly.
    const std::tuple<int, QVariant> attesi[] = {{1, QVariant()}, {2, 10'000'000}, {3, QVariant()}};
    // The third column of the query is the reference for every group; the value in the tuple is
    // used for group 2 alone.
    for (const auto& [gruppo, somma] : attesi) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), gruppo);
        // NULL is compared on its own because toLongLong turns it into 0, which would pass for a
        // real sum of zero.
        EXPECT_EQ(q.value(1).isNull(), q.value(2).isNull()) << gruppo;
        EXPECT_EQ(q.value(1).toLongLong(), q.value(2).toLongLong()) << gruppo;
        if (gruppo == 2) {
            EXPECT_EQ(q.value(1).toLongLong(), somma.toLongLong());
        }
    }
    EXPECT_TRUE(!q.next());
}
