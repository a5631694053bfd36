#pragma once

#include "db/valuta.h"
#include "sale/repartiVendita.h"
#include "till/scontrinoCorrente.h"
#include "till/statoCondiviso.h"
#include "till/tabellaArticoli.h"
#include "till/tabellaMovimenti.h"

#include <QSqlDatabase>
#include <QString>

class ScritturaRighe;
struct StatoVendita;
class VistaVendita;

// What the void check found: the void may go on, no line of the receipt matches, or it would void
// more than is still sold.
enum class EsitoStorno { consentito = 0, rigaNonTrovata = 1, quantitaEccessiva = 2 };

// `verificaQuantitaStorno`: of the receipt's lines with the kind and the code of the void, those with
// its unit price (compared in cents); their quantities add up, earlier voids and returns counting
// negative, to what is still sold, which must cover the voided quantity.
EsitoStorno verificaQuantitaStorno(const QList<RigaVenduta>& righe, Valuta importo, double quantita);

// `carica`: completes the line its caller described (an article or department code with kind 3 or
// 2 and a quantity, or an advance of kind 21 set in full) and writes it through `movim`: reads the
// article or department, prices it by the receipt's price list, refuses a zero price, turns the
// quantity negative in void and goods-return mode (a void only of what the receipt still sells),
// and ends that mode. The sale line and its offer line are stored together or not at all.
class CompletamentoRiga {
public:
    CompletamentoRiga(StatoCondiviso& condiviso, StatoVendita& vendita, VistaVendita& vista, ScritturaRighe& scrittura);

    void carica();
    // `carica` of an article line whose article the caller has just read for the line's code
    // (`TabellaArticoli::cerca`): the line is priced from that row, which is not read again.
    void carica(const Articolo& articolo);
    // `carica` of a line the card's limit refused: nothing is written, but the line becomes the
    // previous one, so that the repeat key repeats it (and is refused again).
    void caricaRifiutata();
    // The line `carica` completes next, kept in the sale screen's state.
    RigaCorrente& riga();

private:
    void caricaRiga(const Articolo* articoloLetto);
    RigaCorrente completaRiga(const QSqlDatabase& dati, RigaCorrente riga, const Articolo* articoloLetto,
                              int& tipoArticoloLetto);
    void rifiutaRiga(const QString& testo);
    void segnaRigaPrecedente();

    StatoCondiviso& condiviso_;
    StatoVendita& vendita_;
    VistaVendita& vista_;
    ScritturaRighe& scrittura_;
    TabellaArticoli articoli_;
    RicercaReparto reparti_;
};
