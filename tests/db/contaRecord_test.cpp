/*
 * Checks that contaRecord gives the size of a whole selection held by a QSqlQueryModel, however
 * many rows the model has fetched so far, and 0 for a selection without rows.
 */
#include "db/contaRecord.h"

#include "db/database.h"
#include "support/baseTemporanea.h"

#include <QSqlQuery>
#include <QSqlQueryModel>

#include <gtest/gtest.h>

namespace {

TEST(ContaRecord, ContaRecordContaTuttaLaSelezione)
{
    const BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    db::esegui(dati, QStringLiteral("CREATE TABLE conteggio (n INTEGER)"));
    {
        db::Transazione transazione(dati);
        for (int i = 0; i < 700; ++i)  // more than one fetch of the model
            db::esegui(dati, QStringLiteral("INSERT INTO conteggio VALUES (?)"), {i});
        ASSERT_TRUE(transazione.conferma());
    }
    QSqlQueryModel elenco;
    elenco.setQuery(QSqlQuery(QStringLiteral("SELECT n FROM conteggio ORDER BY n"), dati));
    EXPECT_EQ(contaRecord(elenco), 700);
    // The table holds 0 to 699, so this query is valid but selects nothing.
    elenco.setQuery(QSqlQuery(QStringLiteral("SELECT n FROM conteggio WHERE n < 0"), dati));
    EXPECT_EQ(contaRecord(elenco), 0);
}

}  // namespace
