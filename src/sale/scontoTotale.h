#pragma once

#include "db/valuta.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

class ScritturaRighe;
class TabellaMovimenti;
struct StatoCondiviso;
struct StatoVendita;

// The percent discount on the total of the receipt in progress: one line of kind 4 with the
// discount kind "TP". Offer lines are of kind 4 too; they carry "AV", "AP" or no discount kind and
// are never taken for the discount line. Every function throws db::ErroreDatabase when `movimenti`
// cannot be read or written.

// `esisteScontoTotale`: whether the receipt holds its percent-on-total line.
bool esisteScontoTotale(const QSqlDatabase& dati, int anno, int numero);

// `sommaRigheVendita`: the base of the percent: the totals of the receipt's article and department
// lines, without the lines an offer priced when `escludiOfferte` is set.
Valuta sommaRigheVendita(TabellaMovimenti& movimenti, const QSqlDatabase& dati, int anno, int numero,
                         bool escludiOfferte);

// The amount of the line: -(base x percent / 100), in cents, halves away from zero.
Valuta importoScontoPercentuale(Valuta base, double percentuale);

// What a recomputation changed: the difference to add to the running total, and whether the line
// carries an offer code (its running mark).
struct VariazioneScontoTotale {
    Valuta differenza;
    bool offerta = false;
};

// `aggiornaScontoTotale`, on the database: brings the percent-on-total line to the percent of the
// current base. None when the receipt has no such line.
// It runs after every line while the discount applies: the caller keeps `movimenti` for the screen.
std::optional<VariazioneScontoTotale> ricalcolaScontoTotale(TabellaMovimenti& movimenti, const QSqlDatabase& dati,
                                                            int anno, int numero, double percentuale,
                                                            bool escludiOfferte);

// `scriviScontoPercentualeTotale`: writes the percent-on-total line through `movim` with that
// description and code, at `percentualeSconto` of the current base, and gives the line being written
// back as it was.
void scriviScontoPercentualeTotale(StatoCondiviso& condiviso, ScritturaRighe& scrittura, StatoVendita& vendita,
                                   const QString& descrizione, const QString& codice);
