#pragma once

#include "printing/controlloOrvi.h"

// Whether the Orvi device answered `esito`'s command and refused it: neither a silence nor a refusal
// whose effect is unknown.
inline bool rifiutatoDalDispositivo(const EsitoOrvi& esito)
{
    return !esito.accettato && esito.risposta.has_value() && !esito.incerto;
}
