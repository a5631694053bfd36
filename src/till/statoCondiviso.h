#pragma once

#include "till/configurazioneCassa.h"
#include "till/formAperti.h"
#include "till/scontrinoCorrente.h"
#include "till/sessioneOperatore.h"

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

    // --- receipt in progress (sale screen; its number and state are in ScontrinoCorrente) ---
    QString articoloDaVendita;

    // --- message box alarm ---
    bool allarmeAttivo = false;  // the sale screen's alarm sound plays in a loop

    // --- hand-over to the article editor (its own working values stay in the editor) ---
    QString codiceCorrente;      // the article to open, 13 characters; blank for a new one
    QString modoEditorArticolo;  // "N" new, "L" from the article list, "" from the sale screen

    // --- open-form flags: which list an editor refreshes when it closes ---
    FormAperti formAperti;

    // --- hand-over to the VAT rate and department editors ---
    QString codiceIvaCorrente;  // the rate to open; empty: none chosen, a new one (a rate may be "00")
    int repartoCorrente = 0;    // the department to open; 0: a new one (codes start at 1)
};

// The one instance of the till's shared state.
StatoCondiviso& statoCondiviso();
