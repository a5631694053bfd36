#pragma once

#include "printing/caratteriControllo.h"

#include <QString>

// The one encoder of texts for the Ditron command language: a text value stands between apostrophes
// and an apostrophe inside it is written twice. Control characters are dropped, since a CR or LF would
// split the command file's line.
// Header-only so that the shell's test print, which links below the printing library, uses it too.
class CodificaDitron {
public:
    // The text with every apostrophe doubled, for a writer that puts the apostrophes itself.
    static QString raddoppiaApici(const QString& testo)
    {
        QString pulito = togliCaratteriControllo(testo);
        pulito.replace(QLatin1Char('\''), QStringLiteral("''"));
        return pulito;
    }

    // A quoted text value: apostrophe, text with its apostrophes doubled, apostrophe.
    static QString racchiudiApici(const QString& testo)
    {
        return QLatin1Char('\'') + raddoppiaApici(testo) + QLatin1Char('\'');
    }

    // A line of a non-fiscal document.
    static QString rigaNonFiscale(const QString& testo)
    {
        return QStringLiteral("NOFIS RIGA=") + racchiudiApici(testo);
    }
};
