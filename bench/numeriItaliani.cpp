// Amount conversions run for every row of the list forms and every printed line: compare them with
// Qt's plain number formatting of the same values.
#include "db/numeriItaliani.h"
#include "db/valuta.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<double> importi()
{
    std::vector<double> valori;
    for (int i = 0; i < 1000; ++i) valori.push_back(i * 12.3457 + 0.005);
    return valori;
}

void BM_ValutaDaDouble(benchmark::State& stato)
{
    const auto valori = importi();
    for (auto _ : stato) {
        for (double v : valori) benchmark::DoNotOptimize(Valuta::daDouble(v));
    }
    stato.SetItemsProcessed(stato.iterations() * static_cast<int64_t>(valori.size()));
}
BENCHMARK(BM_ValutaDaDouble);

void BM_FormattaImportoDouble(benchmark::State& stato)
{
    const auto valori = importi();
    for (auto _ : stato) {
        for (double v : valori) benchmark::DoNotOptimize(formattaImporto(v));
    }
    stato.SetItemsProcessed(stato.iterations() * static_cast<int64_t>(valori.size()));
}
BENCHMARK(BM_FormattaImportoDouble);

void BM_FormattaImportoValuta(benchmark::State& stato)
{
    std::vector<Valuta> valori;
    for (double v : importi()) valori.push_back(Valuta::daDouble(v));
    for (auto _ : stato) {
        for (Valuta v : valori) benchmark::DoNotOptimize(formattaImporto(v));
    }
    stato.SetItemsProcessed(stato.iterations() * static_cast<int64_t>(valori.size()));
}
BENCHMARK(BM_FormattaImportoValuta);

// Baseline: Qt's own fixed two-decimal text, without grouping or decimal-exact rounding.
void BM_QStringNumeroBase(benchmark::State& stato)
{
    const auto valori = importi();
    for (auto _ : stato) {
        for (double v : valori) benchmark::DoNotOptimize(QString::number(v, 'f', 2));
    }
    stato.SetItemsProcessed(stato.iterations() * static_cast<int64_t>(valori.size()));
}
BENCHMARK(BM_QStringNumeroBase);

}  // namespace

BENCHMARK_MAIN();
