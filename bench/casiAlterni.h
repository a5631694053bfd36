#pragma once

// The cases of a program whose times are read as a ratio within one run, over one database. By default
// they run in turns (random interleaving), so that all meet the same load of the machine and of its
// disk. With --benchmark_enable_random_interleaving=false they run one after the other, in the order
// the filter names them: "--benchmark_filter=BM_b|BM_a" runs BM_b before BM_a, and the cases the filter
// names nowhere come last, in the order given.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace casiAlterni {

struct Caso {
    std::string nome;
    void (*misura)(benchmark::State&);
};

constexpr int ripetizioni = 9;

// Where the filter names the case `nome`: the first of its alternatives (split at '|') that matches the
// name its runs are reported by, "BM_a/repeats:9".
inline size_t posizioneNelFiltro(const std::string& filtro, const std::string& caso)
{
    const std::string nome = caso + "/repeats:" + std::to_string(ripetizioni);
    size_t posizione = 0;
    for (size_t inizio = 0;; ++posizione) {
        const size_t fine = filtro.find('|', inizio);
        const std::string alternativa = filtro.substr(inizio, fine == std::string::npos ? fine : fine - inizio);
        try {
            if (!alternativa.empty() && std::regex_search(nome, std::regex(alternativa))) return posizione;
        } catch (const std::regex_error&) {
            // Part of a grouped alternative: Google Benchmark reads the whole filter itself.
        }
        if (fine == std::string::npos) return std::string::npos;
        inizio = fine + 1;
    }
}

// Reads the command line (turns on unless it says otherwise) and registers `casi` in the order above,
// each run `ripetizioni` times and reported by its aggregates in milliseconds.
inline void inizializza(int argc, char** argv, std::vector<Caso> casi)
{
    std::vector<char*> argomenti(argv, argv + argc);
    char alternanza[] = "--benchmark_enable_random_interleaving=true";
    argomenti.insert(argomenti.begin() + 1, alternanza);  // a later flag on the command line wins
    int numero = int(argomenti.size());
    benchmark::Initialize(&numero, argomenti.data());
    const std::string filtro = benchmark::GetBenchmarkFilter();
    std::stable_sort(casi.begin(), casi.end(), [&filtro](const Caso& a, const Caso& b) {
        return posizioneNelFiltro(filtro, a.nome) < posizioneNelFiltro(filtro, b.nome);
    });
    for (const Caso& caso : casi)
        benchmark::RegisterBenchmark(caso.nome.c_str(), caso.misura)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(ripetizioni)
            ->ReportAggregatesOnly(true);
}

}  // namespace casiAlterni
