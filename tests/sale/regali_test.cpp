/*
 * Checks when a gift article is refused for points or for too little spent in its department,
 * which codes count as gifts, and how the alarm sounds. The gift tests write articles and receipt
 * lines straight into the database, then ask about them. Two sources meet in the answer: the
 * balance comes from the customer's row, the points already spent from banco.vendita.
 */
#include "bancoVendita.h"
#include "datiOfferte.h"
#include "sale/allarme.h"
#include "sale/regali.h"
#include "support/suonoRegistrato.h"

#include <gtest/gtest.h>

namespace {

const QString tessera = QStringLiteral("2900123000018");

// A receipt with the card of a customer of 120 points, who already spends 70 on it.
class Regali : public ::testing::Test {
protected:
    void SetUp() override
    {
        datiOfferte::inserisciCliente(banco.dati(), tessera, QStringLiteral("ROSSI"), {}, 0, 120);
        banco.vendita.tesseraScontrino = tessera;
        banco.vendita.puntiUsatiScontrino = 70;
    }

    // Stores a gift as tipart 2 with its points in valore_app. With repartoSoloPunti at 0 it is
    // tied to no department.
    void regalo(const QString& ean, double punti, double przpub = 0, int repartoSoloPunti = 0)
    {
        db::esegui(banco.dati(),
                   QStringLiteral("INSERT INTO codean (eanare, desart, przpub, tipart, valore_app, codrepsolopunti) "
                                  "VALUES (?, 'REGALO', ?, 2, ?, ?)"),
                   {ean, przpub, punti, repartoSoloPunti});
    }

    // bns is the count of all rows in movimenti plus one, so the lines are numbered 1, 2, 3 only
    // while a test writes a single receipt. Year and number must match those in
    // puntiInsufficienti().
    void rigaReparto(int reparto, double totale)
    {
        db::esegui(banco.dati(),
                   QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, tiporecord, codrep, totrig) "
                                  "VALUES (2024, 1, (SELECT count(*) + 1 FROM movimenti), 2, ?, ?)"),
                   {reparto, totale});
    }

    // True means refused for points; a department shortfall comes back apart, as 1 in
    // valoreReparto.
    bool puntiInsufficienti(const QString& ean, double quantita, int& valoreReparto)
    {
        return verificaPuntiRegalo(banco.dati(), 2024, 1, banco.vendita, ean, quantita, valoreReparto);
    }

    BancoVendita banco;
};

struct CasoPunti {
    const char* nome;
    double puntiPerPezzo;
    double quantita;
    bool insufficienti;
};

class PuntiRegalo : public Regali, public ::testing::WithParamInterface<CasoPunti> {};

// 120 points, 70 spent: 50 more are covered (120 is not below 120), 51 are not; every piece counts.
TEST_P(PuntiRegalo, saldoControIPuntiDaSpendere)
{
    const CasoPunti& caso = GetParam();
    regalo(QStringLiteral("8000000000011"), caso.puntiPerPezzo);
    // Starts at -1 so that the 0 expected below can only come from the call.
    int valoreReparto = -1;
    EXPECT_EQ(puntiInsufficienti(QStringLiteral("8000000000011"), caso.quantita, valoreReparto), caso.insufficienti);
    EXPECT_EQ(valoreReparto, 0);
    EXPECT_EQ(banco.vendita.riga.tipoArticoloCorrente, 2);
}

// With 70 spent, 17 x 3 = 51 gives 121, over 120, while 25 x 2 = 50 gives exactly 120. The last
// case would pass for one piece, so it catches a quantity that is ignored.
INSTANTIATE_TEST_SUITE_P(Soglia, PuntiRegalo,
                         ::testing::Values(CasoPunti{"pariAlSaldo", 50, 1, false},
                                           CasoPunti{"unPuntoOltre", 51, 1, true},
                                           CasoPunti{"duePezziPariAlSaldo", 25, 2, false},
                                           CasoPunti{"trePezziOltre", 17, 3, true},
                                           CasoPunti{"cinquePezziDiQuelloCheNeBastaUno", 50, 5, true}),
                         [](const ::testing::TestParamInfo<CasoPunti>& info) { return std::string(info.param.nome); });

