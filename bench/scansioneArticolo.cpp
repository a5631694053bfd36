// A scanned code from the entry box to the stored and shown line (`eanw` Enter, `cercaArticolo`,
// `carica`, `movim` on the sale screen) against the bare SQLite statements that do the same reads
// and the insert, over a large shop's 200,000 articles.
#include "db/database.h"
#include "sale/ven02a.h"
#include "shell/codiciEan.h"
#include "shell/frmMsgBox.h"
#include "shell/statoCondiviso.h"
#include "support/baseTemporanea.h"

#include <QApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

constexpr int articoli = 200'000;
constexpr int righePerScontrino = 20;

// A valid EAN-13 code of article i.
QString codiceArticolo(int i)
{
    QString codice = QStringLiteral("80%1").arg(qint64(i) * 7919 % 10'000'000'000LL, 10, 10, QLatin1Char('0'));
    return codice + QString::number(cifraControlloEan(codice));
}

void riempiBase(const QSqlDatabase& dati)
{
    db::Transazione transazione(dati);
    QSqlQuery articolo(dati);
    articolo.prepare(
        QStringLiteral("INSERT INTO codean (eanare, desart, codrep, przpub, ivart) VALUES (?, ?, ?, ?, 22)"));
    for (int i = 0; i < articoli; ++i) {
        articolo.addBindValue(codiceArticolo(i));
        articolo.addBindValue(QStringLiteral("ARTICOLO DI PROVA %1").arg(i));
        articolo.addBindValue(i % 9 + 1);
        articolo.addBindValue(1.0 + i % 500 / 10.0);
        articolo.exec();
    }
    db::esegui(dati, QStringLiteral("DELETE FROM reparti"));
    for (int reparto = 1; reparto <= 9; ++reparto)
        db::esegui(dati, QStringLiteral("INSERT INTO reparti (reparto, posizione, descrizione, iva, flagAttiv) "
                                        "VALUES (?, ?, 'REPARTO', '22', 'S')"),
                   {reparto, reparto});
    db::esegui(dati, QStringLiteral("INSERT OR IGNORE INTO aliquote (codali, perce) VALUES ('22', 22)"));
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

// The sale screen, set up but not painted; each scan is handed to the entry box as the scanner
// links hand it.
void BM_scansioneArticolo(benchmark::State& stato)
{
    preparaStato();
    int messaggi = 0;
    SostituzioneMsgBox risposte([&messaggi](const RichiestaMsgBox&) {
        ++messaggi;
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
        schermo.consegnaCodice(DestinazioneCodice::immissione, codiceArticolo(riga * 31 % articoli));
        ++riga;
    }
    if (messaggi != 0) stato.SkipWithError("a scan was refused");
    if (c.numeroRiga != (riga - 1) % righePerScontrino + 1) stato.SkipWithError("line not written");
}

// What the lookup and the writer read and write, as bare statements.
void BM_sqliteNudo(benchmark::State& stato)
{
    const QSqlDatabase dati = base->dati();
    QSqlQuery articolo(dati);
    articolo.prepare(QStringLiteral("SELECT eanare, desart, przpub, numpro, codrep, qlimite, ivart, tipart, "
                                    "escludopunti, bilancia FROM codean WHERE eanare = ?"));
    QSqlQuery reparto(dati);
    reparto.prepare(QStringLiteral("SELECT reparto, descrizione, iva, prezzo, icone FROM reparti WHERE reparto = ?"));
    QSqlQuery aliquota(dati);
    aliquota.prepare(QStringLiteral("SELECT 1 FROM aliquote WHERE codali = ?"));
    QSqlQuery scrivi(dati);
    scrivi.prepare(QStringLiteral(
        "INSERT INTO movimenti (bns, bannoc, bnumer, progressivo, bdator, bora, numcassa, codutente, tiporecord, tipart, "
        "escludopunti, prezzo, quantita, totrig, sconto, descrizione, desoff, codofferta, codrep, aggiornogiacenza, iva, "
        "valorenom, tiposconto, eanrig, operatore, tessera, bflag3) "
        "VALUES (?, 2024, 900000, 1, '2024-05-10 00:00:00', '2024-05-10 10:00:00', 1, 1, 3, 0, 0, ?, 1, ?, 0, ?, '', 0, "
        "?, 'N', '22', ?, '', ?, 1, NULL, 'P')"));
    int riga = 0;
    for (auto _ : stato) {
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
        scrivi.addBindValue(riga + 1);
        scrivi.addBindValue(articolo.value(2));
        scrivi.addBindValue(articolo.value(2));
        scrivi.addBindValue(articolo.value(1));
        scrivi.addBindValue(articolo.value(4));
        scrivi.addBindValue(articolo.value(2));
        scrivi.addBindValue(articolo.value(0));
        if (!scrivi.exec()) stato.SkipWithError("insert failed");
        ++riga;
    }
}

}  // namespace

BENCHMARK(BM_scansioneArticolo)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_sqliteNudo)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BaseTemporanea dati;
    riempiBase(dati.dati());
    base = &dati;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
