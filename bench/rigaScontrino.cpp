// One receipt line from the entry to the stored and shown line (`carica` and `movim` on the sale
// screen), without and with a loyalty card (whose points spent are counted after every article),
// against the bare SQLite statements that read the article and insert the row, over a large shop's
// data: 200,000 articles and a year of closed receipt lines. Every repetition starts from the database
// as filled and writes its lines into receipts of their own, a new one every few lines.
#include "casiAlterni.h"
#include "negozioDiProva.h"
#include "sale/ven02a.h"
#include "statoIniziale.h"
#include "support/baseTemporanea.h"
#include "till/valoriNominati.h"
#include "widgets/frmMsgBox.h"

#include <QApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace negozioDiProva;

constexpr int righeVenmo = 1'000'000;
const QString tesseraCliente = QStringLiteral("2000000000017");

// The articles, and a year of closed receipt lines in the archive.
void riempiBase(const QSqlDatabase& dati)
{
    riempiArticoli(dati);
    db::Transazione transazione(dati);
    QSqlQuery venmo(dati);
    venmo.prepare(QStringLiteral(
        "INSERT INTO venmo (codutente, tiporecord, numcassa, bannoc, bnumer, bns, bdator, bflag1, bflag3, descrizione, "
        "prezzo, quantita, totrig, eanrig) VALUES (1, 3, 1, 2023, ?, ?, ?, 'F', 'S', 'ARTICOLO DI PROVA', 1.5, 1, 1.5, "
        "?)"));
    for (int i = 0; i < righeVenmo; ++i) {
        venmo.addBindValue(i / 20 + 1);
        venmo.addBindValue(i % 20 + 1);
        venmo.addBindValue(QStringLiteral("2023-%1-15 00:00:00").arg(i / 83'334 + 1, 2, 10, QLatin1Char('0')));
        venmo.addBindValue(codiceArticolo(i % articoli));
        venmo.exec();
    }
    transazione.conferma();
    db::esegui(dati,
               QStringLiteral("INSERT INTO clienti (codcliente, cognome, nome, tessera, punticalc, puntiutil, "
                              "puntiaccum, puntisal) VALUES (1, 'ROSSI', 'ANNA', ?, 100, 20, 0, 80)"),
               {tesseraCliente});
}

BaseTemporanea* base = nullptr;
const StatoIniziale* iniziale = nullptr;
int numeroScontrino = 0;  // the last receipt the repetition wrote into

// The database as filled, and the receipts numbered from the first again.
void ripristina()
{
    iniziale->ripristina();
    numeroScontrino = 0;
}

// The sale screen, set up but not painted: a line is shown once its grid, boxes and keys hold it.
void caricaRighe(benchmark::State& stato, const QString& tessera)
{
    ripristina();
    preparaStatoVendita(base->percorsoDati());
    QStringList messaggi;  // a refused line would wait on its message box
    const SostituzioneMsgBox risposte([&messaggi](const RichiestaMsgBox& richiesta) {
        messaggi << richiesta.prompt;
        return 1;
    });
    ven02a schermo;
    schermo.preparaVendita();
    StatoCondiviso& c = statoCondiviso();
    int riga = 0;
    for (auto _ : stato) {
        if (riga % righePerScontrino == 0) {
            stato.PauseTiming();
            c.numeroDocumento = ++numeroScontrino;
            c.statoScontrinoCorrente = QStringLiteral("C");
            schermo.stato().tesseraScontrino = tessera;
            schermo.stato().finestra.ricarica(0);
            stato.ResumeTiming();
        }
        RigaCorrente& prossima = schermo.stato().riga;
        prossima.codiceCorrente = codiceArticolo(riga * 31 % articoli);
        prossima.tipoRecordCorrente = tipoRecord::articolo;
        prossima.quantitaCorrente = 1;
        schermo.carica();
        ++riga;
    }
    if (!messaggi.isEmpty() || c.numeroRiga != (riga - 1) % righePerScontrino + 1)
        stato.SkipWithError("line not written");
}

void BM_caricaRiga(benchmark::State& stato) { caricaRighe(stato, {}); }

void BM_caricaRigaConTessera(benchmark::State& stato) { caricaRighe(stato, tesseraCliente); }

void BM_sqliteNudo(benchmark::State& stato)
{
    ripristina();
    const QSqlDatabase dati = base->dati();
    QSqlQuery leggi(dati);
    leggi.prepare(QStringLiteral("SELECT eanare, desart, codrep, numpro, tipart, przpub, prezzo2, prezzo3 FROM codean "
                                 "WHERE eanare = ?"));
    QSqlQuery scrivi(dati);
    scrivi.prepare(inserimentoRigaNudo);
    int riga = 0;
    for (auto _ : stato) {
        if (riga % righePerScontrino == 0) ++numeroScontrino;
        leggi.addBindValue(codiceArticolo(riga * 31 % articoli));
        leggi.exec();
        if (!leggi.next()) stato.SkipWithError("article not found");
        if (!inserisciRigaNudo(scrivi, numeroScontrino, riga % righePerScontrino + 1, leggi.value(5), leggi.value(1),
                               leggi.value(2), leggi.value(0)))
            stato.SkipWithError("insert failed");
        ++riga;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    casiAlterni::inizializza(argc, argv,
                             {{"BM_caricaRiga", BM_caricaRiga},
                              {"BM_caricaRigaConTessera", BM_caricaRigaConTessera},
                              {"BM_sqliteNudo", BM_sqliteNudo}});
    BaseTemporanea dati;
    riempiBase(dati.dati());
    const StatoIniziale statoIniziale(dati);
    base = &dati;
    iniziale = &statoIniziale;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
