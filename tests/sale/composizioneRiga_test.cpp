/*
 * Checks the calculations that turn the current entry into a receipt line: the rounded total, the
 * VAT code, the nominal value and finally the whole RigaMovimento. The first three are called
 * directly with tables of inputs. The last tests start from the line made by rigaDiProva, change
 * the fields that matter, and pass it to componiRigaMovimento with a ContestoRiga holding what
 * comes from outside the entry. No test here needs a database or a view.
 */
#include "sale/composizioneRiga.h"

#include "till/scontrinoCorrente.h"

#include <gtest/gtest.h>

namespace {

// One total to compute. A peso of 0 means a counted line; otherwise the weight is the multiplier.
// scontoCliente is a percentage.
struct CasoTotale {
    const char* nome;
    double importo;
    double quantita;
    double peso;
    const char* listino;
    double scontoCliente;
    double atteso;
};

class TotaleRiga : public ::testing::TestWithParam<CasoTotale> {};

TEST_P(TotaleRiga, arrotondaComeLaCassa)
{
    const CasoTotale& c = GetParam();
    // The comparison is between Valuta values, which hold more than two decimals: the discounted
    // total of 0.135 is expected as it is.
    EXPECT_EQ(calcolaTotaleRiga(Valuta::daDouble(c.importo), c.quantita, c.peso, QString::fromLatin1(c.listino),
                                c.scontoCliente),
              Valuta::daDouble(c.atteso));
}

// The same 2.675 shows the two roundings: counted, 2.675 x 3 = 8.025 and the half goes to the even
// 8.02; weighed, it first becomes 2.68, and 2.68 x 3 = 8.04. Likewise 0.0125 becomes 0.012 before
// it is multiplied by 100, hence 1.20 and not 1.25.
INSTANTIATE_TEST_SUITE_P(
    Totali, TotaleRiga,
    ::testing::Values(
        // Counted lines take the unit amount to thousandths, weighed ones to cents, before multiplying.
        CasoTotale{"contataAiMillesimi", 2.675, 3, 0, "01", 0, 8.02},
        CasoTotale{"pesataAiCentesimi", 2.675, 1, 3, "01", 0, 8.04},
        CasoTotale{"unitarioAiMillesimiPrima", 0.0125, 100, 0, "01", 0, 1.20},
        CasoTotale{"pesoPerPrezzo", 12.99, 1, 0.455, "01", 0, 5.91},
        // Halves go to the even cent.
        CasoTotale{"metaAlPariGiu", 0.125, 1, 0, "01", 0, 0.12}, CasoTotale{"metaAlPariSu", 0.135, 1, 0, "01", 0, 0.14},
        CasoTotale{"negativoMetaAlPari", -0.125, 1, 0, "01", 0, -0.12},
        CasoTotale{"storno", 1.50, -2, 0, "01", 0, -3.00},
        // The customer discount applies on list 01 only, and is not rounded to cents again.
        CasoTotale{"scontoClienteListino01", 10, 1, 0, "01", 10, 9.00},
        CasoTotale{"scontoNonArrotondato", 0.15, 1, 0, "01", 10, 0.135},
        CasoTotale{"scontoClienteListino02", 10, 1, 0, "02", 10, 10.00}),
    [](const ::testing::TestParamInfo<CasoTotale>& info) { return std::string(info.param.nome); });

// Inputs in the order they are tried: article, department, then the code of the previous line. An
// origine of "R" skips the article.
struct CasoIva {
    const char* origine;
    const char* articolo;
    const char* reparto;
    const char* ultimo;
    const char* atteso;
};

TEST(CodiceIva, ricadeSulRepartoSullaRigaPrecedenteESul04)
{
    // Empty, "0" and "00" count as no code for an article, so the search moves on and ends at
    // "04". With "R" a department of "00" falls to the previous line's code, here "05", but an
    // empty department with an empty previous code stays empty instead of becoming "04".
    const CasoIva casi[] = {
        {"", "22", "10", "04", "22"},  {"", "00", "10", "22", "10"},  {"", "", "0", "22", "22"},
        {"", "", "", "", "04"},        {"", "00", "00", "00", "04"},  {"", "4", "", "", "04"},
        {"R", "22", "10", "04", "10"}, {"R", "22", "00", "05", "05"}, {"R", "22", "", "", ""},
        {"R", "22", "4", "", "04"},
    };
    for (const CasoIva& c : casi)
        EXPECT_EQ(risolviCodiceIva(QString::fromLatin1(c.origine), QString::fromLatin1(c.articolo),
                                   QString::fromLatin1(c.reparto), QString::fromLatin1(c.ultimo)),
                  QString::fromLatin1(c.atteso))
            << c.origine << "/" << c.articolo << "/" << c.reparto << "/" << c.ultimo;
}

TEST(ValoreNominale, quelloDatoAltrimentiIlTotaleMaiPerSconti)
{
    const Valuta totale = Valuta::daUnita(5);
    const Valuta dato = Valuta::daUnita(20);
    EXPECT_EQ(valoreNominaleRiga(3, {}, totale), totale);
    EXPECT_EQ(valoreNominaleRiga(3, dato, totale), dato);
    EXPECT_EQ(valoreNominaleRiga(2, dato, totale), dato);
    // The given 20 is ignored for these types, and so is the total: the result is zero.
    for (int tipo : {4, 6, 7}) EXPECT_EQ(valoreNominaleRiga(tipo, dato, totale), Valuta()) << tipo;
}

// A plain sale line of 2 x 2.50, total 5.00. It is returned by value, so a test can change its
// copy freely.
RigaCorrente rigaDiProva()
{
    RigaCorrente r;
    r.codiceCorrente = QStringLiteral("8001234567890");
    r.descrizioneCorrente = QStringLiteral("ARTICOLO");
    r.importoCorrente = Valuta::daDouble(2.5);
    r.quantitaCorrente = 2;
    r.tipoRecordCorrente = 3;
    r.repartoCorrente = 3;
    r.codiceIvaCorrente = QStringLiteral("22");
    return r;
}

TEST(ComposizioneRiga, articoloRegaloNegativoDiventaTipo5ConIlSuoValore)
{
    RigaCorrente r = rigaDiProva();
    r.tipoArticoloCorrente = 2;
    // The negative amount on a type 2 article is what selects record type 5; the nominal value
    // keeps the sign.
    r.importoCorrente = Valuta::daDouble(-4);
    r.quantitaCorrente = 1;
    const RigaMovimento riga = componiRigaMovimento(r, {});
    EXPECT_EQ(riga.tiporecord, 5);
    EXPECT_EQ(riga.valorenom, Valuta::daUnita(-4));
}

TEST(ComposizioneRiga, rigaDiScontoSenzaQuantitaConPrezzoUgualeAlTotale)
{
    RigaCorrente r = rigaDiProva();
    r.tipoRecordCorrente = 4;
    // The quantity is still 2 from rigaDiProva, so the total is -0.75 x 2 = -1.50. With
    // rigaSenzaQuantita the line stores quantity 0 and takes that total as its price.
    r.importoCorrente = Valuta::daDouble(-0.75);
    ContestoRiga contesto;
    contesto.rigaSenzaQuantita = true;
    contesto.tipoSconto = QStringLiteral("AV");
    const RigaMovimento riga = componiRigaMovimento(r, contesto);
    EXPECT_EQ(riga.quantita, 0);
    EXPECT_EQ(riga.prezzo, Valuta::daDouble(-1.5));
    EXPECT_EQ(riga.totrig, Valuta::daDouble(-1.5));
    EXPECT_EQ(riga.valorenom, Valuta());
    EXPECT_EQ(riga.tiposconto, QStringLiteral("AV"));
}

TEST(ComposizioneRiga, pesoComeQuantitaDescrizioneTagliataRepartoETesseraDiRipiego)
{
    RigaCorrente r = rigaDiProva();
    // The weight replaces the quantity of 2 both in the stored line and in the total.
    r.pesoBilancia = 0.35;
    r.repartoCorrente = 0;
    r.descrizioneCorrente = QString(40, QLatin1Char('A'));
    ContestoRiga contesto;
    // Used because the line's own department is 0; a card number made only of blanks is stored as
    // empty.
    contesto.ultimoReparto = 9;
    contesto.tessera = QStringLiteral("             ");
    const RigaMovimento riga = componiRigaMovimento(r, contesto);
    EXPECT_EQ(riga.quantita, 0.35);
    EXPECT_EQ(riga.totrig, Valuta::daDouble(0.88));  // 2.50 x 0.35 = 0.875
    EXPECT_EQ(riga.descrizione.size(), 35);
    EXPECT_EQ(riga.codrep, 9);
    EXPECT_TRUE(riga.tessera.isEmpty());
    EXPECT_EQ(riga.aggiornogiacenza, QStringLiteral("N"));
    EXPECT_EQ(riga.bflag3, QStringLiteral("P"));
}

}  // namespace
