#pragma once

#include <QString>

// The state every form of the till shares for the life of the process: configuration, the logged
// operator and rights, the receipt in progress, hand-over keys and open-form flags. Owned by the shell.
// Each area keeps its fields in its own section; add to a section, do not reorder.
struct StatoCondiviso {
    // --- logged operator ---
    int codiceOperatore = 0;
    QString nomeOperatore;

    // --- supervisor authorisation ---
    bool autorizzazioneConcessa = false;
};

// The one instance of the shell's shared state.
StatoCondiviso& statoCondiviso();
