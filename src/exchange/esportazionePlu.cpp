/*
 * Turns an article into a record for the till's loader and writes it to an open device, testing
 * the code's check digit on the way. `nixford` drives the steps: it refuses a zero or oversized
 * price, writes kind "1", has `ctrbar` judge the code, and lets that verdict decide whether kinds
 * "4" and "5" are written. `rigaEsportazionePlu` only builds text, so it can serve first as a
 * trial of the price and then for the real line.
 */
#include "exchange/esportazionePlu.h"

#include "exchange/stampanteRighe.h"
#include "till/valoriCampo.h"

#include <QIODevice>

namespace {

constexpr int lunghezzaTipo1 = 408;
// Columns 266-408 of kind "1": the loader's defaults of the fields this export does not fill.
constexpr QStringView codaTipo1 =
    u"   0.00      0 0    0  0.00       0        0     0.00        0     0     0.00        0   0    0 0.00  0    0"
    u"    0        0    0                ";
// Columns 266 to 408 are 408 - 266 + 1 = 143 characters; a shorter or longer tail would change the
// record's length.
static_assert(codaTipo1.size() == 143);

// The VAT class of the loader: 4 % gives 1, 10 % gives 2, 20 % gives 3, any other rate 4.
int classeIva(const QString& iva)
{
    switch (arrotondaAlPari(numeroIniziale(iva))) {
    case 4: return 1;
    case 10: return 2;
    case 20: return 3;
    default: return 4;
    }
}

// Writes `testo` into the record from column `colonna` (counted from 1).
void metti(QString& record, int colonna, QStringView testo)
{
    // As many characters are replaced as are written, so later columns do not move while the field
    // ends inside the record.
    record.replace(colonna - 1, testo.size(), testo.data(), testo.size());
}

}  // namespace

std::optional<QString> rigaEsportazionePlu(TipoRecordPlu tipo, const ArticoloPlu& articolo, const QString& codice,
                                           const QDate& giorno)
{
    const qint64 centesimi = articolo.prezzo.centesimi();
    // 99999999 hundredths is the largest price of eight digits; one more would push the following
    // columns to the right.
    if (centesimi < 0 || centesimi > 99999999) return std::nullopt;
    const QString cifre = QString::number(centesimi);
    const QString codice13 = testoFisso(codice, 13);
    const QChar iva = QChar(u'0' + classeIva(articolo.iva));

    if (tipo == TipoRecordPlu::uno) {
        // An in-store code ("2...") is marked and leads its field; any other code closes it.
        const bool interno = codice13.startsWith(QLatin1Char('2'));
        const QString zeri = QStringLiteral("0000000");
        QString record(lunghezzaTipo1, QLatin1Char(' '));
        metti(record, 1, u"    0");
        metti(record, 6, giorno.toString(QStringLiteral("yyyyMMdd")));
        metti(record, 14, u"08:30");
        metti(record, 19, u"A");
        // Both forms fill 20 characters, columns 61 to 80: 13 of the code and 7 zeros.
        metti(record, 61, interno ? codice13 + zeri : zeri + codice13);
        metti(record, 87, interno ? u"L" : u" ");
        metti(record, 88, testoFisso(articolo.descas, 40));
        metti(record, 128, testoFisso(articolo.descas, 21));
        metti(record, 149, u"  1");
        metti(record, 164, u"  0");
        metti(record, 167, QString(QLatin1Char(' ')) + iva);
        metti(record, 174, u"       0");
        metti(record, 182, cifre.rightJustified(8, QLatin1Char(' ')));
        metti(record, 194, u"  0.000");
        metti(record, 201, u"    0");
        metti(record, 236, u"  0    0    0    0");
        metti(record, 266, codaTipo1);
        return record;
    }

    const bool cinque = tipo == TipoRecordPlu::cinque;
    QString codiceRecord = codice13;
    if (cinque) {
        // Blanks replace the zeros one for one, up to the first other character: "0000012345670"
        // becomes five blanks and "12345670", still 13 long.
        for (qsizetype i = 0; i < codiceRecord.size() && codiceRecord.at(i) == QLatin1Char('0'); ++i)
            codiceRecord[i] = QLatin1Char(' ');
    }
    // A price of 12,50 is 1250 hundredths: "00001250" for kind "5", four blanks and "1250" for
    // kind "4".
    const QString prezzo = cifre.rightJustified(8, cinque ? QLatin1Char('0') : QLatin1Char(' '));
    // One `arg` call fills all the places in a single pass, so a "%1" inside a description is not
    // taken for a marker.
    return QStringLiteral("\"%1\",\"%2\",%3,00,00,%4,%5, 000000000, 0000000")
        .arg(codiceRecord, testoFisso(articolo.descas, 14), prezzo, QString(iva),
             cinque ? QStringLiteral("01") : QStringLiteral(" 1"));
}

