#pragma once

#include "db/valuta.h"
#include "sale/articoloVendita.h"

#include <QSqlDatabase>
#include <QString>

class ScritturaRighe;
struct StatoVendita;
class VistaVendita;

// What the void check found: the void may go on, no line of the receipt matches, or it would void
// more than is still sold.
enum class EsitoStorno { consentito = 0, rigaNonTrovata = 1, quantitaEccessiva = 2 };

// `verificaQuantitaStorno`: the lines of receipt `numero` with the kind, the code and the unit price
// (compared in cents) of the void; their quantities add up, earlier voids and returns counting
// negative, to what is still sold, which must cover the voided quantity. Throws db::ErroreDatabase
// when `movimenti` cannot be read.
EsitoStorno verificaQuantitaStorno(const QSqlDatabase& dati, int anno, int numero, int tipoRecord,
                                   const QString& codice, Valuta importo, double quantita);

// `carica`: completes the line its caller described (an article or department code with kind 3 or
// 2 and a quantity, or an advance of kind 21 set in full) and writes it through `movim`: reads the
// article or department, prices it by the receipt's price list, refuses a zero price, turns the
// quantity negative in void and goods-return mode (a void only of what the receipt still sells),
// and ends that mode. The sale line and its offer line are stored together or not at all.
class CompletamentoRiga {
public:
    CompletamentoRiga(StatoVendita& vendita, VistaVendita& vista, ScritturaRighe& scrittura);

    void carica();

private:
    void completaRiga(const QSqlDatabase& dati, int& tipoArticoloLetto);
    void rifiutaRiga(const QString& testo);

    StatoVendita& vendita_;
    VistaVendita& vista_;
    ScritturaRighe& scrittura_;
    ArticoliVendita articoli_;
};
