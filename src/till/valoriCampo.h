#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Reading column values the way the till's settings and rights take them.

// A whole number from a column: numbers rounded to the nearest integer (halves to the even one),
// text read by the system's number parsing. Null, empty or non-numeric text gives no value.
std::optional<qint64> interoDaCampo(const QVariant& valore);

// The number a text begins with: leading blanks skipped, an optional sign, digits and a point as the
// decimal separator; a text that does not begin with a number gives 0 (" 12.5x" -> 12.5, "x1" -> 0).
double numeroIniziale(const QString& testo);

// The whole number a column's text begins with, rounded halves to even; Null gives 0.
qint64 interoIniziale(const QVariant& valore);

// A fixed-length text field: cut to its length or padded with blanks on the right.
QString testoFisso(const QString& testo, int lunghezza);

// Rounds halves to the even neighbour, as every conversion of the settings does.
qint64 arrotondaAlPari(double valore);
