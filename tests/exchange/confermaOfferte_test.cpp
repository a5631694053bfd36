/*
 * Tests how the marked lines of an imported promotion become rows in offerte and articles in
 * codean. The fixture writes a promotion file and imports it through ImportazioneOfferte, which
 * fills locmo with lines and locte with headers; conferma then confirms one promotion and gives
 * the number of lines taken. Between the two steps a test may change marks, add rows or make the
 * database fail, and afterwards it reads the tables directly.
 */
#include "db/database.h"
#include "exchange/confermaOfferte.h"
#include "exchange/importazioneOfferte.h"
#include "support/baseTemporanea.h"
#include "support/rigaOffertaDiProva.h"
#include "till/tabellaArticoli.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Builds one line of the promotion file. The text gets the prefix "PROMO " so that the checks can
// tell the offer's description, taken from testo, from the article's, taken from descrizione.
RigaOffertaDiProva riga(const char* numero, const char* ean, const char* descrizione, const char* reparto = "3")
{
    RigaOffertaDiProva r;
    r.numero = QString::fromLatin1(numero);
    r.ean = QString::fromLatin1(ean);
    r.descrizione = QString::fromLatin1(descrizione);
    r.testo = QStringLiteral("PROMO ") + r.descrizione;
    r.reparto = QString::fromLatin1(reparto);
    return r;
}

class Conferma : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Promotion 5: three lines out of description order, one with thirteen zeros; promotion 6 apart.
        const QString file = QDir(base.cartella()).filePath(QStringLiteral("tfile.txt"));
        QFile uscita(file);
        ASSERT_TRUE(uscita.open(QIODevice::WriteOnly));
        uscita.write(riga("5", "8001", "ZUCCHERO", "0").riga() + riga("5", "8002", "BISCOTTI").riga()
                     + riga("5", "0000000000000", "AAA SENZA CODICE").riga() + riga("6", "8003", "CAFFE").riga());
        // Closed before the import so that the whole content is on disk when the file is read.
        uscita.close();
        TabellaArticoli articoli;
        ASSERT_EQ(ImportazioneOfferte(base.dati(), articoli).importa(file).righe, 4);
    }

    // Confirms with a fixed year and day, so the dates written can be compared exactly. Database
    // errors pass through to the test.
    int conferma(int numero = 5)
    {
        TabellaArticoli articoli;
        return ConfermaOfferte(base.dati(), articoli).conferma(numero, 2024, oggi);
    }

    // Gives the columns of an article in SELECT order, or an empty list when there is no such
    // article. Position 3 is numpro, the offer number.
    QVariantList articolo(const char* ean)
    {
        QSqlQuery q = db::esegui(base.dati(),
                                 QStringLiteral("SELECT trim(desart), ivart, codrep, numpro, przpub, codpro, tipart, "
                                                "prezzo2, giacenza, dataAgg, flagAgg FROM codean WHERE eanare = ?"),
                                 {QString::fromLatin1(ean)});
        QVariantList valori;
        if (q.next())
            for (int i = 0; i < 11; ++i) valori << q.value(i);
        return valori;
    }

    int conta(const char* tabella)
    {
        // The table name goes into the SQL text because a bound value cannot stand for a table
        // name.
        QSqlQuery q = db::esegui(base.dati(), QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabella)));
        return q.next() ? q.value(0).toInt() : -1;
    }

    const QDate oggi{2024, 5, 10};
    BaseTemporanea base;
};

