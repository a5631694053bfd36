/*
 * Drives a till through scans of scale tickets and checks what ends up on the receipt, on the
 * scales' share and in the messages. The fixture tests write a ticket file to the share, scan the
 * ticket's code and read back the resulting lines: one per item with the file then removed, a
 * single generic line at the ticket's total, or no line with the file kept. The last tests call
 * the file name, generic code and line parsing functions directly, with no till. Fixture tests
 * depend on the shared state being set before the scan.
 */
#include "bancoCodici.h"

#include "db/database.h"
#include "sale/esplosioneBilancia.h"
#include "support/scontrinoBilancia.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The four characters after 990 choose the file, here 1234. The last six, 123453, are carried into
// the generic code, where 12345 is read as 123.45.
const QString ticket = QStringLiteral("9901234123453");
const QString fileTicket = QStringLiteral("sco11234.dat");

// A till that explodes scale tickets, with the scales' folder on the share and the articles the
// scale codes name: 000123 (8001234567897), 000456 (8001111111113), the fixed article for items
// without one, and the generic weighed-price article 2222330.
class Esplosione : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taken by reference, so the settings reach the shared state the till reads. The server
        // path comes from the temporary share, which as a member already exists when SetUp runs.
        StatoCondiviso& c = statoCondiviso();
        c.esplosioneBilance = QStringLiteral("S");
        c.percorsoServer = condivisione.percorsoServer();
        // The article price of 9.99 matches no price in the ticket files, so a line sold at the
        // article's own price would fail the checks.
        banco.articolo(QStringLiteral("8001234567897"), 9.99, {{"codbil", QStringLiteral("000123")}});
        banco.articolo(QStringLiteral("8001111111113"), 9.99, {{"codbil", QStringLiteral("000456")}});
        banco.articolo(QStringLiteral("9078524000005"), 0, {{"desart", QStringLiteral("VARIE BILANCIA")}});
        banco.articolo(QStringLiteral("2222330000000"), 0, {{"tipart", 5}, {"desart", QStringLiteral("BILANCIA")}});
    }

    void scan() { banco.ricerca.cercaArticolo(QStringLiteral("1X") + ticket); }

    // Declared before the till, so it is built first and destroyed last: the share outlasts the
    // till that uses it.
    CondivisioneBilance condivisione;
    BancoCodici banco;
};

TEST_F(Esplosione, unaRigaPerVoceEPoiIlFileSparisce)
{
    // Each item gives scale code, unit price in cents, pieces, taken-back flag and amount in
    // cents. The second has price 999 but amount 345, and the third 120 against 150, so the checks
    // can tell which of the two was used. No article carries code 999999.
    condivisione.scrivi(fileTicket,
                        {rigaScontrinoBilancia({QStringLiteral("000123"), 120, 2, false, 240}),
                         rigaScontrinoBilancia({QStringLiteral("000456"), 999, 0, false, 345}),
                         rigaScontrinoBilancia({QStringLiteral("000123"), 120, 1, true, 150}),
                         rigaScontrinoBilancia({QStringLiteral("999999"), 200, 1, false, 200})});
    scan();

    EXPECT_TRUE(banco.messaggi.testi().isEmpty()) << banco.messaggi.testi().join(QLatin1Char('|')).toStdString();
    // The server check must be the first recorded call, made with the same path the file is read
    // from.
    EXPECT_EQ(banco.appoggi.chiamate.first(), QStringLiteral("controllo_eth ") + condivisione.percorsoServer());
    const QList<RigaLetta> righe = banco.righe();
    // Fatal on a wrong count, because the loop below indexes four lines.
    ASSERT_EQ(righe.size(), 4);
    struct Attesa {
        const char* eanrig;
        double quantita;
        double prezzo;
    };
    // With pieces, the line keeps the unit price: 120 cents and 2 pieces give 2 at 1.20, not 1 at
    // 2.40.
    const Attesa attese[] = {{"8001234567897", 2, 1.20},
                             {"8001111111113", 1, 3.45},   // weighed: one piece at its amount
                             {"8001234567897", -1, 1.50},  // taken back at its amount
                             {"9078524000005", 1, 2.00}};  // no article for the scale code
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(righe[i].eanrig, QString::fromLatin1(attese[i].eanrig));
        EXPECT_EQ(righe[i].quantita, attese[i].quantita);
        EXPECT_EQ(righe[i].prezzo, attese[i].prezzo);
        EXPECT_EQ(righe[i].iva, QStringLiteral("22"));  // the article's, not a previous line's
    }
    EXPECT_FALSE(QFile::exists(condivisione.file(fileTicket)));
    // The price and quantity handed over for a scale line must be cleared after the last item,
    // which here set 2.00 and 1.
    EXPECT_EQ(banco.scrittura.stato().prezzoRigaBilancia, Valuta());
    EXPECT_EQ(banco.scrittura.stato().quantitaRigaBilancia, 0);

    // The same ticket again finds no file: one line of the generic article at the ticket's total.
    scan();
    ASSERT_EQ(banco.righe().size(), 5);
    EXPECT_EQ(banco.righe()[4].eanrig, QStringLiteral("2222330123453"));
    EXPECT_EQ(banco.righe()[4].prezzo, 123.45);
}

