#pragma once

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
    // db::ErroreDatabase when the counters cannot be written (nothing is then changed).
    void chiudi_scontrino();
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
    // What the end of a receipt stores, inside the caller's transaction.
    void registraFine(const QSqlDatabase& database);
    // The screen on the next receipt.
    void preparaProssimo();
    QSqlDatabase dati() const;

    StatoCondiviso& condiviso_;
    StatoVendita& vendita_;
    ScontrinoVendita& scontrino_;
    VistaFineScontrino& vista_;
    TabellaMovimenti movimenti_;
};
