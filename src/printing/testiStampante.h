#pragma once

#include <QString>

// Cleaners that prepare descriptions for the printers' texts. The quoting of a text inside a
// command is the job of each language's encoder (printing/codifica*.h), not of these.

// Orvi texts: the first 20 characters, with "/", "." and "'" as blanks; a text that holds "totale"
// in any case is turned to capitals with every "TOTALE" shortened to "TOT.".
QString pulisciDescrizioneFiscale(const QString& testo);

// Ditron invoice texts: every apostrophe becomes a blank.
QString togliApostrofi(const QString& testo);

// XON/XOFF texts: the punctuation " ' , - . / : ; ` becomes blanks, then the text is capitals.
QString pulisciPunteggiatura(const QString& testo);