TEST_F(Esplosione, serverCheNonRispondeVendeIlTotale)
{
    // The file is valid and present, so the sale at the total can only come from the server check
    // failing, not from a missing file.
    condivisione.scrivi(fileTicket, {rigaScontrinoBilancia({QStringLiteral("000123"), 120, 2, false, 240})});
    banco.appoggi.statoPing = 1;
    scan();

    ASSERT_EQ(banco.righe().size(), 1);
    EXPECT_EQ(banco.righe()[0].eanrig, QStringLiteral("2222330123453"));
    EXPECT_EQ(banco.righe()[0].quantita, 1);
    EXPECT_EQ(banco.righe()[0].prezzo, 123.45);
    // Its items were not sold one by one, so the file must stay.
    EXPECT_TRUE(QFile::exists(condivisione.file(fileTicket)));
}

TEST_F(Esplosione, fileGuastoRestaSulServerENessunaRiga)
{
    // A good line comes before one cut far short of the full width. If lines were recorded while
    // reading, the first would already be on the receipt when the second is refused.
    const QByteArray guasto = rigaScontrinoBilancia({QStringLiteral("000123"), 120, 2, false, 240}).toLatin1()
        + "\r\nB01100524103000001000456 TRONCATA\r\n";
    condivisione.scriviByte(fileTicket, guasto);
    scan();

    EXPECT_TRUE(banco.righe().isEmpty());
    EXPECT_TRUE(QFile::exists(condivisione.file(fileTicket)));
    EXPECT_EQ(banco.messaggi.testi(),
              QStringList{QStringLiteral("ATTENZIONE!!! Scontrino bilancia sco11234.dat non valido. Nessuna riga "
                                         "registrata, il file resta sul server ...")});
    EXPECT_EQ(banco.allarmi(), 1);
}

// A line the till refuses (an article without a description) takes the lines before it back with it.
TEST_F(Esplosione, rigaRifiutataAnnullaTuttoLoScontrino)
{
    // The scale code does lead to this article, so the refusal comes from the null description and
    // not from a failed lookup, which would sell the fixed article instead.
    banco.articolo(QStringLiteral("8009999999996"), 1, {{"codbil", QStringLiteral("000777")}, {"desart", QVariant()}});
    condivisione.scrivi(fileTicket,
                        {rigaScontrinoBilancia({QStringLiteral("000123"), 120, 2, false, 240}),
                         rigaScontrinoBilancia({QStringLiteral("000777"), 100, 1, false, 100})});
    scan();

    EXPECT_TRUE(banco.righe().isEmpty());
    EXPECT_TRUE(QFile::exists(condivisione.file(fileTicket)));
    ASSERT_EQ(banco.messaggi.testi().size(), 2);
    EXPECT_EQ(banco.messaggi.testi()[0], QStringLiteral("ATTENZIONE!!! Articolo inesistente..."));
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, QStringLiteral("C"));
}

