/*
 * Does decimal arithmetic on amounts held as 64-bit counts of ten-thousandths. A double factor is
 * first turned into an exact decimal mantissa and exponent, then multiplied and scaled in 128-bit
 * integers, so each result is rounded once, at the end. Results too large for 64 bits stop at the
 * nearest limit in the Valuta methods, while arrotondaDecimale reports them as failure.
 */
#include "db/valuta.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

using Intero128 = __int128;

// mantissa * 10^esponente, exactly.
struct Decimale {
    Intero128 mantissa = 0;
    int esponente = 0;
};

// 10^38 is the largest power of ten a signed 128-bit integer holds, so callers check the exponent
// against this before asking potenzaDieci for it.
constexpr int cifreMassime128 = 38;

Intero128 potenzaDieci(int esponente)
{
    Intero128 p = 1;
    for (int i = 0; i < esponente; ++i) p *= 10;
    return p;
}

// The shortest text that reads back as the same double is the decimal the value was meant to be.
bool decimaleDi(double valore, Decimale& risultato)
{
    // Infinities and NaN would be written as letters, which the digit loop below would take for
    // digits.
    if (!std::isfinite(valore)) return false;
    char testo[64];
    const auto [fine, errore] = std::to_chars(testo, testo + sizeof testo, valore, std::chars_format::scientific);
    if (errore != std::errc()) return false;
    bool negativo = false;
    Intero128 mantissa = 0;
    int cifreDecimali = 0;
    bool dopoPunto = false;
    const char* p = testo;
    if (*p == '-') {
        negativo = true;
        ++p;
    }
    // 12.5 is written 1.25e+01: the mantissa becomes 125 with two decimal digits, and the exponent
    // 1 - 2 = -1.
    for (; p < fine && *p != 'e'; ++p) {
        if (*p == '.') {
            dopoPunto = true;
            continue;
        }
        mantissa = mantissa * 10 + (*p - '0');
        if (dopoPunto) ++cifreDecimali;
    }
    int esponente = 0;
    // from_chars accepts a minus sign but not a plus, so the plus is skipped.
    if (p < fine) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), fine, esponente);
    risultato.mantissa = negativo ? -mantissa : mantissa;
    risultato.esponente = esponente - cifreDecimali;
    return true;
}

Intero128 dividiArrotondando(Intero128 numeratore, Intero128 denominatore, Arrotondamento modo)
{
    if (denominatore < 0) {
        numeratore = -numeratore;
        denominatore = -denominatore;
    }
    // Division truncates toward zero, so a quotient of 0 loses the sign; the step is therefore
    // taken from the numerator. On a tie, 25 / 10 stays 2 half to even but gives 3 away from zero,
    // and 35 / 10 gives 4 both ways.
    Intero128 quoziente = numeratore / denominatore;
    const Intero128 resto = numeratore % denominatore;
    if (resto == 0) return quoziente;
    const Intero128 doppioResto = (resto < 0 ? -resto : resto) * 2;
    const Intero128 passo = numeratore < 0 ? -1 : 1;
    if (doppioResto > denominatore) return quoziente + passo;
    if (doppioResto < denominatore) return quoziente;
    if (modo == Arrotondamento::metaLontanoDaZero || quoziente % 2 != 0) return quoziente + passo;
    return quoziente;
}

// valore * 10^esponente rounded to a whole number; false when it would not fit 128 bits.
bool scalaArrotondando(Intero128 valore, int esponente, Arrotondamento modo, Intero128& risultato)
{
    if (esponente >= 0) {
        if (esponente > cifreMassime128) return valore == 0 ? (risultato = 0, true) : false;
        const Intero128 fattore = potenzaDieci(esponente);
        // Checked before multiplying, because signed overflow is undefined and could not be
        // detected afterwards.
        const Intero128 limite = std::numeric_limits<Intero128>::max() / fattore;
        if (valore > limite || valore < -limite) return false;
        risultato = valore * fattore;
        return true;
    }
    if (-esponente > cifreMassime128) {
        risultato = 0;  // far below one unit of the last place
        return true;
    }
    risultato = dividiArrotondando(valore, potenzaDieci(-esponente), modo);
    return true;
}

