/*
 * Cuts fixed-column promotion records and customer-list lines into typed fields by column
 * position. Whole numbers, dates and refusals go through the same functions and types as the
 * semicolon-separated format, so a change there affects both imports. A promotion record can be
 * refused with a reason, while a customer line always yields a value and leaves the matching to
 * its caller.
 */
#include "exchange/rigaOffertaSedeFissa.h"

#include "db/numeriItaliani.h"
#include "till/valoriCampo.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Columns `da` to `a` (from 1) of a record.
QString colonne(const QString& riga, int da, int a) { return riga.mid(da - 1, a - da + 1); }

// A leading number: blanks, tabs and line ends anywhere in the field do not count.
QString senzaSpazi(QString campo)
{
    static const QRegularExpression spazi(QStringLiteral("[ \\t\\r\\n]"));
    return campo.remove(spazi);
}

// An amount in thousandths written with the Italian number settings; blank counts 0.
std::optional<Valuta> millesimi(const QString& campo)
{
    const QString testo = campo.trimmed();
    if (testo.isEmpty()) return Valuta();
    const auto valore = leggiNumero(testo);
    // The limit is tested before the conversion, so the value times 10 fits in 64 bits and is
    // still exact as a double. A field of "1250" becomes 12500 ten-thousandths, that is 1.25.
    if (!valore || std::abs(*valore) > 1e12) return std::nullopt;
    return Valuta::daDecimillesimi(arrotondaAlPari(*valore * 10));
}

}  // namespace

std::optional<std::variant<RigaOffertaSedeFissa, RigaOffertaNonValida>> leggiRigaOffertaSedeFissa(const QString& testo)
{
    // Padding first makes each column range below exist, so a short line gives blank fields
    // instead of shorter ones.
    const QString riga = testoFisso(testo, 256);
    if (riga.trimmed().isEmpty()) return std::nullopt;
    const auto rifiuta = [](const QString& motivo) { return RigaOffertaNonValida{motivo}; };

    RigaOffertaSedeFissa r;
    // Columns count from 1 with both ends included: 6 to 10 is five characters from index 5.
    // Column 5 belongs to no field and is not checked.
    const auto anno = interoColonna(senzaSpazi(colonne(riga, 1, 4)));
    const auto numero = interoColonna(senzaSpazi(colonne(riga, 6, 10)));
    const auto reparto = interoColonna(senzaSpazi(colonne(riga, 236, 238)));
    if (!anno || !numero || !reparto) return rifiuta(QStringLiteral("anno, numero o reparto fuori misura"));
    r.anno = *anno;
    r.numero = *numero;
    r.codrep = *reparto;

    // Blank is allowed here and leaves the date invalid; the validity dates that follow must both
    // be readable.
    const QString dataor = colonne(riga, 12, 19).trimmed();
    if (!dataor.isEmpty()) {
        r.dataor = leggiDataSede(dataor);
        if (!r.dataor.isValid()) return rifiuta(QStringLiteral("data della promozione non leggibile"));
    }
    r.data1 = leggiDataSede(colonne(riga, 111, 118));
    r.data2 = leggiDataSede(colonne(riga, 122, 129));
    if (!r.data1.isValid() || !r.data2.isValid()) return rifiuta(QStringLiteral("date di validità non leggibili"));

    const auto costo = millesimi(colonne(riga, 99, 107));
    const auto prezzo = millesimi(colonne(riga, 133, 141));
    if (!costo || !prezzo) return rifiuta(QStringLiteral("prezzo o costo non numerico"));
    r.costo = *costo;
    r.prezzo = *prezzo;

    r.codafo = colonne(riga, 21, 26);
    r.eanrig = colonne(riga, 28, 40);
    r.descrizione = colonne(riga, 42, 71);
    r.imballo = numeroIniziale(senzaSpazi(colonne(riga, 73, 76)));
    r.unitam = colonne(riga, 78, 79);
    r.iva = colonne(riga, 81, 82);
    r.tipo = colonne(riga, 131, 131);
    return r;
}

RigaClienteOfferta leggiRigaClienteOfferta(const QString& testo)
{
    const QString riga = testoFisso(testo, 15);
    RigaClienteOfferta r;
    // These fields touch, with no column between them: "202400012000345" is year 2024, promotion
    // 12, customer 345. Five digits at most fit an `int`, so the 16-bit check of the promotion
    // record is not applied.
    r.anno = static_cast<int>(arrotondaAlPari(numeroIniziale(senzaSpazi(colonne(riga, 1, 4)))));
    r.numero = static_cast<int>(arrotondaAlPari(numeroIniziale(senzaSpazi(colonne(riga, 5, 9)))));
    r.cliente = arrotondaAlPari(numeroIniziale(senzaSpazi(colonne(riga, 10, 15))));
    return r;
}
