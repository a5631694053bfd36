/*
 * Checks how receipt lines are summed into the VAT summary, which keeps separate slots for sales
 * ("V") and gifts ("O"). SetUp writes the rates into a temporary database, and the tests then add
 * lines through the fixture's `accumula`. That helper feeds the same line to two implementations
 * and compares their summaries, so a test that checks `riepilogo` covers both. The summaries grow
 * from call to call within a test, and the order of the calls decides which slot a code gets.
 */
#include "till/riepilogoIva.h"

#include "support/baseTemporanea.h"

#include "db/database.h"

#include <gtest/gtest.h>

namespace {

class RiepilogoIvaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dati = base.dati();
        const QString inserisci = QStringLiteral("INSERT INTO aliquote (codali, dscaliquo, perce) VALUES (?, ?, ?)");
        db::esegui(dati, inserisci, {"22", "Aliquota ordinaria ventidue", 22.0});
        db::esegui(dati, inserisci, {"10", "Ridotta", 10.0});
        db::esegui(dati, inserisci, {"04", "Minima", 4.0});
        db::esegui(dati, inserisci, {"55", "Mezza", 5.5});        // rounds to 6 (halves to even)
        db::esegui(dati, inserisci, {"45", "Mezza bassa", 4.5});  // rounds to 4
        // Seven more codes at rate 0, enough to fill the sale slots without using the codes above.
        for (int i = 1; i <= 7; ++i)
            db::esegui(dati, inserisci, {QStringLiteral("A%1").arg(i), QStringLiteral("Altra"), 0.0});
    }

    // Every case runs through both readers of the rates: one statement a row, and the rates read once.
    bool accumula(const QString& codice, const QString& tipo, qint64 centesimi)
    {
        const Valuta importo = Valuta::daCentesimi(centesimi);
        const bool esito = accumulaRiepilogoIva(dati, riepilogo, codice, tipo, importo);
        // The second summary must receive the same lines in the same order as the first. Both
        // accumulate, so a line given to just one of them would make later comparisons fail too.
        EXPECT_EQ(AliquoteRiepilogo(dati).accumula(conRateLette, codice, tipo, importo), esito) << codice.toStdString();
        // The slots are compared after refused lines as well, which shows that both readers leave
        // the same state behind.
        for (int i = 0; i < RiepilogoIva::numeroSlot; ++i) {
            const auto& a = riepilogo.vendite[i];
            const auto& b = conRateLette.vendite[i];
            EXPECT_TRUE(a.codiceIva == b.codiceIva && a.descrizioneIva == b.descrizioneIva
                        && a.imponibileIva == b.imponibileIva && a.importoIva == b.importoIva)
                << "sale slot " << i;
            const auto& c = riepilogo.omaggi[i];
            const auto& d = conRateLette.omaggi[i];
            EXPECT_TRUE(c.codiceIvaOmaggio == d.codiceIvaOmaggio && c.descrizioneOmaggio == d.descrizioneOmaggio
                        && c.importoOmaggio == d.importoOmaggio && c.ivaOmaggio == d.ivaOmaggio)
                << "gift slot " << i;
        }
        return esito;
    }

    BaseTemporanea base;
    QSqlDatabase dati;
    RiepilogoIva riepilogo;
    RiepilogoIva conRateLette;
};

TEST_F(RiepilogoIvaTest, RigheDiVenditaScorporanoLIva)
{
    EXPECT_TRUE(accumula("22", "V", 12200));
    // A reference, not a copy: the checks after the second line see the updated slot.
    const auto& slot = riepilogo.vendite[0];
    EXPECT_EQ(slot.codiceIva, "22");
    EXPECT_EQ(slot.descrizioneIva, "Aliquota ordina");  // 15 characters
    // The price includes VAT: 122.00 / 1.22 gives 100.00 net, and 22% of that is 22.00.
    EXPECT_EQ(slot.imponibileIva, Valuta::daUnita(100));
    EXPECT_EQ(slot.importoIva, Valuta::daUnita(22));

    EXPECT_TRUE(accumula("22", "V", 12200));
    EXPECT_EQ(slot.imponibileIva, Valuta::daUnita(200));
    EXPECT_EQ(slot.importoIva, Valuta::daUnita(44));

    EXPECT_TRUE(accumula("10", "V", 1000));
    EXPECT_EQ(riepilogo.vendite[1].codiceIva, "10");
    // A shorter description is filled with spaces to the same 15 characters.
    EXPECT_EQ(riepilogo.vendite[1].descrizioneIva, "Ridotta        ");
}

