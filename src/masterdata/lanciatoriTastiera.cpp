#include "masterdata/lanciatoriTastiera.h"

#include "widgets/tastiere.h"

void apriTastieraDellaCasella(std::span<const LanciatoreTastiera> lanciatori, const QString& casella,
                              QWidget* proprietario)
{
    for (const LanciatoreTastiera& l : lanciatori) {
        if (casella != QLatin1String(l.casella)) continue;
        apriTastiera(l.tipo, l.slot, l.left, l.top, proprietario);
        return;
    }
}
