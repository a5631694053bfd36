/*
 * Selects, counts and names what the non-fiscal reprints show of a stored receipt, in functions
 * that share no state.
 */
#include "printing/ristampaScontrino.h"

#include "till/valoriNominati.h"

#include <cmath>

int contaPezziRistampa(const QList<RigaMovimento>& righe, int sottoTipo)
{
    double pezzi = 0;
    // Rounding after each addition makes the count depend on line order: 0,5 then 1 gives 1, while
    // 1 then 0,5 gives 2.
    for (const RigaMovimento& riga : righe)
        if (riga.tiporecord < sottoTipo) pezzi = std::nearbyint(pezzi + riga.quantita);  // ties to even
    return static_cast<int>(pezzi);
}

QList<RigaMovimento> righeRistampate(const QList<RigaMovimento>& righe)
{
    QList<RigaMovimento> scelte;
    for (const RigaMovimento& riga : righe)
        if (riga.tiporecord < 10 || (riga.tiporecord >= tipoRecord::totale && riga.tiporecord <= tipoRecord::resto))
            scelte << riga;
    return scelte;
}

QString operatoreRistampa(const ScontrinoRistampa& scontrino)
{
    return scontrino.nomeOperatore ? scontrino.nomeOperatore->trimmed().left(21) : QStringLiteral("--------");
}
