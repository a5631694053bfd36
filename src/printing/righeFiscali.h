#pragma once

#include "db/valuta.h"
#include "till/tabellaMovimenti.h"

#include <QList>

#include <optional>

// One reading of a stored receipt (or invoice) for every fiscal writer, made once per document from its
// stored lines: each writer encodes it in its own language and none reads the line kinds itself, so
// every printer prints the same document and its total is the stored total.

// What a stored line is on the printed document.
enum class VoceFiscale {
    vendita,         // pieces at a unit price
    storno,          // a void of pieces sold earlier on the document and not voided yet
    reso,            // goods the document did not sell, brought back
    scontoArticolo,  // a discount in its place, on the goods before it
};

struct RigaFiscale {
    VoceFiscale voce = VoceFiscale::vendita;
    const RigaMovimento* riga = nullptr;  // the stored line
    double quantita = 0;                  // pieces of a sale, void or return, never negative
    Valuta prezzo;                        // unit price of a sale, void or return, never negative
    Valuta importo;                       // what the line does to the total: negative takes off
    // A line on the total that gives money back: a sale after the goods, which a printer that prints
    // while selling sends with its closing part.
    bool sulTotale = false;
    // Of those, a discount on the total that gives back (a percent of a base below zero: the customer's
    // discount on goods brought back), as against an amount the total gives back (a gift check given back).
    bool scontoRestituito = false;
};

// The points the receipt's points lines book, each in its line's quantity; none without such a line.
struct PuntiDocumento {
    std::optional<double> calcolati;   // earned (kind 23)
    std::optional<double> utilizzati;  // spent (kind 24)
};

struct DocumentoFiscale {
    // Sales, voids, returns and discounts in their places, in printing order; then the lines on the
    // total that give money back, as sales of their amounts (`sulTotale`).
    QList<RigaFiscale> merci;
    // Discounts on the subtotal, after the goods: the percent and value ones of kind 4 first, then
    // those of kind 5, each in stored order. Every one takes money off.
    QList<RigaFiscale> scontiTotale;
    // The first line of each kind; none when the document has none.
    const RigaMovimento* totale = nullptr;
    const RigaMovimento* ticket = nullptr;
    const RigaMovimento* carta = nullptr;
    const RigaMovimento* bancomat = nullptr;
    const RigaMovimento* contanti = nullptr;
    const RigaMovimento* resto = nullptr;
    PuntiDocumento punti;

    // The stored line `bns` as it is printed in its place; none when it is not printed there.
    const RigaFiscale* rigaStampata(int bns) const;
};

// Reads the stored lines, in line order; the document points into `righe`, which must outlive it.
// - A sale (price 0 or more, quantity above 0) sells its pieces at its price.
// - A line at a positive price without quantity sells one piece at that price.
// - A negative line at a positive price is a void while earlier lines sold that article at that price
//   in pieces not voided yet, otherwise a return.
// - An article discount or voucher takes its amount off in its place.
// - An offer line takes off in its place; when it gives back (the reversal of a voided offer) it is a
//   sale of its amount.
// - Any other line that gives back (a negative line at a negative price) is a sale of its amount.
// - An amount given back right after a void or return (the offer's reversal, stored without quantity)
//   is printed before it, so that the device's running total never goes below zero where the stored
//   receipt's does not.
// - Percent ("TP") and value ("TV") discounts of kind 4 and the lines of kind 5 act on the total: those
//   that take off go on the subtotal; those that give back (a gift check returned, a percent of a
//   negative base) are sales of their amounts after the goods.
// A line is told by what it does to the total, not by its kind alone: no discount ever adds money.
DocumentoFiscale leggiDocumentoFiscale(const QList<RigaMovimento>& righe);

// The first stored line of a kind; none when the lines hold none.
const RigaMovimento* primaRigaDelTipo(const QList<RigaMovimento>& righe, int tiporecord);

// The points lines of a receipt.
PuntiDocumento leggiPunti(const QList<RigaMovimento>& righe);
