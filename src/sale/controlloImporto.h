#pragma once

#include "db/valuta.h"

#include <QString>

class VistaVendita;

// `controllaImporto`: the check every amount key of the sale screen runs on the entry box before it
// takes the amount. An empty box counts 0; "quantity X amount" becomes the product (`M_X`). An amount
// of 0 or less, or above `importoMassimo` (0: no limit), is refused with its message and the box is
// emptied. With `dividi` an amount typed without decimals counts in cents ("1250" is 12,5). A point
// typed in place of the decimal comma is a decimal comma ("12.50" is 12,50). The accepted amount is
// left in the box, in the Italian form; the caller stops when the box is empty.
void controllaImporto(VistaVendita& vista, bool dividi, Valuta importoMassimo);

// The leading number of a text, as far as its digits and one decimal point go (after an optional
// sign); 0 when it begins with none.
double valoreIniziale(const QString& testo);

// `formattaCodice13`: a code of digits padded with zeros on the left to 13; any other text as it
// is; the empty text for a code longer than 13 characters.
QString formattaCodice13(const QString& codice);
