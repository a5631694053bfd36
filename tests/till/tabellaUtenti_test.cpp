/*
 * Runs the functions that write a till's row in the utenti table, one parameterised case per
 * function, against a temporary base made inside the test body. A case carries its write as a
 * lambda, so one body can drive functions with different arguments. The body first writes for a
 * till with no row, then for the till that has one, and reads that row back to compare the columns
 * the case lists.
 */
#include "till/tabellaUtenti.h"

#include "db/database.h"
#include "support/baseTemporanea.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A new base holds the row of till 1 only.
constexpr int cassaEsistente = 1;
constexpr int cassaMancante = 9;

struct CasoScrittura {
    const char* nome;
    // Returns the written function's own answer: true when the till has a row, false when it has
    // none.
    std::function<bool(const QSqlDatabase&, int)> scrivi;
    // columns of the till's row after the write
    std::vector<std::pair<const char*, QVariant>> attesi;
};

// Holds no state of its own: the base lives in the test body, so one case's writes can't reach the
// next.
class ScritturaUtenti : public ::testing::TestWithParam<CasoScrittura> {};

TEST_P(ScritturaUtenti, scriveSoloLaRigaDellaCassaEDiceSeEsiste)
{
    const CasoScrittura& caso = GetParam();
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();

    EXPECT_FALSE(caso.scrivi(dati, cassaMancante));
    // The missing till is written first, while the base still has its single row. A count of 1
    // shows that the write didn't insert a row for till 9.
    QSqlQuery righe = db::esegui(dati, QStringLiteral("SELECT count(*) FROM utenti"));
    ASSERT_TRUE(righe.next());
    EXPECT_EQ(righe.value(0).toInt(), 1);

    EXPECT_TRUE(caso.scrivi(dati, cassaEsistente));
    const auto riga = cercaRigaUtenti(dati, cassaEsistente);
    ASSERT_TRUE(riga);
    // Values are compared as text, so the number 7 in a case matches the column whether the driver
    // returns it as a number or a string.
    for (const auto& [colonna, valore] : caso.attesi)
        EXPECT_EQ(riga->value(QLatin1String(colonna)).toString(), valore.toString()) << colonna;
}

INSTANTIATE_TEST_SUITE_P(TabellaUtenti, ScritturaUtenti,
                         ::testing::Values(CasoScrittura{"statoCassa",
                                                         [](const QSqlDatabase& d, int cassa) {
                                                             return scriviStatoCassa(d, cassa, 7, QStringLiteral("A"));
                                                         },
                                                         {{"codcommesso", 7}, {"statocassa", "A"}}},
                                           CasoScrittura{"chius",
                                                         [](const QSqlDatabase& d, int cassa) {
                                                             return scriviChius(d, cassa, QStringLiteral("1"));
                                                         },
                                                         {{"chius", "1"}}},
                                           CasoScrittura{"statoScontrino",
                                                         [](const QSqlDatabase& d, int cassa) {
                                                             return scriviStatoScontrino(d, cassa, QStringLiteral("A"));
                                                         },
                                                         {{"statoscontrino", "A"}}},
                                           CasoScrittura{"fineControlloServer",
                                                         [](const QSqlDatabase& d, int cassa) {
                                                             // Both columns are first moved away from the
                                                             // expected "0" and "C", so that finding those values
                                                             // proves the last call wrote them. The results of
                                                             // these two calls are dropped because the case
                                                             // answers for the last one.
                                                             scriviChius(d, cassa, QStringLiteral("1"));
                                                             scriviStatoScontrino(d, cassa, QStringLiteral("A"));
                                                             return scriviFineControlloServer(d, cassa);
                                                         },
                                                         {{"chius", "0"}, {"statoscontrino", "C"}}}),
                         [](const ::testing::TestParamInfo<CasoScrittura>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the suite and hold only letters, digits or underscores.
                             return std::string(info.param.nome);
                         });

}  // namespace
