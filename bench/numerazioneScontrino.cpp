// Finding the receipt in progress and reloading its lines when the sale screen opens and after every
// receipt, on a busy day's `movimenti` (2,000 closed receipts of 20 lines and one open receipt).

#include "sale/numerazioneScontrino.h"
#include "db/database.h"
#include "sale/righeScontrino.h"
#include "support/baseTemporanea.h"
#include "till/tabellaMovimenti.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int anno = 2024;
constexpr int scontriniChiusi = 2000;
constexpr int righePerScontrino = 20;
// The open receipt is 2001, one past the last closed one; the checks below expect exactly this
// number.
constexpr int scontrinoAperto = scontriniChiusi + 1;

// Writes 2,001 receipts of 20 lines, 40,020 rows, in one transaction.
void riempiGiornata(const QSqlDatabase& dati)
{
    db::Transazione transazione(dati);
    QSqlQuery query(dati);
    query.prepare(QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, progressivo, tiporecord, eanrig, "
                                 "descrizione, quantita, prezzo, totrig, codutente, bflag1, bflag3) "
                                 "VALUES (?, ?, ?, ?, 3, '8001234567895', 'ARTICOLO', 1, 1.5, 1.5, 1, ?, ?)"));
    for (int numero = 1; numero <= scontrinoAperto; ++numero) {
        // Only the last receipt is open. Its lines get a null `bflag1` and "P" in `bflag3`, where
        // the closed ones have "F" and "S"; "P" is what the bare query searches for.
        const bool aperto = numero == scontrinoAperto;
        for (int bns = 1; bns <= righePerScontrino; ++bns) {
            query.addBindValue(anno);
            query.addBindValue(numero);
            query.addBindValue(bns);
            query.addBindValue(numero);
            query.addBindValue(aperto ? QString() : QStringLiteral("F"));
            query.addBindValue(aperto ? QStringLiteral("P") : QStringLiteral("S"));
            query.exec();
        }
    }
    // Both counters stop at the last closed receipt, 2000, as they would while receipt 2001 is
    // still in progress.
    db::esegui(dati,
               QStringLiteral("INSERT INTO numeri (anno, codutente, tipo, ultnum) VALUES (?, 1, 'RI', ?), "
                              "(?, 1, 'PG', ?)"),
               {anno, scontriniChiusi, anno, scontriniChiusi});
    transazione.conferma();
}

// The three benchmarks only read, so they can share one filled database.
class Giornata : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override
    {
        // The library calls SetUp before each run of each benchmark, also while it settles the
        // iteration count. The check keeps the filling to a single time.
        if (!base) {
            base = std::make_unique<BaseTemporanea>();
            riempiGiornata(base->dati());
        }
    }
    // Static because every registered benchmark has its own fixture object, and the data must
    // outlive them all.
    static std::unique_ptr<BaseTemporanea> base;
};
std::unique_ptr<BaseTemporanea> Giornata::base;

BENCHMARK_DEFINE_F(Giornata, calcoloNumero)(benchmark::State& state)
{
    const QSqlDatabase dati = base->dati();
    TabellaMovimenti movimenti;
    for (auto _ : state) {
        // A fresh result in each pass, so a number left by the pass before cannot satisfy the
        // check.
        NumeroScontrino numero;
        calcolaNumeroScontrino(movimenti, dati, anno, 1, QDate(2024, 5, 10), numero);
        if (numero.numeroDocumento != scontrinoAperto) state.SkipWithError("wrong receipt");
    }
}
BENCHMARK_REGISTER_F(Giornata, calcoloNumero)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(Giornata, ricaricaScontrino)(benchmark::State& state)
{
    const QSqlDatabase dati = base->dati();
    TabellaMovimenti movimenti;
    for (auto _ : state) {
        const RigheScontrino righe = leggiRigheScontrino(movimenti, dati, anno, scontrinoAperto);
        // Fewer or more than the 20 lines written for receipt 2001 means the wrong rows were read.
        if (righe.numeroRighe != righePerScontrino) state.SkipWithError("wrong lines");
    }
}
BENCHMARK_REGISTER_F(Giornata, ricaricaScontrino)->Unit(benchmark::kMicrosecond);

// The bare statement that finds the highest open receipt, for comparison.
BENCHMARK_DEFINE_F(Giornata, sqlRigaAperta)(benchmark::State& state)
{
    const QSqlDatabase dati = base->dati();
    for (auto _ : state) {
        // All 20 lines of the open receipt match; the descending order and LIMIT 1 return just one
        // row with the highest number.
        QSqlQuery query = db::esegui(dati,
                                     QStringLiteral("SELECT bnumer FROM movimenti WHERE bannoc = ? AND "
                                                    "codutente = 1 AND bflag3 = 'P' ORDER BY bnumer DESC LIMIT 1"),
                                     {anno});
        // Keeps the compiler from discarding the result, which nothing else uses.
        benchmark::DoNotOptimize(query.next());
    }
}
BENCHMARK_REGISTER_F(Giornata, sqlRigaAperta)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // A static object would otherwise be destroyed after main, when `app` no longer exists, so the
    // database is released here.
    Giornata::base.reset();
    benchmark::Shutdown();
    return 0;
}
