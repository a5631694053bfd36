/*
 * Decides whether a line the till names is already on paper, by putting each printed command into
 * words and counting those equal to the name.
 */
#include "rigaSullaCarta.h"

#include "printing/linguaggioStampante.h"

#include <QRegularExpression>

#include <algorithm>

namespace giroGuasti {

bool rigaTraIComandi(const QString& riga, const QStringList& stampati, TipoStampante tipo)
{
    static const QRegularExpression diUguali(QStringLiteral("^(.*) \\((\\d+)ª di \\d+ uguali\\)$"));
    const QRegularExpressionMatch m = diUguali.match(riga);
    const QString nome = m.hasMatch() ? m.captured(1) : riga;
    const qsizetype quale = m.hasMatch() ? m.captured(2).toInt() : 1;
    // For "(2ª di 3 uguali)" two equal commands suffice and one does not; the 3 is never compared.
    return std::count_if(stampati.cbegin(), stampati.cend(),
                         [&](const QString& comando) { return descriviComando(tipo, comando) == nome; })
        >= quale;
}

}  // namespace giroGuasti
