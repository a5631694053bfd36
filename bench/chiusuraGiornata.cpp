// The daily closing's period transfer (lines moved to `venmo` and the day reset, one transaction)
// against the bare SQLite INSERT ... SELECT and DELETE of the same lines in one transaction.
#include "closing/archiviazioneGiornata.h"
#include "closing/configurazioneChiusura.h"
#include "db/database.h"
#include "support/baseTemporanea.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Both counts also serve as the check after each run: `venmo` must end with 1,000,000 + 50,000 =
// 1,050,000 rows.
constexpr int righeArchivio = 1'000'000;  // earlier periods, with the archive's two indexes
constexpr int righeGiornata = 50'000;     // the period being closed

// The bare INSERT uses this one list for its target and its SELECT, so each value lands in the
// column of the same name. Columns that riempi leaves unset are copied as well.
const char colonne[] = "codutente, tiporecord, numcassa, bannoc, bnumer, bns, bdator, bora, prezzo, quantita, "
                       "bflag1, bflag2, bflag3, operatore, descrizione, totrig, eanrig, sconto, codrep, desrep, "
                       "codofferta, desoff, tessera, progressivo, iva, codcam, descam, turno, valorenom";

// Fills either table with one statement. The recursion counts from 0 while i is below the bound
// `righe - 1`, so 50,000 rows bind 49,999 and end at i = 49,999; a `righe` of 0 would still insert
// one row. Ten lines share a receipt number. The table name is pasted into the text because SQL
// cannot bind it.
void riempi(const QSqlDatabase& dati, const char* tabella, int righe, int primoNumero)
{
    db::esegui(dati,
               QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                              "INSERT INTO %1 (codutente, tiporecord, numcassa, bannoc, bnumer, bns, bdator, bora, "
                              "prezzo, quantita, bflag1, bflag3, operatore, descrizione, totrig, eanrig, codrep, "
                              "progressivo, iva) SELECT 1, 3, 1, 2025, ? + i / 10, i % 10 + 1, "
                              "'2025-06-30 00:00:00', '2025-06-30 10:00:00', 1.5, 1, 'F', 'S', 1, "
                              "'ARTICOLO DI PROVA', 1.5, '8001234567890', 1, i / 10, '22' FROM n")
                   .arg(QLatin1String(tabella)),
               {righe - 1, primoNumero});
}

// A dati.mdb with a large archive and a busy day, built once; every run works on a copy.
class Modello {
public:
    Modello()
    {
        const BaseTemporanea base;
        riempi(base.dati(), "venmo", righeArchivio, 0);
        // The day's numbers start at 1,000,000 and the archive's end at 99,999, so the moved
        // receipts never share a number with archived ones.
        riempi(base.dati(), "movimenti", righeGiornata, righeArchivio);
        db::esegui(base.dati(), QStringLiteral("INSERT INTO totali (nrcassa, saldo) VALUES (1, 100)"));
        // The connection is closed so that the write-ahead log is folded into the one file that is
        // copied.
        db::chiudiDatabase(base.percorsoDati());
        QFile::copy(base.percorsoDati(), modello());
    }

    // The copy in a base folder of its own, as the closing finds it.
    QString copiaDiLavoro() const
    {
        // mkpath also succeeds when the folder exists, so this can run before every iteration. The
        // old copy is removed because QFile::copy does not overwrite.
        QDir(cartella_.path()).mkpath(QStringLiteral("vesk"));
        const QString copia = cartella_.filePath(QStringLiteral("vesk/dati.mdb"));
        QFile::remove(copia);
        QFile::copy(modello(), copia);
        return copia;
    }
    QString cartellaBase() const { return cartella_.filePath(QStringLiteral("vesk")); }

private:
    QString modello() const { return cartella_.filePath(QStringLiteral("modello.mdb")); }
    QTemporaryDir cartella_;
};

Modello* modello = nullptr;

// Gives -1 when the count cannot be read, which matches no expected total, so a failed query also
// fails the run.
int righeIn(const QSqlDatabase& dati, const char* tabella)
{
    QSqlQuery query = db::esegui(dati, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabella)));
    return query.next() ? query.value(0).toInt() : -1;
}

void BM_archiviaGiornata(benchmark::State& stato)
{
    for (auto _ : stato) {
        stato.PauseTiming();
        const QString copia = modello->copiaDiLavoro();
        {
            // Opening the base and reading the configuration stay outside the timing, as does the
            // count below; the handle must leave this block before chiudiDatabase.
            const QSqlDatabase dati = db::apriDatabase(copia, db::Posizione::Locale);
            const ConfigurazioneChiusura configurazione = leggiConfigurazioneChiusura(modello->cartellaBase(), dati);
            stato.ResumeTiming();
            const bool fatta = archiviaGiornata(configurazione, dati);
            stato.PauseTiming();
            if (!fatta || righeIn(dati, "venmo") != righeArchivio + righeGiornata) stato.SkipWithError("wrong count");
        }
        db::chiudiDatabase(copia);
        stato.ResumeTiming();
    }
}

void BM_insertDeleteSqlite(benchmark::State& stato)
{
    const QString nome = QStringLiteral("bare");
    const QString colonneArchiviate = QString::fromLatin1(colonne);
    for (auto _ : stato) {
        stato.PauseTiming();
        const QString copia = modello->copiaDiLavoro();
        {
            QSqlDatabase dati = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            dati.setDatabaseName(copia);
            dati.open();
            QSqlQuery query(dati);
            // The same journal and durability as the till's own connection.
            query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            // The synchronous setting belongs to the connection, not to the file, so every new
            // connection sets it again, and before the transaction, inside which SQLite does not
            // change it.
            query.exec(QStringLiteral("PRAGMA synchronous=FULL"));
            stato.ResumeTiming();
            // The commit is timed too, since it is there that the log is synced to disk.
            dati.transaction();
            // `arg` replaces both places marked %1 with the same list.
            query.exec(QStringLiteral("INSERT INTO venmo (%1) SELECT %1 FROM movimenti").arg(colonneArchiviate));
            // With no WHERE clause, SQLite can empty a table without triggers as a whole instead
            // of row by row.
            query.exec(QStringLiteral("DELETE FROM movimenti"));
            dati.commit();
            stato.PauseTiming();
            if (righeIn(dati, "venmo") != righeArchivio + righeGiornata) stato.SkipWithError("wrong count");
        }
        // Allowed only now that `dati` and `query` are destroyed; it frees the name for the next
        // iteration.
        QSqlDatabase::removeDatabase(nome);
        stato.ResumeTiming();
    }
}

}  // namespace

// A fixed count also bounds the untimed work, because each iteration copies the whole database.
BENCHMARK(BM_archiviaGiornata)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_insertDeleteSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Modello dati;
    modello = &dati;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
