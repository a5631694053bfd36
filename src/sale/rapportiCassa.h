#pragma once

#include "printing/cambioTurno.h"

class ControlloOrvi;
class VistaTotali;
struct StatoCondiviso;

// The reports of the sale screen's Totali and troubleshooting panels: the shift-change report
// ("Stampa") on the configured printer, and "Controllo Reparti", the takings the Orvi device has
// counted per department.
class RapportiCassa {
public:
    RapportiCassa(const StatoCondiviso& stato, ControlloOrvi& orvi, VistaTotali& vista);

    // The report of the configured printer type from the panel's texts as they stand; nothing for the
    // types without one. On the Orvi control the department totals follow, and the screen is left.
    void stampaCambioTurno();
    // After the operator's yes: the device's department figures, through the screen's control.
    void controlloReparti();

private:
    // The report's values from the panel.
    CambioTurno cambioTurno(Valuta dichiarato = {}) const;

    const StatoCondiviso& stato_;
    ControlloOrvi& orvi_;
    VistaTotali& vista_;
};
