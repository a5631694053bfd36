#pragma once

#include "db/numeriDigitati.h"

#include <QString>

#include <optional>

// A stored VAT rate is held to its kind wherever a computation uses it (a document's summary, its
// taxable parts, the lines a printer is sent): a percent from 0 to 100. A rate stored outside it
// (before its box checked it, or by another program) is refused with its message and never applied.
extern const RegolaNumero regolaAliquotaMemorizzata;

// The rate when it lies within its kind; none outside it.
std::optional<double> aliquotaNelTipo(double perce);

// The refusal shown for the rate of `codice`.
QString messaggioAliquotaNonValida(const QString& codice);
