#pragma once

#include "db/valuta.h"
#include "printing/righeFiscali.h"

#include <QList>
#include <QString>

#include <functional>

// The lines of an invoice printed on a device that takes net prices and adds the VAT of each
// department once, on the department's net. One construction meets, for every invoice it composes:
// - the nets of each VAT code add up to the taxable amount its stored summary holds (the goods in their
//   codes, each line on the whole total and each code's excess below zero spread over the codes by
//   `quoteSulTotale`);
// - so the printed total is the stored total but for the one cent no net can reach: a code whose stored
//   VAT-included amount no net plus its VAT gives (21,60 at 22%: 17,70 gives 21,59, 17,71 gives 21,61);
// - every printed price is its exact net share moved by less than a cent (a floor or ceiling cent), and
//   a line that stores an amount prints one, a cent at least; a piece's share is its price less what its
//   line's total takes off the pieces at that price (a list-01 customer's discount, which leaves the
//   line's total below the cent);
// - a row of pieces goes with its stored quantity where one unit price reaches its amount, otherwise as
//   two lines at adjacent unit prices; a void goes at a price its sale was printed at;
// - what an article's lines store beyond its pieces left at their share (a list-01 customer's sale voided
//   piece by piece: each void's total is rounded on its own piece) is held by those pieces' cents where
//   they can, otherwise printed as an amount of its own, a residue of the article;
// - no department's running net goes below zero (nor, so, the running total), and no discount is larger
//   than what the line before it still holds: a take-off that does not fit in its place goes after the
//   goods and the shares that add;
// - where no net gives a code's stored VAT-included amount (nor any amount below the cent) and the prices
//   allowed cannot give its taxable amount, or its taxable amount's VAT-included amount is not within that
//   cent, its nets go to the neighbouring one, within that cent;
// - a code a fraction of a cent below zero (a voucher of the amount shown on a line below the cent) is at
//   zero, as the stored summary counts it.
// Where no arrangement meets them (an invoice whose lines add up below zero, more lines of a fraction of
// a cent than a code's taxable amount holds) nothing is composed and the reason is given.

// A VAT code of a stored line and the rate of the code in percent.
struct AliquotaRiga {
    QString codice;
    double aliquota = 0;
};

// One printed line.
struct VoceNetta {
    enum class Stampa {
        vendita,          // pieces at a net unit price, or an amount as one piece
        storno,           // a void of pieces printed earlier at that price
        reso,             // a return, or an amount taken off in its department
        sconto,           // a discount on the line before it
        scontoSubtotale,  // a discount on the subtotal: the invoice has one code only
    };
    const RigaFiscale* fiscale = nullptr;
    QString codice;
    Stampa stampa = Stampa::vendita;
    qint64 quantita = 1;
    Valuta prezzo;  // the net unit price, or the net amount; never negative
    // One code's share of a line on the total or of a code's excess: its price is the share's, not the row's.
    bool quota = false;
    // A share of a code's excess below zero: not the void, return or voucher it came from.
    bool eccedenza = false;
    // What an article's lines store beyond its pieces at their share, printed where the pieces left cannot
    // hold it: voids at the price of their sale do not carry the cents their own line's total rounded.
    bool residuo = false;
};

// What a printed line is called: the `descrizione` of its stored line; a share of an excess, and a discount
// on the total that gives back (printed as a sale), named as what they are.
QString descrizioneVoce(const VoceNetta& voce, const QString& descrizione);

struct NettiFattura {
    enum class Rifiuto {
        nessuno,
        totaleNegativo,   // the invoice's lines add up below zero: no taxable amount prints them
        imponibileIrraggiungibile,  // the prices its lines may print at cannot give its taxable amount
    };
    QList<VoceNetta> voci;
    Rifiuto rifiuto = Rifiuto::nessuno;
    QString codiceRifiutato;  // the code no arrangement fits
};

NettiFattura vociNette(const DocumentoFiscale& documento,
                       const std::function<AliquotaRiga(const RigaMovimento&)>& aliquota);
