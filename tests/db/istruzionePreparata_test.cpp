#include "db/database.h"
#include "db/istruzionePreparata.h"
#include "support/baseTemporanea.h"

#include <gtest/gtest.h>

// A statement run again binds only the values that changed: each row must still store exactly the
// values it was given, their type and Null included, whatever the run before bound.
TEST(IstruzionePreparata, EveryRunStoresItsOwnValues)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    db::esegui(dati, QStringLiteral("CREATE TABLE prova (n INTEGER, a, b)"));
    IstruzionePreparata inserimento(QStringLiteral("INSERT INTO prova (n, a, b) VALUES (?, ?, ?)"));
    const QList<QVariantList> righe = {
        {1, QStringLiteral(""), 7},
        {2, QString(), 7},  // a null text after an empty one: NULL, not ''
        {3, QStringLiteral(""), 7.0},  // the same number as a real
        {4, QVariant(), 7.0},
        {5, QStringLiteral("x"), 7.5},
        {6, QStringLiteral("x"), 7.5},
    };
    for (const QVariantList& riga : righe) inserimento.esegui(dati, riga);

    QSqlQuery letti = db::esegui(dati, QStringLiteral("SELECT n, typeof(a), a, typeof(b), b FROM prova ORDER BY n"));
    const QStringList attesi = {"1 text  integer 7", "2 null  integer 7", "3 text  real 7",
                                "4 null  real 7",    "5 text x real 7.5", "6 text x real 7.5"};
    QStringList trovati;
    while (letti.next())
        trovati << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(letti.value(0).toInt())
                       .arg(letti.value(1).toString(), letti.value(2).toString(), letti.value(3).toString(),
                            letti.value(4).toString());
    EXPECT_EQ(trovati, attesi);
}
