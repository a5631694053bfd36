// The close of a 50-line receipt with a card and two offer lines (printer type "2": the print adds
// nothing) on the sale screen, from the print key to the next receipt, against the bare SQLite
// statements of the same bookings in one transaction, over a large shop's data: 200,000 articles, a
// day of 40,000 receipt lines and 1,000,000 archived lines. Every repetition, of either case and in any
// order, starts from the database as filled; within it every close takes the till's next receipt number
// and meets that same day: a receipt leaves it once closed.
#include "casiAlterni.h"
#include "negozioDiProva.h"
#include "sale/ven02a.h"
#include "statoIniziale.h"
#include "support/baseTemporanea.h"
#include "till/valoriNominati.h"
#include "widgets/frmMsgBox.h"
#include "widgets/pulsanteTouch.h"

#include <QApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace negozioDiProva;

constexpr int righeVenmo = 1'000'000;
constexpr int righeGiornata = 40'000;
constexpr int righeScontrino = 50;
const QString tessera = QStringLiteral("2000000000015");

// Fills the database once, before its initial state is taken. The archive gets 50,000 receipts of
// 20 lines in 2023, with the article codes running round in order; the day, the operator and the
// card's customer follow in the same transaction.
void riempiBase(const QSqlDatabase& dati)
{
    riempiArticoli(dati);
    db::Transazione transazione(dati);
    QSqlQuery venmo(dati);
    venmo.prepare(QStringLiteral(
        "INSERT INTO venmo (codutente, tiporecord, numcassa, bannoc, bnumer, bns, bdator, bflag1, bflag3, descrizione, "
        "prezzo, quantita, totrig, eanrig) VALUES (1, 3, 1, 2023, ?, ?, '2023-06-15 00:00:00', 'F', 'S', "
        "'ARTICOLO DI PROVA', 1.5, 1, 1.5, ?)"));
    for (int i = 0; i < righeVenmo; ++i) {
        venmo.addBindValue(i / 20 + 1);
        venmo.addBindValue(i % 20 + 1);
        venmo.addBindValue(codiceArticolo(i % articoli));
        venmo.exec();
    }
    // The day so far: closed receipts of 20 lines, a total and a contanti line each.
    QSqlQuery giornata(dati);
    giornata.prepare(QStringLiteral(
        "INSERT INTO movimenti (codutente, tiporecord, numcassa, bannoc, bnumer, bns, bdator, bflag1, bflag3, "
        "descrizione, prezzo, quantita, totrig, eanrig, codrep, operatore) VALUES (1, ?, 1, 2024, ?, ?, "
        "'2024-05-10 00:00:00', 'F', 'S', 'ARTICOLO', 1.5, 1, ?, ?, 1, 1)"));
    for (int i = 0; i < righeGiornata; ++i) {
        const int bns = i % 20 + 1;
        const int tipo = bns == 19 ? tipoRecord::totale : bns == 20 ? tipoRecord::contanti : tipoRecord::articolo;
        // The values are bound by position, so their order must follow the five question marks:
        // tiporecord, bnumer, bns, totrig, eanrig.
        for (const QVariant& v : {QVariant(tipo), QVariant(100'000 + i / 20), QVariant(bns),
                                  QVariant(tipo == tipoRecord::articolo ? 1.5 : 27.0), QVariant(codiceArticolo(i))})
            giornata.addBindValue(v);
        giornata.exec();
    }
    db::esegui(dati, QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso) VALUES (1, 'MASTER')"));
    db::esegui(dati, QStringLiteral("INSERT INTO clienti (tessera, cognome, nome) VALUES (?, 'ROSSI', 'MARIO')"),
               {tessera});
    transazione.conferma();
}

// The till's next receipt number, which the close stores as the last one.
int prossimoNumero(const QSqlDatabase& dati)
{
    QSqlQuery ultimo =
        db::esegui(dati, QStringLiteral("SELECT ultnum FROM numeri WHERE codutente = 1 AND anno = ? AND tipo = 'RI'"),
                   {annoLavoro});
    // The table holds the last number used, so 41 gives 42; with no row for the year the count
    // starts at 1.
    return ultimo.next() ? ultimo.value(0).toInt() + 1 : 1;
}

// Removes all lines of one receipt. The first iteration passes 0, which matches nothing as the
// day's receipts start at 100,000.
void togliScontrino(const QSqlDatabase& dati, int numero)
{
    db::esegui(dati, QStringLiteral("DELETE FROM movimenti WHERE bannoc = ? AND bnumer = ?"), {annoLavoro, numero});
}

// An open receipt of 48 article lines and two offer lines, as the line writer leaves it; the receipt
// `chiuso` closed before it leaves the day in the same transaction.
void scriviScontrino(const QSqlDatabase& dati, int numero, int chiuso)
{
    // Removing the old receipt and writing the new one together keeps the day at the same size for
    // every close, so later iterations do not meet a larger table.
    db::Transazione transazione(dati);
    togliScontrino(dati, chiuso);
    QSqlQuery riga(dati);
    riga.prepare(QStringLiteral(
        "INSERT INTO movimenti (codutente, tiporecord, numcassa, bannoc, bnumer, bns, progressivo, bdator, bflag3, "
        "descrizione, prezzo, quantita, totrig, eanrig, codrep, codofferta, tiposconto, operatore, tessera, "
        "aggiornogiacenza) VALUES (1, ?, 1, 2024, ?, ?, 1, '2024-05-10 00:00:00', 'P', 'ARTICOLO', ?, 1, ?, ?, ?, ?, "
        "?, 1, ?, 'N')"));
    for (int bns = 1; bns <= righeScontrino; ++bns) {
        const bool offerta = bns % 25 == 0;
        const double importo = offerta ? -0.5 : 1.5;
        for (const QVariant& v :
             {QVariant(offerta ? tipoRecord::scontoTotalePerc : tipoRecord::articolo), QVariant(numero), QVariant(bns),
              QVariant(importo), QVariant(importo), QVariant(codiceArticolo(bns * 3989 % articoli)),
              QVariant(bns % 9 + 1), QVariant(offerta ? bns : 0), QVariant(offerta ? QStringLiteral("AV") : QString()),
              QVariant(tessera)})
            riga.addBindValue(v);
        riga.exec();
    }
    transazione.conferma();
}

// Both are set in main before the runs start and point to objects that live there, since the cases
// receive nothing but the benchmark state.
BaseTemporanea* base = nullptr;
const StatoIniziale* iniziale = nullptr;

// Restores the database first and only then sets up the shared state and the screen, so neither
// holds anything from the previous run. Each iteration writes an open receipt untimed and times
// the press of the print key alone.
void BM_chiusuraScontrino(benchmark::State& stato)
{
    iniziale->ripristina();
    preparaStatoVendita(base->percorsoDati());
    QStringList messaggi;
    // Answers every message box with 1, so that none waits for a user, and keeps its text.
    // `messaggi` is declared first because the lambda refers to it for as long as the replacement
    // is in force.
    const SostituzioneMsgBox risposte([&messaggi](const RichiestaMsgBox& richiesta) {
        messaggi << richiesta.prompt;
        return 1;
    });
    ven02a schermo;
    schermo.preparaVendita();
    PulsanteTouch* stampa = schermo.findChild<PulsanteTouch*>(QStringLiteral("stampa"));
    // Taken by reference, so the receipt number read after the click is the one the close has just
    // set.
    StatoCondiviso& c = statoCondiviso();
    int chiuso = 0;
    for (auto _ : stato) {
        stato.PauseTiming();
        scriviScontrino(base->dati(), c.numeroDocumento, chiuso);
        // The lines were written straight to the table, behind the screen's back, so the sale is
        // prepared again after them; the card is set last, on the prepared state.
        schermo.preparaVendita();
        schermo.stato().tesseraScontrino = tessera;
        chiuso = c.numeroDocumento;
        stato.ResumeTiming();
        stampa->click();
        // The number must have moved on by exactly one when click returns, for example from 7 to
        // 8; any other value means that the close did not go through.
        if (c.numeroDocumento != chiuso + 1) stato.SkipWithError("receipt not closed");
    }
    // A close that showed any message did different work from the one meant to be measured, so the
    // run is reported as failed with the first text.
    if (!messaggi.isEmpty()) stato.SkipWithError(qPrintable(messaggi.first()));
}

// The same bookings as bare statements in one transaction.
void BM_sqliteNudo(benchmark::State& stato)
{
    iniziale->ripristina();
    const QSqlDatabase dati = base->dati();
    // The position in this list is the index passed to `esegui` below, so inserting or moving a
    // statement means renumbering the calls. The total and contanti lines take numbers 51 and 52,
    // after the 50 lines already written.
    const QStringList sql = {
        QStringLiteral("INSERT INTO movimenti (codutente, tiporecord, numcassa, bannoc, bnumer, bns, bflag3, prezzo, "
                       "quantita, totrig, eanrig, operatore, tessera) VALUES (1, 13, 1, 2024, ?, 51, 'P', 71, 1, 71, "
                       "'TOTALE', 1, ?)"),
        QStringLiteral("INSERT INTO movimenti (codutente, tiporecord, numcassa, bannoc, bnumer, bns, bflag3, prezzo, "
                       "quantita, totrig, eanrig, operatore, tessera) VALUES (1, 17, 1, 2024, ?, 52, 'P', 71, 1, 71, "
                       "'CONTANTI', 1, ?)"),
        QStringLiteral("UPDATE movimenti SET tessera = ? WHERE bannoc = 2024 AND bnumer = ?"),
        QStringLiteral("SELECT tiporecord, eanrig, quantita, totrig, codrep FROM movimenti WHERE bannoc = 2024 AND "
                       "bnumer = ? ORDER BY bns"),
        QStringLiteral("UPDATE codean SET qtaUscita = COALESCE(qtaUscita, 0) + 1, giacenza = COALESCE(qtaEntrata, 0) "
                       "- (COALESCE(qtaUscita, 0) + 1) WHERE eanare = ?"),
        QStringLiteral("UPDATE reparti SET incasso = COALESCE(incasso, 0) + 1.5, \"quantità\" = "
                       "COALESCE(\"quantità\", 0) + 1 WHERE reparto = ?"),
        QStringLiteral("UPDATE commessi SET tot_scontrini = COALESCE(tot_scontrini, 0) + 1, tot_incasso = "
                       "COALESCE(tot_incasso, 0) + 71 WHERE codcommesso = 1"),
        QStringLiteral("UPDATE movimenti SET bflag1 = 'F', bflag3 = 'S' WHERE bnumer = ? AND bannoc = 2024"),
        QStringLiteral("UPDATE numeri SET ultnum = ? WHERE codutente = 1 AND anno = 2024 AND tipo = 'RI'"),
        QStringLiteral("SELECT SUM(totrig) FROM movimenti WHERE operatore = 1 AND tiporecord >= 13 AND bflag1 IS NOT "
                       "NULL GROUP BY tiporecord, bflag1"),
        QStringLiteral("INSERT INTO totali (nrcassa, contanti) VALUES (1, ?) ON CONFLICT (nrcassa) DO UPDATE SET "
                       "contanti = excluded.contanti"),
    };
    // The statements are prepared once, outside the loop, so the timing holds their execution but
    // not their parsing.
    std::vector<QSqlQuery> q;
    for (const QString& s : sql) {
        q.emplace_back(dati);
        q.back().prepare(s);
    }
    int chiuso = 0;
    for (auto _ : stato) {
        stato.PauseTiming();
        // Statement 8 stores this number as the last one used, which is how the next iteration
        // gets the following one.
        const int numero = prossimoNumero(dati);
        scriviScontrino(dati, numero, chiuso);
        chiuso = numero;
        stato.ResumeTiming();
        db::Transazione transazione(dati);
        const auto esegui = [&](size_t i, const QVariantList& valori) {
            for (const QVariant& v : valori) q[i].addBindValue(v);
            if (!q[i].exec()) stato.SkipWithError("statement failed");
        };
        esegui(0, {numero, tessera});
        esegui(1, {numero, tessera});
        esegui(2, {tessera, numero});
        esegui(3, {numero});
        // The codes are collected first and the stock updated after, so the SELECT on the receipt
        // has been read to its end before the updates begin. Offer lines are left out, which makes
        // 48 stock updates.
        QStringList codici;
        QList<int> reparti;
        while (q[3].next()) {
            if (q[3].value(0).toInt() == tipoRecord::articolo) codici << q[3].value(1).toString();
            reparti << q[3].value(4).toInt();
        }
        for (const QString& codice : codici) esegui(4, {codice});
        for (int reparto = 1; reparto <= 9; ++reparto) esegui(5, {reparto});
        esegui(6, {});
        esegui(7, {numero});
        esegui(8, {numero});
        esegui(9, {});
        // SQLite produces rows as they are fetched, so the result is read to the end to count its
        // whole cost.
        while (q[9].next()) {}
        // The amount is a constant; what counts is the insert or update of the till's row.
        esegui(10, {1.0});
        // The commit belongs to the measured time, as it does in the close on the screen.
        transazione.conferma();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is built, which picks the platform plugin; the screen then
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    casiAlterni::inizializza(argc, argv,
                             {{"BM_chiusuraScontrino", BM_chiusuraScontrino}, {"BM_sqliteNudo", BM_sqliteNudo}});
    BaseTemporanea dati;
    riempiBase(dati.dati());
    // Taken after the filling, as this is the state that each case restores. It is declared after
    // `dati` and so destroyed before it.
    const StatoIniziale statoIniziale(dati);
    base = &dati;
    iniziale = &statoIniziale;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
