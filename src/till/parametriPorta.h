#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The serial settings of the scanner and scale rows of `comunicazioni`: parity and stop bits are kept
// as the Windows serial codes, and shown and chosen as Italian texts.

enum class ParametroPorta { velocita, parita, bit, stop };

// `descriviParametroPorta`: the text shown for a stored code; an unknown parity code gives no text,
// any data-bit code but 7 is "8 bit" and any stop code but 1 and 2 is "1 bit". Null gives no text.
QString descriviParametroPorta(ParametroPorta tipo, const QVariant& codice);

// `codificaParametroPorta`: the code stored for a text; a text outside the table gives no value (Null).
// Speeds and data bits are numbers: the speed itself, the number of the first character.
QVariant codificaParametroPorta(ParametroPorta tipo, const QString& testo);

// The texts a combo of that kind lists, in the order of their codes.
QStringList testiParametroPorta(ParametroPorta tipo);
