/*
 * Runs scaricaGiacenza on a temporary database and reads both counters of the codean row back. The
 * quantity is added to even and taken from egia, so a negative quantity books a return.
 */
#include "till/giacenze.h"

#include "support/baseTemporanea.h"

#include "db/database.h"

#include <gtest/gtest.h>

namespace {

class GiacenzeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dati = base.dati();
        db::esegui(dati, QStringLiteral("INSERT INTO codean (eanare, even, egia) VALUES (?, ?, ?)"),
                   {"8001234567897", 10, 50});
        // NULL counters must count as zero: a sale of 4 then gives 4 and -4, where plain SQL
        // arithmetic on NULL would leave NULL.
        db::esegui(dati, QStringLiteral("INSERT INTO codean (eanare, even, egia) VALUES (?, NULL, NULL)"),
                   {"0000000012348"});
    }

    std::pair<double, double> contatori(const QString& codice)
    {
        QSqlQuery query = db::esegui(dati, QStringLiteral("SELECT even, egia FROM codean WHERE eanare = ?"), {codice});
        EXPECT_TRUE(query.next());
        return {query.value(0).toDouble(), query.value(1).toDouble()};
    }

    BaseTemporanea base;
    QSqlDatabase dati;
};

TEST_F(GiacenzeTest, ScaricoEReso)
{
    EXPECT_TRUE(scaricaGiacenza(dati, "8001234567897", 3));
    EXPECT_EQ(contatori("8001234567897"), std::make_pair(13.0, 47.0));
    EXPECT_TRUE(scaricaGiacenza(dati, "8001234567897", -2));  // two pieces given back
    EXPECT_EQ(contatori("8001234567897"), std::make_pair(11.0, 49.0));
}

TEST_F(GiacenzeTest, ContatoriVuotiContanoZero)
{
    EXPECT_TRUE(scaricaGiacenza(dati, "0000000012348", 4));
    EXPECT_EQ(contatori("0000000012348"), std::make_pair(4.0, -4.0));
}

TEST_F(GiacenzeTest, ArticoloSconosciutoNonCambiaNulla)
{
    EXPECT_FALSE(scaricaGiacenza(dati, "9999999999999", 1));
    // Quotes and SQL words in a code are only text that matches no article, so the result is false
    // and the known row stays at 10 and 50.
    EXPECT_FALSE(scaricaGiacenza(dati, "' OR 1=1 --", 1));
    EXPECT_EQ(contatori("8001234567897"), std::make_pair(10.0, 50.0));
}

}  // namespace
