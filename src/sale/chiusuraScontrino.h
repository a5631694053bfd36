#pragma once

#include "db/valuta.h"
#include "sale/stampaScontrinoFiscale.h"
#include "till/tabellaArticoli.h"
#include "till/tabellaIncassi.h"

#include <QString>

#include <functional>

class ScritturaRighe;
class TastiPagamento;
class VistaPagamento;
class VistaVendita;
struct StatoCondiviso;
struct StatoVendita;

// The close of the receipt in progress (`stampa`): the payments checked against the total, the
// payment lines written and the receipt booked (card, points, stock, department and operator takings)
// in one transaction, then the fiscal print, and the lines marked and the receipt ended only once it
// printed. A receipt that already holds its payment lines was booked: a later close, a retry or a
// non-fiscal close prints it without booking it again.
class ChiusuraScontrino {
public:
    // `registraPunti` books the points lines and the customer's points inside the close's
    // transaction, through the line writer; it throws db::ErroreDatabase to undo the close. Default: none.
    ChiusuraScontrino(StatoCondiviso& condiviso, StatoVendita& vendita, ScritturaRighe& scrittura, VistaVendita& vista,
                      VistaPagamento& pannello, TastiPagamento& tasti, ControlloOrvi& orvi,
                      std::function<void()> registraPunti = {});

    // `stampa`: the print key of the payment panel and the quick contanti key.
    void stampa();
    // `registraPagamenti`: true when the receipt's payment lines are stored and booked, now or by an
    // earlier close; false, after telling the operator, when the payments do not cover the total, the
    // total is below 0 or nothing, or the database refused (nothing is then stored).
    bool registraPagamenti();
    // `chiudiRigheScontrino`: every line of the receipt gets the state (`StatoRiga` "F", "N", "P") and
    // is closed. False, after telling the operator, when the database refused.
    bool chiudiRigheScontrino(const QString& statoRiga);
    // The reprint menu's pre-bill ("P") and non-fiscal receipt ("N"): booked as a close, printed by the
    // non-fiscal writer of the printer type (one retry), and marked and ended only once it printed. A
    // receipt that did not print stays open and is not booked again by the next attempt.
    bool chiudiNonFiscale(const QString& statoRiga);
    // The receipt shown (the recalled previous one) by the non-fiscal writer of the printer type, with
    // one retry; nothing is booked or marked. True when it printed.
    bool stampaNonFiscale() { return stampaConRiprova(false); }

    // The contanti amount the last booking wrote, for the Dravenol writer.
    Valuta importoContanti() const { return importoContanti_; }

private:
    bool leggiPagamenti();
    void scriviPagamenti();
    void registraScontrino();
    bool stampaConRiprova(bool fiscale);

    StatoCondiviso& condiviso_;
    StatoVendita& vendita_;
    ScritturaRighe& scrittura_;
    VistaVendita& vista_;
    VistaPagamento& pannello_;
    TastiPagamento& tasti_;
    ControlloOrvi& orvi_;
    std::function<void()> registraPunti_;
    TabellaArticoli articoli_;
    TabellaIncassi incassi_;
    Valuta importoContanti_;
};
