#pragma once

#include <QDateTime>

class ScritturaRighe;
struct StatoVendita;

// What the two offer steps of one entry share: the moment `carica` read at its start (both steps
// judge the offer's validity at that same instant) and the kind of the article read (5: weighed).
struct OffertaRiga {
    QDateTime momento;
    int tipoArticolo = 0;
};

// The offer steps of `carica` for an article that belongs to an offer (`codiceOffertaCorrente`).
// They act on price list "01" only. The offer engine is not part of the till yet: until it is, an
// article sells at its list price and no offer line is written.

// Before the sale line: may replace the unit amount by the offer price and mark the description.
void applicaPrezzoOfferta(const StatoVendita& vendita, const OffertaRiga& offerta);

// Right after the sale line, inside the same group of lines: may write one offer line through
// `movim` and save the offer's counters for the receipt.
void scriviRigaOfferta(ScritturaRighe& scrittura, const StatoVendita& vendita, const OffertaRiga& offerta);
