/*
 * Translates between stored printer codes and TipoStampante in both directions from one table, so
 * the two functions cannot disagree.
 */
#include "till/valoriNominati.h"

#include <array>
#include <utility>

namespace {

// Keep the size equal to the entries: a spare element would be zero-filled and give `nessuna` a
// code.
constexpr std::array<std::pair<TipoStampante, char>, 6> codici{{
    {TipoStampante::xonXoffCustom, '1'},
    {TipoStampante::senzaStampa, '2'},
    {TipoStampante::orviDriver, '3'},
    {TipoStampante::xonXoffDravenol, '4'},
    {TipoStampante::ditron, '6'},
    {TipoStampante::orviControllo, '7'},
}};

}  // namespace

TipoStampante tipoStampanteDaCodice(const QString& codice)
{
    const QString pulito = codice.trimmed();
    // Longer texts such as "12" are unknown, as is "5", which has no entry.
    if (pulito.size() != 1) return TipoStampante::nessuna;
    for (const auto& [tipo, carattere] : codici)
        if (pulito.at(0) == QLatin1Char(carattere)) return tipo;
    return TipoStampante::nessuna;
}

QString codiceTipoStampante(TipoStampante tipo)
{
    for (const auto& [voce, carattere] : codici)
        if (voce == tipo) return QString(QLatin1Char(carattere));
    return {};
}
