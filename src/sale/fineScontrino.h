#pragma once

#include "till/saldoCassa.h"
#include "till/tabellaMovimenti.h"

#include <QSqlDatabase>

class ScontrinoVendita;
struct StatoCondiviso;
struct StatoVendita;
class VistaFineScontrino;

// The end of a receipt, whatever ends it (close, cancellation, advance payment, an invoice made of
// it): counters written back, offer counters cleared, the next number reserved and the sale reset.
// Also the cancellation of the receipt in progress, which ends it the same way.
class FineScontrino {
public:
    FineScontrino(StatoCondiviso& condiviso, StatoVendita& vendita, ScontrinoVendita& scontrino,
                  VistaFineScontrino& vista);

    // `chiudi_scontrino`: callers mark the receipt's lines first. It prints nothing. Throws
    // db::ErroreDatabase when the end cannot be stored (nothing is then changed) or the next receipt
    // cannot be read.
    void chiudi_scontrino();
    // What the end of a receipt stores, inside the caller's transaction, so that a close can book
    // its receipt and end it as one act: the numbering, the offer counters, the receipt state "C" and
    // the till totals, which it returns for the screen. Throws db::ErroreDatabase.
    TotaliCassa registraFine(const QSqlDatabase& database);
    // The screen on the next receipt, once the end is stored with the till totals `totali`. Throws
    // db::ErroreDatabase when the next receipt cannot be read.
    void preparaProssimo(const TotaliCassa& totali);
    // `salvaNumeratori`: the receipt's number and progressive into `numeri` 'RI' and 'PG', each only
    // when larger than the stored one; missing rows are left alone. Opens no transaction of its own,
    // so a caller's transaction can hold it. Throws db::ErroreDatabase.
    void salvaNumeratori();

    // The cancel key's checks before the operator's right: false, after telling the operator, when
    // no receipt is open.
    bool annullabile();
    // `annSco` once allowed: after the operator confirms, the payment lines a failed close stored go,
    // the lines are marked cancelled and closed, the operator's receipt counters grow and the
    // receipt's numbers are written back, together; then the next receipt starts. Nothing is printed.
    // A database failure is reported and leaves the receipt as it was.
    void annullaScontrino();

private:
    QSqlDatabase dati() const;

    StatoCondiviso& condiviso_;
    StatoVendita& vendita_;
    ScontrinoVendita& scontrino_;
    VistaFineScontrino& vista_;
    TabellaMovimenti movimenti_;
    SaldoCassa saldo_;
};
