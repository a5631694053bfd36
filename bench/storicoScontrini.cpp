// The receipt lists and the receipt view over a year of closed receipts in `venmo`, against the bare
// SQLite statements that read the same rows with their count and sum.
#include "db/database.h"
#include "history/ricercaScontrini.h"
#include "history/scontrinoVisto.h"
#include "support/baseTemporanea.h"
#include "till/modelloElenco.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

constexpr int righe = 1'000'000;
constexpr int righePerScontrino = 20;  // 17 articles, total, contanti, change
const QDate primoGiorno(2024, 1, 1);
const QDate giornoScelto(2024, 6, 14);

// Fills the database once for all the cases, which only read it afterwards. The shared state gets
// its data path here, before any search is built on it.
struct Negozio {
    Negozio()
    {
        stato.percorsoDati = base.percorsoDati();
        const QSqlDatabase dati = base.dati();
        db::esegui(
            dati,
            QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso) VALUES (1, 'ROSSI'), (2, 'BIANCHI')"));
        db::Transazione transazione(dati);
        QSqlQuery inserisci(dati);
        inserisci.prepare(QStringLiteral(
            "INSERT INTO venmo (codutente, tiporecord, numcassa, bannoc, bnumer, bns, bdator, bora, prezzo, quantita, "
            "totrig, bflag1, operatore, descrizione, eanrig, progressivo) "
            "VALUES (1, ?, 1, 2024, ?, ?, ?, ?, ?, 1, ?, 'F', ?, 'ARTICOLO DI PROVA', '8001234567890', ?)"));
        const int scontrini = righe / righePerScontrino;
        // 50,000 receipts / 365 gives 136, and the added one makes 137 a day. The last receipt
        // then falls on day index 364, 30 December; at 136 a day the dates would run into 2025
        // while `bannoc` stays 2024.
        const int perGiorno = scontrini / 365 + 1;
        for (int s = 0; s < scontrini; ++s) {
            const QDate giorno = primoGiorno.addDays(s / perGiorno);
            // Numbers restart at 1 each day, so a receipt is identified by its day and number
            // together.
            const int progressivo = s % perGiorno + 1;
            // The last receipt of a full day is 137 * 200 = 27,400 seconds after 8:00, at
            // 15:36:40. QTime wraps at midnight, so many more receipts a day would break the time
            // order.
            const QDateTime momento(giorno, QTime(8, 0).addSecs(progressivo * 200));
            for (int l = 1; l <= righePerScontrino; ++l) {
                const int tipo = l <= 17
                    ? tipoRecord::articolo
                    : (l == 18 ? tipoRecord::totale : (l == 19 ? tipoRecord::contanti : tipoRecord::resto));
                // The total equals the 17 articles at 1.5 each, 25.5.
                const double prezzo = tipo == tipoRecord::totale ? 25.5 : 1.5;
                inserisci.addBindValue(tipo);
                inserisci.addBindValue(progressivo);
                inserisci.addBindValue(l);
                inserisci.addBindValue(db::testoData(giorno));
                inserisci.addBindValue(db::testoData(momento));
                inserisci.addBindValue(prezzo);
                // The same amount goes into `prezzo` and `totrig`, as the quantity is fixed at 1.
                inserisci.addBindValue(prezzo);
                // Alternates between the two operators inserted into `commessi` above.
                inserisci.addBindValue(s % 2 + 1);
                inserisci.addBindValue(progressivo);
                inserisci.exec();
            }
        }
        transazione.conferma();
    }

    BaseTemporanea base;
    StatoCondiviso stato;
};

// Set by main before the benchmarks run, and valid as long as its local `dati` lives.
Negozio* negozio = nullptr;

// Without a day the list covers the whole period. The model and the search are built once, so only
// loading is timed.
void elenco(benchmark::State& stato, std::optional<QDate> giorno)
{
    ModelloElenco modello;
    // Keep equal to the LIMIT 14 in `nudo`, or the two sides read pages of different length.
    modello.impostaRighePerPagina(14);
    RicercaScontrini ricerca(negozio->stato, modello, tipoRecord::totale);
    ricerca.scegliPeriodo(PeriodoScontrini::chiusure);
    ricerca.scegliGiorno(giorno);
    for (auto _ : stato) {
        ricerca.carica();
        benchmark::DoNotOptimize(ricerca.totali().numero);
    }
}

// The page and the totals share one condition and one list of values, so placeholders and values
// must be added together. Without a day the list stays empty and the totals cover all 50,000
// receipts; with `giornoScelto` they cover 137.
void nudo(benchmark::State& stato, std::optional<QDate> giorno)
{
    const QSqlDatabase dati = negozio->base.dati();
    QString condizione = QStringLiteral("tiporecord = 13 AND bflag1 = 'F'");
    QVariantList valori;
    if (giorno) {
        // Half-open range: 14 June up to but excluding 15 June, which takes in that day whatever
        // time the text carries.
        condizione += QStringLiteral(" AND bdator >= ? AND bdator < ?");
        valori << db::testoData(*giorno) << db::testoData(giorno->addDays(1));
    }
    for (auto _ : stato) {
        QSqlQuery righe = db::esegui(
            dati,
            QStringLiteral("SELECT bnumer, bflag1, bdator, bora, operatore, prezzo, progressivo FROM venmo WHERE ")
                + condizione + QStringLiteral(" ORDER BY bora DESC LIMIT 14"),
            valori);
        while (righe.next()) benchmark::DoNotOptimize(righe.value(0));
        QSqlQuery totali =
            db::esegui(dati, QStringLiteral("SELECT count(*), sum(prezzo) FROM venmo WHERE ") + condizione, valori);
        totali.next();
        benchmark::DoNotOptimize(totali.value(1));
    }
}

void BM_elencoGiorno(benchmark::State& stato) { elenco(stato, giornoScelto); }
void BM_giornoSqlite(benchmark::State& stato) { nudo(stato, giornoScelto); }
void BM_elencoPeriodo(benchmark::State& stato) { elenco(stato, std::nullopt); }
void BM_periodoSqlite(benchmark::State& stato) { nudo(stato, std::nullopt); }

void BM_scontrinoVista(benchmark::State& stato)
{
    const QSqlDatabase dati = negozio->base.dati();
    for (auto _ : stato) {
        // Each full day holds numbers 1 to 137, so number 40 exists on the chosen day.
        const ScontrinoVisto visto = leggiScontrinoVisto(dati, {PeriodoScontrini::chiusure, giornoScelto, 40});
        // A receipt that was not found or is incomplete fails the case instead of giving a
        // misleadingly short time.
        if (visto.ristampa.righe.size() != righePerScontrino) stato.SkipWithError("wrong receipt");
    }
}

}  // namespace

BENCHMARK(BM_elencoGiorno)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_giornoSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_elencoPeriodo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_periodoSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_scontrinoVista)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Parsed before the fill, so that asking for the help text ends the program without inserting
    // a million rows.
    benchmark::Initialize(&argc, argv);
    // Declared after the application object, so the database is released while that still exists.
    Negozio dati;
    negozio = &dati;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
