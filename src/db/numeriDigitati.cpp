/*
 * Turns the text of numeric boxes into amounts under a rule, applies similar rules to numbers read
 * back from storage, and remembers what a form first put in its boxes. Typed text goes through
 * `leggiNumeroDiTipo` for its kind and then through the narrower limits of the box, while a stored
 * double enters as a `Valuta` and meets its own checks. A form first fills `NumeriCaricati` with
 * the text and value of each box. At save time `leggi` compares the text with the one loaded and
 * reads it by the rule only when they differ, so a box that was not loaded goes to the rule at
 * once.
 */
#include "db/numeriDigitati.h"

#include <cmath>
#include <limits>

// The result has two levels: the outer optional is empty when the text is refused, the inner one
// when a permitted blank stands for no value. A caller must test the outer level before it looks
// at the inner one.
LetturaCasella leggiCasella(const RegolaNumero& regola, const QString& testo)
{
    if (testo.trimmed().isEmpty()) {
        // `seVuota` becomes the inner optional, so even an empty one comes back as an accepted
        // reading and not as a refusal.
        if (regola.vuotaAmmessa) return regola.seVuota;
        return std::nullopt;
    }
    // The kind's own limits come first: two decimals for an amount, for instance, or 0 to 100 for
    // a percent. The rule below can only narrow them.
    const std::optional<Valuta> valore = leggiNumeroDiTipo(regola.tipo, testo);
    if (!valore) return std::nullopt;
    // The test compares values, not digits written: with `decimali` at 1, "2,50" equals its
    // rounding 2,5 and passes, while "2,55" differs from its rounding and is refused.
    if (regola.decimali && *valore != valore->arrotondata(*regola.decimali, Arrotondamento::metaAlPari)) return std::nullopt;
    // A typed "-0" reads as zero, which is not below `Valuta()`, so it passes even where negatives
    // are refused. Both range ends below are inclusive.
    if (!regola.conSegno && *valore < Valuta()) return std::nullopt;
    if (regola.minimo && *valore < *regola.minimo) return std::nullopt;
    if (regola.massimo && *valore > *regola.massimo) return std::nullopt;
    return valore;
}

// The checks mirror those of `leggiCasella`, except that `decimali` is not consulted and there is
// no blank case: an empty result here means only that the number is not to be used.
std::optional<Valuta> valoreNelTipo(const RegolaNumero& regola, double memorizzato)
{
    // This must come before the conversion: NaN and infinity have no amount, and 1e14 units are
    // 1e18 ten-thousandths, which still fit a signed 64-bit integer (up to about 9.22e18).
    if (!std::isfinite(memorizzato) || std::fabs(memorizzato) > 1e14) return std::nullopt;
    const Valuta valore = Valuta::daDouble(memorizzato);
    if (!regola.conSegno && valore < Valuta()) return std::nullopt;
    // For typed text `leggiNumeroDiTipo` already checks this range. A stored number does not pass
    // through it, so the range is checked here.
    if (regola.tipo == TipoNumero::percentuale && (valore < Valuta() || valore > Valuta::daUnita(100)))
        return std::nullopt;
    if (regola.tipo == TipoNumero::intero && valore != valore.arrotondata(0)) return std::nullopt;
    if (regola.minimo && valore < *regola.minimo) return std::nullopt;
    if (regola.massimo && valore > *regola.massimo) return std::nullopt;
    return valore;
}

// Meant for rules of kind `intero`: with a kind that allows decimals, the division below would
// drop the fraction without refusing it.
std::optional<int> leggiInteroCasella(const RegolaNumero& regola, const QString& testo)
{
    const LetturaCasella letto = leggiCasella(regola, testo);
    if (!letto) return std::nullopt;
    // A blank with no `seVuota` counts as 0. Otherwise the ten-thousandths are divided back to
    // units: "1.234" is held as 12340000 and gives 1234.
    const qint64 numero = letto->value_or(Valuta()).decimillesimi() / Valuta::decimillesimiPerUnita;
    // The comparison is made in 64 bits, before the cast: 3000000000 is a valid whole number for
    // the reader but exceeds 2147483647, so it gives no value.
    if (numero < std::numeric_limits<int>::min() || numero > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(numero);
}

void NumeriCaricati::carica(const QString& casella, const QString& testo, Valuta valore)
{
    // Loading a box again under the same name replaces both its text and its value.
    caricati_.insert(casella, {testo, valore});
}

bool NumeriCaricati::invariata(const QString& casella, const QString& testo) const
{
    const auto trovato = caricati_.constFind(casella);
    // The match is on the exact text: a box loaded as "2,5" and now showing "2,50" counts as
    // edited, though the number is the same. `cambiato` then tells whether the value really moved.
    return trovato != caricati_.cend() && trovato->testo == testo;
}

bool NumeriCaricati::cambiato(const QString& casella, Valuta valore) const
{
    const auto trovato = caricati_.constFind(casella);
    // The lookup is tested before it is dereferenced, so a box with no entry reports a change and
    // its column gets written.
    return trovato == caricati_.cend() || trovato->valore != valore;
}

LetturaCasella NumeriCaricati::leggi(const QString& casella, const RegolaNumero& regola, const QString& testo) const
{
    // The loaded value skips the rule completely: 0,125 comes back whole even if the rule takes
    // two decimals. Wrapping it in an optional marks the reading as accepted, and `invariata` has
    // already established that the entry exists.
    if (invariata(casella, testo)) return std::optional<Valuta>(caricati_.value(casella).valore);
    return leggiCasella(regola, testo);
}

void NumeriCaricati::unisci(const NumeriCaricati& altri)
{
    // On a name present in both, the entry of `altri` wins. Entries found only here stay.
    for (auto c = altri.caricati_.cbegin(); c != altri.caricati_.cend(); ++c) caricati_.insert(c.key(), c.value());
}
