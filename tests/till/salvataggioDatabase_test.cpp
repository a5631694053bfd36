/*
 * Checks the backup and compaction of the till's two databases on real SQLite files in a temporary
 * base folder. BaseRiempita fills both files and keeps their content as text, so that a test can
 * compare it after a run. A run handles the main database first and the exchange database second,
 * and stops at the first failure. The failure cases damage the folder or hold a file open, then
 * check that the message names the problem and that the data is still there. Content is read
 * through a separate connection, while the till's own connection is closed before raw bytes or
 * sizes are read.
 */
#include "db/database.h"
#include "db/databaseEsclusivo.h"
#include "support/baseTemporanea.h"
#include "till/configurazioneCassa.h"
#include "till/msgBox.h"
#include "till/percorsi.h"
#include "till/salvataggioDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fills a database with rows and deletes most of them, so that compaction has free pages to drop.
void riempi(const QString& percorso, const QString& tabella)
{
    QSqlDatabase database = db::apriDatabase(percorso, db::Posizione::Locale);
    db::esegui(database, QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, testo TEXT)").arg(tabella));
    // One transaction for the 2000 inserts, since SQLite would otherwise commit and write to disk
    // for each row.
    db::Transazione transazione(database);
    for (int i = 0; i < 2000; ++i)
        db::esegui(database, QStringLiteral("INSERT INTO %1 (testo) VALUES (?)").arg(tabella),
                   {QString(200, QLatin1Char('a' + i % 26))});
    ASSERT_TRUE(transazione.conferma());
    // Rows 1 to 10 stay. The pages of the other 1990 become free but remain in the file, which is
    // what compaction can win back.
    db::esegui(database, QStringLiteral("DELETE FROM %1 WHERE id > 10").arg(tabella));
}

