/*
 * Runs the import of fixed-column promotion files against a temporary till database and reads back
 * locmo, which holds the lines, and locte, which holds the promotion heads. The tests build their
 * input with RecordFisso, pass it to elabora and compare the lines in a short text form. Article
 * data can come from the till's codean and listi01 or from articolo in a separate supplier
 * database that the fixture creates. That database also holds the shop's customer code: while
 * clienti is empty the import needs no customer list, and once clienteNegozio has run the list
 * decides which promotions are taken.
 */
#include "db/database.h"
#include "exchange/importazioneOfferteFisse.h"
#include "support/baseTemporanea.h"
#include "till/tabellaArticoli.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A record of the fixed-column file, each field at its columns.
struct RecordFisso {
    QString anno = QStringLiteral("2024");
    QString numero = QStringLiteral("5");
    QString codafo = QStringLiteral("F100");
    QString ean = QStringLiteral("8001234567890");
    QString descrizione = QStringLiteral("DAL FILE");
    QString iva = QStringLiteral("10");
    // Costs and prices are written in thousandths: 25500 is read as 25.5 and 39900 as 39.9.
    QString costo = QStringLiteral("25500");
    QString prezzo = QStringLiteral("39900");
    QString reparto = QStringLiteral("3");

    // Starts from 256 blanks and overwrites each field in place. The import goes by position, so a
    // value longer than its columns would spill into the next field.
    QByteArray riga() const
    {
        QString r(256, QLatin1Char(' '));
        // Columns count from 1 and string positions from 0, hence the minus 1. The part replaced
        // is as long as the new text, so nothing after it moves.
        const auto metti = [&r](int colonna, const QString& testo) { r.replace(colonna - 1, testo.size(), testo); };
        metti(1, anno);
        metti(6, numero);
        metti(12, QStringLiteral("20240420"));
        metti(21, codafo);
        metti(28, ean);
        metti(42, descrizione);
        metti(73, QStringLiteral("6"));
        metti(78, QStringLiteral("PZ"));
        metti(81, iva);
        metti(99, costo);
        // The validity dates are written day first, unlike the date at column 12, which is written
        // year first.
        metti(111, QStringLiteral("01052024"));
        metti(122, QStringLiteral("31052024"));
        metti(131, QStringLiteral("V"));
        metti(133, prezzo);
        metti(236, reparto);
        // Latin-1 gives one byte per character, which keeps byte offsets equal to columns.
        return r.toLatin1() + "\r\n";
    }
};

class ImportazioneFissa : public ::testing::Test {
protected:
    ImportazioneFissa()
    {
        impostazioni.filePromozioniFisse = percorso(QStringLiteral("offerte.txt"));
        // Only the path is set here. The file does not exist until a test writes it, and one test
        // relies on its absence.
        impostazioni.fileClientiPromozione = percorso(QStringLiteral("clienti.txt"));
        impostazioni.percorsoDatiFornitore = percorso(QStringLiteral("fornitore.mdb"));
        // Creates the supplier file empty before it is opened as a database; the temporary QFile
        // closes it at the end of the statement.
        QFile(impostazioni.percorsoDatiFornitore).open(QIODevice::WriteOnly);
        {
            // The inner block ends the life of this handle before chiudiDatabase, since Qt wants
            // no QSqlDatabase in use when its connection is removed.
            const QSqlDatabase f = db::apriDatabase(impostazioni.percorsoDatiFornitore, db::Posizione::Condivisa);
            db::esegui(f, QStringLiteral("CREATE TABLE clienti (codcliente INTEGER PRIMARY KEY, codfat INTEGER)"));
            db::esegui(f,
                       QStringLiteral("CREATE TABLE articolo (codart INTEGER PRIMARY KEY, desart TEXT, "
                                      "desgru TEXT, desfor TEXT, przart REAL)"));
            // Reached through codart 300, which a record names in its codafo field.
            db::esegui(f,
                       QStringLiteral("INSERT INTO articolo VALUES (300, 'DAL FORNITORE', "
                                      "'GRUPPO DEL FORNITORE LUNGO', 'FORNITORE SPA', 4.5)"));
        }
        db::chiudiDatabase(impostazioni.percorsoDatiFornitore);
    }

    QString percorso(const QString& nome) const { return QDir(base.cartella()).filePath(nome); }

    void scrivi(const QString& file, const QByteArray& contenuto)
    {
        QFile uscita(file);
        ASSERT_TRUE(uscita.open(QIODevice::WriteOnly));
        uscita.write(contenuto);
    }

    // codcliente is fixed at 1 and is the primary key, so a test can call this once. The code goes
    // into codfat, the number that the customer list is matched against.
    void clienteNegozio(int codice)
    {
        {
            const QSqlDatabase f = db::apriDatabase(impostazioni.percorsoDatiFornitore, db::Posizione::Condivisa);
            db::esegui(f, QStringLiteral("INSERT INTO clienti VALUES (1, ?)"), {codice});
        }
        db::chiudiDatabase(impostazioni.percorsoDatiFornitore);
    }