// A failure after an item's sale line is stored (here its offer line) must undo the whole ticket,
// not leave that sale line behind without its offer.
TEST_F(Esplosione, erroreDopoLaRigaDiVenditaAnnullaTuttoLoScontrino)
{
    const QSqlDatabase dati = banco.dati();
    // The offer's dates and hours are wide enough to make it active whenever the test runs.
    db::esegui(dati,
               QStringLiteral("INSERT INTO offerte (offerta, descrizione, data_inizio, data_fine, ora_inizio, "
                              "ora_fine, prezzo, sconto, soloclienti, pezzi_app, sommavaloresoglia) VALUES "
                              "(1, 'OFFERTA', '2000-01-01 00:00:00', '2100-12-31 00:00:00', "
                              "'1899-12-30 00:00:00', '1899-12-30 23:59:59', 3.45, 10, '0', 0, 0)"));
    // Only the second item's article gets the offer, so the first item is already stored when the
    // failure comes.
    db::esegui(dati, QStringLiteral("UPDATE codean SET numpro = 1 WHERE eanare = '8001111111113'"));
    // Only a row with quantity 0 is rejected, which is the offer line; the sale lines have 2 and 1
    // and pass. In SQLite, ABORT undoes just the failing statement, so the earlier rows vanish
    // only if the till rolls back the transaction.
    db::esegui(dati,
               QStringLiteral("CREATE TRIGGER rigaOffertaRifiutata BEFORE INSERT ON movimenti "
                              "WHEN NEW.quantita = 0 BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    condivisione.scrivi(fileTicket,
                        {rigaScontrinoBilancia({QStringLiteral("000123"), 120, 2, false, 240}),
                         rigaScontrinoBilancia({QStringLiteral("000456"), 999, 0, false, 345})});
    scan();

    EXPECT_TRUE(banco.righe().isEmpty()) << banco.righe().size() << banco.messaggi.testi().join('|').toStdString();
    EXPECT_TRUE(QFile::exists(condivisione.file(fileTicket)));
    ASSERT_FALSE(banco.messaggi.testi().isEmpty());
    // The operator is told which file failed; the database's own words go to the log only.
    const QString& messaggio = banco.messaggi.testi()[0];
    EXPECT_TRUE(messaggio.startsWith(QStringLiteral("ATTENZIONE!!! Impossibile registrare la riga dello scontrino.")))
        << messaggio.toStdString();
    EXPECT_TRUE(messaggio.contains(QStringLiteral("dati.mdb"))) << messaggio.toStdString();
    EXPECT_FALSE(messaggio.contains(QStringLiteral("disco pieno"))) << messaggio.toStdString();
}

TEST_F(Esplosione, fileVuotoNonScriveNullaESparisce)
{
    // A file without items is not an error and counts as handled. Unlike a missing file, it does
    // not lead to a sale at the ticket's total.
    condivisione.scriviByte(fileTicket, "\r\n");
    scan();
    EXPECT_TRUE(banco.righe().isEmpty());
    EXPECT_TRUE(banco.messaggi.testi().isEmpty());
    EXPECT_FALSE(QFile::exists(condivisione.file(fileTicket)));
}

// Only "sco1" and four digits name a file: any other ticket is sold through the generic code and
// touches no file.
TEST_F(Esplosione, nomeNonNumericoNonApreFile)
{
    // The four characters that would name the file are "../a", which would form a path. The last
    // six are still digits, so the generic code can be built.
    banco.ricerca.cercaArticolo(QStringLiteral("1X990../a123453"));
    ASSERT_EQ(banco.righe().size(), 1);
    EXPECT_EQ(banco.righe()[0].eanrig, QStringLiteral("2222330123453"));
}

TEST(FileBilancia, nomeDelFile)
{
    EXPECT_EQ(nomeFileScontrinoBilancia(QStringLiteral("9901234123453")), QStringLiteral("sco11234.dat"));
    // Each code fails in its own way: path characters, a space, too few characters, a letter, and
    // "-123", which a plain number conversion would accept as an integer.
    for (const char* codice : {"990../a123453", "9901 34123453", "990123", "99012A4123453", "990-123123453"})
        EXPECT_EQ(nomeFileScontrinoBilancia(QString::fromLatin1(codice)), std::nullopt) << codice;
    EXPECT_EQ(codiceGenericoBilancia(QStringLiteral("9901234123453")), QStringLiteral("2222330123453"));
}

// A line with columns `prima`-`ultima` (counted from 1) replaced by `testo`, repeated to their width.
QString conColonne(const QString& riga, int prima, int ultima, QChar testo)
{
    // Works on a copy, since replace changes the string in place. Columns 25 to 32 become 8
    // characters from index 24; the length stays the same, so a case tests the content of a field
    // and not a short line.
    return QString(riga).replace(prima - 1, ultima - prima + 1, QString(ultima - prima + 1, testo));
}

// The fields used are the scale code in columns 19-24, unit price in 25-32, pieces in 33-37, the
// minus of a return in 54 and the amount in 56-63, both money fields in cents.
TEST(FileBilancia, colonneDellaRiga)
{
    //                        1         2         3         4         5         6
    //               123456789012345678901234567890123456789012345678901234567890123
    const QString reso = QStringLiteral("B011005241030000010007890000123400000                - 00000345 EUR");
    const QString pezzi = rigaScontrinoBilancia({QStringLiteral("000789"), 1234, 3, false, 3702});
    const QString pesata = rigaScontrinoBilancia({QStringLiteral("000789"), 0, 0, false, 345});
    struct Caso {
        const char* nome;
        QString riga;
        std::optional<std::pair<double, qint64>> attesa;  // quantity, price in cents; none: refused
    };
    // Only the field that sets the price has to be readable. With pieces that is the unit price,
    // so a blank or broken amount passes; for a weighed or returned item it is the amount, so a
    // blank price passes. Blank pieces mean weighed, but a letter there is refused. Cutting to 62
    // characters loses the amount's last digit.
    const Caso casi[] = {
        {"reso", reso, {{-1, 345}}},
        {"pezzi", pezzi, {{3, 1234}}},
        {"pesata", pesata, {{1, 345}}},
        {"pesataConPrezzoVuoto", conColonne(pesata, 25, 32, u' '), {{1, 345}}},
        {"quantitaVuotaComePesata", conColonne(pesata, 33, 37, u' '), {{1, 345}}},
        {"resoConPrezzoEQuantitaVuoti", conColonne(reso, 25, 37, u' '), {{-1, 345}}},
        {"pezziConImportoVuoto", conColonne(pezzi, 56, 63, u' '), {{3, 1234}}},
        {"pezziConImportoNonLetto", conColonne(pezzi, 57, 57, u'A'), {{3, 1234}}},
        {"corta", reso.left(62), std::nullopt},
        {"prezzoUsatoNonNumerico", conColonne(pezzi, 26, 26, u'A'), std::nullopt},
        {"importoUsatoNonNumerico", conColonne(reso, 57, 57, u'A'), std::nullopt},
        {"quantitaNonNumerica", conColonne(pezzi, 34, 34, u'x'), std::nullopt},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const auto letta = leggiRigaScontrinoBilancia(caso.riga);
        // Fatal on a mismatch, so past the check below both the parsed line and the expected pair
        // hold a value.
        ASSERT_EQ(letta.has_value(), caso.attesa.has_value());
        if (!letta) continue;
        EXPECT_EQ(letta->codiceBilancia, QStringLiteral("000789"));
        EXPECT_EQ(letta->quantita, caso.attesa->first);
        EXPECT_EQ(letta->prezzo, Valuta::daCentesimi(caso.attesa->second));
    }
}

}  // namespace
