#pragma once

#include "platform/portaXonXoff.h"
#include "printing/esitoStampa.h"
#include "till/valoriNominati.h"

#include <QStringList>

#include <optional>

struct ConfigurazioneCassa;

// The commands of one document go to an XON/XOFF printer on COM port `porta` in one port cycle, one
// write each, in Windows-1252: XON/XOFF flow control for the Dravenol printer, none for the Custom one
// (as the test print does).

// Both go to the printer of the till's configuration through the till's door: journaled before the
// first byte, nothing sent while the printer holds another document.

// Sends the commands of a document, `iniziato` when the printer already holds its beginning (a retry
// of the commands it did not take), and tells how far the printer took it. The printer answers
// nothing, so every failure is a lost link: the document waits with the commands not wholly written,
// and the operator says whether the printer still holds it before they go. `intero`: the
// whole document, when the printer holds its beginning from earlier sends (see DispositivoFiscale::inizia).
EsitoStampa inviaDocumentoXonXoff(const ConfigurazioneCassa& configurazione, TipoStampante tipo,
                                  const QStringList& comandi, bool iniziato = false, const QStringList& intero = {});

// Whether the port took every command. A `chiusura` given ends the document even after a failed write,
// while the port is open. Without `tempi`, the door's.
bool inviaComandiXonXoff(const ConfigurazioneCassa& configurazione, TipoStampante tipo, const QStringList& comandi,
                         const QString& chiusura = {}, const std::optional<TempiXonXoff>& tempi = std::nullopt);

// A document already encoded, written whole in one go after the printer's wake-up (the test print).
bool inviaConRisveglioXonXoff(const ConfigurazioneCassa& configurazione, TipoStampante tipo, const QByteArray& documento);

// The same on port `porta` for what is no document (the customer display): nothing is journaled.
bool scriviComandiXonXoff(int porta, TipoStampante tipo, const QStringList& comandi);