    EsitoImportazione elabora(const QByteArray& offerte)
    {
        scrivi(impostazioni.filePromozioniFisse, offerte);
        // A new table object for each run, so nothing held in it carries over from an earlier
        // import.
        TabellaArticoli articoli;
        return ImportazioneOfferteFisse(base.dati(), articoli).elabora(impostazioni);
    }

    // "numero/bns articoli descrizione|desgru|desfor cosmp ric mark" of every line.
    QStringList righe()
    {
        QStringList elenco;
        // Sorted by year, number and line, so the result does not depend on the order in which
        // rows were inserted.
        QSqlQuery q = db::esegui(base.dati(),
                                 QStringLiteral("SELECT bnumer, bns, articoli, trim(descrizione), "
                                                "trim(desgru), trim(desfor), cosmp, ric, dsccolore "
                                                "FROM locmo ORDER BY bannoc, bnumer, bns"));
        // NULL numbers read as 0 and NULL texts as empty. A dsccolore that is not empty shows as a
        // final N.
        while (q.next())
            elenco << QStringLiteral("%1/%2 %3 %4|%5|%6 %7 %8%9")
                          .arg(q.value(0).toInt())
                          .arg(q.value(1).toInt())
                          .arg(q.value(2).toLongLong())
                          .arg(q.value(3).toString(), q.value(4).toString(), q.value(5).toString())
                          .arg(q.value(6).toDouble())
                          .arg(q.value(7).toDouble())
                          .arg(q.value(8).toString().isEmpty() ? QString() : QStringLiteral(" N"));
        return elenco;
    }

    BaseTemporanea base;
    ImpostazioniOfferteFisse impostazioni;
};

// Joining the lines into one string lets a failed comparison show them one under the other.
std::string testo(const QStringList& righe) { return righe.join(QLatin1Char('\n')).toStdString(); }

RecordFisso record(const char* numero, const char* ean, const char* codafo)
{
    RecordFisso r;
    r.numero = QString::fromLatin1(numero);
    r.ean = QString::fromLatin1(ean);
    r.codafo = QString::fromLatin1(codafo);
    return r;
}

TEST_F(ImportazioneFissa, RamiDellaRicercaArticolo)
{
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO codean (eanare, desart, codare) VALUES "
                              "('8000000000001', 'NOTO', 700), ('8000000000002', 'NOTO', 701)"));
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO listi01 (codart, codafo, desart, desgru, desfor, cosmp, ricart) VALUES "
                              "(701, 'X', 'DAL LISTINO', NULL, 'DITTA', 2, 0), "
                              "(800, 'F200', 'PER CODICE FORNITORE', 'GRUPPO', NULL, 3, 40)"));
    // A promotion already waiting. It is missing from the heads expected at the end, because an
    // import that brings in lines replaces what was there.
    db::esegui(base.dati(), QStringLiteral("INSERT INTO locte (codutente, numero, anno) VALUES (1, 99, 2020)"));
    const QByteArray file = record("5", "8000000000001", "F999").riga()  // codean only
        + record("5", "8000000000002", "F999").riga()                    // codean and listi01, mark-up 0
        + record("6", "0000000000000", "F200").riga()                    // no look-up
        + record("5", "8009999999999", "F200").riga()                    // listi01 by supplier code
        + record("5", "8009999999998", "300").riga()                     // the supplier's articolo
        + record("5", "8009999999997", "F999").riga();                   // nowhere
    // The record with supplier code 300 is resolved in the supplier's database: description, firm
    // and cost 4.5 come from there, the group is cut before LUNGO, and articoli stays 0.
    const EsitoImportazione esito = elabora(file);
    ASSERT_EQ(esito.stato, EsitoImportazione::Stato::importato) << esito.errore.toStdString();
    EXPECT_EQ(esito.righe, 6);
    // bns counts within a promotion, so the record of 6 in the middle gets 6/1 and the numbering
    // of 5 runs on from 2 to 3. Article 700 has no listi01 row and keeps the file's description
    // with mark-up 25; 701 has one, but its mark-up 0 also becomes 25, while the 40 of article 800
    // is kept. The N appears on the three lines that were looked up without their code being in
    // codean, even where the supplier code led to an article.
    EXPECT_EQ(testo(righe()),
              testo({
                  QStringLiteral("5/1 700 DAL FILE|| 0 25"),
                  QStringLiteral("5/2 701 DAL LISTINO||DITTA 2 25"),
                  QStringLiteral("5/3 800 PER CODICE FORNITORE|GRUPPO| 3 40 N"),
                  QStringLiteral("5/4 0 DAL FORNITORE|GRUPPO DEL FORNITORE|FORNITORE SPA 4.5 25 N"),
                  QStringLiteral("5/5 0 DAL FILE|| 0 25 N"),
                  QStringLiteral("6/1 0 DAL FILE|| 0 25"),
              }));
    QSqlQuery t =
        db::esegui(base.dati(),
                   QStringLiteral("SELECT numero, anno, substr(data1, 1, 10), substr(data2, 1, 10), tipo, dsccliente "
                                  "FROM locte ORDER BY numero"));
    QStringList testate;
    while (t.next())
        testate << QStringLiteral("%1/%2 %3 %4 %5 %6")
                       .arg(t.value(0).toInt())
                       .arg(t.value(1).toInt())
                       .arg(t.value(2).toString(), t.value(3).toString(), t.value(4).toString(),
                            t.value(5).isNull() ? QStringLiteral("null") : t.value(5).toString());
    // Six lines give two heads, one per promotion, with 01052024 stored as 2024-05-01.
    EXPECT_EQ(testo(testate),
              testo({QStringLiteral("5/2024 2024-05-01 2024-05-31 V null"),
                     QStringLiteral("6/2024 2024-05-01 2024-05-31 V null")}));
}

