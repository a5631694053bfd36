#pragma once

#include <QString>

// Device command languages frame their own lines, so a control character inside a text (CR, LF, a
// tab, an escape) would end or break a command. Every encoder drops them before it quotes a text.
// Header-only so that every folder that builds device commands can use it, the shell included.
inline QString togliCaratteriControllo(const QString& testo)
{
    QString pulito;
    pulito.reserve(testo.size());
    for (const QChar carattere : testo)
        if (carattere.category() != QChar::Other_Control) pulito += carattere;
    return pulito;
}
