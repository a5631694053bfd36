/*
 * Checks the record of open forms and the small services that forms share. segnaFormAperto keeps
 * at most one mark, either in flags passed by the caller or, without them, in the shared state.
 * The service tests use real widgets and a real SQLite table, as their results depend on Qt's own
 * bookkeeping of windows and rows.
 */
#include "shell/formAperti.h"
#include "shell/serviziForm.h"
#include "shell/statoCondiviso.h"

#include "support/baseTemporanea.h"

#include "db/database.h"

#include <QSqlQueryModel>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(FormAperti, UnSoloIndiceSegnato)
{
    FormAperti flag;
    segnaFormAperto(flag, formApertoArt06);
    segnaFormAperto(flag, formApertoCli03);
    // The count stays at one because marking a form clears the one marked before.
    EXPECT_EQ(flag.count(), 1u);
    EXPECT_TRUE(flag.test(formApertoCli03));
    segnaFormAperto(flag, 51);  // out of range: everything cleared, nothing marked
    EXPECT_TRUE(flag.none());
    segnaFormAperto(flag, 50);
    azzeraFormAperti(flag);
    EXPECT_TRUE(flag.none());

    segnaFormAperto(formApertoVen02a);
    EXPECT_TRUE(statoCondiviso().formAperti.test(formApertoVen02a));
    azzeraFormAperti();
    EXPECT_TRUE(statoCondiviso().formAperti.none());
}

TEST(ServiziForm, FormCaricatoFinoAllaChiusura)
{
    auto form = std::make_unique<QWidget>();
    const QWidget* indirizzo = form.get();
    EXPECT_TRUE(verificaFormCaricato(indirizzo));
    auto figlio = new QWidget(form.get());  // owned by the form; not a form of its own
    EXPECT_FALSE(verificaFormCaricato(figlio));
    form.reset();
    // The form is gone and its address dangles, so the check may compare the pointer but must not
    // read through it.
    EXPECT_FALSE(verificaFormCaricato(indirizzo));
    EXPECT_FALSE(verificaFormCaricato(nullptr));
}

TEST(ServiziForm, TastieraVideoTranneConStampante3)
{
    EXPECT_FALSE(usaTastieraVideo("3"));
    for (const char* tipo : {"1", "6", "7", ""})
        EXPECT_TRUE(usaTastieraVideo(QString::fromUtf8(tipo))) << tipo;
    // The printer setting is shared with other tests, so it is put back afterwards.
    const QString prima = statoCondiviso().stampanteConfigurata;
    statoCondiviso().stampanteConfigurata = QStringLiteral("3");
    EXPECT_FALSE(usaTastieraVideo());
    statoCondiviso().stampanteConfigurata = prima;
}

TEST(ServiziForm, ContaRecordContaTuttaLaSelezione)
{
    const BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    db::esegui(dati, QStringLiteral("CREATE TABLE conteggio (n INTEGER)"));
    {
        // One transaction spares a commit for each of the 700 inserts.
        db::Transazione transazione(dati);
        for (int i = 0; i < 700; ++i)  // more than one fetch of the model
            db::esegui(dati, QStringLiteral("INSERT INTO conteggio VALUES (?)"), {i});
        ASSERT_TRUE(transazione.conferma());
    }
    QSqlQueryModel elenco;
    elenco.setQuery(QSqlQuery(QStringLiteral("SELECT n FROM conteggio ORDER BY n"), dati));
    // Over SQLite the model first loads 255 rows, so its row count alone would fall short of 700.
    EXPECT_EQ(contaRecord(elenco), 700);
    elenco.setQuery(QSqlQuery(QStringLiteral("SELECT n FROM conteggio WHERE n < 0"), dati));
    EXPECT_EQ(contaRecord(elenco), 0);
}

}  // namespace
