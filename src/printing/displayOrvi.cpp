/*
 * Composes the two "7" commands for the Orvi customer display and returns them in sending order,
 * leaving the sending to the caller.
 */
#include "printing/displayOrvi.h"

#include "db/numeriItaliani.h"
#include "printing/comandoOrvi.h"
#include "printing/testiStampante.h"

#include <algorithm>

QStringList righeDisplayOrvi(const QString& descrizione, const std::optional<Valuta>& importo, int larghezzaDisplay)
{
    const QString testo = ComandoOrvi(u"7")
                              .campo(QStringLiteral("0"))
                              .campo(QStringLiteral("1"))
                              .fine(primiCaratteri(pulisciDescrizioneFiscale(descrizione), larghezzaDisplay));
    QString cifra;
    if (importo) {
        cifra = formattaImporto(*importo);
        // A 4-character amount on a display of 20 gets 16 spaces; one wider than the display gets
        // none and is sent whole.
        cifra.prepend(QString(std::max<qsizetype>(0, larghezzaDisplay - cifra.size()), QLatin1Char(' ')));
    }
    return {testo, ComandoOrvi(u"7").campo(QStringLiteral("0")).campo(QStringLiteral("0")).fine(cifra).riga()};
}
