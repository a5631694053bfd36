// The speed-test sample ticket sent to the device simulator over UDP with the default pauses. The
// protocol itself prescribes one SleepUDP pause per ENQ and per frame before a reply can be seen,
// so that sum per line is the limit the time per line is measured against.

#include "control/orviCTL.h"

#include "dispositivoInFilo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

using namespace orviOCX;

namespace {

void BM_TestSpeed100LineeUdp(benchmark::State& state)
{
    DispositivoInFilo dispositivo;
    orviCTL controllo;
    controllo.setDest(TCPIP);
    controllo.setMFType(OrviZir);
    controllo.setTCPAddress(QStringLiteral("127.0.0.2"));
    controllo.setTCPPort(dispositivo.porta);
    QString esito;
    if (!dispositivo.avviato || !controllo.InitCommunication(esito)) {
        state.SkipWithError("device simulator not reachable");
        return;
    }

    qint64 righe = 0;
    qint64 nanosecondi = 0;
    for (auto _ : state) {
        auto tipo = TestSpeed_100Linee;
        controllo.LoadDemoTicket(tipo);
        QElapsedTimer orologio;
        orologio.start();
        controllo.PrintFullTicket();
        nanosecondi += orologio.nsecsElapsed();
        righe += 51;
    }
    if (dispositivo.comandiRicevuti() != righe) state.SkipWithError("lines lost on the way");

    const double msPerRiga = double(nanosecondi) / 1e6 / double(righe);
    const double pausePerRiga = 2.0 * controllo.SleepUDP();
    state.counters["ms_per_riga"] = msPerRiga;
    state.counters["pause_protocollo_ms_per_riga"] = pausePerRiga;
    state.counters["rapporto"] = msPerRiga / pausePerRiga;
}
BENCHMARK(BM_TestSpeed100LineeUdp)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
