// The login by badge with 50 operators: a known badge (the last operator's) and an unknown one,
// against the one slow hash check that a lookup costs at most. Budget: under 300 ms each.
#include "db/database.h"
#include "support/baseTemporanea.h"
#include "till/chiaveBadge.h"
#include "till/passwordOperatore.h"
#include "till/sessioneOperatore.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int numeroOperatori = 50;

QString badge(int codice) { return QStringLiteral("%1").arg(4700 + codice, 7, 10, QLatin1Char('0')); }

// A base whose operators all have a badge and its lookup value, as after their first login.
struct Negozio {
    Negozio()
        : chiave(chiaveBadge(base.cartella()))
    {
        const QSqlDatabase dati = base.dati();
        for (int codice = 2; codice < 2 + numeroOperatori; ++codice) {
            db::esegui(dati,
                       QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, password) VALUES (?, ?, ?)"),
                       {codice, QStringLiteral("OPERATORE %1").arg(codice), calcolaHashPassword(badge(codice))});
            registraImprontaBadge(dati, chiave, codice, badge(codice));
        }
    }

    BaseTemporanea base;
    QByteArray chiave;
};

Negozio* negozio = nullptr;

void BM_badgeConosciuto(benchmark::State& stato)
{
    const QString ultimo = badge(1 + numeroOperatori);
    for (auto _ : stato) {
        const auto trovato = cercaOperatoreDaBadge(negozio->base.dati(), negozio->chiave, ultimo);
        if (!trovato || trovato->codice != 1 + numeroOperatori) stato.SkipWithError("badge not found");
    }
}

void BM_badgeSconosciuto(benchmark::State& stato)
{
    for (auto _ : stato)
        if (cercaOperatoreDaBadge(negozio->base.dati(), negozio->chiave, QStringLiteral("9999999")))
            stato.SkipWithError("unknown badge found");
}

// The floor: the one slow hash check of the candidate.
void BM_verificaUnaPassword(benchmark::State& stato)
{
    const QString memorizzata = calcolaHashPassword(badge(2));
    for (auto _ : stato) benchmark::DoNotOptimize(verificaPassword(badge(2), memorizzata));
}

}  // namespace

BENCHMARK(BM_badgeConosciuto)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_badgeSconosciuto)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_verificaUnaPassword)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Negozio dati;
    negozio = &dati;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
