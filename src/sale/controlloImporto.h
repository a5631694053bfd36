#pragma once

#include "db/valuta.h"

#include <QString>

#include <optional>

class VistaVendita;

// `controllaImporto`: the check every amount key of the sale screen runs on the entry box before it
// takes the amount. An empty box counts 0; "quantity X amount" becomes the product (`M_X`). The box is
// read as every typed amount is (leggiImporto); with `dividi` a text of digits alone counts in cents
// ("1250" is 12,50, "1.234" is 1.234,00) and an amount must be whole cents. A text that is no amount,
// an amount of 0 or less, or one above `importoMassimo` (0: no limit) is refused with its message and
// the box is emptied. The accepted amount is returned and left in the box in the Italian form; the
// caller takes the returned value, and stops when there is none.
std::optional<Valuta> controllaImporto(VistaVendita& vista, bool dividi, Valuta importoMassimo);

// The leading number of a text, as far as its digits and one decimal point go (after an optional
// sign); 0 when it begins with none.
double valoreIniziale(const QString& testo);

// `formattaCodice13`: a code of digits padded with zeros on the left to 13; any other text as it
// is; the empty text for a code longer than 13 characters.
QString formattaCodice13(const QString& codice);
