#pragma once

#include <QString>
#include <QStringView>

// The EAN-13 check digit over the first twelve characters: odd positions count once, even ones three
// times, a missing or non-digit position counts 0; (10 - sum mod 10) mod 10.
int cifraControlloEan(QStringView codice);

// `calcolaCheckEan`: the first twelve characters followed by their check digit. The caller's code is
// left holding those twelve characters (a shorter code stays as it is).
QString calcolaCheckEan(QString& codice);

struct EanNormalizzato {
    QString codice;       // the first twelve characters followed by the computed check digit
    bool valido = false;  // `eanValido`: the thirteenth character given was that check digit
};

// `normalizzaEan`: every capital "F" becomes "0" and a numeric code is padded with zeros on the left
// to thirteen digits, both in the caller's code; then the thirteenth character is checked against
// the digit computed over the first twelve. Never fails: an unusable code is just not valid.
EanNormalizzato normalizzaEan(QString& codice);
