#pragma once

#include "db/valuta.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class TabellaMovimenti;

// What a line adds to the running boxes: pieces, amount and whether an offer priced it.
struct RigaTotali {
    int quantita = 0;
    Valuta importo;
    bool offerta = false;
};

// The lines of a receipt as `leggo_scontrino` reloads them.
struct RigheScontrino {
    int numeroRighe = 0;          // every kind
    QString tessera;              // card of the first line that has one (empty: none)
    QList<RigaTotali> perTotali;  // goods, departments and discounts (kinds below 13), line order
};

// The whole number of pieces a quantity counts for: halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int quantitaIntera(double quantita);

// Reads through `movimenti`, whose statement the caller keeps for the next receipt. Throws
// db::ErroreDatabase when the lines cannot be read.
RigheScontrino leggiRigheScontrino(TabellaMovimenti& movimenti, const QSqlDatabase& database, int anno, int numero);
