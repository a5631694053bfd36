#pragma once

#include "db/valuta.h"
#include "printing/righeFiscali.h"

#include <QList>
#include <QString>

#include <functional>

// A line on the whole total (a percent or value discount on the total, the customer's discount, an
// amount the total gives back) belongs to no VAT rate of its own: it lowers (or raises) every rate of the
// goods in proportion to their amounts, so that the stored VAT summary and every device that prints by
// rate carry the same amounts. Discounts on one article stay on its rate.

// One line's share in one VAT code, VAT included.
struct QuotaSulTotale {
    const RigaFiscale* fiscale = nullptr;  // always a line of the document
    QString codice;
    Valuta lordo;  // signed as the line: negative takes off
    // A share of a code's excess below zero moved onto the other codes, as against a share of a line on
    // the total: it prints under its own name, not as the void, return or voucher that caused it.
    bool eccedenza = false;
};

// Whether a code's amount is below zero as the stored summary and every device count it, to the cent: a
// line total below the cent leaves fractions, and a code a fraction of a cent below zero is at zero.
bool sottoZero(Valuta lordo);

// The shares of every line on the total of `documento` (its discounts on the subtotal and the amounts
// the total gives back), line by line in printing order and, within a line, in the order the codes first
// hold goods. A share of 0 is left out. The one spread every stored summary and every printer by rate
// takes its amounts from:
// - a line on the total is spread over the codes whose goods add up above zero, in proportion to those
//   amounts, the cents the division leaves going to the largest remainders (the first code on a tie);
//   but a discount on the total that gives back (a percent of a base below zero) over the codes whose
//   goods add up below zero, in proportion to how far below: it is the discount of the goods brought back;
// - goods in no code above zero (only returns, or nothing but lines on the total): an amount the total
//   gives back (a gift check given back) stays in its own line's code, any code bears a sum above zero;
//   a discount on the total goes over the codes those amounts brought above zero, in proportion to what
//   they hold; where none is, no code can bear it and `senzaCodice` names it: the document's total is
//   below zero and it is not to be made. So a line on the total never lands in a code without goods,
//   whatever code its own line carries (the customer's discount written before any article);
// - then, while the document's total is not below zero, each code whose amount is still below zero (a
//   voucher or a return larger than its goods) gets its excess back as a share (`eccedenza`) of the line
//   that carried it below, and that excess is taken off the codes above zero in proportion to what they
//   hold (largest remainder to the cent), one code after another: no code's taxable amount goes below
//   zero.
struct QuoteSulTotale {
    QList<QuotaSulTotale> quote;
    const RigaFiscale* senzaCodice = nullptr;  // the first discount on the total no code can bear
};
QuoteSulTotale quoteSulTotale(const DocumentoFiscale& documento,
                              const std::function<QString(const RigaMovimento&)>& codice);

// The VAT-included amount each code holds once the lines on the total are spread: the goods in their
// codes and the shares, codes in the order they first hold goods (then those only a share brings).
struct LordoCodice {
    QString codice;
    Valuta lordo;
};
QList<LordoCodice> lordiPerCodice(const DocumentoFiscale& documento,
                                  const std::function<QString(const RigaMovimento&)>& codice);

// Each line's VAT-included amount in the codes it belongs to, as the stored VAT summary sums them: every
// line not on the total in its own code, in line order, then the shares of the lines on the total
// (`quoteSulTotale`) in theirs. With a discount on the total no code can bear, `senzaCodice` is its line
// and the amounts are not to be stored.
struct ImportoCodice {
    const RigaMovimento* riga = nullptr;
    QString codice;
    Valuta lordo;
};
struct ImportiPerCodice {
    QList<ImportoCodice> importi;
    const RigaMovimento* senzaCodice = nullptr;
};
ImportiPerCodice importiPerCodice(const QList<RigaMovimento>& righe,
                                  const std::function<QString(const RigaMovimento&)>& codice);

// `totale` cents spread over `pesi` (each above zero) in proportion, largest remainder to the cent.
QList<qint64> ripartisciInProporzione(qint64 totale, const QList<qint64>& pesi);