TEST_F(Regali, articoloInesistenteNonECoperto)
{
    int valoreReparto = -1;
    EXPECT_TRUE(puntiInsufficienti(QStringLiteral("8000000000099"), 1, valoreReparto));
    EXPECT_EQ(valoreReparto, 0);
}

TEST_F(Regali, tesseraSenzaClienteHaSaldoZero)
{
    regalo(QStringLiteral("8000000000011"), 1);
    banco.vendita.tesseraScontrino = QStringLiteral("2900123999999");
    // Left at 70, the points spent would already exceed a zero balance and the gift's own point
    // would prove nothing.
    banco.vendita.puntiUsatiScontrino = 0;
    int valoreReparto = 0;
    EXPECT_TRUE(puntiInsufficienti(QStringLiteral("8000000000011"), 1, valoreReparto));
}

// A gift discount of -5,00 tied to department 3 needs more than 5,00 spent there on the receipt.
TEST_F(Regali, scontoRegaloLegatoAlReparto)
{
    regalo(QStringLiteral("8000000000028"), 0, -5.00, 3);
    banco.vendita.puntiUsatiScontrino = 0;
    // Department 3 adds up to 5.00, which is not more than 5.00. If the 10.00 of department 4
    // counted too, the sum would be 15.00 and valoreReparto would stay 0.
    rigaReparto(3, 3.00);
    rigaReparto(4, 10.00);
    rigaReparto(3, 2.00);

    int valoreReparto = 0;
    EXPECT_FALSE(puntiInsufficienti(QStringLiteral("8000000000028"), 1, valoreReparto));
    EXPECT_EQ(valoreReparto, 1);

    rigaReparto(3, 0.01);
    EXPECT_FALSE(puntiInsufficienti(QStringLiteral("8000000000028"), 1, valoreReparto));
    EXPECT_EQ(valoreReparto, 0);
    // Two such gifts take 10,00 off.
    EXPECT_FALSE(puntiInsufficienti(QStringLiteral("8000000000028"), 2, valoreReparto));
    // 5.01 does not exceed 2 x 5.00.
    EXPECT_EQ(valoreReparto, 1);
}

// The code is compared as it is: wildcard characters typed or scanned match nothing else.
TEST_F(Regali, articoloRegaloSoloPerCodiceEsatto)
{
    regalo(QStringLiteral("8000000000011"), 10);
    datiOfferte::inserisciArticolo(banco.dati(), QStringLiteral("8000000000035"), QStringLiteral("PANE"), 1.00, 0);

    EXPECT_TRUE(verificaArticoloRegalo(banco.dati(), QStringLiteral("8000000000011")));
    EXPECT_FALSE(verificaArticoloRegalo(banco.dati(), QStringLiteral("8000000000035")));
    EXPECT_FALSE(verificaArticoloRegalo(banco.dati(), QStringLiteral("8000000000099")));
    // Read as a pattern, each of these would match 8000000000011, the gift stored above.
    for (const char* pattern : {"80000000000?1", "8000000000*", "8000000000%", "800000000001_", "*"})
        EXPECT_FALSE(verificaArticoloRegalo(banco.dati(), QString::fromLatin1(pattern))) << pattern;
}

TEST(Allarme, beepOppureFileInLoop)
{
    // This state is shared by the tests, so it is reset here and again at the end. The checks are
    // EXPECT, so a failed one still lets the last reset run.
    statoCondiviso() = StatoCondiviso{};
    SuonoRegistrato suono;
    statoCondiviso().cartellaBase = QStringLiteral("/base/vesk/");

    suonaAllarme(statoCondiviso(), statoCondiviso().allarmeAttivo);
    EXPECT_EQ(suono.chiamate, (QStringList{QStringLiteral("tono 1800 10"), QStringLiteral("tono 1000 400")}));
    EXPECT_FALSE(statoCondiviso().allarmeAttivo);

    suono.chiamate.clear();
    statoCondiviso().modoAllarme = 1;
    suonaAllarme(statoCondiviso(), statoCondiviso().allarmeAttivo);
    EXPECT_EQ(suono.chiamate, QStringList{QStringLiteral("loop /base/vesk/allarme.wav")});
    EXPECT_TRUE(statoCondiviso().allarmeAttivo);
    statoCondiviso() = StatoCondiviso{};
}

}  // namespace
