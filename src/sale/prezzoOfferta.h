#pragma once

#include <QDateTime>

struct ConfigurazioneCassa;
class ScritturaRighe;
struct StatoCondiviso;
struct StatoVendita;

// What the two offer steps of one entry share: the moment `carica` read at its start (both steps
// judge the offer's validity at that same instant) and the kind of the article read (5: weighed).
struct OffertaRiga {
    QDateTime momento;
    int tipoArticolo = 0;
};

// The offer steps of `carica` for an article that belongs to an offer (`codiceOffertaCorrente`).
// Both act only on price list "01", within the offer's validity and, for an offer reserved to card
// holders, on a receipt with a card; otherwise they leave the line as it is. Both throw
// db::ErroreDatabase when `offerte` or `movimenti` cannot be read or written.

// Before the sale line: a price cut, a free-pieces, a percent or a value offer sells at the offer
// price (a weighed article keeps its own) and marks the description with `prefissoOfferta`; the
// offer's description goes into `descrizioneOfferta`. Not past the card's quantity limit.
void applicaPrezzoOfferta(const ConfigurazioneCassa& configurazione, StatoVendita& vendita, const OffertaRiga& offerta);

// Right after the sale line, inside the same group of lines: writes the offer line, if the step
// gives one, through `movim` and saves the offer's counters for the receipt.
void scriviRigaOfferta(StatoCondiviso& condiviso, ScritturaRighe& scrittura, const StatoVendita& vendita,
                       const OffertaRiga& offerta);
