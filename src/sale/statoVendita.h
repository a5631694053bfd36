#pragma once

#include "sale/abilitazioniVendita.h"
#include "sale/finestraGriglia.h"
#include "sale/regolePromozioni.h"
#include "sale/totaliScontrino.h"
#include "till/scontrinoCorrente.h"

#include <QString>

#include <utility>

// What the sale screen keeps from its set-up to its teardown, besides the shared receipt in progress
// (`ScontrinoCorrente` of the till's shared state). Created fresh with each screen.
struct StatoVendita {
    QString listinoScontrino = QStringLiteral("01");  // price list of the receipt
    bool scontrinoSospesoPresente = false;            // a receipt with suspended lines exists
    bool richiamoUltimoScontrino = false;             // the last receipt is shown read-only
    bool pannelloFunzioniAperto = false;              // the functions layout was opened with `funz`
    int paginaReparti = 0;                            // page of the department keys
    int larghezzaDescrizione = 0;                     // characters of a description on printed sale lines
    QString tesseraScontrino;                         // the receipt's loyalty card, empty: none
    bool stampaNomeCliente = false;                   // the card's customer is printed on the receipt
    double percentualeSconto = 0;                     // percent of the receipt's percent-on-total discount
    qint64 puntiUsatiScontrino = 0;                   // points the receipt spends so far (`puntiUtilizzati`)
    qint64 puntiScontrino = 0;                        // points the last receipt closed with a card earned
    // The cash handed over with the quick contanti key for the close in progress; nothing when the
    // box was empty or the payment panel closed the receipt (the printer then takes the rest in cash).
    Valuta importoContanti;
    // The receipt (year, number) whose drawer a print of it opened: a print of it again opens no drawer.
    std::pair<int, int> cassettoDelloScontrino;

    // The line in preparation: the keys and the look-up fill it, `carica` completes it. What the
    // writer does not clear (code, quantity, amount, offer, the previous code and kind) is kept for
    // the next line.
    RigaCorrente riga;

    AbilitazioniVendita abilitazioni;
    RegolePromozioni regole;
    bool scontoArticoloPercArmato = false;
    bool scontoArticoloValArmato = false;
    bool rigaScontabile = false;  // the last line may take an article discount
    // `bns` of the line each article discount key wrote while it shows pressed (0: none).
    int rigaScontoArticoloPerc = 0;
    int rigaScontoArticoloVal = 0;
    bool scontoTotalePercApplicato = false;
    bool scontoTotaleValApplicato = false;
    // Money-movement modes armed by the withdrawal, deposit and opening-float keys: while one is
    // armed, an amount confirmed on the keypad writes a movement line.
    bool modoPrelievo = false;
    bool modoVersamento = false;
    bool modoFondo = false;
    bool modoReso = false;

    // "S" for the box that had the focus last
    QString focusCodice;
    QString focusVerificaPrezzo;
    QString focusTessera;

    TotaliScontrino totali;
    FinestraGriglia finestra;
};
