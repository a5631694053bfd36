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
    const RigaFiscale* fiscale = nullptr;
    QString codice;
    Valuta lordo;  // signed as the line: negative takes off
};

// The shares of every line on the total of `documento` (its discounts on the subtotal and the amounts
// the total gives back), line by line in printing order and, within a line, in the order the codes first
// hold goods. Each line is spread over the codes whose goods add up above zero, in proportion to those
// amounts, the cents the division leaves going to the largest remainders (the first code on a tie).
// With no such code a line stays in its own (`codice` of its stored line). A share of 0 is left out.
// Then, while the invoice's total is not below zero, each code whose amount is still below zero (a
// voucher or a return larger than its goods) gets its excess back as a share of the line that carried it
// below, and that excess is taken off the codes above zero in proportion to what they hold (largest
// remainder to the cent), one code after another: no code's taxable amount goes below zero.
QList<QuotaSulTotale> quoteSulTotale(const DocumentoFiscale& documento,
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
// (`quoteSulTotale`) in theirs.
struct ImportoCodice {
    const RigaMovimento* riga = nullptr;
    QString codice;
    Valuta lordo;
};
QList<ImportoCodice> importiPerCodice(const QList<RigaMovimento>& righe,
                                      const std::function<QString(const RigaMovimento&)>& codice);

// `totale` cents spread over `pesi` (each above zero) in proportion, largest remainder to the cent.
QList<qint64> ripartisciInProporzione(qint64 totale, const QList<qint64>& pesi);
