#pragma once

#include "shell/configurazioneCassa.h"
#include "shell/formAperti.h"
#include "shell/formNonDisponibili.h"
#include "shell/scontrinoCorrente.h"
#include "shell/sessioneOperatore.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <bitset>
#include <map>

// The state every form of the till shares for the life of the process: configuration, the logged
// operator and rights, the receipt in progress, hand-over keys and open-form flags. Owned by the shell.
// The configuration (`ConfigurazioneCassa`) and the logged operator (`SessioneOperatore`, with the
// supervisor authorisation) are its bases, so their fields read as `statoCondiviso().percorsoDati`;
// so are the receipt in progress (`ScontrinoCorrente`) and the line being written (`RigaCorrente`).
// Each area keeps its fields in its own section; add to a section, do not reorder.
struct StatoCondiviso : ConfigurazioneCassa, SessioneOperatore, ScontrinoCorrente, RigaCorrente {
    // --- till status, set by the main menu ---
    QString statoApertura;  // "A" once the till is marked open
    QString hostServer;     // host of the server share
    int statoPing = 0;      // 0: the server answered

    // --- receipt in progress (sale screen; its number and state are in ScontrinoCorrente) ---
    QString articoloDaVendita;

    // --- loaded forms of the shell (null when not loaded) ---
    QPointer<QWidget> formCom02;
    QPointer<QWidget> formMain;
    QPointer<QWidget> formMainA;
    QPointer<QWidget> formSvideo;

    // --- openers of the forms other folders provide ---
    std::map<FormCassa, AperturaForm> aperturaForm;

    // --- message box alarm and on-screen keyboards ---
    bool allarmeAttivo = false;      // the sale screen's alarm sound plays in a loop
    std::bitset<101> campiTastiera;  // slot marked as the target of each keyboard (index 0 unused)
    std::bitset<101> campiTastieraNum;
    std::bitset<101> campiTastieraDate;
    QPointer<QWidget> formTastiera;  // owner form recorded by the last selection of each keyboard
    QPointer<QWidget> formTastieraNum;
    QPointer<QWidget> formTastieraDate;
    int tastieraLeft = 0;            // where the next keyboard shows, screen twips
    int tastieraTop = 0;

    // --- open-form flags: which list an editor refreshes when it closes ---
    FormAperti formAperti;
};

// The one instance of the shell's shared state.
StatoCondiviso& statoCondiviso();
