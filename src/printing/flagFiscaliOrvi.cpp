/*
 * Decodes the status digits of an Orvi reply into flags and compares the document they show open
 * with the expected one.
 */
#include "printing/flagFiscaliOrvi.h"

#include <QString>

#include <algorithm>
#include <cctype>

std::optional<FlagFiscaliOrvi> leggiFlagFiscaliOrvi(QStringView coppia)
{
    // The bound of 128 comes first because isxdigit is undefined for values beyond unsigned char.
    const auto cifra = [](QChar c) { return c.unicode() < 128 && std::isxdigit(c.unicode()) != 0; };
    if (coppia.size() != 2 || !std::all_of(coppia.begin(), coppia.end(), cifra)) return std::nullopt;
    // For example "A2" is binary 10100010: bits 1, 5 and 7 set giornataAperta, cIn and
    // memoriaPiena. Bit 3 is not read.
    const int valore = coppia.toString().toInt(nullptr, 16);
    const auto bit = [valore](int n) { return (valore >> n & 1) != 0; };
    FlagFiscaliOrvi f;
    f.euro = bit(0);
    f.giornataAperta = bit(1);
    f.trOpen = bit(2);
    f.payM = bit(4);
    f.cIn = bit(5);
    f.cOut = bit(6);
    f.memoriaPiena = bit(7);
    return f;
}

RispostaDispositivo tieneSecondoLoStato(const std::optional<FlagFiscaliOrvi>& stato, AperturaOrvi atteso)
{
    if (!stato) return RispostaDispositivo::nessunaRisposta;
    const std::optional<AperturaOrvi> aperto = stato->aperto();
    if (!aperto) return RispostaDispositivo::nonTieneNulla;
    return *aperto == atteso ? RispostaDispositivo::tieneAperto : RispostaDispositivo::tieneAltro;
}
