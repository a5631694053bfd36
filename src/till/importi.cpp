/*
 * Formats numbers the Italian way and then strips or swaps the separators to get the text a device
 * expects. The text versions read a number first and hand it to the numeric ones.
 */
#include "till/importi.h"

#include "db/numeriItaliani.h"

#include <QRegularExpression>

namespace {

constexpr int modoCentesimi = 1;
constexpr int modoIntero = 2;

QString soloCifre(QString formattato)
{
    formattato.remove(QLatin1Char(',')).remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    return formattato;
}

template <typename Numero>
QString cifreDi(Numero valore, int modo)
{
    if (modo == modoCentesimi) return soloCifre(formattaImporto(valore));
    if (modo == modoIntero) return soloCifre(formattaIntero(valore));
    return {};
}

}  // namespace

QString convertiInCifre(double valore, int modo) { return cifreDi(valore, modo); }

QString convertiInCifre(Valuta valore, int modo) { return cifreDi(valore, modo); }

QString convertiInCifre(const QString& valore, int modo)
{
    // Tested before reading, because text that is no number would otherwise come back with its
    // characters in any mode.
    if (modo != modoCentesimi && modo != modoIntero) return {};
    const auto numero = leggiNumero(valore);
    return numero ? convertiInCifre(*numero, modo) : soloCifre(valore);
}

QString convertiCentesimiInCifre(double& valore, int modo)
{
    // The written form decides: 1250 has no comma and becomes 12.5, giving "1250" in mode 1, while
    // 12.5 is written "12,5" and stays undivided.
    if (!testoNumero(valore).contains(QLatin1Char(','))) valore /= 100;
    return convertiInCifre(valore, modo);
}

QString convertiCentesimiInCifre(QString& valore, int modo)
{
    if (valore.contains(QLatin1Char(','))) return convertiInCifre(valore, modo);
    auto numero = leggiNumero(valore);
    if (!numero) return {};
    const QString cifre = convertiCentesimiInCifre(*numero, modo);
    // The caller's text follows the number: "1250" becomes "12,5".
    valore = testoNumero(*numero);
    return cifre;
}

QString convertiPuntoInVirgola(QString& valore)
{
    // Only a point the amount reading takes for the decimal mark: "1.234" groups thousands and stays.
    static const QRegularExpression puntoDecimale(QStringLiteral(R"(^\s*[+-]?\d*\.\d{1,2}\s*$)"));
    if (puntoDecimale.match(valore).hasMatch()) valore.replace(QLatin1Char('.'), QLatin1Char(','));
    return valore;
}

QString convertiVirgolaInPunto(const QString& valore)
{
    QString testo = valore;
    // Points must go before the comma is turned into one, or the new decimal point would be
    // removed too: 1.234,50 passes through 1234,50 to 1234.50.
    return testo.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString convertiVirgolaInPunto(double valore) { return convertiVirgolaInPunto(testoNumero(valore)); }

QString convertiVirgolaInPunto(Valuta valore) { return convertiVirgolaInPunto(testoNumero(valore)); }
