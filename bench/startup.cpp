/*
 * Times a loop that only reads its own iteration counter.
 */
#include <benchmark/benchmark.h>

static void BM_placeholder(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_placeholder);
BENCHMARK_MAIN();
