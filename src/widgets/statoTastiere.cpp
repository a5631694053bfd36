/*
 * Creates the shared keyboard state on first use, then returns it.
 */
#include "widgets/statoTastiere.h"

StatoTastiere& statoTastiere()
{
    static StatoTastiere stato;
    return stato;
}
