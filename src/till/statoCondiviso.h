#pragma once

#include "till/configurazioneCassa.h"
#include "till/formAperti.h"
#include "till/scontrinoCorrente.h"
#include "till/sessioneOperatore.h"

#include <QDate>
#include <QString>

// The state every form of the till shares for the life of the process: configuration, the logged
// operator and rights, the receipt in progress, hand-over keys and open-form flags. What only windows
// need lives beside it: the keyboards' targets in the widget kit (`statoTastiere`), the loaded menus
// and the form openers in the shell (`formShell`).
// The configuration (`ConfigurazioneCassa`) and the logged operator (`SessioneOperatore`, with the
// supervisor authorisation) are its bases, so their fields read as `statoCondiviso().percorsoDati`;
// so is the receipt in progress (`ScontrinoCorrente`), which the forms that print or book it read.
// Each area keeps its fields in its own section; add to a section, do not reorder.
struct StatoCondiviso : ConfigurazioneCassa, SessioneOperatore, ScontrinoCorrente {
    // --- till status, set by the main menu ---
    QString statoApertura;  // "A" once the till is marked open
    QString hostServer;     // host of the server share
    int statoPing = 0;      // 0: the server answered

    // --- hand-over from the sale screen to the customer, invoice and receipt-list forms ---
    int clienteSelezionato = 0;      // customer to show, choose or invoice, 0 = none
    int numeroScontrinoFattura = 0;  // the receipt to be invoiced
    int annoScontrinoFattura = 0;
    // The invoice form stored the invoice of that receipt: the sale ends with the form, never as a receipt.
    bool venditaFatturata = false;
    int tipoPagamentoRicerca = 0;  // payment line kind (14..17) whose receipts are listed
    QString chiaveScontrino;       // the receipt a list chose for the receipt view; empty: none

    // --- receipt in progress (sale screen; its number and state are in ScontrinoCorrente) ---
    QString articoloDaVendita;

    // --- message box alarm ---
    bool allarmeAttivo = false;  // the sale screen's alarm sound plays in a loop

    // --- hand-over to the article editor (its own working values stay in the editor) ---
    QString codiceCorrente;      // the article to open, 13 characters; blank for a new one
    QString modoEditorArticolo;  // "N" new, "L" from the article list, "" from the sale screen

    // --- hand-over to the operator editor ---
    int operatoreSelezionato = 0;  // the operator chosen in the operator list; 0 for a new one

    // --- hand-over between the customer forms (the chosen customer is `clienteSelezionato`) ---
    QString descrizioneCliente;  // its surname as the list shows it, 45 characters
    QString filtroClienti;       // state filter of the customer list: "A", "S" or blank

    // --- hand-over to the sales upload: the day to send ---
    QDate dataIniziale;
    // --- open-form flags: which list an editor refreshes when it closes ---
    FormAperti formAperti;

    // --- hand-over to the VAT rate and department editors ---
    QString codiceIvaCorrente;  // the rate to open; empty: none chosen, a new one (a rate may be "00")
    int repartoCorrente = 0;    // the department to open; 0: a new one (codes start at 1)
};

// The one instance of the till's shared state.
StatoCondiviso& statoCondiviso();
