/*
 * Small text checks and builders without shared state, each returning a new value and leaving its
 * argument unchanged.
 */
#include "till/testi.h"

#include "db/numeriItaliani.h"

#include <algorithm>

bool verificaSoloCifre(const QString& testo)
{
    return std::all_of(testo.begin(), testo.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

bool verificaIntero(const QString& testo)
{
    return eNumerico(testo) && !testo.contains(QLatin1Char('.')) && !testo.contains(QLatin1Char(','));
}

QString ripetiTesto(const QString& testo, int volte) { return volte > 0 ? testo.repeated(volte) : QString(); }

// An empty path becomes "/", the root folder.
QString aggiungiBarra(const QString& cartella)
{
    return cartella.endsWith(QLatin1Char('/')) ? cartella : cartella + QLatin1Char('/');
}

// The guard matters because QString::left returns the whole text for a negative count, not an
// empty one.
QString primiCaratteri(const QString& testo, int quanti) { return quanti > 0 ? testo.left(quanti) : QString(); }
