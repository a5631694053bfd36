#pragma once

#include "db/valuta.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

#include <optional>

// An offer (`offerte`) as the sale screen prices and counts with it. Empty numbers count 0, except
// the two the group price tells apart when they hold no value.
struct Offerta {
    int offerta = 0;
    QString descrizione;
    QDate dataInizio;  // invalid: empty
    QDate dataFine;
    std::optional<QTime> oraInizio;  // none: empty
    std::optional<QTime> oraFine;
    Valuta prezzo;                            // unit price, or the price of a whole group
    double soglia = 0;                        // pieces that make one group
    double omaggio = 0;                       // pieces given free per group
    double sconto = 0;                        // percent off the unit price
    Valuta scoval;                            // amount off the unit price
    std::optional<double> sogliav;            // threshold value
    QString soloclienti;                      // "1": only for a receipt with a loyalty card
    double pezziApp = 0;                      // pieces counted toward the next group in the receipt in progress
    std::optional<Valuta> sommaValoreSoglia;  // their value
    double puntif = 0;                        // loyalty points of one piece: above 0 earned, below 0 spent
};

// The offer of that number; none when there is no such row. Throws db::ErroreDatabase when
// `offerte` cannot be read.
std::optional<Offerta> leggiOfferta(const QSqlDatabase& dati, int offerta);

// `offertaValida`: the offer runs without a break from its start time on its first day to its end
// time on its last day, both days included. An empty date makes it never valid, an empty time not
// valid on the day it belongs to.
bool offertaValida(const Offerta& offerta, const QDateTime& momento);

// Whether the offer's stored price, percent, value, threshold and gift lie within their kinds: an offer
// stored out of them is never applied, neither to a line's price nor to the card's points. With
// `avvisa` the first number out of its kind is told to the operator.
bool numeriOffertaApplicabili(const Offerta& offerta, bool avvisa);

// Whether an offer may apply to a line of the receipt at all: price list "01" only, and an offer
// for card holders only on a receipt that carries a card.
bool offertaApplicabile(const Offerta& offerta, const QString& listino, const QString& tessera);

// Saves the offer's counters of the receipt in progress. Throws db::ErroreDatabase on failure.
void salvaContatoriOfferta(const QSqlDatabase& dati, int offerta, double pezziApp,
                           const std::optional<Valuta>& sommaValoreSoglia);

// The end of a receipt: every offer's counters of the receipt (`valore_app`, `pezzi_app`,
// `sommavaloresoglia`) back to 0, in one statement. Throws db::ErroreDatabase on failure.
void azzeraContatoriOfferte(const QSqlDatabase& dati);
