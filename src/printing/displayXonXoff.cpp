/*
 * Composes the two display commands without sending them; DisplayStampante::scriviDisplayXONXOFFc
 * passes them to the port.
 */
#include "printing/displayXonXoff.h"

#include "db/numeriItaliani.h"
#include "printing/codificaXonXoff.h"
#include "printing/testiStampante.h"

#include <algorithm>

QStringList comandiDisplayXONXOFFc(const QString& testo, const std::optional<Valuta>& importo, int larghezzaDisplay)
{
    QString sotto;
    if (importo) {
        const QString cifra = formattaImporto(*importo);
        // With a width of 20, a 4-character amount gets 16 spaces in front.
        sotto = QString(std::max(0, larghezzaDisplay - int(cifra.size())), QLatin1Char(' ')) + cifra;
    }
    return {CodificaXonXoff::rigaDisplay(1, pulisciPunteggiatura(testo)), CodificaXonXoff::rigaDisplay(2, sotto)};
}
