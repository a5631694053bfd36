/*
 * Tests the text records that export an article in three kinds, and nixford, which checks the
 * barcode, writes the record and reports wrong codes on a line printer. rigaEsportazionePlu is
 * compared with expected lines written by hand; nixford runs with a memory buffer as its file and
 * a printer that only records. The article and the day are fixed, so the expected text is too.
 */
#include "exchange/esportazionePlu.h"
#include "exchange/stampanteRighe.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// The system printer as a line printer, recorded.
class StampanteRegistrata : public StampanteRighe {
public:
    bool stampaRiga(const QString& riga) override
    {
        // Keeps the lines in print order and reports success, so nixford sees a working printer.
        righe << riga;
        return true;
    }
    QStringList righe;
};

// The price is 987.65. The 23-character description is longer than some fields, so the records
// show it padded to 40 columns, cut to 21 and cut to 14.
const ArticoloPlu parmigiano{Valuta::daCentesimi(98765), QStringLiteral("PARMIGIANO REGGIANO 1KG"),
                             QStringLiteral("10")};
const QDate giorno(2024, 12, 31);

QString spazi(int n) { return QString(n, QLatin1Char(' ')); }

// Kind "1" written out column range by column range.
QString tipo1Atteso(const QString& campoCodice, const QString& marca)
{
    // The code field is 20 wide and the description field 40, being 23 characters and 17 spaces. A
    // change to any width moves every column after it.
    const QString record = QStringLiteral("    0") + QStringLiteral("20241231") + QStringLiteral("08:30") + u'A' + u' '
        + spazi(40) + campoCodice + spazi(6) + marca + QStringLiteral("PARMIGIANO REGGIANO 1KG") + spazi(17)
        + QStringLiteral("PARMIGIANO REGGIANO 1") + QStringLiteral("  1") + spazi(12) + QStringLiteral("  0")
        + QStringLiteral(" 2") + spazi(5) + QStringLiteral("       0") + QStringLiteral("   98765") + spazi(4)
        + QStringLiteral("  0.000") + QStringLiteral("    0") + spazi(30) + QStringLiteral("  0    0    0    0")
        + spazi(12)
        + QStringLiteral("   0.00      0 0    0  0.00       0        0     0.00        0     0     0.00        0   0  "
                         "  0 0.00  0    0    0        0    0                ");
    return record;
}

TEST(EsportazionePlu, RigheDeiTreTipi)
{
    // The two codes take different paths. Kind one puts the code starting with 2 on the left with
    // seven zeros after it and the mark L, and the other on the right with seven zeros before it
    // and a blank mark.
    const QString interno = QStringLiteral("2123456789012");
    const QString zeri = QStringLiteral("0000012345678");
    const struct {
        TipoRecordPlu tipo;
        QString codice;
        QString atteso;
    } casi[] = {
        {TipoRecordPlu::uno, interno, tipo1Atteso(interno + QStringLiteral("0000000"), QStringLiteral("L"))},
        {TipoRecordPlu::uno, zeri, tipo1Atteso(QStringLiteral("0000000") + zeri, QStringLiteral(" "))},
        {TipoRecordPlu::quattro, interno,
         QStringLiteral("\"2123456789012\",\"PARMIGIANO REG\",   98765,00,00,2, 1, 000000000, 0000000")},
        {TipoRecordPlu::quattro, zeri,
         QStringLiteral("\"0000012345678\",\"PARMIGIANO REG\",   98765,00,00,2, 1, 000000000, 0000000")},
        {TipoRecordPlu::cinque, interno,
         QStringLiteral("\"2123456789012\",\"PARMIGIANO REG\",00098765,00,00,2,01, 000000000, 0000000")},
        {TipoRecordPlu::cinque, zeri,
         QStringLiteral("\"     12345678\",\"PARMIGIANO REG\",00098765,00,00,2,01, 000000000, 0000000")},
    };
    // Kind four pads the price with spaces and keeps the code's zeros; kind five pads the price
    // with zeros and turns the five leading zeros of 0000012345678 into spaces.
    for (const auto& caso : casi) {
        const auto riga = rigaEsportazionePlu(caso.tipo, parmigiano, caso.codice, giorno);
        // The result is empty when no record can be made, so this must hold before it is
        // dereferenced.
        ASSERT_TRUE(riga);
        EXPECT_EQ(riga->toStdString(), caso.atteso.toStdString()) << caso.codice.toStdString();
        if (caso.tipo == TipoRecordPlu::uno) {
            EXPECT_EQ(riga->size(), 408);
        }
    }
}

