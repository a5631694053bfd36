// The schema check every start runs on databases that are already up to date: it must stay far
// below what an operator notices (50 ms).

#include "db/aggiornamentoSchema.h"
#include "db/database.h"
#include "support/baseTemporanea.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// The check on an open connection: one catalogue query, no write.
void BM_aggiornaSchemaDatiAggiornato(benchmark::State& state)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    for (auto _ : state) {
        const RisultatoAggiornamento risultato = aggiornaSchema(dati, db::TipoDatabase::Dati);
        if (!risultato.riuscito || !risultato.istruzioni.isEmpty()) state.SkipWithError("database not up to date");
    }
}
BENCHMARK(BM_aggiornaSchemaDatiAggiornato)->Unit(benchmark::kMicrosecond);

// The whole start-up step as the till runs it once: open both files, check, leave them open.
void BM_avvioConEntrambiIDatabase(benchmark::State& state)
{
    BaseTemporanea base;
    for (auto _ : state) {
        db::chiudiDatabase(base.percorsoDati());
        db::chiudiDatabase(base.percorsoCaselle());
        const RisultatoAggiornamento risultato = aggiornaStrutturaDatabase(base.percorsoDati(), base.percorsoCaselle());
        if (!risultato.riuscito) state.SkipWithError("start-up check failed");
    }
}
BENCHMARK(BM_avvioConEntrambiIDatabase)->Unit(benchmark::kMicrosecond);

// The bare statement the check is built on, for comparison.
void BM_catalogoSqlite(benchmark::State& state)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    for (auto _ : state) {
        QSqlQuery query = db::esegui(dati,
                                     QStringLiteral("SELECT m.name, p.name FROM sqlite_master AS m "
                                                    "JOIN pragma_table_info(m.name) AS p WHERE m.type = 'table'"));
        int righe = 0;
        while (query.next()) ++righe;
        benchmark::DoNotOptimize(righe);
    }
}
BENCHMARK(BM_catalogoSqlite)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication applicazione(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
