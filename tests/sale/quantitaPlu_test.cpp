/*
 * Checks how typed text becomes a quantity with a price or code, and how the PLU key's text is
 * told apart as a customer card or an article. M_X splits the box at the X sign, sets the current
 * quantity and leaves the amount or the code in the box; its cases are divided into texts it reads
 * and texts it refuses. leggiVocePlu searches the customers' cards and, when none fits, returns
 * article text in the same quantity-X-code form.
 */
#include "bancoVendita.h"
#include "datiOfferte.h"
#include "sale/quantitaPlu.h"
#include "support/suonoRegistrato.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct CasoMX {
    const char* nome;
    const char* testo;
    const char* casella;             // what the box holds afterwards
    std::optional<double> quantita;  // none: the quantity is left as it was
    // True when a valid code follows the sign, false when a price does, and none when no quantity
    // was taken.
    std::optional<bool> eanValido;
};

class QuantitaPerValore : public ::testing::TestWithParam<CasoMX> {
protected:
    // The state is shared by the whole process, so it is reset on both sides: before, against what
    // an earlier test left, and after, for the tests that follow.
    void SetUp() override { statoCondiviso() = StatoCondiviso{}; }
    void TearDown() override { statoCondiviso() = StatoCondiviso{}; }

    MsgBoxScriptata messaggi;
    SuonoRegistrato suono;
    VistaRegistrata vista;
};

TEST_P(QuantitaPerValore, casellaEQuantita)
{
    const CasoMX& caso = GetParam();
    RigaCorrente c;
    // No case reads a quantity of 7, so finding 7 afterwards means the quantity was not touched.
    c.quantitaCorrente = 7;
    vista.testo = QString::fromLatin1(caso.testo);

    const std::optional<bool> ean = M_X(vista, c, statoCondiviso(), statoCondiviso().allarmeAttivo);
    EXPECT_EQ(vista.testo, QString::fromLatin1(caso.casella));
    EXPECT_EQ(c.quantitaCorrente, caso.quantita.value_or(7));
    EXPECT_EQ(ean, caso.eanValido);
    EXPECT_TRUE(messaggi.mostrati().isEmpty());
    EXPECT_TRUE(suono.chiamate.isEmpty());
}

// A price of digits alone is in cents, so 3X250 is 3 x 2,50 = 7,50, but a comma in the quantity
// makes it whole units: 1,5X200 is 1.5 x 200 = 300,00. A valid code stays in the box without being
// multiplied, and a blank after it is dropped. A sign at either end only disappears, leaving the
// quantity alone. The sign is still recognised as the twentieth character: 3 x 0,05 = 0,15.
INSTANTIATE_TEST_SUITE_P(
    Letture, QuantitaPerValore,
    ::testing::Values(CasoMX{"prezzoInCentesimi", "3X250", "7,50", 3, false},
                      CasoMX{"segnoMinuscolo", "3x250", "7,50", 3, false},
                      CasoMX{"prezzoConVirgola", "3X2,50", "7,50", 3, false},
                      CasoMX{"virgolaNellaQuantitaTieneIlPrezzoIntero", "1,5X200", "300,00", 1.5, false},
                      CasoMX{"migliaia", "2X123456", "2.469,12", 2, false},
                      // Only a price of digits alone is in cents; a point reads as in every amount box.
                      CasoMX{"prezzoConPuntoDelleMigliaia", "3X1.234", "3.702,00", 3, false},
                      CasoMX{"prezzoConPuntoDecimale", "2x2.50", "5,00", 2, false},
                      CasoMX{"quantitaConPunto", "1.5X2,00", "3,00", 1.5, false},
                      CasoMX{"codiceEanValido", "2X8001234567897", "8001234567897", 2, true},
                      CasoMX{"codiceCortoConZeri", "2X8001234567897 ", "8001234567897", 2, true},
                      // Fewer than 8 characters are never a code, even with a right check digit.
                      CasoMX{"testoCortoNonECodice", "1X00000", "0,00", 1, false},
                      CasoMX{"segnoAllInizio", "X12", "12", std::nullopt, std::nullopt},
                      CasoMX{"segnoAllaFine", "12X", "12", std::nullopt, std::nullopt},
                      CasoMX{"dueCaratteri", "5X", "5", std::nullopt, std::nullopt},
                      CasoMX{"soloSegno", "X", "", std::nullopt, std::nullopt},
                      CasoMX{"segnoAllaVentesimaPosizione", "0000000000000000003X5", "0,15", 3, false}),
    [](const ::testing::TestParamInfo<CasoMX>& info) { return std::string(info.param.nome); });

// A suite of its own on the same fixture, so that refused texts get their own checks. Only `testo`
// is used from each case; the expected outcome is the same for them all and is written in the
// test.
class QuantitaRifiutata : public QuantitaPerValore {};

