#pragma once

#include <QString>

// True when every character is a digit 0 to 9 (an empty text too).
bool verificaSoloCifre(const QString& testo);

// True when the text is a number by the system's parsing and holds neither "." nor "," ("1e3" is one).
bool verificaIntero(const QString& testo);

// The text `volte` times; nothing for 0 or less (separator lines of printer width).
QString ripetiTesto(const QString& testo, int volte);

// The first `quanti` characters of the text; nothing when `quanti` is 0 or less (a cut that leaves
// no room on a narrow printer).
QString primiCaratteri(const QString& testo, int quanti);

// A folder path with the separator at its end, unless it already has one.
QString aggiungiBarra(const QString& cartella);
