#pragma once

#include "printing/controlloOrvi.h"
#include "printing/dispositivoFiscale.h"

// Points the till's one Orvi link (the door's) at a test's device, with the waits the test gives, for
// as long as it lives; then the link is released and has the protocol's port and figures again, so that
// no test finds the link another one left.
class OrviDellaCassa {
public:
    explicit OrviDellaCassa(int portaUdp = ControlloOrvi::portaUdpPredefinita, const lumera::TempiOrvi& tempi = {})
    {
        DispositivoFiscale::cassa().impostaOrvi(portaUdp, tempi);
    }
    ~OrviDellaCassa() { DispositivoFiscale::cassa().impostaOrvi(ControlloOrvi::portaUdpPredefinita, {}); }
    OrviDellaCassa(const OrviDellaCassa&) = delete;
    OrviDellaCassa& operator=(const OrviDellaCassa&) = delete;

    ControlloOrvi& orvi() const { return DispositivoFiscale::cassa().orvi(); }
};
