#pragma once

#include "till/tabellaMovimenti.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

struct StatoCondiviso;
struct StatoVendita;
class VistaScontrino;

// The receipt in progress on the sale screen: its number, its reload after an interruption, its
// reset, its state kept for the closing program, the percent-on-total line that follows it, and
// whether the screen may be left. Database errors are thrown (db::ErroreDatabase).
class ScontrinoVendita {
public:
    ScontrinoVendita(StatoCondiviso& condiviso, StatoVendita& vendita, VistaScontrino& vista);

    // `calcolo_numero`: the number, progressive and date of the receipt in the shared state; an
    // open receipt found makes the state "A", a suspended one is flagged.
    void calcolaNumero();
    // `leggo_scontrino`: the lines of the receipt counted into its totals and shown, the state and
    // next line number set from them, its discounts on the total in force again and its card
    // attached again. A receipt recalled for viewing is only shown.
    void ricarica();
    // The receipt's part of `azzeraVendita`: a new receipt, closed, with no card, discount, points
    // or mode (void, return, money movement, recall of the last receipt).
    void azzera();
    // `salvaStatoScontrino` for the receipt in progress.
    void salvaStato();

    // While it lives, the state `stato` counts as stored: a caller that stored it in its own
    // transaction has the reset and the reload that follow store only another state.
    class StatoRegistrato {
    public:
        StatoRegistrato(ScontrinoVendita& scontrino, const QString& stato);
        ~StatoRegistrato();
        StatoRegistrato(const StatoRegistrato&) = delete;
        StatoRegistrato& operator=(const StatoRegistrato&) = delete;

    private:
        ScontrinoVendita& scontrino_;
    };
    // The percent-on-total line recomputed after a line, and the grid shown again.
    void aggiornaScontoTotale();

    // The message that keeps the sale screen open (a receipt open or suspended), empty when it may
    // be left.
    QString motivoUscitaNegata() const;
    // The till's row marked as no longer in the sale screen; false when it could not be.
    bool registraUscita();

private:
    void ripristinaScontiTotale();
    QSqlDatabase dati() const;

    StatoCondiviso& condiviso_;
    StatoVendita& vendita_;
    VistaScontrino& vista_;
    // The percent-on-total line is recomputed after every line; the numbering and reload of every
    // receipt read through it too.
    TabellaMovimenti movimenti_;
    std::optional<QString> statoRegistrato_;
};
