#include "masterdata/lanciatoriTastiera.h"

#include "widgets/tastiere.h"

void apriTastieraDellaCasella(std::span<const LanciatoreTastiera> lanciatori, const QString& casella,
                              QWidget* proprietario, void (*impostaDate)(int, int, int, QWidget*))
{
    for (const LanciatoreTastiera& l : lanciatori) {
        if (casella != QLatin1String(l.casella)) continue;
        switch (l.tipo) {
        case TipoTastiera::alfanumerica:
            impostaTastiera(l.slot, l.left, l.top, proprietario);
            mostraTastiera();
            break;
        case TipoTastiera::numerica:
            impostaTastieraNum(l.slot, l.left, l.top, proprietario);
            mostraTastieraNum();
            break;
        case TipoTastiera::date:
            impostaDate(l.slot, l.left, l.top, proprietario);
            mostraTastieraDate();
            break;
        }
        return;
    }
}
