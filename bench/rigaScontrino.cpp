// One receipt line from the entry to the stored and shown line (`carica` and `movim` on the sale
// screen) against the bare SQLite statements that read the article and insert the row, over a large
// shop's data: 200,000 articles and a year of closed receipt lines.
#include "db/database.h"
#include "sale/ven02a.h"
#include "shell/frmMsgBox.h"
#include "shell/statoCondiviso.h"
#include "support/baseTemporanea.h"

#include <QApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int articoli = 200'000;
constexpr int righeVenmo = 1'000'000;
constexpr int righePerScontrino = 20;

QString codiceArticolo(int i)
{
    return QStringLiteral("80%1").arg(i * 7919 % 10'000'000'000LL, 11, 10, QLatin1Char('0'));
}

void riempiBase(const QSqlDatabase& dati)
{
    db::Transazione transazione(dati);
    QSqlQuery articolo(dati);
    articolo.prepare(QStringLiteral("INSERT INTO codean (eanare, desart, codrep, przpub, ivart) VALUES (?, ?, ?, ?, 22)"));
    for (int i = 0; i < articoli; ++i) {
        articolo.addBindValue(codiceArticolo(i));
        articolo.addBindValue(QStringLiteral("ARTICOLO DI PROVA %1").arg(i));
        articolo.addBindValue(i % 9 + 1);
        articolo.addBindValue(1.0 + i % 500 / 10.0);
        articolo.exec();
    }
    QSqlQuery venmo(dati);
    venmo.prepare(QStringLiteral(
        "INSERT INTO venmo (codutente, tiporecord, numcassa, bannoc, bnumer, bns, bdator, bflag1, bflag3, descrizione, "
        "prezzo, quantita, totrig, eanrig) VALUES (1, 3, 1, 2023, ?, ?, ?, 'F', 'S', 'ARTICOLO DI PROVA', 1.5, 1, 1.5, ?)"));
    for (int i = 0; i < righeVenmo; ++i) {
        venmo.addBindValue(i / 20 + 1);
        venmo.addBindValue(i % 20 + 1);
        venmo.addBindValue(QStringLiteral("2023-%1-15 00:00:00").arg(i / 83'334 + 1, 2, 10, QLatin1Char('0')));
        venmo.addBindValue(codiceArticolo(i % articoli));
        venmo.exec();
    }
    db::esegui(dati, QStringLiteral("INSERT OR IGNORE INTO utenti (codutente, statoscontrino, chius) VALUES (1, 'C', '1')"));
    db::esegui(dati, QStringLiteral("INSERT INTO numeri (codutente, anno, tipo, ultnum) VALUES (1, 2024, 'RI', 0), "
                                    "(1, 2024, 'PG', 0)"));
    transazione.conferma();
}

BaseTemporanea* base = nullptr;

void preparaStato()
{
    StatoCondiviso& c = statoCondiviso();
    c = StatoCondiviso{};
    c.percorsoDati = base->percorsoDati();
    c.annoLavoro = 2024;
    c.codiceAzienda = 1;
    c.numeroCassa = 1;
    c.codOperatore = 1;
    c.nomeOperatore = QStringLiteral("MASTER");
    c.escludiDisplay = QStringLiteral("0");
    c.stampanteConfigurata = QStringLiteral("2");
    c.portaStampante = 1;
    c.portaScanner = 2;
    c.larghezzaScontrino = 40;
}

// The sale screen, set up but not painted: a line is shown once its grid, boxes and keys hold it.
void BM_caricaRiga(benchmark::State& stato)
{
    preparaStato();
    QStringList messaggi;  // a refused line would wait on its message box
    const SostituzioneMsgBox risposte([&messaggi](const RichiestaMsgBox& richiesta) {
        messaggi << richiesta.prompt;
        return 1;
    });
    ven02a schermo;
    schermo.preparaVendita();
    StatoCondiviso& c = statoCondiviso();
    static int numeroScontrino = 0;  // a new receipt every few lines, across repetitions too
    int riga = 0;
    for (auto _ : stato) {
        if (riga % righePerScontrino == 0) {
            stato.PauseTiming();
            c.numeroDocumento = ++numeroScontrino;
            c.statoScontrinoCorrente = QStringLiteral("C");
            schermo.stato().finestra.ricarica(0);
            stato.ResumeTiming();
        }
        c.codiceCorrente = codiceArticolo(riga * 31 % articoli);
        c.tipoRecordCorrente = 3;
        c.quantitaCorrente = 1;
        schermo.carica();
        ++riga;
    }
    if (!messaggi.isEmpty() || c.numeroRiga != (riga - 1) % righePerScontrino + 1)
        stato.SkipWithError("line not written");
}

void BM_sqliteNudo(benchmark::State& stato)
{
    const QSqlDatabase dati = base->dati();
    QSqlQuery leggi(dati);
    leggi.prepare(QStringLiteral("SELECT eanare, desart, codrep, numpro, tipart, przpub, prezzo2, prezzo3 FROM codean "
                                 "WHERE eanare = ?"));
    QSqlQuery scrivi(dati);
    scrivi.prepare(QStringLiteral(
        "INSERT INTO movimenti (bns, bannoc, bnumer, progressivo, bdator, bora, numcassa, codutente, tiporecord, tipart, "
        "escludopunti, prezzo, quantita, totrig, sconto, descrizione, desoff, codofferta, codrep, aggiornogiacenza, iva, "
        "valorenom, tiposconto, eanrig, operatore, tessera, bflag3) "
        "VALUES (?, 2024, 900000, 1, '2024-05-10 00:00:00', '2024-05-10 10:00:00', 1, 1, 3, 0, 0, ?, 1, ?, 0, ?, '', 0, "
        "?, 'N', '22', ?, '', ?, 1, NULL, 'P')"));
    int riga = 0;
    for (auto _ : stato) {
        leggi.addBindValue(codiceArticolo(riga * 31 % articoli));
        leggi.exec();
        if (!leggi.next()) stato.SkipWithError("article not found");
        scrivi.addBindValue(riga + 1);
        scrivi.addBindValue(leggi.value(5));
        scrivi.addBindValue(leggi.value(5));
        scrivi.addBindValue(leggi.value(1));
        scrivi.addBindValue(leggi.value(2));
        scrivi.addBindValue(leggi.value(5));
        scrivi.addBindValue(leggi.value(0));
        if (!scrivi.exec()) stato.SkipWithError("insert failed");
        ++riga;
    }
}

}  // namespace

BENCHMARK(BM_caricaRiga)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_sqliteNudo)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The two run in turns, so that both meet the same load of the machine and of its disk.
    std::vector<char*> argomenti(argv, argv + argc);
    char alternanza[] = "--benchmark_enable_random_interleaving=true";
    argomenti.insert(argomenti.begin() + 1, alternanza);
    int numero = int(argomenti.size());
    benchmark::Initialize(&numero, argomenti.data());
    BaseTemporanea dati;
    riempiBase(dati.dati());
    base = &dati;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
