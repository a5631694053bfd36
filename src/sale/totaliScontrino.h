#pragma once

#include "db/valuta.h"

#include <QString>

// The running boxes of the receipt in progress: the piece count `quantiw`, the receipt total
// `totcow` (also the caption of the payment panel's total key `tot2w`) and the total of the lines
// priced by offers `tpromow`. Kept as numbers and shown as texts.
class TotaliScontrino {
public:
    // `aggiornaTotaliRiga`: adds one line; the mark "*" tells a line priced by an offer.
    void aggiornaTotaliRiga(int quantita, Valuta importo, const QString& segnoOfferta);

    // The receipt total box emptied (set-up, before the reload).
    void svuotaTotale()
    {
        totaleVuoto_ = true;
        totale_ = {};
    }
    // A new sale: piece count and offer total back to 0 (the receipt total is left as it is).
    void azzeraPezziEPromozioni()
    {
        pezzi_ = 0;
        promozioni_ = {};
        promozioniVuote_ = true;
    }

    int pezzi() const { return pezzi_; }
    Valuta totale() const { return totale_; }
    Valuta promozioni() const { return promozioni_; }

    QString testoPezzi() const;
    QString testoTotale() const;      // "#,###,##0.00"; empty while the box is empty
    QString testoPromozioni() const;  // "0" until an offer line, then "#,###,##0.00"

private:
    int pezzi_ = 0;
    Valuta totale_;
    bool totaleVuoto_ = true;
    Valuta promozioni_;
    bool promozioniVuote_ = true;
};
