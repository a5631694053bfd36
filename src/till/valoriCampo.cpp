/*
 * Turns database values and typed texts into numbers along two paths: a strict one that reports
 * unreadable text as no value, and a lenient one that takes the leading number or 0. Both end in
 * the same rounding, so halves behave alike whatever the column type.
 */
#include "till/valoriCampo.h"

#include "db/numeriItaliani.h"

#include <cmath>
#include <limits>

namespace {

bool cifra(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

// 2.5 gives 2 and 3.5 gives 4. Infinite, NaN and out-of-range input gives 0.
qint64 arrotondaAlPari(double valore)
{
    if (!std::isfinite(valore)) return 0;
    const double arrotondato = std::nearbyint(valore);  // the default rounding mode is to even
    // As a double the maximum becomes 2^63, one above the largest qint64, so the test needs >= to
    // keep the cast defined.
    constexpr double massimo = static_cast<double>(std::numeric_limits<qint64>::max());
    if (arrotondato >= massimo || arrotondato <= -massimo) return 0;
    return static_cast<qint64>(arrotondato);
}

std::optional<qint64> interoDaCampo(const QVariant& valore)
{
    if (valore.isNull()) return std::nullopt;
    switch (valore.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return valore.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: return arrotondaAlPari(valore.toDouble());
    default: break;
    }
    const auto numero = leggiNumero(valore.toString());
    if (!numero) return std::nullopt;
    return arrotondaAlPari(*numero);
}

double numeroIniziale(const QString& testo)
{
    // `i` ends just past the number: "-3.x" is cut to "-3." and gives -3, ".5" gives 0.5, and
    // "1e3" gives 1 because exponents are not scanned.
    qsizetype i = 0;
    while (i < testo.size() && testo.at(i).isSpace()) ++i;
    const qsizetype inizio = i;
    if (i < testo.size() && (testo.at(i) == u'+' || testo.at(i) == u'-')) ++i;
    bool cifre = false;
    while (i < testo.size() && cifra(testo.at(i))) {
        ++i;
        cifre = true;
    }
    if (i < testo.size() && testo.at(i) == u'.') {
        qsizetype j = i + 1;
        while (j < testo.size() && cifra(testo.at(j))) {
            ++j;
            cifre = true;
        }
        i = j;
    }
    // A lone sign or point has no digit and counts as 0.
    if (!cifre) return 0;
    bool ok = false;
    const double numero = testo.mid(inizio, i - inizio).toDouble(&ok);
    return ok ? numero : 0;
}

qint64 interoIniziale(const QVariant& valore)
{
    if (valore.isNull()) return 0;
    return arrotondaAlPari(numeroIniziale(valore.toString()));
}

QString testoFisso(const QString& testo, int lunghezza) { return testo.left(lunghezza).leftJustified(lunghezza, u' '); }
