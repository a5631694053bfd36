/*
 * Turns one semicolon-separated promotion line into a typed record, or into a refusal with its
 * reason, and computes the margin of a price over a cost. `leggiRigaOffertaSede` checks the field
 * count first, then the numbers, dates and amounts that can refuse the line, and copies the plain
 * text fields last. Amounts stay whole ten-thousandths throughout, so rounding happens only at the
 * end of the margin. The date, whole-number and margin functions are also used by the fixed-column
 * reader.
 */
#include "exchange/rigaOffertaSede.h"

#include "till/valoriCampo.h"

#include <QRegularExpression>
#include <QStringList>

#include <limits>

namespace {

constexpr int lunghezzaMassima = 256;
constexpr int campiMinimi = 21;

// A scaled amount: a whole number of hundredths or thousandths, no separators; blank counts 0.
std::optional<Valuta> importoScalato(const QString& campo, int decimali)
{
    // Twelve digits at most keep the product with `scala`, 100 at the largest here, well inside 64
    // bits.
    static const QRegularExpression intero(QStringLiteral("^[+-]?\\d{1,12}$"));
    const QString testo = campo.trimmed();
    if (testo.isEmpty()) return Valuta();
    if (!intero.match(testo).hasMatch()) return std::nullopt;
    qint64 scala = 1;
    for (int i = decimali; i < 4; ++i) scala *= 10;
    return Valuta::daDecimillesimi(testo.toLongLong() * scala);
}

}  // namespace

std::optional<int> interoColonna(const QString& campo)
{
    // The range is checked on the 64-bit value, before the cast could lose anything: 32767 passes,
    // 32768 gives none.
    const qint64 valore = arrotondaAlPari(numeroIniziale(campo));
    if (valore < std::numeric_limits<qint16>::min() || valore > std::numeric_limits<qint16>::max()) return std::nullopt;
    return static_cast<int>(valore);
}

QDate leggiDataSede(const QString& testo)
{
    const QString t = testo.trimmed();
    for (const char* formato : {"d/M/yyyy", "d/M/yy", "d-M-yyyy", "d.M.yyyy", "yyyy-MM-dd"}) {
        QDate data = QDate::fromString(t, QString::fromLatin1(formato));
        if (data.isValid()) {
            // Two-digit years are of this century.
            if (data.year() < 2000 && QString::fromLatin1(formato).endsWith(QLatin1String("/yy")))
                data = data.addYears(100);
            return data;
        }
    }
    if (t.size() == 8) {
        // Day first, then year first: "20240115" fails as day 20 of month 24 and then reads as 15
        // January 2024.
        for (const char* formato : {"ddMMyyyy", "yyyyMMdd"}) {
            const QDate data = QDate::fromString(t, QString::fromLatin1(formato));
            if (data.isValid()) return data;
        }
    }
    return {};
}

QString RigaOffertaSede::descrizioneColonna() const { return testoFisso(descrizione, 35); }

std::optional<double> RigaOffertaSede::margine() const { return margineSuPrezzo(przpub, przpro, iva); }

std::optional<double> margineSuPrezzo(Valuta prezzo, Valuta importo, const QString& iva)
{
    if (prezzo == Valuta()) return std::nullopt;
    // In ten-thousandths: (price - amount * (100 + rate) / 100) / price * 100, kept exact as
    // (100 * price - amount * (100 + rate)) / price and rounded to hundredths at the end.
    const qint64 aliquota = arrotondaAlPari(numeroIniziale(iva));
    const qint64 pubblico = prezzo.decimillesimi();
    // With a price of 12.20, an amount of 8.00 and rate 22: (100 * 122000 - 80000 * 122) * 100 =
    // 244000000, which divided by 122000 gives 2000, that is 20.00 percent. An amount with VAT
    // above the price gives a negative margin.
    const qint64 numeratore = (100 * pubblico - importo.decimillesimi() * (100 + aliquota)) * 100;
    qint64 quoziente = numeratore / pubblico;
    const qint64 resto = numeratore % pubblico;
    // Halves to even, whatever the signs.
    const qint64 doppio = 2 * (resto < 0 ? -resto : resto);
    const qint64 divisore = pubblico < 0 ? -pubblico : pubblico;
    // The division truncates towards zero, so a correction must move away from it. The direction
    // comes from the operands because a quotient of 0 has lost its sign.
    const int verso = ((numeratore < 0) != (pubblico < 0)) ? -1 : 1;
    if (doppio > divisore || (doppio == divisore && quoziente % 2 != 0)) quoziente += verso;
    return static_cast<double>(quoziente) / 100;
}

std::optional<std::variant<RigaOffertaSede, RigaOffertaNonValida>> leggiRigaOffertaSede(const QString& testo)
{
    // The cut comes before the split: separators beyond 256 characters do not count towards the
    // minimum number of fields.
    const QString riga = testo.left(lunghezzaMassima);
    if (riga.trimmed().isEmpty()) return std::nullopt;
    const QStringList campi = riga.split(QLatin1Char(';'));
    const auto rifiuta = [](const QString& motivo) { return RigaOffertaNonValida{motivo}; };
    if (campi.size() < campiMinimi)
        return rifiuta(QStringLiteral("%1 campi invece di almeno %2").arg(campi.size()).arg(campiMinimi));

    RigaOffertaSede r;
    const auto anno = interoColonna(campi.at(0));
    const auto numero = interoColonna(campi.at(1));
    const auto reparto = interoColonna(campi.at(20));
    if (!anno || !numero || !reparto) return rifiuta(QStringLiteral("anno, numero o reparto fuori misura"));
    r.anno = *anno;
    r.numero = *numero;
    r.codrep = *reparto;

    // The promotion's own date may be blank and then stays invalid, but text that cannot be read
    // refuses the line. The two validity dates below are required.
    if (!campi.at(2).trimmed().isEmpty()) {
        r.dataor = leggiDataSede(campi.at(2));
        if (!r.dataor.isValid()) return rifiuta(QStringLiteral("data della promozione non leggibile"));
    }
    r.data1 = leggiDataSede(campi.at(12));
    r.data2 = leggiDataSede(campi.at(13));
    if (!r.data1.isValid() || !r.data2.isValid()) return rifiuta(QStringLiteral("date di validità non leggibili"));

    // The public price comes in hundredths, the cost and the promotion price in thousandths:
    // "1250" is 12.50 in the first field and 1.25 in the other two.
    const auto przpub = importoScalato(campi.at(10), 2);
    const auto costo = importoScalato(campi.at(11), 3);
    const auto przpro = importoScalato(campi.at(15), 3);
    if (!przpub || !costo || !przpro) return rifiuta(QStringLiteral("prezzo o costo non numerico"));
    r.przpub = *przpub;
    r.costof = *costo;
    r.przpro = *przpro;

    r.codafo = campi.at(3);
    r.eanrig = testoFisso(campi.at(4), 13);
    r.descrizione = campi.at(5).left(30);
    r.imballo = numeroIniziale(campi.at(6));
    r.unitam = campi.at(7);
    r.iva = testoFisso(campi.at(8), 2);
    r.tipo = campi.at(14);
    r.dsccliente = campi.at(19);
    return r;
}
