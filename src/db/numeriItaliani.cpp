#include "db/numeriItaliani.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

QString raggruppaMigliaia(const QString& cifre)
{
    QString risultato;
    risultato.reserve(cifre.size() + cifre.size() / 3);
    for (qsizetype i = 0; i < cifre.size(); ++i) {
        if (i > 0 && (cifre.size() - i) % 3 == 0) risultato += QLatin1Char('.');
        risultato += cifre.at(i);
    }
    return risultato;
}

// A scaled whole number (value * 10^decimali) in the display format.
QString formattaScalato(qint64 scalato, int decimali)
{
    const bool negativo = scalato < 0;
    quint64 assoluto = negativo ? 0 - static_cast<quint64>(scalato) : static_cast<quint64>(scalato);
    quint64 divisore = 1;
    for (int i = 0; i < decimali; ++i) divisore *= 10;
    QString testo = raggruppaMigliaia(QString::number(assoluto / divisore));
    if (decimali > 0)
        testo += QLatin1Char(',') + QString::number(assoluto % divisore).rightJustified(decimali, QLatin1Char('0'));
    return negativo ? QLatin1Char('-') + testo : testo;
}

QString formattaDouble(double valore, int decimali)
{
    qint64 scalato = 0;
    if (arrotondaDecimale(valore, decimali, Arrotondamento::metaLontanoDaZero, scalato))
        return formattaScalato(scalato, decimali);
    // Far beyond any amount: plain rounding of the binary value is good enough.
    const QString testo = QString::number(std::abs(valore), 'f', decimali);
    const qsizetype punto = testo.indexOf(QLatin1Char('.'));
    QString risultato = raggruppaMigliaia(punto < 0 ? testo : testo.left(punto));
    if (punto >= 0) risultato += QLatin1Char(',') + testo.mid(punto + 1);
    return valore < 0 ? QLatin1Char('-') + risultato : risultato;
}

}  // namespace

QString testoNumero(double valore)
{
    if (valore == 0) return QStringLiteral("0");
    QString testo = QString::number(valore, 'g', 15);
    testo.replace(QLatin1Char('.'), QLatin1Char(',')).replace(QLatin1Char('e'), QLatin1Char('E'));
    return testo;
}

QString testoNumero(Valuta valore)
{
    QString testo = formattaScalato(valore.decimillesimi(), 4).remove(QLatin1Char('.'));
    while (testo.endsWith(QLatin1Char('0'))) testo.chop(1);
    if (testo.endsWith(QLatin1Char(','))) testo.chop(1);
    return testo;
}

QString formattaImporto(double valore) { return formattaDouble(valore, 2); }

QString formattaImporto(Valuta valore)
{
    return formattaScalato(valore.arrotondataAiCentesimi(Arrotondamento::metaLontanoDaZero).decimillesimi() / 100, 2);
}

QString formattaPercentuale(double valore)
{
    const Valuta percentuale = Valuta::daDouble(valore);
    const bool terzoDecimale = percentuale != percentuale.arrotondataAiCentesimi();
    return formattaDouble(valore, terzoDecimale ? decimaliAmmessi(TipoNumero::percentuale) : 2);
}

QString formattaIntero(double valore) { return formattaDouble(valore, 0); }

QString formattaIntero(Valuta valore)
{
    return formattaScalato(
        valore.arrotondata(0, Arrotondamento::metaLontanoDaZero).decimillesimi() / Valuta::decimillesimiPerUnita, 0);
}

std::optional<double> leggiNumero(const QString& testo)
{
    // Most texts read here are codes: empty, or plain digits (an EAN). They read without the pattern:
    // up to 18 digits as a whole number, which converts to the same double the text does.
    constexpr qsizetype cifreIntere = 18;
    if (testo.isEmpty()) return std::nullopt;
    if (std::all_of(testo.begin(), testo.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        if (testo.size() <= cifreIntere) {
            qint64 intero = 0;
            for (const QChar c : testo) intero = intero * 10 + (c.unicode() - u'0');
            return double(intero);
        }
        bool ok = false;
        const double valore = testo.toDouble(&ok);
        if (!ok) return std::nullopt;
        return valore;
    }
    static const QRegularExpression forma(QStringLiteral(R"(^\s*([+-]?)(\d[\d.]*)?(?:,(\d*))?([eE][+-]?\d+)?\s*$)"));
    const auto m = forma.match(testo);
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0)) return std::nullopt;
    QString inC = m.captured(1) + m.captured(2).remove(QLatin1Char('.'));
    if (inC.isEmpty() || inC == m.captured(1)) inC += QLatin1Char('0');
    inC += QLatin1Char('.') + m.captured(3) + QLatin1Char('0') + m.captured(4);
    bool ok = false;
    const double valore = inC.toDouble(&ok);
    if (!ok) return std::nullopt;
    return valore;
}

