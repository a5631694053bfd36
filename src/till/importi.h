#pragma once

#include "db/valuta.h"

#include <QString>

// Amounts and quantities turned into the texts the printers and the number boxes take.

// Ditron amounts and quantities: mode 1 formats with "#,###,##0.00" (hundredths), mode 2 with
// "#,###,##0" (whole number), both halves away from zero; then every ",", "." and "-" goes, so the
// result is digits without sign (1234.5 -> "123450", 0.05 -> "005"). Any other mode gives "".
// A text is read as a number first; a text that is no number keeps its characters.
QString convertiInCifre(double valore, int modo);
QString convertiInCifre(Valuta valore, int modo);
QString convertiInCifre(const QString& valore, int modo);

// XON/XOFF amounts: a value written without a decimal comma is in hundredths, so it is divided by
// 100 and the quotient replaces the caller's value (a text gets the quotient's text); then as
// convertiInCifre. A text without a comma that is no number gives "" and stays as it is.
QString convertiCentesimiInCifre(double& valore, int modo);
QString convertiCentesimiInCifre(QString& valore, int modo);

// A point that the typed-amount reading takes for the decimal mark, one point before one or two final
// digits, becomes "," (12.5 -> 12,5, 2.00 -> 2,00); any other text stays (1.234, 1.2.3, 1.234,5). The
// result also replaces the caller's text. Numbers need no call: testoNumero already writes a comma.
QString convertiPuntoInVirgola(QString& valore);

// Orvi amounts: every "." goes, then "," becomes "." (1.234,50 -> 1234.50; 12.5 -> 125). A number is
// first written as testoNumero writes it.
QString convertiVirgolaInPunto(const QString& valore);
QString convertiVirgolaInPunto(double valore);
QString convertiVirgolaInPunto(Valuta valore);
