#pragma once

#include "db/valuta.h"
#include "till/tabellaMovimenti.h"
#include "till/valoriNominati.h"

#include <QList>
#include <QStringList>

#include <optional>

// What a fiscal receipt holds once a forced close ended it on the printer before the printer took all of
// its commands: the printer ended it at the lines it had printed, so the till books those and no other.
struct ScontrinoTagliato {
    QList<RigaMovimento> tolte;  // the stored lines the printer never printed, in line order
    Valuta stampato;             // the total of the receipt the printer ended
};

// The receipt of `righe` (its stored lines), composed as `intero` in the language of printer type `tipo`,
// that the printer ended without `tagliati`, the last commands of `intero`. The writers print each line
// of the fiscal reading in its order with one command that makes an amount, so the amounts the printer
// took are the first lines of that order. None when nothing that makes an amount was left out, or when
// the commands do not match the lines (the till cannot tell which were printed). `soloInDiretta`: `intero` holds
// only the lines sold while selling (a Dravenol receipt before its closing part), so what only that closing part
// prints (a discount on the total, what the total gives back) was never on the paper and leaves the receipt too.
// On the Dravenol printer a line removed while selling leaves two commands of an amount on the paper, its own and
// the one that took it back, both taken before any stop: the lines still stored are matched past them.
std::optional<ScontrinoTagliato> scontrinoTagliato(TipoStampante tipo, const QStringList& intero,
                                                   const QStringList& tagliati, const QList<RigaMovimento>& righe,
                                                   bool soloInDiretta = false);

// What the operator is told of the lines a forced close left off the receipt: which, to ring them up again.
QString messaggioRigheTolte(const QList<RigaMovimento>& tolte);
