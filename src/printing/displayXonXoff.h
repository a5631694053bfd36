#pragma once

#include "db/valuta.h"

#include <QString>
#include <QStringList>

#include <optional>

// The two lines of the Custom XON/XOFF printer's customer display: the text cleaned of punctuation
// above, the amount right-aligned to `larghezzaDisplay` below (an amount wider than the display is
// sent whole); without an amount the lower line is emptied, so an empty text and no amount clear it.
QStringList comandiDisplayXONXOFFc(const QString& testo, const std::optional<Valuta>& importo, int larghezzaDisplay);
