#pragma once

#include "printing/documentoDitron.h"

#include <QList>
#include <QStringList>

#include <optional>

struct StatoCondiviso;

// The fiscal receipt as Ditron command lines, from the receipt's stored lines in line order: sales,
// voids, returns, offer lines and article discounts where they stand, then the discounts on the
// total, the message lines, the card block (only with a `titolare`), the payments and the display's
// total. Every line that changes the total reaches the printer, so the printed total is the stored one.
QStringList righeScontrinoDitron(const QList<RigaMovimento>& righe, const StatoCondiviso& cassa,
                                 const VenditaDitron& vendita, const std::optional<TitolareTessera>& titolare);
