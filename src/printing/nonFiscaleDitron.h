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

// "NOFIS APRI" and the heading of every non-fiscal document, `w` characters wide.
QStringList aperturaNonFiscaleDitron(int w);
// The total (printed large) and the payments, the first line of each kind, amounts ending at `w`.
QStringList totaliNonFiscaleDitron(const QList<RigaMovimento>& righe, int w);
// The labels of the card block of the non-fiscal documents.
const EtichetteTessera& etichetteTesseraNonFiscale();

// The card of the document is the one its first line carries (blank without), and its points lines
// give the points earned and spent.
void prendiTesseraDalleRighe(VenditaDitron& vendita, const QList<RigaMovimento>& righe);