TEST_F(ImportazioneFissa, CostoPrezzoEMargine)
{
    ASSERT_EQ(elabora(record("5", "0000000000000", "F1").riga()).stato, EsitoImportazione::Stato::importato);
    QSqlQuery q = db::esegui(base.dati(),
                             QStringLiteral("SELECT costof, przpro, przpub, marg, iva, codrep, "
                                            "imballo, sel, data1 FROM locmo"));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 25.5);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 39.9);
    // przpro and przpub both come from the single price in the record.
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 39.9);
    // The margin is taken on the price without VAT: 39.9 / 1.10 = 36.2727, and (36.2727 - 25.5) /
    // 36.2727 = 0.29699, stored as a percentage with two decimals.
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 29.70);
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("10"));
    EXPECT_EQ(q.value(5).toInt(), 3);
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 6);
    // Lines of this import start unmarked and carry no validity of their own.
    EXPECT_TRUE(q.value(7).isNull());
    EXPECT_TRUE(q.value(8).isNull());
}

TEST_F(ImportazioneFissa, FiltroClientiComeNumeri)
{
    clienteNegozio(12);
    // 000012 equals customer code 12 only when compared as a number. Promotion 5 is for this shop,
    // 6 is for customer 13 and 7 is not in the list, so one line out of three comes in.
    scrivi(impostazioni.fileClientiPromozione, "2024    5000012\r\n2024    6000013\r\n");
    const EsitoImportazione esito =
        elabora(record("5", "0000000000000", "A").riga() + record("6", "0000000000000", "B").riga()
                + record("7", "0000000000000", "C").riga());
    ASSERT_EQ(esito.stato, EsitoImportazione::Stato::importato) << esito.errore.toStdString();
    EXPECT_EQ(esito.righe, 1);
    EXPECT_EQ(testo(righe()), "5/1 0 DAL FILE|| 0 25");
}

TEST_F(ImportazioneFissa, NienteDaImportareONonValidoLasciaLeTabelle)
{
    db::esegui(base.dati(), QStringLiteral("INSERT INTO locte (codutente, numero, anno) VALUES (1, 99, 2020)"));
    db::esegui(base.dati(), QStringLiteral("INSERT INTO locmo (bnumer, bannoc, bns) VALUES (99, 2020, 1)"));
    // The line inserted above has only its keys, so the other columns read as empty or 0. Finding
    // it alone shows that the import neither removed nor added lines.
    const auto attese = [&] { EXPECT_EQ(testo(righe()), "99/1 0 || 0 0"); };

    // A record that does not read: nothing changes.
    RecordFisso errato = record("5", "0000000000000", "A");
    errato.costo = QStringLiteral("12X");
    // The first record is good and is still not imported: one bad record refuses the whole file.
    // riga counts from 1, so it names the second record.
    const EsitoImportazione rifiutato = elabora(record("5", "0000000000000", "A").riga() + errato.riga());
    EXPECT_EQ(rifiutato.stato, EsitoImportazione::Stato::rigaErrata);
    EXPECT_EQ(rifiutato.riga, 2);
    attese();

    // The shop has a customer code, the list is missing: nothing changes.
    clienteNegozio(12);
    EXPECT_EQ(elabora(record("5", "0000000000000", "A").riga()).stato, EsitoImportazione::Stato::nonLeggibile);
    attese();

    // An empty customer list imports nothing and keeps the promotions waiting.
    scrivi(impostazioni.fileClientiPromozione, "");
    // Unlike a missing list, an empty one is not an error: the state is importato with 0 lines.
    // With nothing to bring in, the old lines are not cleared.
    const EsitoImportazione vuoto = elabora(record("5", "0000000000000", "A").riga());
    EXPECT_EQ(vuoto.stato, EsitoImportazione::Stato::importato);
    EXPECT_EQ(vuoto.righe, 0);
    attese();
}

}  // namespace
