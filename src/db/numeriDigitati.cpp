#include "db/numeriDigitati.h"

LetturaCasella leggiCasella(const RegolaNumero& regola, const QString& testo)
{
    if (testo.trimmed().isEmpty()) {
        if (regola.vuotaAmmessa) return std::optional<Valuta>();
        return std::nullopt;
    }
    const std::optional<Valuta> valore = leggiNumeroDiTipo(regola.tipo, testo);
    if (!valore) return std::nullopt;
    if (regola.decimali && *valore != valore->arrotondata(*regola.decimali, Arrotondamento::metaAlPari)) return std::nullopt;
    if (!regola.conSegno && *valore < Valuta()) return std::nullopt;
    if (regola.minimo && *valore < *regola.minimo) return std::nullopt;
    if (regola.massimo && *valore > *regola.massimo) return std::nullopt;
    return valore;
}
