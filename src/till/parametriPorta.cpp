/*
 * Converts serial settings between stored codes and the texts shown in the combos. Parity and stop
 * bits share one text table for describing, encoding and listing, with the position in the table
 * as the code; speed and data bits are handled as numbers.
 */
#include "till/parametriPorta.h"

#include <array>
#include <optional>

namespace {

// The position is the stored code, "Pari" being 2. Reordering the texts would change the meaning
// of rows already saved.
const std::array<QString, 5> testiParita = {QStringLiteral("Nessuno"), QStringLiteral("Dispari"),
                                            QStringLiteral("Pari"), QStringLiteral("Indicatore"),
                                            QStringLiteral("Spazio")};
const std::array<QString, 3> testiStop = {QStringLiteral("1 bit"), QStringLiteral("1.5 bit"), QStringLiteral("2 bit")};

// Reads the code through its text as a floating number, so " 7 " and "7.0" both give 7 and a
// fraction is cut off. Null or non-numeric codes give no number.
std::optional<int> codiceIntero(const QVariant& codice)
{
    if (codice.isNull()) return std::nullopt;
    bool ok = false;
    const double valore = codice.toString().trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return int(valore);
}

template <std::size_t N>
QVariant indiceDiTesto(const std::array<QString, N>& testi, const QString& testo)
{
    // The whole text must match, ignoring case: "PARI" gives 2, while an unknown text gives Null.
    const QString cercato = testo.toLower();
    for (std::size_t i = 0; i < N; ++i)
        if (testi[i].toLower() == cercato) return int(i);
    return {};
}

}  // namespace

QString descriviParametroPorta(ParametroPorta tipo, const QVariant& codice)
{
    const std::optional<int> numero = codiceIntero(codice);
    switch (tipo) {
    case ParametroPorta::velocita: return codice.isNull() ? QString() : codice.toString();
    case ParametroPorta::parita:
        return numero && *numero >= 0 && *numero < int(testiParita.size()) ? testiParita[std::size_t(*numero)]
                                                                           : QString();
    case ParametroPorta::bit:
        if (codice.isNull()) return {};
        // A code that is not a number leaves `numero` empty, which differs from 7 and so shows "8
        // bit".
        return numero == 7 ? QStringLiteral("7 bit") : QStringLiteral("8 bit");
    case ParametroPorta::stop:
        if (codice.isNull()) return {};
        return numero == 1 || numero == 2 ? testiStop[std::size_t(*numero)] : testiStop[0];
    }
    return {};
}

QVariant codificaParametroPorta(ParametroPorta tipo, const QString& testo)
{
    switch (tipo) {
    case ParametroPorta::velocita: {
        bool ok = false;
        const int velocita = testo.trimmed().toInt(&ok);
        return ok ? QVariant(velocita) : QVariant();
    }
    case ParametroPorta::parita: return indiceDiTesto(testiParita, testo);
    case ParametroPorta::bit:
        // Only the first character counts: "7 bit" is stored as 7, and a text that does not start
        // with a digit gives Null.
        return !testo.isEmpty() && testo.at(0).isDigit() ? QVariant(testo.at(0).digitValue()) : QVariant();
    case ParametroPorta::stop: return indiceDiTesto(testiStop, testo);
    }
    return {};
}

QStringList testiParametroPorta(ParametroPorta tipo)
{
    switch (tipo) {
    case ParametroPorta::velocita:
        return {QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200"),
                QStringLiteral("38400")};
    case ParametroPorta::parita: return QStringList(testiParita.begin(), testiParita.end());
    case ParametroPorta::bit: return {QStringLiteral("7 bit"), QStringLiteral("8 bit")};
    case ParametroPorta::stop: return QStringList(testiStop.begin(), testiStop.end());
    }
    return {};
}
