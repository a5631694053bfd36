#pragma once

#include "printing/esitoStampa.h"

class QWidget;

// After a print the device did not end: whether the operator takes the one more attempt
// `domandaRiprovaStampa` offers, told why where the device refused the command it stopped at. A device that
// refused the void of its document answered: the operator is told that instead, and no attempt is offered.
bool riprovaScelta(const EsitoStampa& esito, QWidget* proprietario);
