#pragma once

#include "printing/documentoDitron.h"

#include <QList>
#include <QStringList>

#include <optional>

struct StatoCondiviso;

// The non-fiscal receipt, the pre-bill and the copy of the last receipt (they look the same on
// paper) as Ditron command lines: heading, sale lines, operator and till, the card block (only with a
// `titolare`), totals and payments, piece count.
QStringList righeNonFiscaleDitron(const QList<RigaMovimento>& righe, const StatoCondiviso& cassa,
                                  const VenditaDitron& vendita, const std::optional<TitolareTessera>& titolare);

// The card of the document is the one its first line carries (blank without), and its points lines
// give the points earned and spent.
void prendiTesseraDalleRighe(VenditaDitron& vendita, const QList<RigaMovimento>& righe);