TEST(EsportazionePlu, ClassiIvaEPrezziFuoriMisura)
{
    // A missing VAT rate falls into class 4, the same as 22.
    for (const auto& [iva, classe] : {std::pair{"04", '1'}, {"10", '2'}, {"20", '3'}, {"22", '4'}, {"", '4'}}) {
        const ArticoloPlu articolo{Valuta::daUnita(1), QStringLiteral("X"), QString::fromLatin1(iva)};
        const auto riga =
            rigaEsportazionePlu(TipoRecordPlu::quattro, articolo, QStringLiteral("8000000000001"), giorno);
        ASSERT_TRUE(riga);
        // Counting from 0, field 5 holds the class, after code, description, price and two fixed
        // "00" fields.
        EXPECT_EQ(riga->section(QLatin1Char(','), 5, 5), QString(QLatin1Char(classe))) << iva;
    }
    // Nine digits of cents would push every later column of the record.
    ArticoloPlu caro = parmigiano;
    // 99999999 is the largest amount that fits the eight price columns; this is one cent more.
    caro.prezzo = Valuta::daCentesimi(100000000);
    EXPECT_FALSE(rigaEsportazionePlu(TipoRecordPlu::uno, caro, QStringLiteral("8000000000001"), giorno));
    // A negative price is refused as well.
    caro.prezzo = Valuta::daCentesimi(-1);
    EXPECT_FALSE(rigaEsportazionePlu(TipoRecordPlu::cinque, caro, QStringLiteral("8000000000001"), giorno));
}

TEST(EsportazionePlu, ControlloCifraENixford)
{
    // In 4006381333931 the first twelve digits, weighted 1 and 3 in turn, add up to 89, so the
    // check digit is 1 and a final 2 is wrong. In the eight-digit 96385074 the weights start with
    // 3 and the sum is 86, giving 4. A wrong digit prints the code and stops kinds four and five,
    // but kind one is still written. A letter or thirteen zeros prints nothing and blanks the
    // code.
    const struct {
        const char* nome;
        QString codice;
        TipoRecordPlu tipo;
        QChar esito;
        QStringList stampate;
        QString codiceDopo;
        int righeScritte;
    } casi[] = {
        {"valido",
         QStringLiteral("4006381333931"),
         TipoRecordPlu::quattro,
         u' ',
         {},
         QStringLiteral("4006381333931"),
         1},
        {"ultima cifra cambiata",
         QStringLiteral("4006381333932"),
         TipoRecordPlu::cinque,
         u'E',
         {QStringLiteral("4006381333932")},
         QStringLiteral("4006381333932"),
         0},
        {"cifra errata, tipo 1 scritto",
         QStringLiteral("4006381333932"),
         TipoRecordPlu::uno,
         u'E',
         {QStringLiteral("4006381333932")},
         QStringLiteral("4006381333932"),
         1},
        {"una lettera", QStringLiteral("40063A1333931"), TipoRecordPlu::quattro, u'E', {}, spazi(13), 0},
        {"tredici zeri", QStringLiteral("0000000000000"), TipoRecordPlu::quattro, u'E', {}, spazi(13), 0},
        {"otto cifre e cinque spazi",
         QStringLiteral("96385074     "),
         TipoRecordPlu::quattro,
         u' ',
         {},
         QStringLiteral("96385074     "),
         1},
        {"otto cifre errate",
         QStringLiteral("96385075     "),
         TipoRecordPlu::quattro,
         u'E',
         {QStringLiteral("96385075     ")},
         QStringLiteral("96385075     "),
         0},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The check is tried alone first, so a failure shows whether the fault lies in ctrbar or
        // in nixford's use of it.
        EXPECT_EQ(ctrbar(caso.codice).esito(), caso.esito);
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        StampanteRegistrata stampante;
        // A copy, because nixford takes the code by reference and may blank it.
        QString codice = caso.codice;
        const EsitoPlu esito = nixford(parmigiano, codice, caso.tipo, giorno, file, stampante);
        // The state is scritto even when no record was written; the outcome of the code check and
        // the content of the file tell the cases apart.
        EXPECT_EQ(esito.stato, EsitoPlu::Stato::scritto);
        EXPECT_EQ(esito.esitoControlloEan, caso.esito);
        EXPECT_EQ(stampante.righe, caso.stampate);
        EXPECT_EQ(codice, caso.codiceDopo);
        // Each record ends with one CRLF, so counting them counts the records.
        EXPECT_EQ(file.data().count("\r\n"), caso.righeScritte);
    }
}

TEST(EsportazionePlu, PrezzoZeroNonScriveNeControlla)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    StampanteRegistrata stampante;
    // The check digit is wrong on purpose: if the code were checked despite the zero price, it
    // would appear on the printer. Kind one would also write its record in spite of the wrong
    // digit, so an empty file shows that the price alone stopped it.
    QString codice = QStringLiteral("4006381333932");
    ArticoloPlu gratis = parmigiano;
    gratis.prezzo = Valuta();
    EXPECT_EQ(nixford(gratis, codice, TipoRecordPlu::uno, giorno, file, stampante).stato, EsitoPlu::Stato::prezzoZero);
    EXPECT_TRUE(file.data().isEmpty());
    EXPECT_TRUE(stampante.righe.isEmpty());
}

}  // namespace
