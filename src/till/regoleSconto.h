#pragma once

#include "db/numeriDigitati.h"

#include <utility>

// The kinds of the discount numbers of `funzioni`, as the general-data boxes store them and the sale
// uses them: a discount percent stays below 100; a value or a threshold is an amount without sign.
inline constexpr Valuta percentoScontoMassimo = Valuta::daDecimillesimi(999900);

inline RegolaNumero regolaPercentualeSconto(QString messaggio)
{
    return {TipoNumero::percentuale, std::move(messaggio), false, false, {}, percentoScontoMassimo, {}};
}

inline RegolaNumero regolaImportoSconto(QString messaggio)
{
    return {TipoNumero::importo, std::move(messaggio), false, false, {}, {}, {}};
}
