#pragma once

#include "db/numeriDigitati.h"

#include <utility>

// The kinds of the discount numbers of `funzioni`, as the general-data boxes store them and the sale
// uses them: the percent of rules 2 and 4 stays below 100, a tier's percent (rule 7) is any percent
// from 0 to 100; a value or a threshold is an amount without sign.
inline constexpr Valuta percentoScontoMassimo = Valuta::daDecimillesimi(999900);

inline RegolaNumero regolaPercentualeSconto(QString messaggio)
{
    return {TipoNumero::percentuale, std::move(messaggio), false, false, {}, percentoScontoMassimo, {}};
}

inline RegolaNumero regolaPercentualeScaglione(QString messaggio)
{
    return {TipoNumero::percentuale, std::move(messaggio), false, false, {}, {}, {}};
}

inline RegolaNumero regolaImportoSconto(QString messaggio)
{
    return {TipoNumero::importo, std::move(messaggio), false, false, {}, {}, {}};
}
