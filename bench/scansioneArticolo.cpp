// A scanned code from the entry box to the stored and shown line (`eanw` Enter, `cercaArticolo`,
// `carica`, `movim` on the sale screen) against the bare SQLite statements that do the same reads
// and the insert, over a large shop's 200,000 articles. Every repetition starts from the database as
// filled and writes its lines into receipts of their own, a new one every few lines.
#include "casiAlterni.h"
#include "negozioDiProva.h"
#include "sale/ven02a.h"
#include "statoIniziale.h"
#include "support/baseTemporanea.h"
#include "widgets/frmMsgBox.h"

#include <QApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

using namespace negozioDiProva;

BaseTemporanea* base = nullptr;
const StatoIniziale* iniziale = nullptr;
int numeroScontrino = 0;  // the last receipt the repetition wrote into

// The database as filled, and the receipts numbered from the first again.
void ripristina()
{
    iniziale->ripristina();
    numeroScontrino = 0;
}

// The sale screen, set up but not painted; each scan is handed to the entry box as the scanner
// links hand it.
void BM_scansioneArticolo(benchmark::State& stato)
{
    ripristina();
    preparaStatoVendita(base->percorsoDati());
    int messaggi = 0;
    SostituzioneMsgBox risposte([&messaggi](const RichiestaMsgBox&) {
        ++messaggi;
        return 1;
    });
    ven02a schermo;
    schermo.preparaVendita();
    SchermoScanner& scanner = schermo;
    StatoCondiviso& c = statoCondiviso();
    int riga = 0;
    for (auto _ : stato) {
        if (riga % righePerScontrino == 0) {
            stato.PauseTiming();
            c.numeroDocumento = ++numeroScontrino;
            c.statoScontrinoCorrente = QStringLiteral("C");
            schermo.stato().finestra.ricarica(0);
            stato.ResumeTiming();
        }
        scanner.consegnaCodice(DestinazioneCodice::immissione, codiceArticolo(riga * 31 % articoli));
        ++riga;
    }
    if (messaggi != 0) stato.SkipWithError("a scan was refused");
    if (c.numeroRiga != (riga - 1) % righePerScontrino + 1) stato.SkipWithError("line not written");
}

// What the lookup and the writer read and write, as bare statements.
void BM_sqliteNudo(benchmark::State& stato)
{
    ripristina();
    const QSqlDatabase dati = base->dati();
    QSqlQuery articolo(dati);
    articolo.prepare(QStringLiteral("SELECT eanare, desart, przpub, numpro, codrep, qlimite, ivart, tipart, "
                                    "escludopunti, bilancia FROM codean WHERE eanare = ?"));
    QSqlQuery reparto(dati);
    reparto.prepare(QStringLiteral("SELECT reparto, descrizione, iva, prezzo, icone FROM reparti WHERE reparto = ?"));
    QSqlQuery aliquota(dati);
    aliquota.prepare(QStringLiteral("SELECT 1 FROM aliquote WHERE codali = ?"));
    QSqlQuery scrivi(dati);
    scrivi.prepare(inserimentoRigaNudo);
    int riga = 0;
    for (auto _ : stato) {
        if (riga % righePerScontrino == 0) ++numeroScontrino;
        articolo.addBindValue(codiceArticolo(riga * 31 % articoli));
        articolo.exec();
        if (!articolo.next()) stato.SkipWithError("article not found");
        reparto.addBindValue(articolo.value(4));
        reparto.exec();
        reparto.next();
        for (int volte = 0; volte < 2; ++volte) {
            aliquota.addBindValue(QStringLiteral("22"));
            aliquota.exec();
            aliquota.next();
        }
        if (!inserisciRigaNudo(scrivi, numeroScontrino, riga % righePerScontrino + 1, articolo.value(2),
                               articolo.value(1), articolo.value(4), articolo.value(0)))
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
                             {{"BM_scansioneArticolo", BM_scansioneArticolo}, {"BM_sqliteNudo", BM_sqliteNudo}});
    BaseTemporanea dati;
    riempiArticoli(dati.dati());
    const StatoIniziale statoIniziale(dati);
    base = &dati;
    iniziale = &statoIniziale;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
