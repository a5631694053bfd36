#include "db/collazioneTesti.h"
#include "db/database.h"
#include "support/baseTemporanea.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Texts in the order users expect: case does not count, an accented letter goes with its base
// letter; equal but for case or accents, the plain and lower-case form comes first.
TEST(CollazioneTesti, OrdineDeiTestiMostrati)
{
    const QStringList ordinati{
        QStringLiteral("anna"),  QStringLiteral("Anna"),    QStringLiteral("ànna"), QStringLiteral("ÀNNA"),
        QStringLiteral("Elena"), QStringLiteral("èlia"),    QStringLiteral("ÈLIO"), QStringLiteral("MASTER"),
        QStringLiteral("Ugo"),   QStringLiteral("ùmberto"), QStringLiteral("ZENO"),
    };
    for (qsizetype i = 0; i < ordinati.size(); ++i)
        for (qsizetype j = 0; j < ordinati.size(); ++j) {
            const int atteso = (i > j) - (i < j);
            EXPECT_EQ(db::confrontaTesti(ordinati[i], ordinati[j]), atteso)
                << ordinati[i].toStdString() << " / " << ordinati[j].toStdString();
        }
}

// Every connection of the till knows the collation by name.
TEST(CollazioneTesti, RegistrataSuOgniConnessione)
{
    BaseTemporanea base;
    for (const QSqlDatabase& connessione : {base.dati(), base.caselle()}) {
        QSqlQuery query = db::esegui(connessione,
                                     QStringLiteral("SELECT t FROM (SELECT 'zeno' AS t UNION ALL "
                                                    "SELECT 'Èlia' UNION ALL SELECT 'MASTER') "
                                                    "ORDER BY t COLLATE %1")
                                         .arg(QLatin1String(db::collazioneTesti)));
        QStringList letti;
        while (query.next()) letti << query.value(0).toString();
        EXPECT_EQ(letti, (QStringList{QStringLiteral("Èlia"), QStringLiteral("MASTER"), QStringLiteral("zeno")}));
    }
}

}  // namespace
