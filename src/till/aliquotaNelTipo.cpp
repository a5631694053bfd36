#include "till/aliquotaNelTipo.h"

const RegolaNumero regolaAliquotaMemorizzata{
    TipoNumero::percentuale, QStringLiteral("ATTENZIONE!!! Aliquota IVA %1 non valida ..."), false, false, {}, {}, {}};

std::optional<double> aliquotaNelTipo(double perce)
{
    if (!valoreNelTipo(regolaAliquotaMemorizzata, perce)) return std::nullopt;
    return perce;
}

QString messaggioAliquotaNonValida(const QString& codice)
{
    return regolaAliquotaMemorizzata.messaggio.arg(codice.trimmed());
}
