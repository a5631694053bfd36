/*
 * Runs promotion files through the importer against a temporary database and reads back what it
 * left in locmo and locte. A test builds the bytes from sample lines, hands them to the fixture,
 * which writes them to disk and imports them, then compares the outcome and the rows as text.
 * Tests that import twice rely on both calls sharing one database, so the second shows whether the
 * earlier rows were replaced or kept.
 */
#include "db/database.h"
#include "exchange/importazioneOfferte.h"
#include "support/baseTemporanea.h"
#include "support/rigaOffertaDiProva.h"
#include "till/tabellaArticoli.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Fields not set here keep the defaults of RigaOffertaDiProva. The expected rows below depend on
// those defaults, for instance the dates, the prices and the text OFFERTA MAGGIO.
RigaOffertaDiProva riga(const char* numero, const char* ean, const char* descrizione, const char* anno = "2024")
{
    RigaOffertaDiProva r;
    r.numero = QString::fromLatin1(numero);
    r.anno = QString::fromLatin1(anno);
    r.ean = QString::fromLatin1(ean);
    r.descrizione = QString::fromLatin1(descrizione);
    return r;
}

class Importazione : public ::testing::Test {
protected:
    // WriteOnly truncates the file, so a second call in the same test replaces the first content.
    // The database is not reset between calls.
    EsitoImportazione importa(const QByteArray& contenuto)
    {
        const QString file = QDir(base.cartella()).filePath(QStringLiteral("tfile.txt"));
        QFile uscita(file);
        // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile
        // in a method that returns an outcome.
        EXPECT_TRUE(uscita.open(QIODevice::WriteOnly));
        uscita.write(contenuto);
        // Closing flushes the buffered bytes; the importer opens the file by its path and would
        // otherwise find it empty or cut short.
        uscita.close();
        TabellaArticoli articoli;
        return ImportazioneOfferte(base.dati(), articoli).importa(file);
    }

    // "numero/anno/bns descrizione dsccolore" of every line, in key order.
    QStringList righe()
    {
        QStringList elenco;
        // The sort is by year, then number, then line, while the text shows the number first:
        // 5/2023 therefore comes before 5/2024 and 6/2024. The description is trimmed because the
        // column holds it padded with blanks.
        QSqlQuery q = db::esegui(base.dati(),
                                 QStringLiteral("SELECT bnumer, bannoc, bns, trim(descrizione), dsccolore "
                                                "FROM locmo ORDER BY bannoc, bnumer, bns"));
        // Any non-empty dsccolore becomes " N". The last two texts go in through one arg call, so
        // a percent sign inside a description is not taken for a placeholder.
        while (q.next())
            elenco << QStringLiteral("%1/%2/%3 %4%5")
                          .arg(q.value(0).toInt())
                          .arg(q.value(1).toInt())
                          .arg(q.value(2).toInt())
                          .arg(q.value(3).toString(),
                               q.value(4).toString().isEmpty() ? QString() : QStringLiteral(" N"));
        return elenco;
    }

    QStringList testate()
    {
        QStringList elenco;
        QSqlQuery q = db::esegui(base.dati(),
                                 QStringLiteral("SELECT numero, anno, data1, dsccliente, dataor FROM locte "
                                                "ORDER BY anno, numero"));
        while (q.next())
            elenco << QStringLiteral("%1/%2 %3 %4 %5")
                          .arg(q.value(0).toInt())
                          .arg(q.value(1).toInt())
                          .arg(q.value(2).toString(), q.value(3).toString(), q.value(4).toString());
        return elenco;
    }

    // GoogleTest builds a new fixture object for each test, so no rows pass from one test to
    // another.
    BaseTemporanea base;
};

