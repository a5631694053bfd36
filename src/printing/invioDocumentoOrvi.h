#pragma once

#include "printing/esitoStampa.h"

#include <QStringList>

class ControlloOrvi;
struct ConfigurazioneCassa;

// A document that nothing on the device can void (a non-fiscal text, a money document), sent through
// the control, `iniziato` when the device already holds its beginning: the link is opened from the
// till's configuration, the commands go one by one and the first the device does not take ends the
// document there, so that a retry of the rest sends nothing twice. The link is closed at the end. The
// document passes the till's door: nothing is sent while the device holds another.
EsitoStampa inviaDocumentoOrvi(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                               const QStringList& comandi, bool iniziato = false);
