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
        QSqlDatabase altra = QSqlDatabase::addDatabase("QSQLITE", "altraConnessione");
        altra.setDatabaseName(base.percorsoDati());
        altra.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
        ASSERT_TRUE(altra.open());
        {
            db::Transazione scrittura(dati, db::ModoTransazione::scrittura);
            // Nothing written yet, and still no other connection may start to write.
            EXPECT_THROW(db::Transazione(altra, db::ModoTransazione::scrittura), db::ErroreDatabase);
            db::esegui(dati, "INSERT INTO t VALUES (1)");
            EXPECT_TRUE(scrittura.conferma());
        }
        db::Transazione dopo(altra, db::ModoTransazione::scrittura);
        db::esegui(altra, "INSERT INTO t VALUES (2)");
        EXPECT_TRUE(dopo.conferma());
        altra.close();
    }
    QSqlDatabase::removeDatabase("altraConnessione");
    QSqlQuery somma = db::esegui(dati, "SELECT sum(a) FROM t");
    ASSERT_TRUE(somma.next());
    EXPECT_EQ(somma.value(0).toInt(), 3);
    // Not confirmed, it rolls back like the other mode.
    {
        db::Transazione scrittura(dati, db::ModoTransazione::scrittura);
        db::esegui(dati, "INSERT INTO t VALUES (10)");
    }
    QSqlQuery conta = db::esegui(dati, "SELECT count(*) FROM t");
    ASSERT_TRUE(conta.next());
    EXPECT_EQ(conta.value(0).toInt(), 2);
}

TEST(FunzioniSql, IsNumeric)
{
    BaseTemporanea base;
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
