#pragma once

#include "printing/ristampaScontrino.h"

#include <QStringList>

class QWidget;
struct ConfigurazioneCassa;

// The reprint of a stored receipt on the Custom XON/XOFF printer: the non-fiscal document of the
// sale screen's non-fiscal receipt, with the stored lines, their operator, till and number.
QStringList comandiRistampaCUSTOM(const ScontrinoRistampa& scontrino, int larghezzaScontrino);

// Sends it in one port cycle on the printer's port; a port that cannot be opened or written is told
// to the operator. Returns whether the printer took every command.
bool ristampaCUSTOM(const ConfigurazioneCassa& configurazione, const ScontrinoRistampa& scontrino,
                    QWidget* proprietario);
