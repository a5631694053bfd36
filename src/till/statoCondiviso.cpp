/*
 * Creates the shared state at the first call and returns that same object afterwards.
 */
#include "till/statoCondiviso.h"

StatoCondiviso& statoCondiviso()
{
    static StatoCondiviso stato;
    return stato;
}
