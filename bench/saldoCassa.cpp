// The one shift totals calculator over a period of 40,000 lines of two operators, against the bare
// aggregate SELECT of the same operator's lines.
#include "till/saldoCassa.h"
#include "db/database.h"
#include "support/baseTemporanea.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int righe = 40'000;

// Receipts of ten lines: eight sales, a total, a cash payment; every 50th receipt a withdrawal; the
// two operators take turns.
void riempiMovimenti(const QSqlDatabase& dati)
{
    // The 40,000 inserts share one transaction, because SQLite would otherwise commit each of them
    // by itself.
    db::Transazione transazione(dati);
    QSqlQuery inserisci(dati);
    inserisci.prepare(QStringLiteral(
        "INSERT INTO movimenti (codutente, tiporecord, numcassa, bannoc, bnumer, bns, bflag1, bflag3, totrig, "
        "operatore, descrizione) VALUES (1, ?, 1, 2025, ?, ?, ?, 'S', ?, ?, 'RIGA')"));
    for (int i = 0; i < righe; ++i) {
        const int scontrino = i / 10;
        const int bns = i % 10 + 1;
        const int tipo = bns <= 8 ? 3 : bns == 9 ? 13 : (scontrino % 50 == 0 ? 19 : 17);
        inserisci.addBindValue(tipo);
        inserisci.addBindValue(scontrino);
        inserisci.addBindValue(bns);
        inserisci.addBindValue(tipo == 19 ? QStringLiteral("N") : QStringLiteral("F"));
        inserisci.addBindValue(1.25 + bns);
        inserisci.addBindValue(scontrino % 2 + 1);
        inserisci.exec();
    }
    transazione.conferma();
}

// Members are built before the constructor body runs, so the database is there when the fill
// starts.
struct Negozio {
    Negozio() { riempiMovimenti(base.dati()); }
    BaseTemporanea base;
};
std::unique_ptr<Negozio> negozio;

void BM_calcoloSaldo(benchmark::State& stato)
{
    // One calculator serves all the iterations, so building it stays out of the timing.
    SaldoCassa saldo;
    for (auto _ : stato) benchmark::DoNotOptimize(saldo.leggiTotali(negozio->base.dati(), 1, 1));
}
BENCHMARK(BM_calcoloSaldo)->Unit(benchmark::kMillisecond);

void BM_selectAggregata(benchmark::State& stato)
{
    const QSqlDatabase dati = negozio->base.dati();
    QSqlQuery query(dati);
    // Operator 1 has 2,000 receipts, so this sums 4,000 rows into three groups: 13 with F, 17 with
    // F and 19 with N.
    query.prepare(QStringLiteral("SELECT tiporecord, bflag1, SUM(totrig) FROM movimenti WHERE operatore = ? AND "
                                 "tiporecord >= 13 GROUP BY tiporecord, bflag1"));
    for (auto _ : stato) {
        query.addBindValue(1);
        query.exec();
        while (query.next()) benchmark::DoNotOptimize(query.value(2));
        // Ends the read here, so the prepared statement holds no open result between iterations.
        query.finish();
    }
}
BENCHMARK(BM_selectAggregata)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    negozio = std::make_unique<Negozio>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // As a global it would otherwise outlive the application object, which goes when main returns.
    negozio.reset();
    return 0;
}
