#pragma once

#include "db/valuta.h"

#include <QString>
#include <QStringList>

#include <optional>

// The two lines of an Orvi device's customer display: row 1 the description, cleaned and cut to the
// display's width; then the amount right-aligned in that width with 0 in the row field ("#,###,##0.00",
// text for the reader), or nothing after the row field when there is no amount.
QStringList righeDisplayOrvi(const QString& descrizione, const std::optional<Valuta>& importo, int larghezzaDisplay);