namespace {

// The largest whole part a typed number may have (twelve digits): a REAL column gives it back to the
// ten-thousandth, and sums of such numbers stay far inside Valuta's range. Digits are ASCII only: a
// digit the conversion cannot read must never count as 0.
constexpr qint64 unitaMassime = 999'999'999'999;

// The one reading of a typed number: blanks around are ignored; the comma is the decimal mark; a point
// before one or two final digits is the decimal mark too ("2.00"); a point before groups of exactly three
// digits groups thousands, but never after a lone 0 ("0.500" is no number). At most `decimali` decimals.
std::optional<Valuta> leggiDecimale(const QString& testo, int decimali)
{
    static const QRegularExpression forma(
        QStringLiteral(R"(^\s*([+-]?)([1-9][0-9]{0,2}(?:\.[0-9]{3})+|[0-9]*)(?:,([0-9]+)|\.([0-9]{1,2}))?\s*$)"));
    const auto m = forma.match(testo);
    const QString parteDecimale = m.capturedLength(3) > 0 ? m.captured(3) : m.captured(4);
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && parteDecimale.isEmpty())) return std::nullopt;
    if (parteDecimale.size() > decimali) return std::nullopt;
    const QString intero = m.captured(2).remove(QLatin1Char('.'));
    bool ok = true;
    const qint64 unita = intero.isEmpty() ? 0 : intero.toLongLong(&ok);
    if (!ok || unita > unitaMassime) return std::nullopt;
    const qint64 frazione = parteDecimale.leftJustified(4, QLatin1Char('0')).toLongLong();
    const qint64 decimillesimi = unita * Valuta::decimillesimiPerUnita + frazione;
    return Valuta::daDecimillesimi(m.captured(1) == QLatin1String("-") ? -decimillesimi : decimillesimi);
}

}  // namespace

int decimaliAmmessi(TipoNumero tipo)
{
    switch (tipo) {
    case TipoNumero::importo:
    case TipoNumero::prezzo: return 2;
    case TipoNumero::percentuale:
    case TipoNumero::quantita: return 3;
    case TipoNumero::intero: return 0;
    }
    return 0;
}

std::optional<Valuta> leggiNumeroDiTipo(TipoNumero tipo, const QString& testo)
{
    // A whole number may carry zero decimals ("2,00"), never a fraction.
    const std::optional<Valuta> valore =
        leggiDecimale(testo, tipo == TipoNumero::intero ? 4 : decimaliAmmessi(tipo));
    if (!valore) return std::nullopt;
    if (tipo == TipoNumero::intero && valore->decimillesimi() % Valuta::decimillesimiPerUnita != 0) return std::nullopt;
    if (tipo == TipoNumero::percentuale && (*valore < Valuta() || *valore > Valuta::daUnita(100))) return std::nullopt;
    return valore;
}

std::optional<Valuta> leggiImporto(const QString& testo) { return leggiNumeroDiTipo(TipoNumero::importo, testo); }

std::optional<Valuta> leggiImportoDigitato(const QString& testo)
{
    if (testo.contains(QLatin1Char(',')) || testo.contains(QLatin1Char('.'))) return leggiImporto(testo);
    static const QRegularExpression centesimi(QStringLiteral(R"(^\s*[+-]?[0-9]+\s*$)"));
    if (!centesimi.match(testo).hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 cent = testo.trimmed().toLongLong(&ok);
    if (!ok || cent > unitaMassime * 100 + 99 || cent < -(unitaMassime * 100 + 99)) return std::nullopt;
    return Valuta::daCentesimi(cent);
}

std::optional<double> leggiQuantitaDigitata(const QString& testo)
{
    const std::optional<Valuta> valore = leggiNumeroDiTipo(TipoNumero::quantita, testo);
    if (!valore) return std::nullopt;
    return valore->toDouble();
}

std::optional<double> leggiPercentualeDigitata(const QString& testo)
{
    const std::optional<Valuta> valore = leggiNumeroDiTipo(TipoNumero::percentuale, testo);
    if (!valore) return std::nullopt;
    return valore->toDouble();
}

std::optional<qint64> leggiInteroDigitato(const QString& testo)
{
    const std::optional<Valuta> valore = leggiNumeroDiTipo(TipoNumero::intero, testo);
    if (!valore) return std::nullopt;
    return valore->decimillesimi() / Valuta::decimillesimiPerUnita;
}
