/*
 * Reads box text with the shared amount parser and widens the exact value to a double, passing on
 * the parser's empty result.
 */
#include "masterdata/numeroCasella.h"

#include "db/numeriItaliani.h"

std::optional<double> leggiNumeroCasella(const QString& testo)
{
    const std::optional<Valuta> valore = leggiImporto(testo);
    if (!valore) return std::nullopt;
    return valore->toDouble();
}
