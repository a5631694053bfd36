/*
 * Matches a touched box to its launcher by object name, in array order, and opens the keyboard of
 * the first match only.
 */
#include "masterdata/lanciatoriTastiera.h"

#include "widgets/tastiere.h"

#include <QWidget>

void apriTastieraDellaCasella(std::span<const LanciatoreTastiera> lanciatori, const QWidget* casella,
                              QWidget* proprietario)
{
    if (!casellaScrivibile(casella)) return;
    for (const LanciatoreTastiera& l : lanciatori) {
        if (casella->objectName() != QLatin1String(l.casella)) continue;
        apriTastiera(l.tipo, l.slot, l.left, l.top, proprietario);
        return;
    }
}
