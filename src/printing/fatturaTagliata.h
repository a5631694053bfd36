#pragma once

#include "db/valuta.h"
#include "printing/stampaFatturaDitron.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <optional>

// What an invoice on the Ditron printer holds once a forced close ended it before the printer took all of
// its lines: the stored rows the printer printed nothing of go, a row of pieces printed in part keeps the
// pieces printed, and each VAT code keeps the gross the printer ended for the net it printed in it (a cent
// can move, since the nets were balanced over rows now gone). That gross lands on one row of the code that
// can take it: a line on the total kept in the code (below), else one piece or a weight, else a row of
// pieces at their mean unit price.
// A line on the total whose shares the printer printed in one VAT code only is kept as a line of that code,
// at the gross of what it printed there: no longer spread over the codes of the goods.

// The stored form of such a line: of kind 4 without a discount kind on the total, as an offer line is
// stored, which every reader takes off (or gives back) in its place and in its own code. The closing's
// archive and the head office's file carry no discount kind: they see a percent discount on the total at
// its kind 4 as before (a value one, of kind 5, at kind 4), in the code and at the amount it printed.
struct RigaNelCodice {
    QString iva;
    int tiporecord = 0;
    QString tiposconto;
};

struct RigaFatturaCorretta {
    double quantita = 0;
    Valuta prezzo;  // VAT included
    Valuta totrig;  // VAT included
    std::optional<RigaNelCodice> nelCodice;  // set for a line on the total kept in one code
};

// A row as it is stored.
RigaFatturaCorretta rigaComeRegistrata(const RigaFatturaDitron& riga);

struct FatturaTagliata {
    QList<int> tolte;                         // indices of the rows never printed, in row order
    QMap<int, RigaFatturaCorretta> corrette;  // rows kept at another amount, by index
    // False when no stored form gives what the printer ended (a row printed in part that is not a sale of
    // pieces, a line on the total printed in several codes, a goods row kept with a share of a code's excess,
    // a code whose gross no row can take): only the rows never printed go.
    bool esatta = true;
    Valuta totale;  // the stored invoice's total afterwards
};

// The invoice of `fattura` (its stored rows) composed as `intero`, which the printer ended without
// `tagliati`, the last commands of `intero`. None when no goods line was left out, or when the commands
// are not the rows' composition (the till cannot tell which rows printed).
std::optional<FatturaTagliata> fatturaTagliata(const FatturaDitron& fattura, const QStringList& intero,
                                               const QStringList& tagliati);
