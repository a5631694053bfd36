// A 100-line fiscal receipt printed through the Orvi control to the device simulator over UDP with
// the default pauses, as the till sends it: builder, writer, control loaded through the registry.
// The protocol prescribes one SleepUDP pause per ENQ and per frame before a reply can be seen; that
// sum per command is the limit the time per command is measured against.

#include "dispositivoInFilo.h"
#include "platform/registroComponenti.h"
#include "printing/controlloOrvi.h"
#include "printing/stampaOrviControllo.h"
#include "support/baseTemporanea.h"
#include "support/variabileAmbiente.h"
#include "till/configurazioneCassa.h"
#include "till/tabellaMovimenti.h"
#include "till/valoriNominati.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

#ifndef VESK_LUMERA_DIR_BUILD
#define VESK_LUMERA_DIR_BUILD ""
#endif

namespace {

constexpr int righe = 100;
constexpr int pausaUdpPredefinita = 5;  // ms, the control's default SleepUDP

void BM_ScontrinoOrvi100RigheUdp(benchmark::State& state)
{
    BaseTemporanea base;
    const VariabileAmbiente drive("VESK_DRIVE", base.unita().toLocal8Bit());
    QString cartella = qEnvironmentVariable("VESK_LUMERA_DIR", QStringLiteral(VESK_LUMERA_DIR_BUILD));
    if (cartella.isEmpty()) cartella = QCoreApplication::applicationDirPath();
    if (!registraComponente(cartella + QStringLiteral("/liblumera.so"))) {
        state.SkipWithError("lumera not found (set VESK_LUMERA_DIR)");
        return;
    }
    DispositivoInFilo dispositivo;
    if (!dispositivo.avviato) {
        state.SkipWithError("device simulator not reachable");
        return;
    }

    ConfigurazioneCassa configurazione;
    configurazione.percorsoDati = base.percorsoDati();
    configurazione.cartellaBase = base.cartella() + QLatin1Char('/');
    configurazione.interfacciaStampante = QStringLiteral("ETH");
    configurazione.ipStampante = QStringLiteral("127.0.0.2");
    configurazione.larghezzaScontrino = 40;
    configurazione.numeroCassetto = 1;
    configurazione.numeroCassa = 1;
    TabellaMovimenti movimenti;
    for (int i = 1; i <= righe; ++i) {
        RigaMovimento r;
        r.bannoc = 2024;
        r.bnumer = 1;
        r.bns = i;
        r.descrizione = QStringLiteral("ARTICOLO %1").arg(i);
        r.quantita = 1;
        r.prezzo = Valuta::daCentesimi(100 + i);
        r.totrig = r.prezzo;
        r.iva = QStringLiteral("22");
        movimenti.inserisci(base.dati(), r);
    }
    // Paid in full, so that the device ends each receipt before the next one opens.
    Valuta totale;
    for (int i = 1; i <= righe; ++i) totale += Valuta::daCentesimi(100 + i);
    for (const auto& [bns, tipo] : {std::pair{righe + 1, tipoRecord::totale}, {righe + 2, tipoRecord::contanti}}) {
        RigaMovimento r;
        r.bannoc = 2024;
        r.bnumer = 1;
        r.bns = bns;
        r.tiporecord = tipo;
        r.quantita = 1;
        r.prezzo = r.totrig = totale;
        movimenti.inserisci(base.dati(), r);
    }
    ScontrinoDaStampare scontrino;
    scontrino.anno = 2024;
    scontrino.numeroDocumento = 1;
    scontrino.larghezzaDescrizione = 24;
    scontrino.nomeOperatore = QStringLiteral("OPERATORE").leftJustified(30);

    ControlloOrvi orvi(dispositivo.porta);
    StampaOrviControllo stampa(configurazione, orvi);
    qint64 comandi = 0;
    qint64 nanosecondi = 0;
    for (auto _ : state) {
        const qsizetype prima = dispositivo.comandiRicevuti();
        QElapsedTimer orologio;
        orologio.start();
        if (!stampa.stampaORVIZIR(scontrino).stampato()) {
            state.SkipWithError("receipt not printed");
            return;
        }
        nanosecondi += orologio.nsecsElapsed();
        comandi += dispositivo.comandiRicevuti() - prima;
    }
    const double msPerComando = double(nanosecondi) / 1e6 / double(comandi);
    const double pausePerComando = 2.0 * pausaUdpPredefinita;
    state.counters["comandi_per_scontrino"] = double(comandi) / double(state.iterations());
    state.counters["ms_per_riga"] = msPerComando;
    state.counters["pause_protocollo_ms_per_riga"] = pausePerComando;
    state.counters["rapporto"] = msPerComando / pausePerComando;
}
BENCHMARK(BM_ScontrinoOrvi100RigheUdp)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
