// The archive's deletion of old years from `venmo` against the bare SQLite DELETE of the same rows.
#include "db/database.h"
#include "db/databaseEsclusivo.h"
#include "support/baseTemporanea.h"
#include "till/archivioAnni.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int righeVecchie = 1'000'000;  // years 2015 to 2019, all deleted
constexpr int righeRecenti = 50'000;     // 2024, kept
constexpr int annoArchiviato = 2019;

void riempiVenmo(const QSqlDatabase& dati)
{
    // A single transaction covers all 1,050,000 inserts; without it SQLite would commit every row
    // on its own.
    db::Transazione transazione(dati);
    QSqlQuery inserisci(dati);
    inserisci.prepare(QStringLiteral(
        "INSERT INTO venmo (codutente, tiporecord, numcassa, bannoc, bnumer, bns, bdator, bflag1, descrizione, totrig, "
        "eanrig) VALUES (1, 3, 1, ?, ?, ?, ?, 'F', 'ARTICOLO DI PROVA', 1.5, '8001234567890')"));
    for (int i = 0; i < righeVecchie + righeRecenti; ++i) {
        // The old rows form five equal blocks of 200,000, one a year: row 399,999 gives 2015 + 1 =
        // 2016. A righeVecchie that 5 does not divide would spill into 2020, which the deletion
        // keeps, and the count checks would fail.
        const int anno = i < righeVecchie ? 2015 + i / (righeVecchie / 5) : 2024;
        inserisci.addBindValue(anno);
        inserisci.addBindValue(i / 10);
        inserisci.addBindValue(i % 10 + 1);
        inserisci.addBindValue(QStringLiteral("%1-06-15 00:00:00").arg(anno));
        inserisci.exec();
    }
    transazione.conferma();
}

// A dati.mdb with a large shop's years of receipt lines, built once; every run works on a copy.
class Modello {
public:
    Modello()
    {
        const BaseTemporanea base;
        riempiVenmo(base.dati());
        // Closing comes before the copy, since only the main file is copied and pages still in a
        // write-ahead log would be missed.
        db::chiudiDatabase(base.percorsoDati());
        QFile::copy(base.percorsoDati(), modello());
    }

    QString copiaDiLavoro() const
    {
        const QString copia = cartella_.filePath(QStringLiteral("lavoro.mdb"));
        // QFile::copy never overwrites, so the last run's file has to go first; its connection
        // must be closed by then.
        QFile::remove(copia);
        QFile::copy(modello(), copia);
        return copia;
    }

private:
    QString modello() const { return cartella_.filePath(QStringLiteral("modello.mdb")); }
    QTemporaryDir cartella_;
};

Modello* modello = nullptr;

// Only eliminaAnniVenmo is timed. The inner block ends the exclusive connection before
// chiudiDatabase, and the timer is resumed last because the next iteration begins by pausing it.
void BM_eliminazioneArchivio(benchmark::State& stato)
{
    for (auto _ : stato) {
        stato.PauseTiming();
        const QString copia = modello->copiaDiLavoro();
        {
            const DatabaseEsclusivo dati(copia);
            stato.ResumeTiming();
            const int eliminate = eliminaAnniVenmo(dati.connessione(), annoArchiviato);
            stato.PauseTiming();
            if (eliminate != righeVecchie) stato.SkipWithError("wrong count");
        }
        db::chiudiDatabase(copia);
        stato.ResumeTiming();
    }
}

void BM_deleteSqlite(benchmark::State& stato)
{
    const QString nome = QStringLiteral("bare");
    for (auto _ : stato) {
        stato.PauseTiming();
        const QString copia = modello->copiaDiLavoro();
        {
            // The handle and the query live in this block because removeDatabase needs every user
            // of the connection gone; the name can then be added again in the next iteration.
            QSqlDatabase dati = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            dati.setDatabaseName(copia);
            dati.open();
            QSqlQuery elimina(dati);
            stato.ResumeTiming();
            elimina.exec(QStringLiteral("DELETE FROM venmo WHERE bannoc <= %1").arg(annoArchiviato));
            stato.PauseTiming();
            if (elimina.numRowsAffected() != righeVecchie) stato.SkipWithError("wrong count");
        }
        QSqlDatabase::removeDatabase(nome);
        stato.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_eliminazioneArchivio)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_deleteSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Built once before the runs and kept alive until main returns, as the cases reach it through
    // the global pointer.
    Modello dati;
    modello = &dati;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
