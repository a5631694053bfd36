#include "printing/centratura.h"

int spaziCentratura(int larghezza, int lunghezza)
{
    const int differenza = larghezza - lunghezza;
    if (differenza <= 0) return 0;
    const int meta = differenza / 2;
    // An odd difference lies halfway between meta and meta + 1: the even one of the two.
    if (differenza % 2 == 0 || meta % 2 == 0) return meta;
    return meta + 1;
}
