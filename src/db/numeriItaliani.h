#pragma once

#include "db/valuta.h"

#include <QString>

#include <optional>

// Numbers as the till writes and reads them with Italian settings: a comma before the decimals, a
// point between thousands only in the display format.

// A number as text: comma decimals, no thousands separator, no trailing zeros, at most 15
// significant digits (12.5 -> "12,5", 0.05 -> "0,05", 3 -> "3").
QString testoNumero(double valore);
QString testoNumero(Valuta valore);

// "#,###,##0.00": point between thousands, comma before two decimals, halves away from zero
// (1234.5 -> "1.234,50", -0.005 -> "-0,01").
QString formattaImporto(double valore);
QString formattaImporto(Valuta valore);
// A percent as its box shows it: two decimals, or the third a percent may keep ("12,50", "0,005").
QString formattaPercentuale(double valore);
// "#,###,##0": a whole number with points between thousands, halves away from zero.
QString formattaIntero(double valore);
QString formattaIntero(Valuta valore);

// The system's number parsing: blanks around, an optional sign, digits in which points (thousands)
// are ignored, an optional comma with decimals and an optional exponent ("1e3", "1.000", "12,5").
std::optional<double> leggiNumero(const QString& testo);
inline bool eNumerico(const QString& testo) { return leggiNumero(testo).has_value(); }

// The kinds of number an operator types. Each reads as leggiImporto reads a text ("2.5" is 2,5, "1.234"
// is 1234, "0.500" and "1e3" are no number) and keeps to its decimals: an amount or a price at most two
// (the cents the device prints), a quantity or a percent three, a whole number none (a fraction is
// refused, never rounded).
enum class TipoNumero { importo, prezzo, quantita, percentuale, intero };
int decimaliAmmessi(TipoNumero tipo);
// The typed text as its kind reads it; a percent lies between 0 and 100. Any sign is read: whether
// a box takes a negative is the box's rule (db/numeriDigitati.h).
std::optional<Valuta> leggiNumeroDiTipo(TipoNumero tipo, const QString& testo);

// A typed amount in euros, the one reading of every box: "12", "12,5", "1.234,50", "-3,20"; a point
// groups thousands before exactly three digits (not after a lone 0) and is the decimal mark before one
// or two final digits ("2.00", "12.5"); at most two decimals. Anything else gives no value.
std::optional<Valuta> leggiImporto(const QString& testo);
// An amount typed at the till: plain digits count in cents ("250" is 2,50), with a comma or a point
// it is euros as in leggiImporto.
std::optional<Valuta> leggiImportoDigitato(const QString& testo);
// A typed quantity: at most three decimals ("1,5", "0,250").
std::optional<double> leggiQuantitaDigitata(const QString& testo);
// A typed percent: none outside 0 to 100.
std::optional<double> leggiPercentualeDigitata(const QString& testo);
// A typed whole number (a count, a code searched for): "2,00" is 2, "1.234" is 1234; none when the text
// is no number or has a fraction ("2.5").
std::optional<qint64> leggiInteroDigitato(const QString& testo);
