/*
 * Checks which promotion rules are valid at a given moment. Each test writes rows into funzioni of
 * its own temporary database, reads them through leggiRegolePromozioni() at the fixed moment
 * adesso and compares the flags and amounts returned. The rule's code picks what it drives: 1 the
 * points, 4 and 5 the article discounts, 2 or 7 the percentage on the total, 3 the amount on the
 * total.
 */
#include "sale/regolePromozioni.h"

#include "db/database.h"
#include "support/baseTemporanea.h"

#include <gtest/gtest.h>

namespace {

// Friday 10 May 2024, 09:30.
const QDateTime adesso(QDate(2024, 5, 10), QTime(9, 30));

// Filled by position in the tests, so the order of the members matters. QVariant lets a column be
// NULL, which is what esclusoofferte and ven get when left out.
struct Regola {
    int codice;
    QVariant dataIn;
    QVariant dataFi;
    QVariant soglia = 0;
    QVariant esclusoofferte = QVariant();
    QVariant ven = QVariant();
};

void scriviRegola(const QSqlDatabase& dati, const Regola& r)
{
    // Deleting first lets a test write the same rule again with other dates and still have one row
    // for it.
    db::esegui(dati, QStringLiteral("DELETE FROM funzioni WHERE codice = ?"), {r.codice});
    db::esegui(
        dati,
        QStringLiteral("INSERT INTO funzioni (codice, data_in, data_fi, soglia, sogliam, punti, esclusoofferte, ven) "
                       "VALUES (?, ?, ?, ?, 20, 3.5, ?, ?)"),
        {r.codice, r.dataIn, r.dataFi, r.soglia, r.esclusoofferte, r.ven});
}

const QString ieri = QStringLiteral("2024-05-09 00:00:00");
const QString oggiSenzaOra = QStringLiteral("2024-05-10 00:00:00");
const QString domani = QStringLiteral("2024-05-11 00:00:00");

TEST(RegolePromozioni, senzaRegoleNullaEAttivo)
{
    BaseTemporanea base;
    db::esegui(base.dati(), QStringLiteral("DELETE FROM funzioni"));
    const RegolePromozioni r = leggiRegolePromozioni(base.dati(), adesso);
    EXPECT_EQ(r.importoSogliaPunti, 0);
    EXPECT_EQ(r.puntiSoglia, 0);
    EXPECT_FALSE(r.puntiDoppiOggi);
    EXPECT_FALSE(r.scontoArticoloPercAttivo);
    EXPECT_FALSE(r.scontoArticoloValAttivo);
    EXPECT_FALSE(r.scontoTotalePercAbilitato);
    EXPECT_FALSE(r.scontoTotaleValAbilitato);
}

TEST(RegolePromozioni, puntiValidiFinoAllaFineDelGiornoFinale)
{
    BaseTemporanea base;
    // The two halves tell rounding to even from the alternatives: half up would turn 10.5 into 11,
    // and cutting off would turn 3.5 into 3.
    scriviRegola(base.dati(), {1, ieri, domani, 10.5, {}, QStringLiteral("P")});
    RegolePromozioni r = leggiRegolePromozioni(base.dati(), adesso);
    EXPECT_EQ(r.importoSogliaPunti, 10);  // 10.5 to the even neighbour
    EXPECT_EQ(r.sogliaMinimaPunti, 20);
    EXPECT_EQ(r.puntiSoglia, 4);    // 3.5 to the even neighbour
    EXPECT_TRUE(r.puntiDoppiOggi);  // Friday's column holds "P"

    // A rule 1 ending today without a time covers the whole day.
    scriviRegola(base.dati(), {1, ieri, oggiSenzaOra, 10, {}, QStringLiteral("P")});
    // Midnight today is already past at 09:30, so comparing the plain moments would drop this
    // rule.
    r = leggiRegolePromozioni(base.dati(), adesso);
    EXPECT_EQ(r.importoSogliaPunti, 10);
    EXPECT_TRUE(r.puntiDoppiOggi);

    // With a time, it ends at that time; and a rule starting later today is not valid yet.
    scriviRegola(base.dati(), {1, ieri, QStringLiteral("2024-05-10 09:00:00"), 10, {}, QStringLiteral("P")});
    // This rule ended half an hour before adesso, and the next one starts a quarter of an hour
    // after it. Both leave the threshold at 0, as if there were no rule.
    EXPECT_EQ(leggiRegolePromozioni(base.dati(), adesso).importoSogliaPunti, 0);
    scriviRegola(base.dati(), {1, QStringLiteral("2024-05-10 09:45:00"), domani, 10, {}, QStringLiteral("P")});
    EXPECT_EQ(leggiRegolePromozioni(base.dati(), adesso).importoSogliaPunti, 0);
}

// The discount rules count whole days: ending today (without a time) is still valid today.
struct CasoSconto {
    const char* nome;
    // Codes within a case must differ, since scriviRegola() replaces a row with the same code.
    std::vector<Regola> regole;
    bool percArticolo;
    // The soglia of rule 4 when that rule is valid, otherwise 0.
    double valorePercArticolo;
    bool valArticolo;
    bool percTotale;
    // True when the rule in use for the total has esclusoofferte 1; NULL counts as 0.
    bool escluseDaSconto;
    bool valTotale;
};

class RegoleSconto : public ::testing::TestWithParam<CasoSconto> {};

TEST_P(RegoleSconto, validiOggi)
{
    const CasoSconto& caso = GetParam();
    BaseTemporanea base;
    db::esegui(base.dati(), QStringLiteral("DELETE FROM funzioni"));
    for (const Regola& regola : caso.regole) scriviRegola(base.dati(), regola);
    const RegolePromozioni r = leggiRegolePromozioni(base.dati(), adesso);
    EXPECT_EQ(r.scontoArticoloPercAttivo, caso.percArticolo);
    EXPECT_EQ(r.scontoArticoloPerc, caso.valorePercArticolo);
    EXPECT_EQ(r.scontoArticoloValAttivo, caso.valArticolo);
    EXPECT_EQ(r.scontoTotalePercAbilitato, caso.percTotale);
    EXPECT_EQ(r.offerteEscluseDaSconto, caso.escluseDaSconto);
    EXPECT_EQ(r.scontoTotaleValAbilitato, caso.valTotale);
}

// With rules 2 and 7 both valid the percentage is enabled either way, so only the exclusion tells
// which was read: the 0 of rule 2 gives false, and the 1 of rule 7 shows once rule 2 ended
// yesterday. A NULL start or end date leaves a rule not valid.
INSTANTIATE_TEST_SUITE_P(
    Funzioni, RegoleSconto,
    ::testing::Values(
        CasoSconto{"tutteFinisconoOggi",
                   {{4, ieri, oggiSenzaOra, 10},
                    {5, ieri, oggiSenzaOra, 2},
                    {2, ieri, oggiSenzaOra, 5, 1},
                    {3, ieri, oggiSenzaOra, 3}},
                   true,
                   10,
                   true,
                   true,
                   true,
                   true},
        CasoSconto{
            "iniziaDomani", {{4, domani, domani, 10}, {3, domani, domani}}, false, 0, false, false, false, false},
        CasoSconto{"finitaIeri", {{5, ieri, ieri, 2}, {2, ieri, ieri, 5, 1}}, false, 0, false, false, false, false},
        CasoSconto{
            "dataNull", {{4, QVariant(), domani, 10}, {2, ieri, QVariant(), 5}}, false, 0, false, false, false, false},
        CasoSconto{"regola2VinceSulla7",
                   {{2, ieri, domani, 5, 0}, {7, ieri, domani, 5, 1}},
                   false,
                   0,
                   false,
                   true,
                   false,
                   false},
        CasoSconto{"regola7QuandoLa2EScaduta",
                   {{2, ieri, ieri, 5, 0}, {7, ieri, domani, 5, 1}},
                   false,
                   0,
                   false,
                   true,
                   true,
                   false},
        CasoSconto{"esclusioneNullNonEsclude", {{7, ieri, domani, 5}}, false, 0, false, true, false, false}),
    [](const ::testing::TestParamInfo<CasoSconto>& info) { return std::string(info.param.nome); });

}  // namespace
