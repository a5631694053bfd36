#pragma once

#include "printing/caratteriControllo.h"

#include <QString>

// The one encoder of texts for the XON/XOFF printer language (Custom and Dravenol): a text element is
// the text between double quotes, so a double quote inside it would end the element early and let the
// rest be read as commands; it is dropped, as are control characters.
// Header-only so that the shell's test print, which links below the printing library, uses it too.
class CodificaXonXoff {
public:
    // The text as it may stand inside a text element.
    static QString pulisci(const QString& testo)
    {
        QString pulito = togliCaratteriControllo(testo);
        pulito.remove(QLatin1Char('"'));
        return pulito;
    }

    // A text element: double quote, text, double quote.
    static QString testo(const QString& testo) { return QLatin1Char('"') + pulisci(testo) + QLatin1Char('"'); }

    // A printed line: the text element followed by the line end "@".
    static QString riga(const QString& testo) { return CodificaXonXoff::testo(testo) + QLatin1Char('@'); }
};
