#pragma once

#include "casoGuasto.h"

#include <QStringList>

namespace giroGuasti {

struct EsitoCaso {
    bool saltato = false;  // the device could not be started: the test was skipped or failed with the reason
    // Each invariant the case broke, with what the device and the journal held.
    QStringList violati;
};

// The case run to its end: the document prepared, the fault armed at its command, the key pressed and
// every box answered as the case says, the answer's own step, then the few presses an operator makes to
// end what the till holds (the panel's retry, the forced close, the sale's key); and the invariants.
EsitoCaso eseguiCaso(const CasoGuasto& caso);

}  // namespace giroGuasti
