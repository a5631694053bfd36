#include "masterdata/controlloAliquota.h"

#include "db/numeriItaliani.h"
#include "till/testi.h"

std::variant<Aliquota, RifiutoAliquota> leggiCaselleAliquota(const CaselleAliquota& c)
{
    using Casella = RifiutoAliquota::Casella;
    if (c.codice.trimmed().size() != 2 || !verificaSoloCifre(c.codice))
        return RifiutoAliquota{Casella::codice, QStringLiteral("ATTENZIONE!!! Il codice deve essere numerico ...")};
    if (c.descrizione.trimmed().isEmpty())
        return RifiutoAliquota{Casella::descrizione,
                               QStringLiteral("ATTENZIONE!!! La Descrizione deve essere inserita...")};
    const std::optional<double> perce = leggiNumeroDigitato(c.percentuale);
    if (!perce || *perce < 0)
        return RifiutoAliquota{Casella::percentuale,
                               QStringLiteral("ATTENZIONE!!! La percentuale deve essere inserita ...")};
    return Aliquota{c.codice, c.descrizione, c.breve, *perce};
}

QString testoPercentuale(const std::optional<double>& perce) { return perce ? testoNumero(*perce) : QString(); }
