#pragma once

#include <QString>

// The key of one invoice: its header in `fatte` (`codutente`, `anno`, `numero`, `codtipdoc`) and its
// rows in `fatmo` (`codute`, `bannoc`, `bnumer`, `codtipdoc`). The rows of a few old invoices carry
// another document type than their header: `codtipdocRighe` names it then.
struct ChiaveFattura {
    int codutente = 0;
    int anno = 0;
    int numero = 0;
    QString codtipdoc;
    QString codtipdocRighe;  // empty: the rows carry `codtipdoc`

    QString tipoRighe() const { return codtipdocRighe.isEmpty() ? codtipdoc : codtipdocRighe; }
};
