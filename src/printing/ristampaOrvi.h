#pragma once

#include "printing/nonFiscaleOrvi.h"
#include "printing/ristampaScontrino.h"

#include <QStringList>

#include <optional>

class ControlloOrvi;
class QWidget;
struct ConfigurazioneCassa;

// The reprint of a stored receipt on an Orvi device as a non-fiscal text document, laid out on 32
// columns (the asterisk rows on `larghezzaScontrino`): the shop's header, the legend, the goods, total
// and payments, pieces and the receipt's operator, till and number. `zir` (printer type "7") cleans
// descriptions as the fiscal lines do; otherwise only "/" leaves them.
QStringList comandiRistampaOrvi(const ScontrinoRistampa& scontrino, const std::optional<IntestazioneNegozio>& negozio,
                                int larghezzaScontrino, bool zir);

// Each opens the link, sends the document one command at a time and closes the link. A link that does
// not open, or a device that stops answering, ends the reprint with one message; so does a refused
// line, once the document has been sent. Returns whether the device took every line.
// Printer type "3": the serial link on the printer's port, whatever the configured interface.
bool ristampaORVI(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione, const ScontrinoRistampa& scontrino,
                  QWidget* proprietario);
// Printer type "7": the link the configuration names.
bool ristampaORVIZIR(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione, const ScontrinoRistampa& scontrino,
                     QWidget* proprietario);