TEST_F(Conferma, OfferteInOrdineDiDescrizioneEArticoliNuoviOEsistenti)
{
    // An article already present, with values unlike those of the promotion, so each column shows
    // whether it was replaced or kept: price 9 becomes 2.5, for example, while stock 12 stays.
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO codean (eanare, desart, ivart, codrep, przpub, prezzo2, codpro, tipart, "
                              "giacenza, numpro) VALUES ('8002', 'VECCHI', 4, 9, 9, 7, 5, 3, 12, 0)"));
    // Two of the three lines of promotion 5 count; the one with thirteen zeros is passed over.
    EXPECT_EQ(conferma(), 2);
    QSqlQuery q = db::esegui(base.dati(),
                             QStringLiteral("SELECT offerta, progressivo, descrizione, prezzo, flag, tipo, "
                                            "data_inizio, data_fine, ora_inizio, ora_fine, bdator "
                                            "FROM offerte ORDER BY offerta"));
    QStringList offerte;
    while (q.next()) {
        QStringList campi;
        for (int i = 0; i < 11; ++i) campi << q.value(i).toString();
        offerte << campi.join(QLatin1Char('|'));
    }
    // ZUCCHERO comes first in the file but BISCOTTI gets offer 1, as numbers follow the
    // description. "AAA SENZA CODICE" would sort before both, yet uses up no number. Times are
    // stored on 1899-12-30, the zero day of OLE dates, and the end time is the last second of the
    // day.
    EXPECT_EQ(offerte,
              (QStringList{"1|1|PROMO BISCOTTI|1.8|0|1|2024-05-01 00:00:00|2024-05-31 00:00:00|"
                           "1899-12-30 00:00:00|1899-12-30 23:59:59|2024-05-10 00:00:00",
                           "2|2|PROMO ZUCCHERO|1.8|0|1|2024-05-01 00:00:00|2024-05-31 00:00:00|"
                           "1899-12-30 00:00:00|1899-12-30 23:59:59|2024-05-10 00:00:00"}));
    // Existing: description, VAT, department, offer, price and change date replaced; the rest kept.
    EXPECT_EQ(articolo("8002"), (QVariantList{"BISCOTTI", 22, 3, 1, 2.5, 5, 3, 7.0, 12.0, "2024-05-10 00:00:00", "A"}));
    // New, department 0 becoming 1.
    EXPECT_EQ(articolo("8001"), (QVariantList{"ZUCCHERO", 22, 1, 2, 2.5, 1, 1, 0.0, 0.0, "2024-05-10 00:00:00", "A"}));
    // The line with no code stays, the header goes, promotion 6 is untouched.
    QSqlQuery restanti = db::esegui(base.dati(),
                                    QStringLiteral("SELECT bnumer, trim(descrizione) FROM locmo "
                                                   "ORDER BY bnumer"));
    QStringList righe;
    while (restanti.next()) righe << restanti.value(0).toString() + QLatin1Char(' ') + restanti.value(1).toString();
    EXPECT_EQ(righe, (QStringList{"5 AAA SENZA CODICE", "6 CAFFE"}));
    // Only the header of promotion 6 is left, although a line of promotion 5 is still in locmo.
    QSqlQuery testate = db::esegui(base.dati(), QStringLiteral("SELECT numero FROM locte"));
    ASSERT_TRUE(testate.next());
    EXPECT_EQ(testate.value(0).toInt(), 6);
    EXPECT_FALSE(testate.next());
}

TEST_F(Conferma, NumeriDopoLUltimaOffertaESoloLeRigheMarcate)
{
    // Both counters continue from the highest values present: after offer 40 with progressivo 7
    // come 41 and 8.
    db::esegui(base.dati(), QStringLiteral("INSERT INTO offerte (offerta, progressivo) VALUES (40, 7)"));
    // An empty sel means not marked. BISCOTTI would have come first by description, so ZUCCHERO
    // now takes the first free number.
    db::esegui(base.dati(), QStringLiteral("UPDATE locmo SET sel = '' WHERE trim(descrizione) = 'BISCOTTI'"));
    EXPECT_EQ(conferma(), 1);
    EXPECT_EQ(articolo("8001").value(3).toInt(), 41);
    QSqlQuery q = db::esegui(base.dati(), QStringLiteral("SELECT progressivo FROM offerte WHERE offerta = 41"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 8);
    // An unmarked line creates no article either.
    EXPECT_TRUE(articolo("8002").isEmpty());
}

TEST_F(Conferma, NienteMarcatoNonCambiaNulla)
{
    // NULL counts as unmarked, like the empty string above. The line with thirteen zeros is left
    // as imported, and it must not make the promotion look marked.
    db::esegui(base.dati(),
               QStringLiteral("UPDATE locmo SET sel = NULL WHERE bnumer = 5 AND eanrig <> '0000000000000'"));
    EXPECT_FALSE(ConfermaOfferte::ciSonoMarcate(base.dati(), 5, 2024));
    EXPECT_EQ(conferma(), 0);
    EXPECT_EQ(conta("offerte"), 0);
    EXPECT_EQ(conta("codean"), 0);
    // The four lines and the headers of promotions 5 and 6 are all still there, as after the
    // import.
    EXPECT_EQ(conta("locmo"), 4);
    EXPECT_EQ(conta("locte"), 2);
}

TEST_F(Conferma, ErroreAMetaNonCambiaNulla)
{
    // The trigger refuses the article of ZUCCHERO, second by description, when the work for
    // BISCOTTI may already be written. The zero counts below therefore need the whole confirmation
    // to be undone, not just the failing line.
    db::esegui(base.dati(),
               QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON codean WHEN NEW.eanare = '8001' "
                              "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"));
    EXPECT_THROW(conferma(), db::ErroreDatabase);
    EXPECT_EQ(conta("offerte"), 0);
    EXPECT_EQ(conta("codean"), 0);
    EXPECT_EQ(conta("locmo"), 4);
    EXPECT_EQ(conta("locte"), 2);
}

}  // namespace
