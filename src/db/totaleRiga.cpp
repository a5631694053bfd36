#include "db/totaleRiga.h"

Valuta totaleRiga(Valuta prezzo, double quantita)
{
    // Both factors in ten-thousandths: the exact product is in 1e-8 units, and a ratio of 1e6 turns it
    // into whole cents with a single rounding.
    qint64 quantitaScalata = 0;
    if (!arrotondaDecimale(quantita, 4, Arrotondamento::metaAlPari, quantitaScalata)) return {};
    return Valuta::daCentesimi(
        prezzo.proporzione(quantitaScalata, Valuta::decimillesimiPerUnita * 100).decimillesimi());
}