TEST_F(Importazione, PromozioniAnniERigheNonContigue)
{
    // Makes 8001 a known code: lines A and E come out without the N mark, while 777 and 778 get
    // it. Line B has thirteen zeros, which is not in codean either, yet it is not marked.
    db::esegui(base.dati(), QStringLiteral("INSERT INTO codean (eanare, desart) VALUES ('8001', 'NOTO')"));
    // This header and the line after it belong to promotion 99 of 2020, absent from the file. They
    // must be gone afterwards, which shows that an import replaces the tables and does not add to
    // them.
    db::esegui(base.dati(), QStringLiteral("INSERT INTO locte (codutente, numero, anno) VALUES (1, 99, 2020)"));
    db::esegui(base.dati(), QStringLiteral("INSERT INTO locmo (bnumer, bannoc, bns, sel) VALUES (99, 2020, 1, '')"));
    // The blank line is skipped without being counted, and the byte 0x1a ends the file, so
    // promotion 7 behind it is never imported. That leaves A to E, five lines.
    const QByteArray file = riga("5", "8001", "A").riga() + riga("5", "0000000000000", "B").riga() + "   \r\n"
        + riga("6", "777", "C").riga() + riga("5", "778", "D").riga() + riga("5", "8001", "E", "2023").riga() + "\x1a"
        + riga("7", "1", "DOPO LA FINE").riga();
    const EsitoImportazione esito = importa(file);
    ASSERT_EQ(esito.stato, EsitoImportazione::Stato::importato) << esito.errore.toStdString();
    EXPECT_EQ(esito.righe, 5);
    EXPECT_EQ(esito.numero, 5);
    // 5/2023 is the promotion of line E, the last one before the end mark.
    EXPECT_EQ(esito.anno, 2023);
    // A promotion's lines keep their own count when another promotion's lines come between them.
    EXPECT_EQ(righe(), (QStringList{"5/2023/1 E", "5/2024/1 A", "5/2024/2 B", "5/2024/3 D N", "6/2024/1 C N"}));
    // Headers are kept per number and year: five lines give three, and 5/2023 and 5/2024 stay
    // apart although they share the number.
    EXPECT_EQ(testate(),
              (QStringList{"5/2023 2024-05-01 00:00:00 OFFERTA MAGGIO 2024-04-20 00:00:00",
                           "5/2024 2024-05-01 00:00:00 OFFERTA MAGGIO 2024-04-20 00:00:00",
                           "6/2024 2024-05-01 00:00:00 OFFERTA MAGGIO 2024-04-20 00:00:00"}));
    // Picks line A by its full key to check the columns that righe() leaves out. The file gives
    // prices in whole cents, so 250 is stored as 2.5.
    QSqlQuery q = db::esegui(base.dati(),
                             QStringLiteral("SELECT przpub, przpro, costof, cosmp, marg, ric, sel, "
                                            "taglia, codrep, tipmov, bflag2, data2, length(descrizione) "
                                            "FROM locmo WHERE bnumer = 5 AND bannoc = 2024 AND bns = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 1.8);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 1.2);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 1.2);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 12.16);
    EXPECT_EQ(q.value(5).toInt(), 30);
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("X"));
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("OFFERTA MAGGIO"));
    EXPECT_EQ(q.value(8).toInt(), 3);
    EXPECT_EQ(q.value(9).toString(), QStringLiteral("AR"));
    EXPECT_EQ(q.value(10).toString(), QStringLiteral("."));
    EXPECT_EQ(q.value(11).toString(), QStringLiteral("2024-05-31 00:00:00"));
    // The one-letter description is stored padded to 35 characters.
    EXPECT_EQ(q.value(12).toInt(), 35);
}

TEST_F(Importazione, RigaErrataLasciaLeTabelle)
{
    // Gives the tables a known content; that it is still there at the end is the proof that the
    // failed import changed nothing.
    importa(riga("5", "1", "PRIMA").riga());
    RigaOffertaDiProva errata = riga("6", "2", "ERRATA");
    // There is no month 13, so this line cannot be read.
    errata.dal = QStringLiteral("31/13/2024");
    const EsitoImportazione esito = importa(riga("6", "1", "BUONA").riga() + "\r\n" + errata.riga());
    EXPECT_EQ(esito.stato, EsitoImportazione::Stato::rigaErrata);
    // Line numbers count blank lines too: the good line is 1, the empty one 2 and the wrong one 3.
    EXPECT_EQ(esito.riga, 3);
    // Promotion 6 is missing although its line came first and was valid: one wrong line holds back
    // the whole file.
    EXPECT_EQ(righe(), QStringList{"5/2024/1 PRIMA N"});
}

TEST_F(Importazione, FileVuotoSvuotaSenzaErrori)
{
    importa(riga("5", "1", "PRIMA").riga());
    // A file of blank lines counts as a successful import of zero lines, and it still empties both
    // tables.
    const EsitoImportazione esito = importa("\r\n  \r\n");
    EXPECT_EQ(esito.stato, EsitoImportazione::Stato::importato);
    EXPECT_EQ(esito.righe, 0);
    EXPECT_TRUE(righe().isEmpty());
    EXPECT_TRUE(testate().isEmpty());
}

TEST_F(Importazione, DatabaseCheRifiutaNonCambiaNulla)
{
    importa(riga("5", "1", "PRIMA").riga());
    // The trigger accepts promotion 6 and refuses 8, so the failure comes after the import has
    // begun writing. RAISE(ABORT) undoes just the statement that fired it; getting PRIMA back
    // needs the import to undo its earlier statements as well.
    db::esegui(base.dati(),
               QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON locmo WHEN NEW.bnumer = 8 "
                              "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"));
    const EsitoImportazione esito = importa(riga("6", "1", "A").riga() + riga("8", "1", "B").riga());
    EXPECT_EQ(esito.stato, EsitoImportazione::Stato::erroreDati);
    EXPECT_EQ(righe(), QStringList{"5/2024/1 PRIMA N"});
}

}  // namespace