bool entraIn64Bit(Intero128 valore)
{
    return valore >= std::numeric_limits<qint64>::min() && valore <= std::numeric_limits<qint64>::max();
}

qint64 saturaA64Bit(Intero128 valore)
{
    if (valore > std::numeric_limits<qint64>::max()) return std::numeric_limits<qint64>::max();
    if (valore < std::numeric_limits<qint64>::min()) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(valore);
}

// decimillesimi * fattore * 10^esponenteExtra, rounded half to even.
Valuta moltiplicaEsatto(qint64 decimillesimi, double fattore, int esponenteExtra)
{
    Decimale d;
    if (!decimaleDi(fattore, d)) return {};
    Intero128 risultato = 0;
    // If even 128 bits are too few, the signs of the two factors choose which limit to return.
    if (!scalaArrotondando(Intero128(decimillesimi) * d.mantissa, d.esponente + esponenteExtra,
                           Arrotondamento::metaAlPari, risultato))
        return Valuta::daDecimillesimi((decimillesimi < 0) != (d.mantissa < 0) ? std::numeric_limits<qint64>::min()
                                                                               : std::numeric_limits<qint64>::max());
    return Valuta::daDecimillesimi(saturaA64Bit(risultato));
}

}  // namespace

// On failure risultato is left untouched. 1.005 to two decimals is 1005 * 10^-1, an exact tie: 100
// half to even, 101 away from zero.
bool arrotondaDecimale(double valore, int decimali, Arrotondamento modo, qint64& risultato)
{
    Decimale d;
    Intero128 scalato = 0;
    if (!decimaleDi(valore, d) || !scalaArrotondando(d.mantissa, d.esponente + decimali, modo, scalato)
        || !entraIn64Bit(scalato))
        return false;
    risultato = static_cast<qint64>(scalato);
    return true;
}

Valuta Valuta::daDouble(double valore)
{
    // NaN must leave here, since valore < 0 is false for it and it would end as the largest
    // amount. Infinities do go on to the limits.
    if (std::isnan(valore)) return {};
    qint64 decimillesimi = 0;
    if (arrotondaDecimale(valore, 4, Arrotondamento::metaAlPari, decimillesimi)) return daDecimillesimi(decimillesimi);
    return daDecimillesimi(valore < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max());
}

qint64 Valuta::centesimi() const
{
    return static_cast<qint64>(dividiArrotondando(decimillesimi_, 100, Arrotondamento::metaAlPari));
}

Valuta Valuta::arrotondata(int decimali, Arrotondamento modo) const
{
    if (decimali >= 4) return *this;
    // Negative decimali count as 0. With 2 the step is 100, so 12350 becomes 124 * 100 = 12400
    // half to even.
    const qint64 passo = static_cast<qint64>(potenzaDieci(4 - (decimali < 0 ? 0 : decimali)));
    return daDecimillesimi(saturaA64Bit(dividiArrotondando(decimillesimi_, passo, modo) * passo));
}

Valuta Valuta::perQuantita(double quantita) const { return moltiplicaEsatto(decimillesimi_, quantita, 0); }

// The exponent -2 divides by one hundred within the single rounding: 22 percent of 199900 is
// 4397800 / 100 = 43978.
Valuta Valuta::percentuale(double percento) const { return moltiplicaEsatto(decimillesimi_, percento, -2); }

Valuta Valuta::proporzione(qint64 numeratore, qint64 denominatore) const
{
    if (denominatore == 0) return {};
    // The product of two 64-bit values always fits 128 bits, so only the quotient needs limiting.
    return daDecimillesimi(saturaA64Bit(
        dividiArrotondando(Intero128(decimillesimi_) * numeratore, denominatore, Arrotondamento::metaAlPari)));
}
