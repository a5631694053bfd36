#pragma once

#include "printing/controlloOrvi.h"
#include "printing/esitoStampa.h"

// Whether the Orvi device answered `esito`'s command and refused it: neither a silence nor a refusal
// whose effect is unknown.
inline bool rifiutatoDalDispositivo(const EsitoOrvi& esito)
{
    return !esito.accettato && esito.risposta.has_value() && !esito.incerto;
}

// A stop at the command `esito` answers: where the device answered and did not take it, `fermo` says why in
// the device's words.
inline EsitoStampa conRifiuto(EsitoStampa fermo, const EsitoOrvi& esito)
{
    if (!esito.accettato && !esito.incerto) fermo.rifiuto = esito.motivo;
    return fermo;
}
