/*
 * Turns the texts of the VAT rate boxes into an Aliquota, or stops at the first box that fails and
 * returns it with the message to show. The percentage goes through a shared number rule, and a
 * stored percentage can be turned back into box text.
 */
#include "masterdata/controlloAliquota.h"

#include "db/numeriDigitati.h"
#include "till/testi.h"

const RegolaNumero regolaPercentualeAliquota{TipoNumero::percentuale,
                                             QStringLiteral("ATTENZIONE!!! La percentuale deve essere inserita ..."),
                                             false,
                                             false,
                                             {},
                                             {},
                                             {}};

std::variant<Aliquota, RifiutoAliquota> leggiCaselleAliquota(const CaselleAliquota& c)
{
    using Casella = RifiutoAliquota::Casella;
    // A single-digit code needs its leading zero: 4 is refused, 04 passes.
    if (c.codice.trimmed().size() != 2 || !verificaSoloCifre(c.codice))
        return RifiutoAliquota{Casella::codice, QStringLiteral("ATTENZIONE!!! Il codice deve essere numerico ...")};
    if (c.descrizione.trimmed().isEmpty())
        return RifiutoAliquota{Casella::descrizione,
                               QStringLiteral("ATTENZIONE!!! La Descrizione deve essere inserita...")};
    const LetturaCasella perce = leggiCasella(regolaPercentualeAliquota, c.percentuale);
    if (!perce) return RifiutoAliquota{Casella::percentuale, regolaPercentualeAliquota.messaggio};
    // The outer optional in perce tells that the text was readable, the inner one holds the
    // number. Taking the inner value without a test relies on the rule refusing an empty box.
    return Aliquota{c.codice, c.descrizione, c.breve, (*perce)->toDouble(), {}};
}

QString testoPercentuale(const std::optional<double>& perce) { return perce ? testoNumero(*perce) : QString(); }
