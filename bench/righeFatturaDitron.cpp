// Composing the Ditron command lines of a 50-row invoice made from a receipt: sales of pieces over three
// rates (rows of many pieces at two adjacent unit prices), voids, a return, vouchers and a discount on the
// total spread over the rates. Only the composition: nothing is read or sent.
#include "printing/stampaFatturaDitron.h"
#include "till/valoriNominati.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int righe = 50;

FatturaDitron fattura()
{
    const char* codici[] = {"04", "10", "22"};
    FatturaDitron f;
    f.numero = 1;
    f.larghezzaScontrino = 40;
    const auto aggiungi = [&f](const char* iva, qint64 centesimi, double quantita, int tipo, const QString& ean,
                               const QString& tiposconto = {}) {
        const Valuta prezzo = Valuta::daCentesimi(centesimi);
        f.righe.append({QString::fromLatin1(iva), prezzo, quantita, prezzo.perQuantita(quantita),
                        QStringLiteral("ARTICOLO %1").arg(f.righe.size()), QString::fromLatin1(iva).toDouble(), ean,
                        tipo, tiposconto});
    };
    while (f.righe.size() < righe - 1) {
        const int n = int(f.righe.size());
        const char* iva = codici[n % 3];
        const QString ean = QStringLiteral("80000000%1").arg(n, 5, 10, QLatin1Char('0'));
        switch (n % 10) {
        case 3: aggiungi(iva, 199, -1, tipoRecord::articolo, QStringLiteral("7000000000001")); break;  // a return
        case 6: aggiungi(iva, -50, 1, tipoRecord::scontoArticolo, {}); break;                            // a voucher
        case 8:  // sold, then voided
            aggiungi(iva, 349, 1, tipoRecord::articolo, ean);
            aggiungi(iva, 349, -1, tipoRecord::articolo, ean);
            break;
        default: aggiungi(iva, 100 + n * 37, n % 4 == 0 ? 6 : n % 3 + 1, tipoRecord::articolo, ean); break;
        }
    }
    aggiungi("22", -500, 1, tipoRecord::scontoTotaleValore, {}, QStringLiteral("TV"));
    return f;
}

void BM_RigheFatturaDitron50(benchmark::State& state)
{
    const FatturaDitron f = fattura();
    for (auto _ : state) {
        FatturaDitronComposta composta = righeFatturaDITRON(f);
        if (!composta.rifiuto.isEmpty()) state.SkipWithError(qPrintable(composta.rifiuto));
        benchmark::DoNotOptimize(composta);
    }
}
BENCHMARK(BM_RigheFatturaDitron50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
