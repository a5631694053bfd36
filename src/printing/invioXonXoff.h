#pragma once

#include "till/valoriNominati.h"

#include <QStringList>

// Sends the commands of one document to an XON/XOFF printer on COM port `porta`, one write each, in
// Windows-1252: XON/XOFF flow control for the Dravenol printer, none for the Custom one (as the test
// print does). A `chiusura` given ends the document even after a failed write, while the port is open.
// Returns whether the port took every command.
bool inviaComandiXonXoff(int porta, TipoStampante tipo, const QStringList& comandi, const QString& chiusura = {});
