/*
 * Pads codes to EAN-13 length and computes and checks their check digit. Both public entry points
 * rely on cifraControlloEan, and both change the caller's string as well as returning a result.
 */
#include "till/codiciEan.h"

#include "db/numeriItaliani.h"
#include "till/testi.h"

namespace {

constexpr int cifreSenzaControllo = 12;
constexpr int cifreEan = 13;

int valoreCifra(QChar carattere)
{
    return carattere >= QLatin1Char('0') && carattere <= QLatin1Char('9') ? carattere.unicode() - '0' : 0;
}

// A number by the system's parsing, written with at least thirteen digits. Digit texts are padded as
// they are, so long codes keep every digit.
QString completaConZeri(const QString& codice)
{
    if (!codice.isEmpty() && verificaSoloCifre(codice)) return codice.rightJustified(cifreEan, QLatin1Char('0'));
    const auto numero = leggiNumero(codice);
    qint64 intero = 0;
    // Reached by numeric text that is not plain digits: the value is rounded to a whole number,
    // halves away from zero, and padded without its sign, so -12 becomes "-0000000000012". Text
    // that gives no whole number comes back unchanged.
    if (!numero || !arrotondaDecimale(*numero, 0, Arrotondamento::metaLontanoDaZero, intero)) return codice;
    const QString cifre = QString::number(intero < 0 ? -intero : intero).rightJustified(cifreEan, QLatin1Char('0'));
    return intero < 0 ? QLatin1Char('-') + cifre : cifre;
}

}  // namespace

int cifraControlloEan(QStringView codice)
{
    int somma = 0;
    for (qsizetype i = 0; i < cifreSenzaControllo && i < codice.size(); ++i)
        somma += valoreCifra(codice[i]) * (i % 2 == 0 ? 1 : 3);
    // For 800123456789 the odd positions add 28 and the even ones 25 times 3, in all 103, so the
    // digit is 7. The outer remainder turns 10 into 0 when the sum ends in 0.
    return (10 - somma % 10) % 10;
}

QString calcolaCheckEan(QString& codice)
{
    codice = codice.left(cifreSenzaControllo);
    return codice + QString::number(cifraControlloEan(codice));
}

EanNormalizzato normalizzaEan(QString& codice)
{
    // Done before the numeric test, so that a code whose only letters were "F" can still be
    // padded.
    codice.replace(QLatin1Char('F'), QLatin1Char('0'));
    if (eNumerico(codice)) codice = completaConZeri(codice);
    const int data = codice.size() >= cifreEan ? valoreCifra(codice[cifreEan - 1]) : 0;
    const int calcolata = cifraControlloEan(codice);
    return {codice.left(cifreSenzaControllo) + QString::number(calcolata), data == calcolata};
}