TEST_F(RiepilogoIvaTest, IvaCalcolataSullImponibileArrotondato)
{
    EXPECT_TRUE(accumula("22", "V", 1000));
    // 10.00 / 1.22 is 8.19672..., kept as 8.1967 with four decimals. 22% of 8.1967 is 1.803274,
    // kept as 1.8033, and the two add up to 10.0000 again.
    EXPECT_EQ(riepilogo.vendite[0].imponibileIva.decimillesimi(), 81967);
    EXPECT_EQ(riepilogo.vendite[0].importoIva.decimillesimi(), 18033);
}

TEST_F(RiepilogoIvaTest, RigheOmaggio)
{
    EXPECT_TRUE(accumula("22", "O", 1000));
    const auto& slot = riepilogo.omaggi[0];
    EXPECT_EQ(slot.codiceIvaOmaggio, "22");
    EXPECT_EQ(slot.descrizioneOmaggio, " Omaggio ");
    EXPECT_EQ(slot.importoOmaggio, Valuta::daUnita(10));
    // For a gift the amount is taken as net: 22% of 10.00 is 2.20, and nothing is taken out of the
    // 10.00.
    EXPECT_EQ(slot.ivaOmaggio, Valuta::daCentesimi(220));
    EXPECT_EQ(riepilogo.vendite[0].codiceIva, RiepilogoIva::codiceLibero);
}

TEST_F(RiepilogoIvaTest, SlotNellOrdineDeiCodiciEAliquotaIntera)
{
    EXPECT_TRUE(accumula("22", "V", 100));
    EXPECT_TRUE(accumula("10", "V", 100));
    EXPECT_TRUE(accumula("22", "V", 100));
    // Slots follow the order in which codes first appear, not their value: "22" came before "10",
    // and its second line went back to slot 0.
    EXPECT_EQ(riepilogo.vendite[0].codiceIva, "22");
    EXPECT_EQ(riepilogo.vendite[1].codiceIva, "10");
    EXPECT_EQ(riepilogo.vendite[2].codiceIva, RiepilogoIva::codiceLibero);

    EXPECT_TRUE(accumula("55", "O", 10000));
    // The rate is made whole before it is applied: 5.5 becomes 6, so 100.00 gives 6.00 and not
    // 5.50. Below, 4.5 becomes 4 and gives 4.00.
    EXPECT_EQ(riepilogo.omaggi[0].ivaOmaggio, Valuta::daUnita(6));
    EXPECT_TRUE(accumula("45", "O", 10000));
    EXPECT_EQ(riepilogo.omaggi[1].ivaOmaggio, Valuta::daUnita(4));
}

TEST_F(RiepilogoIvaTest, RigheCheNonSommanoNulla)
{
    EXPECT_FALSE(accumula("22", "X", 12200));
    EXPECT_FALSE(accumula("99", "V", 12200));  // not in aliquote
    EXPECT_FALSE(accumula("", "V", 12200));
    // A refused line must not take a slot, or unknown codes would use up the room for real ones.
    for (const auto& slot : riepilogo.vendite) EXPECT_EQ(slot.codiceIva, RiepilogoIva::codiceLibero);

    for (int i = 1; i <= 7; ++i) EXPECT_TRUE(accumula(QStringLiteral("A%1").arg(i), "V", 100));
    EXPECT_FALSE(accumula("22", "V", 12200));  // an eighth code
    EXPECT_TRUE(accumula("A3", "V", 100));     // a code already in a slot still adds
    // "A3" was the third code, so it has index 2. At rate 0 the net equals the price: 1.00 + 1.00
    // = 2.00.
    EXPECT_EQ(riepilogo.vendite[2].imponibileIva, Valuta::daCentesimi(200));
}

TEST_F(RiepilogoIvaTest, VerificaCodiceIva)
{
    EXPECT_TRUE(verificaCodiceIva(dati, "22"));
    EXPECT_TRUE(verificaCodiceIva(dati, "04"));
    // Codes are compared as text, so "4" does not match "04".
    EXPECT_FALSE(verificaCodiceIva(dati, "4"));
    EXPECT_FALSE(verificaCodiceIva(dati, "99"));
    // The quotes belong to the value looked up and do not become part of the statement.
    EXPECT_FALSE(verificaCodiceIva(dati, "' OR '1'='1"));
}

}  // namespace
