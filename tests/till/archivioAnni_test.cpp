/*
 * Checks the archiving of old `venmo` lines: the database is copied to a dated file, then the
 * lines up to a chosen year are deleted from the data. The tests fill a temporary database with
 * ten lines over four years, run the archiving on it and count the lines per year in the data file
 * and in the copy. Those counts carry the main rule: lines leave the data only once a copy holds
 * them, and a copy that is refused or fails leaves the data as it was.
 */
#include "db/database.h"
#include "support/baseTemporanea.h"
#include "till/archivioAnni.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Lines of `venmo` per year, read through a connection of its own.
QMap<int, int> righePerAnno(const QString& percorso)
{
    const QString nome = QStringLiteral("lettura:") + percorso;
    QMap<int, int> righe;
    {
        // The inner block destroys the query and the handle before removeDatabase: Qt wants no
        // object still using a connection when it is removed.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        database.setDatabaseName(percorso);
        if (database.open()) {
            // Grouping yields no row for a year without lines, so a year fully deleted is absent
            // from the map rather than present with 0.
            QSqlQuery query =
                db::esegui(database, QStringLiteral("SELECT bannoc, count(*) FROM venmo GROUP BY bannoc"));
            while (query.next()) righe[query.value(0).toInt()] = query.value(1).toInt();
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return righe;
}

struct BaseConVenmo {
    BaseConVenmo()
    {
        const QSqlDatabase dati = base.dati();
        db::esegui(dati,
                   QStringLiteral("CREATE TABLE IF NOT EXISTS venmo (bannoc INTEGER, bnumer INTEGER, bns INTEGER)"));
        for (const auto& [anno, righe] : {std::pair{2009, 3}, {2010, 2}, {2011, 4}, {2024, 1}})
            for (int riga = 1; riga <= righe; ++riga)
                db::esegui(dati, QStringLiteral("INSERT INTO venmo (bannoc, bnumer, bns) VALUES (?, 1, ?)"),
                           {anno, riga});
    }

    // Log lines are appended to `log`, which is not cleared between two runs on the same fixture.
    EsitoArchiviazione archivia(int anno)
    {
        return eseguiArchiviazione(base.percorsoDati(), copia, anno, [this](const QString& riga) { log << riga; });
    }

    BaseTemporanea base;
    // Built from the folder of `base`, so it must stay declared after it. The fixed time makes
    // repeated runs on one fixture aim at the same copy.
    QString copia = nomeCopiaArchivio(base.cartella(), QDateTime(QDate(2024, 3, 5), QTime(9, 7)));
    QStringList log;
};

const QMap<int, int> tutteLeRighe{{2009, 3}, {2010, 2}, {2011, 4}, {2024, 1}};

TEST(ArchivioAnni, NomeCopiaEAnniDaVenmo)
{
    BaseConVenmo b;
    EXPECT_EQ(b.copia, b.base.cartella() + QStringLiteral("/bkp/Dati202403050907"));
    // The limit year is itself excluded: with 2025 as the limit, the NULL, 2025 and 2026 lines
    // give no entry, and 2009 is listed once although it has three lines.
    db::esegui(b.base.dati(), QStringLiteral("INSERT INTO venmo (bannoc) VALUES (NULL), (2026), (2025)"));
    EXPECT_EQ(anniArchiviabili(b.base.dati(), 2025), (QList<int>{2009, 2010, 2011, 2024}));
}

TEST(ArchivioAnni, CancellaFinoAllAnnoScelto_LaCopiaLiContiene)
{
    BaseConVenmo b;
    const EsitoArchiviazione esito = b.archivia(2010);

    EXPECT_TRUE(esito.copiaFatta);
    // Three lines of 2009 plus two of 2010: the chosen year is included.
    EXPECT_EQ(esito.righeEliminate, 5);
    EXPECT_TRUE(esito.errore.isEmpty());
    EXPECT_EQ(righePerAnno(b.base.percorsoDati()), (QMap<int, int>{{2011, 4}, {2024, 1}}));
    EXPECT_EQ(righePerAnno(b.copia + QStringLiteral(".MDB")), tutteLeRighe);
    EXPECT_FALSE(QFile::exists(b.base.cartella() + QStringLiteral("/~dati.mdb")));
    EXPECT_EQ(
        b.log,
        (QStringList{QStringLiteral("Inizio copia degli archivi... Attendere Prego"),
                     QStringLiteral("Copia archivi terminata con successo"), QString(),
                     QStringLiteral("Inizio Cancellazione record. Attendere prego..."),
                     QStringLiteral("FINE Cancellazione record ..."), QString(), QStringLiteral("Compattazione DB ..."),
                     QStringLiteral("==== ELABORAZIONE TERMINATA  ====")}));
    // The till's connection works again afterwards.
    EXPECT_NO_THROW(db::esegui(b.base.dati(), QStringLiteral("SELECT count(*) FROM venmo")));
}

TEST(ArchivioAnni, CopiaGiaPresenteMaiSovrascritta)
{
    BaseConVenmo b;
    ASSERT_TRUE(b.archivia(2009).copiaFatta);
    // Same copy name, later year: had this run gone on, 2010 and 2011 would be gone from the data,
    // and a rewritten copy would lack 2009.
    const EsitoArchiviazione seconda = b.archivia(2011);
    EXPECT_FALSE(seconda.copiaFatta);
    EXPECT_FALSE(seconda.errore.isEmpty());
    EXPECT_EQ(righePerAnno(b.copia + QStringLiteral(".MDB")), tutteLeRighe);
    EXPECT_EQ(righePerAnno(b.base.percorsoDati()), (QMap<int, int>{{2010, 2}, {2011, 4}, {2024, 1}}));
}

TEST(ArchivioAnni, NessunMovimentoDaEliminare)
{
    BaseConVenmo b;
    // A year before the oldest line: the copy is still made, but deletion finds nothing and
    // compaction is skipped.
    const EsitoArchiviazione esito = b.archivia(2005);
    EXPECT_TRUE(esito.copiaFatta);
    EXPECT_EQ(esito.righeEliminate, 0);
    EXPECT_EQ(b.log.last(), QStringLiteral("==== NON CI SONO MOVIMENTI DA ELIMINARE PER QUESTA SELEZIONE ===="));
    EXPECT_FALSE(b.log.contains(QStringLiteral("Compattazione DB ...")));
    EXPECT_EQ(righePerAnno(b.base.percorsoDati()), tutteLeRighe);
    EXPECT_TRUE(QFile::exists(b.copia + QStringLiteral(".MDB")));
}

TEST(ArchivioAnni, CopiaNonRiuscita_NienteCancellato)
{
    BaseConVenmo b;
    // The archive folder's name taken by a file.
    QFile(b.base.cartella() + QStringLiteral("/bkp")).open(QIODevice::WriteOnly);
    // 2024 covers every line in the table, so even a partial deletion would show in the counts.
    const EsitoArchiviazione esito = b.archivia(2024);
    EXPECT_FALSE(esito.copiaFatta);
    EXPECT_TRUE(esito.errore.startsWith(u"ATTENZIONE!!!"));
    EXPECT_EQ(b.log.last(), esito.errore);
    EXPECT_EQ(righePerAnno(b.base.percorsoDati()), tutteLeRighe);
}

TEST(ArchivioAnni, DatabaseInUso_NienteCancellato)
{
    BaseConVenmo b;
    const QString nome = QStringLiteral("altro programma");
    {
        QSqlDatabase altra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        altra.setDatabaseName(b.base.percorsoDati());
        ASSERT_TRUE(altra.open());
        // Running a query makes this connection really read the file before the archiving starts,
        // and it stays open during the run.
        db::esegui(altra, QStringLiteral("SELECT count(*) FROM venmo"));
        const EsitoArchiviazione esito = b.archivia(2024);
        EXPECT_FALSE(esito.copiaFatta);
        EXPECT_FALSE(esito.errore.isEmpty());
        EXPECT_FALSE(QFile::exists(b.copia + QStringLiteral(".MDB")));
        altra.close();
    }
    QSqlDatabase::removeDatabase(nome);
    EXPECT_EQ(righePerAnno(b.base.percorsoDati()), tutteLeRighe);
}

}  // namespace
