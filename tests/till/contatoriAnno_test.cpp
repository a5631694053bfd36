/*
 * Checks how the receipt counter RI and the daily progressive PG are prepared for a year. The
 * tests put lines in `movimenti` or `venmo`, run the preparation for a fixed day and read the
 * counters back. The two follow different rules: an RI that exists is left alone, while PG is
 * worked out again on each run.
 */
#include "db/database.h"
#include "support/baseTemporanea.h"
#include "till/contatoriAnno.h"

#include <gtest/gtest.h>

namespace {

const QDate oggi(2026, 1, 2);

void aggiungiRiga(const QSqlDatabase& dati, const char* tabella, int numero, double progressivo, const QDate& giorno)
{
    db::esegui(dati,
               QStringLiteral("INSERT INTO %1 (bannoc, bnumer, bns, progressivo, bdator) VALUES (?, ?, 1, ?, ?)")
                   .arg(QLatin1String(tabella)),
               {giorno.year(), numero, progressivo, db::testoData(giorno)});
}

// A counter that does not exist reads as -1, so it cannot be mistaken for one that starts at 0.
qint64 contatore(const QSqlDatabase& dati, const char* tipo, int anno = oggi.year())
{
    return leggiContatore(dati, 1, anno, QString::fromLatin1(tipo)).value_or(-1);
}

}  // namespace

TEST(ContatoriAnno, NewYearStartsFromTheReceiptsStillInMovimenti)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    // The higher receipt goes in first, so taking the last inserted line would give 40 and 6
    // instead of 41 and 7. Lines of 31 December count although today is 2 January.
    aggiungiRiga(dati, "movimenti", 41, 7, QDate(2025, 12, 31));
    aggiungiRiga(dati, "movimenti", 40, 6, QDate(2025, 12, 31));
    scriviContatore(dati, 1, 2025, QStringLiteral("RI"), QStringLiteral("Riferimento interno"), 41);

    preparaContatoriAnno(dati, 1, oggi);
    EXPECT_EQ(contatore(dati, "RI"), 41);
    EXPECT_EQ(contatore(dati, "PG"), 7);
    EXPECT_EQ(contatore(dati, "RI", 2025), 41);
    QSqlQuery descrizioni = db::esegui(
        dati, QStringLiteral("SELECT tipo, descrizione FROM numeri WHERE anno = ? ORDER BY tipo"), {oggi.year()});
    ASSERT_TRUE(descrizioni.next());
    EXPECT_EQ(descrizioni.value(1).toString(), QStringLiteral("Progressivo giornaliero"));
    ASSERT_TRUE(descrizioni.next());
    EXPECT_EQ(descrizioni.value(1).toString(), QStringLiteral("Riferimento interno"));
}

TEST(ContatoriAnno, ExistingReceiptCounterIsNeverChangedAndTheProgressiveIsRewritten)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    scriviContatore(dati, 1, oggi.year(), QStringLiteral("RI"), QStringLiteral("Riferimento interno"), 3);
    scriviContatore(dati, 1, oggi.year(), QStringLiteral("PG"), QStringLiteral("Progressivo giornaliero"), 99);
    aggiungiRiga(dati, "movimenti", 12, 5, oggi);

    preparaContatoriAnno(dati, 1, oggi);
    // Running it twice must give the same result: RI stays 3 despite receipt 12, and PG goes from
    // 99 to 5 and stays there.
    preparaContatoriAnno(dati, 1, oggi);
    EXPECT_EQ(contatore(dati, "RI"), 3);
    EXPECT_EQ(contatore(dati, "PG"), 5);
}

TEST(ContatoriAnno, AfterAClosingTheProgressiveGoesOnFromTodaysArchivedLines)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    aggiungiRiga(dati, "venmo", 8, 4, oggi);
    // Yesterday's line has the higher number and progressive but the same year, so only a
    // comparison by day gives 4 and not 11.
    aggiungiRiga(dati, "venmo", 9, 11, oggi.addDays(-1));
    preparaContatoriAnno(dati, 1, oggi);
    EXPECT_EQ(contatore(dati, "RI"), 0);
    EXPECT_EQ(contatore(dati, "PG"), 4);

    BaseTemporanea nuova;
    aggiungiRiga(nuova.dati(), "venmo", 9, 11, oggi.addDays(-1));
    preparaContatoriAnno(nuova.dati(), 1, oggi);
    EXPECT_EQ(contatore(nuova.dati(), "PG"), 0);
}