// Text that is no quantity and value is refused with the entry's message and the error signal; the
// quantity stays as it was and the box is left empty for the amount check that may follow.
TEST_P(QuantitaRifiutata, messaggioECasellaVuota)
{
    RigaCorrente c;
    c.quantitaCorrente = 7;
    vista.testo = QString::fromLatin1(GetParam().testo);

    EXPECT_EQ(M_X(vista, c, statoCondiviso(), statoCondiviso().allarmeAttivo), std::nullopt);
    EXPECT_TRUE(vista.testo.isEmpty());
    EXPECT_EQ(c.quantitaCorrente, 7);
    EXPECT_EQ(messaggi.testi(), QStringList{QStringLiteral("ATTENZIONE!!! Dati non validi...")});
    // The whole list is compared, so exactly these two tones must sound, in this order.
    EXPECT_EQ(suono.chiamate, (QStringList{QStringLiteral("tono 1800 10"), QStringLiteral("tono 1000 400")}));
}

// The last text has one zero more than the longest one accepted above, which moves the sign past
// the twentieth character. Numbers with two points are refused on either side of the sign.
INSTANTIATE_TEST_SUITE_P(Rifiuti, QuantitaRifiutata,
                         ::testing::Values(CasoMX{"quantitaNonNumerica", "AX5", "", std::nullopt, std::nullopt},
                                           CasoMX{"valoreNonNumerico", "3XAB", "", std::nullopt, std::nullopt},
                                           CasoMX{"secondoSegno", "3X5X2", "", std::nullopt, std::nullopt},
                                           CasoMX{"prezzoSenzaRegola", "3X1.2.3", "", std::nullopt, std::nullopt},
                                           CasoMX{"quantitaSenzaRegola", "1.2.3X250", "", std::nullopt, std::nullopt},
                                           CasoMX{"segnoOltreLaVentesimaPosizione", "00000000000000000003X5", "",
                                                  std::nullopt, std::nullopt}),
                         [](const ::testing::TestParamInfo<CasoMX>& info) { return std::string(info.param.nome); });

// Exactly one of `tessera` and `articolo` is filled in each case, since an entry is either a card
// or an article.
struct CasoPlu {
    const char* nome;
    qint32 prefisso;
    const char* testo;
    const char* tessera;  // empty: an article
    const char* articolo;
};

class TastoPlu : public ::testing::TestWithParam<CasoPlu> {};

TEST_P(TastoPlu, tesseraOArticolo)
{
    const CasoPlu& caso = GetParam();
    BaseTemporanea base;
    // The second card is stored with a leading zero that its case does not type, and the third
    // begins with four zeros for the cases with prefix 0. The other card-like texts below belong
    // to no customer.
    for (const char* tessera : {"2900123000018", "0290012300002", "0000123456784"})
        datiOfferte::inserisciCliente(base.dati(), QString::fromLatin1(tessera), QStringLiteral("ROSSI"), {}, 0);

    const VocePlu voce = leggiVocePlu(base.dati(), QString::fromLatin1(caso.testo), caso.prefisso);
    EXPECT_EQ(voce.tessera, QString::fromLatin1(caso.tessera));
    EXPECT_EQ(voce.testoArticolo, QString::fromLatin1(caso.articolo));
}

// A card needs both a matching prefix and a customer who holds it: 2901123000018 fails the first
// test and 2900123999999 the second, so both become articles. The twelve characters 290012300002
// are found once a zero is put in front, and an A is read as 0. Article text gets 1X in front
// unless a quantity was typed, in which case it is kept as it is, small x included; an empty box
// gives 1X alone.
INSTANTIATE_TEST_SUITE_P(
    Voci, TastoPlu,
    ::testing::Values(CasoPlu{"tessera", 2900123, "2900123000018", "2900123000018", ""},
                      CasoPlu{"tesseraSenzaZeroIniziale", 2900123, "290012300002", "0290012300002", ""},
                      CasoPlu{"letteraAComeZero", 2900123, "2900123A00018", "2900123000018", ""},
                      // Only the first four digits of the prefix count.
                      CasoPlu{"quartaCifraDiversa", 2900123, "2901123000018", "", "1X2901123000018"},
                      CasoPlu{"tesseraDiNessuno", 2900123, "2900123999999", "", "1X2900123999999"},
                      CasoPlu{"quantitaDigitata", 2900123, "3X8001234567897", "", "3X8001234567897"},
                      CasoPlu{"quantitaMinuscola", 2900123, "3x8001234567897", "", "3x8001234567897"},
                      CasoPlu{"casellaVuota", 2900123, "", "", "1X"},
                      CasoPlu{"prefissoZero", 0, "0000123456784", "0000123456784", ""},
                      CasoPlu{"prefissoZeroArticolo", 0, "0000999999999", "", "1X0000999999999"}),
    [](const ::testing::TestParamInfo<CasoPlu>& info) { return std::string(info.param.nome); });

}  // namespace
