#pragma once

#include "till/valoriNominati.h"

#include <QString>
#include <QStringList>

namespace giroGuasti {

// Whether the commands `stampati` of an open document, printed on printer type `tipo`, show the line the till
// names. Of lines alike the till names which one ("ALIMENTARI 2,00 (2ª di 3 uguali)"): the operator counts
// them on the paper.
bool rigaTraIComandi(const QString& riga, const QStringList& stampati, TipoStampante tipo);

}  // namespace giroGuasti
