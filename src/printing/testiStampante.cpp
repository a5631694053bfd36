/*
 * Turns characters in descriptions for the printers into blanks, one for one, so a blanked
 * character still holds its place in the line.
 */
#include "printing/testiStampante.h"

namespace {

constexpr int lunghezzaDescrizioneFiscale = 20;

QString sostituisciConSpazio(QString testo, QStringView caratteri)
{
    for (QChar& carattere : testo) {
        if (caratteri.contains(carattere)) carattere = QLatin1Char(' ');
    }
    return testo;
}

}  // namespace

QString pulisciDescrizioneFiscale(const QString& testo)
{
    QString pulito = sostituisciConSpazio(testo.left(lunghezzaDescrizioneFiscale), u"/.'");
    // The blanks go in before the shortening, so the dot of "TOT." survives: "Totale 1/2" gives
    // "TOT. 1 2".
    if (pulito.contains(QLatin1String("totale"), Qt::CaseInsensitive))
        pulito = pulito.toUpper().replace(QLatin1String("TOTALE"), QLatin1String("TOT."));
    return pulito;
}

QString togliApostrofi(const QString& testo) { return sostituisciConSpazio(testo, u"'"); }

QString pulisciPunteggiatura(const QString& testo) { return sostituisciConSpazio(testo, u"\"',-./:;`").toUpper(); }