VerdettoEan ctrbar(const QString& codice)
{
    VerdettoEan verdetto;
    const QString codice13 = testoFisso(codice, 13);
    const qsizetype blank = codice13.indexOf(QLatin1Char(' '));
    const qsizetype lunghezza = blank < 0 ? 13 : blank;
    const auto eCifra = [&](qsizetype i) { return codice13.at(i) >= u'0' && codice13.at(i) <= u'9'; };
    const auto cifra = [&](qsizetype i) { return eCifra(i) ? codice13.at(i).unicode() - u'0' : 0; };
    const int data = lunghezza > 0 ? cifra(lunghezza - 1) : 0;

    int somma = 0;
    int peso = 3;
    bool nonCifra = false;
    // Starts just left of the check digit with weight 3. For "12345670" the sum is 21+6+15+4+9+2+3
    // = 60, and (10 - 0) % 10 gives 0, the last digit; without the outer % 10 a sum ending in 0
    // would ask for 10.
    for (qsizetype i = lunghezza - 2; i >= 0; --i) {
        if (!eCifra(i)) {
            nonCifra = true;
            break;
        }
        somma += cifra(i) * peso;
        peso = peso == 3 ? 1 : 3;
    }
    if (nonCifra) somma = 0;
    // A letter fails at once: the printout of a wrong digit is for codes that are all digits.
    else if ((10 - somma % 10) % 10 != data)
        verdetto.cifraErrata = true;
    // Also true for an empty code or one with zeros alone before the check digit. Both flags can
    // be set: "05" sums to 0, which calls for 0 and not 5.
    verdetto.senzaCifre = somma == 0;
    return verdetto;
}

EsitoPlu nixford(const ArticoloPlu& articolo, QString& codiceCorrente, TipoRecordPlu tipo, const QDate& oggi,
                 QIODevice& uscita, StampanteRighe& stampante)
{
    using Stato = EsitoPlu::Stato;
    EsitoPlu esito;
    if (articolo.prezzo == Valuta()) {
        esito.stato = Stato::prezzoZero;
        return esito;
    }
    const auto scrivi = [&](TipoRecordPlu t) {
        const auto riga = rigaEsportazionePlu(t, articolo, codiceCorrente, oggi);
        if (!riga) return Stato::fuoriMisura;
        // Latin-1 takes one byte for each character, which keeps the fixed columns in place in the
        // file.
        const QByteArray byte = riga->toLatin1() + "\r\n";
        return uscita.write(byte) == byte.size() ? Stato::scritto : Stato::nonScrivibile;
    };
    // The price is checked before anything is written, so that no kind is left half done.
    if (!rigaEsportazionePlu(tipo, articolo, codiceCorrente, oggi)) {
        esito.stato = Stato::fuoriMisura;
        return esito;
    }
    if (tipo == TipoRecordPlu::uno) esito.stato = scrivi(tipo);

    const VerdettoEan verdetto = ctrbar(codiceCorrente);
    esito.esitoControlloEan = verdetto.esito();
    // Printed before the next line may clear the code, or the paper would show blanks.
    if (verdetto.cifraErrata) stampante.stampaRiga(testoFisso(codiceCorrente, 13));
    if (verdetto.senzaCifre) codiceCorrente = QString(13, QLatin1Char(' '));
    // A code that failed leaves the state at `scritto` although no line was written; the caller
    // tells the two apart by `esitoControlloEan`.
    if (tipo != TipoRecordPlu::uno && verdetto.esito() != QLatin1Char('E')) esito.stato = scrivi(tipo);
    return esito;
}