// The rows of a table as one text, read through a connection of its own.
QString contenuto(const QString& percorso, const QString& tabella)
{
    const QString nome = QStringLiteral("lettura:") + percorso;
    QString testo;
    {
        // The inner block ends the life of the connection object and its query before
        // removeDatabase, because Qt warns about a connection that is still in use and leaves its
        // queries unusable.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        database.setDatabaseName(percorso);
        // A database that does not open gives an empty text, so a test should first make sure that
        // the expected text is not empty.
        if (database.open()) {
            QSqlQuery query = db::esegui(database, QStringLiteral("SELECT id, testo FROM %1 ORDER BY id").arg(tabella));
            while (query.next()) testo += query.value(0).toString() + query.value(1).toString() + QLatin1Char('\n');
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return testo;
}

// A base folder whose two databases hold rows and free pages.
struct BaseRiempita {
    BaseRiempita()
    {
        riempi(base.percorsoDati(), QStringLiteral("prova"));
        riempi(base.percorsoCaselle(), QStringLiteral("prova"));
        datiPrima = contenuto(base.percorsoDati(), QStringLiteral("prova"));
        casellePrima = contenuto(base.percorsoCaselle(), QStringLiteral("prova"));
    }

    // `&&` skips the exchange database once the main one has failed; `errore` then still holds the
    // message of the first failure.
    bool salva(QString& errore) const
    {
        return salvaECompattaFile(fileSalvataggio(base.percorsoDati(), base.cartella()), errore)
            && salvaECompattaFile(fileSalvataggio(base.percorsoCaselle(), base.cartella()), errore);
    }

    QString inBase(const QString& nome) const { return QDir(base.cartella()).filePath(nome); }

    QByteArray byteCaselle() const
    {
        // The till's connection is closed first, so that the file is read while that connection is
        // not working on it. A file that cannot be read gives an empty array.
        db::chiudiDatabase(base.percorsoCaselle());
        QFile file(base.percorsoCaselle());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    BaseTemporanea base;
    QString datiPrima;
    QString casellePrima;
};

TEST(Salvataggio, CopieInBckEDatabaseCompattatiAlLoroPosto)
{
    BaseRiempita b;
    ASSERT_FALSE(b.datiPrima.isEmpty());
    // A leftover of an interrupted run must not stop the compaction.
    QFile avanzo(b.inBase(QStringLiteral("~dati.mdb")));
    ASSERT_TRUE(avanzo.open(QIODevice::WriteOnly));
    avanzo.write("avanzo");
    avanzo.close();
    // Closed so that the size is taken from a file the till's connection has finished with.
    db::chiudiDatabase(b.base.percorsoDati());
    const qint64 dimensionePrima = QFileInfo(b.base.percorsoDati()).size();

    QString errore;
    ASSERT_TRUE(b.salva(errore)) << errore.toStdString();

    EXPECT_EQ(contenuto(b.base.percorsoDati(), QStringLiteral("prova")), b.datiPrima);
    EXPECT_EQ(contenuto(b.base.percorsoCaselle(), QStringLiteral("prova")), b.casellePrima);
    EXPECT_EQ(contenuto(b.inBase(QStringLiteral("bck/Backup di dati.mdb")), QStringLiteral("prova")), b.datiPrima);
    EXPECT_EQ(contenuto(b.inBase(QStringLiteral("bck/Backup di caselle.mdb")), QStringLiteral("prova")),
              b.casellePrima);
    // The free pages left by `riempi` are gone, so the file must be smaller although its rows are
    // the same.
    EXPECT_LT(QFileInfo(b.base.percorsoDati()).size(), dimensionePrima);
    EXPECT_FALSE(QFile::exists(b.inBase(QStringLiteral("~dati.mdb"))));
    EXPECT_FALSE(QFile::exists(b.inBase(QStringLiteral("~caselle.mdb"))));
    // The till's connection works again.
    EXPECT_NO_THROW(db::esegui(b.base.dati(), QStringLiteral("INSERT INTO prova (testo) VALUES ('dopo')")));

    // A second run overwrites the backups with the current data.
    ASSERT_TRUE(b.salva(errore)) << errore.toStdString();
    EXPECT_TRUE(
        contenuto(b.inBase(QStringLiteral("bck/Backup di dati.mdb")), QStringLiteral("prova")).contains(u"dopo"));
}

TEST(Salvataggio, FallimentiSegnalatiSenzaPerdereDati)
{
    struct Caso {
        const char* nome;
        // Puts one obstacle in the folder and returns whether that worked; a false stops the test,
        // because the failure that follows would prove nothing.
        std::function<bool(const BaseRiempita&)> prepara;
        QString parolaAttesa;
    };
    const Caso casi[] = {
        {"backup folder is a file",
         [](const BaseRiempita& b) { return QFile(b.inBase(QStringLiteral("bck"))).open(QIODevice::WriteOnly); },
         QStringLiteral("copia di salvataggio")},
        {"temporary name taken by a folder",
         [](const BaseRiempita& b) { return QDir().mkpath(b.inBase(QStringLiteral("~dati.mdb/occupata"))); },
         QStringLiteral("Compattazione")},
        {"database file missing",
         [](const BaseRiempita& b) {
             // The connection must be closed before the rename, or it would still be attached to
             // the moved file.
             db::chiudiDatabase(b.base.percorsoDati());
             return QFile::rename(b.base.percorsoDati(), b.inBase(QStringLiteral("spostato.mdb")));
         },
         QStringLiteral("Compattazione")},
    };
    for (const Caso& caso : casi) {
        // A new base for each case, so that the obstacle of one does not reach the next.
        BaseRiempita b;
        ASSERT_TRUE(caso.prepara(b)) << caso.nome;
        // Taken after the obstacle is in place and just before the run, so a difference can only
        // come from the run.
        const QByteArray caselle = b.byteCaselle();

        QString errore;
        EXPECT_FALSE(b.salva(errore)) << caso.nome;
        EXPECT_TRUE(errore.startsWith(u"ATTENZIONE!!!")) << caso.nome;
        EXPECT_TRUE(errore.contains(caso.parolaAttesa)) << caso.nome << " " << errore.toStdString();
        EXPECT_TRUE(errore.contains(u"dati.mdb")) << caso.nome;
        // Reading a missing file would make SQLite create an empty one, and in the last case the
        // main database has been moved away.
        if (QFile::exists(b.base.percorsoDati())) {
            EXPECT_EQ(contenuto(b.base.percorsoDati(), QStringLiteral("prova")), b.datiPrima) << caso.nome;
        }
        // The exchange database is not touched after the main one failed.
        EXPECT_EQ(b.byteCaselle(), caselle) << caso.nome;
    }
}

TEST(Salvataggio, DatabaseInUsoNonVieneToccato)
{
    BaseRiempita b;
    // Another connection, as another program or till would hold it.
    const QString nome = QStringLiteral("altro programma");
    {
        QSqlDatabase altra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        altra.setDatabaseName(b.base.percorsoDati());
        ASSERT_TRUE(altra.open());
        // This insert is committed at once, as there is no open transaction. It is the open
        // connection that makes the database count as in use.
        db::esegui(altra, QStringLiteral("INSERT INTO prova (testo) VALUES ('in corso')"));

        QString errore;
        EXPECT_FALSE(b.salva(errore));
        EXPECT_TRUE(errore.contains(u"in uso")) << errore.toStdString();
        // The refusal comes before compaction has left a temporary file.
        EXPECT_FALSE(QFile::exists(b.inBase(QStringLiteral("~dati.mdb"))));
        altra.close();
    }
    QSqlDatabase::removeDatabase(nome);
    // The highest id left was 10, so SQLite gives the new row 11. `contenuto` joins id and text
    // without a space, which makes the line "11in corso".
    EXPECT_EQ(contenuto(b.base.percorsoDati(), QStringLiteral("prova")), b.datiPrima + QStringLiteral("11in corso\n"));
}

TEST(Salvataggio, ControlloServerMostraLErroreEFermaCaselle)
{
    BaseRiempita b;
    // Opening the file for writing creates it, and a file named bck prevents a folder of that
    // name.
    ASSERT_TRUE(QFile(b.inBase(QStringLiteral("bck"))).open(QIODevice::WriteOnly));
    const QByteArray caselle = b.byteCaselle();
    ConfigurazioneCassa configurazione;
    impostaPercorsi(configurazione, b.base.unita(), b.base.unita());
    QList<RichiestaMsgBox> mostrati;
    // While this object lives, message boxes come here instead of to the screen: the request is
    // recorded and 1 is returned as the answer. It must exist before the call below.
    const SostituzioneMsgBox risposte([&](const RichiestaMsgBox& richiesta) {
        mostrati << richiesta;
        return 1;
    });

    salvaECompattaDatabase(configurazione, nullptr);

    // A single message shows that the run stopped after the main database; a second attempt on
    // caselle would have met the same obstacle.
    ASSERT_EQ(mostrati.size(), 1);
    EXPECT_TRUE(mostrati[0].prompt.contains(u"dati.mdb"));
    EXPECT_EQ(mostrati[0].stile, 16);
    EXPECT_EQ(mostrati[0].titolo, QStringLiteral("VESK"));
    EXPECT_EQ(b.byteCaselle(), caselle);
}

TEST(Salvataggio, NomiDaCartellaENomeFile)
{
    // A base folder whose path holds "dati" keeps its path: only the file names change.
    const FileSalvataggio file =
        fileSalvataggio(QStringLiteral("/home/dati/vesk/dati.mdb"), QStringLiteral("/home/dati/vesk/"));
    EXPECT_EQ(file.copia, QStringLiteral("/home/dati/vesk/bck/Backup di dati.mdb"));
    EXPECT_EQ(DatabaseEsclusivo::percorsoTemporaneo(file.database), QStringLiteral("/home/dati/vesk/~dati.mdb"));
}

}  // namespace
