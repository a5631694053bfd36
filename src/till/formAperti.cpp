/*
 * Resetting before marking keeps at most one flag set. Bit 0 exists in the 51-bit set but is never
 * marked, so index 0 just clears.
 */
#include "till/formAperti.h"

#include "till/statoCondiviso.h"

void segnaFormAperto(FormAperti& formAperti, int indice)
{
    formAperti.reset();
    if (indice >= 1 && indice < static_cast<int>(formAperti.size())) formAperti.set(static_cast<std::size_t>(indice));
}

void azzeraFormAperti(FormAperti& formAperti) { formAperti.reset(); }

void segnaFormAperto(int indice) { segnaFormAperto(statoCondiviso().formAperti, indice); }

void azzeraFormAperti() { azzeraFormAperti(statoCondiviso().formAperti); }
