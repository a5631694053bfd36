/*
 * Tests the reading of scale receipt files and the lis05 window that lists, shows and deletes
 * them. The first tests check the fixed-column parser and the file name rule alone. The window
 * tests then build a share folder in a temporary directory, with a fake pinger standing for the
 * server. Files and the pinger's answer must be ready before lis05 is constructed, because its
 * list is already filled when the constructor returns. Showing a file replaces the contents of
 * movbil, which the tests then query directly.
 */
#include "db/database.h"
#include "history/cassaPrelievi.h"
#include "history/lis05.h"
#include "history/scontriniBilancia.h"
#include "support/pingerFinto.h"
#include "support/variabileAmbiente.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Googletest finds this through argument-dependent lookup, so it has to sit in the global
// namespace with QString and not in the unnamed one below. Failures then show text instead of a
// list of characters.
inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }

namespace {

// A record of the scale: receipt number, scale, code, sign, cents, day, month, year, time, description.
QString record(const QString& numero, const QString& bilancia, const QString& codice, QChar segno,
               const QString& centesimi, const QString& data, const QString& ora, const QString& descrizione)
{
    // Starts from 115 blanks and overwrites by position. QString::replace swaps a count of
    // characters for the whole argument, so an argument of another width would shift the columns
    // after it: the scale is passed as "3 " to fill its two places. Only the description is padded
    // and cut here, and 92 + 23 reaches exactly 115.
    QString r(115, QLatin1Char(' '));
    r.replace(0, 6, numero);
    r.replace(13, 2, bilancia);
    r.replace(15, 9, codice);
    r[53] = segno;
    r.replace(54, 9, centesimi);
    r.replace(81, 6, data);
    r.replace(87, 5, ora);
    r.replace(92, 23, descrizione.leftJustified(23).left(23));
    return r;
}

TEST(RigaFileBilancia, ColonneSegnoEData)
{
    const QString riga = record(QStringLiteral("000123"), QStringLiteral("3 "), QStringLiteral("123456789"),
                                QLatin1Char('-'), QStringLiteral("000001250"), QStringLiteral("150324"),
                                QStringLiteral("09:41"), QStringLiteral("MORTADELLA BOLOGNA IGP"));
    // Text past column 115 must be ignored. The sign applies to the cents, so '-' with 000001250
    // gives -12.50; 150324 is read as day, month, year; the nine-digit code gains four leading
    // zeros to make 13. The description is 22 characters long and keeps its one padding blank.
    const auto r = leggiRigaFileBilancia(riga + QStringLiteral("OLTRE LA COLONNA 115 ......"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->bnumer, QStringLiteral("000123"));
    EXPECT_EQ(r->numcassa, 3);
    EXPECT_EQ(r->eanrig, QStringLiteral("0000123456789"));
    EXPECT_EQ(r->totrig, Valuta::daDouble(-12.50));
    EXPECT_EQ(r->data, QDate(2024, 3, 15));
    EXPECT_EQ(r->bora, QStringLiteral("09:41"));
    EXPECT_EQ(r->descrizione, QStringLiteral("MORTADELLA BOLOGNA IGP "));

    // A short line is padded: its description ends in blanks.
    const auto corta = leggiRigaFileBilancia(riga.left(100));
    ASSERT_TRUE(corta);
    // Of the first 100 characters, only columns 92 to 99 belong to the description, hence the
    // eight letters.
    EXPECT_EQ(corta->descrizione, QStringLiteral("MORTADEL").leftJustified(23));

    QString importoIllegibile = riga;
    importoIllegibile.replace(54, 9, QStringLiteral("00001A250"));
    EXPECT_FALSE(leggiRigaFileBilancia(importoIllegibile));
    QString dataIllegibile = riga;
    // Six digits are not enough: 31 February is no date, so the whole record is refused.
    dataIllegibile.replace(81, 6, QStringLiteral("310224"));
    EXPECT_FALSE(leggiRigaFileBilancia(dataIllegibile));
}

TEST(NomeScontrinoBilancia, SoloSco1EQuattroCifre)
{
    for (const char* nome : {"sco10001.dat", "SCO19999.DAT", "Sco10042.Dat"})
        EXPECT_TRUE(eNomeScontrinoBilancia(QString::fromLatin1(nome))) << nome;
    // The first name is as long as a good one, with "../x" in the place of the four digits, so a
    // check on length, prefix and extension alone would accept it. The others have three digits,
    // five digits, letters, another prefix and a further extension.
    for (const char* nome :
         {"sco1../x.dat", "sco1001.dat", "sco100012.dat", "sco1abcd.dat", "f0001.txt", "sco10001.dat.bak"})
        EXPECT_FALSE(eNomeScontrinoBilancia(QString::fromLatin1(nome))) << nome;
}

// The share's folder "bilance" under a temporary mount, whose server answers the one ping.
class FinestraBilance : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The mount holds a directory per host and, inside it, one per share, matching the two
        // parts of percorsoServer set below. The pinger's reply carries the same host, one octet
        // to a byte.
        cartella = radice.filePath(QStringLiteral("10.0.0.5/condivisa/bilance"));
        ASSERT_TRUE(QDir().mkpath(cartella));
        pinger.esito = EsitoEco::risposta;
        pinger.rispostaData.stato = 0;
        pinger.rispostaData.indirizzo = 0x0A000005;
        StatoCondiviso& s = cassa.stato();
        s.esplosioneBilance = QStringLiteral("S");
        s.percorsoServer = QStringLiteral("\\\\10.0.0.5\\condivisa");
    }

    void scrivi(const QString& nome, const QStringList& righe)
    {
        // The file closes when it goes out of scope, so its content is on disk before a window
        // reads it. A failed ASSERT here leaves only this helper, not the test that called it.
        QFile file(QDir(cartella).filePath(nome));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(righe.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    }

    // Declaration order counts: montaggio is initialised from radice.path(), so radice must come
    // first, and it is destroyed after montaggio.
    QTemporaryDir radice;
    VariabileAmbiente montaggio{"VESK_SHARE_ROOT", QFile::encodeName(radice.path())};
    QString cartella;
    PingerFinto pinger;
    CassaPrelievi cassa;
};

TEST_F(FinestraBilance, MostraUnFileEPoiLoCancella)
{
    const QString prima = record(QStringLiteral("000123"), QStringLiteral("3 "), QStringLiteral("123456789"),
                                 QLatin1Char(' '), QStringLiteral("000002000"), QStringLiteral("150324"),
                                 QStringLiteral("09:41"), QStringLiteral("MORTADELLA"));
    const QString reso =
        record(QStringLiteral("000123"), QStringLiteral("3 "), QStringLiteral("000000042"), QLatin1Char('-'),
               QStringLiteral("000001250"), QStringLiteral("150324"), QStringLiteral("09:42"), QStringLiteral("RESO"));
    QString illegibile = prima;
    illegibile.replace(54, 9, QStringLiteral("   xx    "));
    // One good record with extra text after its last column, one cut short and one with letters in
    // the amount, so a single file covers both storing and refusing.
    scrivi(QStringLiteral("sco10001.dat"), {prima + QString(25, QLatin1Char('*')), reso.left(60), illegibile});
    scrivi(QStringLiteral("SCO10002.DAT"), {prima});
    scrivi(QStringLiteral("altro.dat"), {prima});
    // A leftover row: the query below finds only the new record, which shows that loading a file
    // empties movbil first.
    db::esegui(cassa.dati(), QStringLiteral("INSERT INTO movbil (bnumer) VALUES ('VECCHIA')"));

    lis05 form(nullptr, pinger);
    ASSERT_EQ(pinger.richieste.size(), 1);
    // altro.dat is left out by the name rule. The upper-case name comes first because capitals
    // sort before small letters.
    ASSERT_EQ(form.File1()->count(), 2);
    EXPECT_EQ(form.File1()->item(0)->text(), QStringLiteral("SCO10002.DAT"));
    EXPECT_TRUE(form.flex1()->isHidden());

    form.mostraFile(QStringLiteral("sco10001.dat"));
    EXPECT_EQ(form.numfatw()->text(), QStringLiteral("sco10001.dat"));
    // The line cut at 60 characters has no date; the third has no amount: both are named, not stored.
    EXPECT_EQ(cassa.cassa.messaggi.testi().last(),
              QStringLiteral("Attenzione !!! Righe non leggibili (importo o data): 2, 3"));
    EXPECT_EQ(form.modello().numeroRecord(), 1);
    EXPECT_EQ(form.totscow()->text(), QStringLiteral("20,00"));
    QSqlQuery q = db::esegui(cassa.dati(),
                             QStringLiteral("SELECT bannoc, bnumer, bdator, eanrig, totrig, numcassa, "
                                            "descrizione FROM movbil"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2024);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("000123"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("2024-03-15 00:00:00"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("0000123456789"));
    EXPECT_EQ(q.value(4).toDouble(), 20.0);
    EXPECT_EQ(q.value(5).toInt(), 3);
    EXPECT_EQ(q.value(6).toString(), QStringLiteral("MORTADELLA").leftJustified(23));
    EXPECT_FALSE(q.next());

    cassa.cassa.messaggi.rispondi(rispostaMsg::si);
    form.Command4_Click();
    EXPECT_FALSE(QFile::exists(QDir(cartella).filePath(QStringLiteral("sco10001.dat"))));
    EXPECT_EQ(form.File1()->count(), 1);
    EXPECT_TRUE(form.numfatw()->text().isEmpty());

    // Without a file chosen nothing goes.
    cassa.cassa.messaggi.rispondi(rispostaMsg::si);
    // The yes is already prepared, so a refused question cannot be the reason why nothing is
    // deleted.
    form.Command4_Click();
    EXPECT_EQ(cassa.cassa.messaggi.testi().last(), QStringLiteral("Attenzione !!! Devi prima selezionare il file ..."));

    cassa.cassa.messaggi.rispondi(rispostaMsg::si);
    form.MyButton1_Click();
    // The button for all files removes the remaining receipt but leaves altro.dat, whose name does
    // not fit the rule.
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{QStringLiteral("altro.dat")});
    EXPECT_EQ(form.File1()->count(), 0);
}

// Both ways in are tried with a name that fails the rule: mostraFile leaves the name box empty and
// the grid hidden, and eliminaScontrinoBilancia returns false.
TEST_F(FinestraBilance, UnNomeFuoriFormaNonVieneMaiAperto)
{
    QDir().mkpath(radice.filePath(QStringLiteral("10.0.0.5/condivisa/sco1..")));
    QFile fuori(radice.filePath(QStringLiteral("10.0.0.5/condivisa/x.dat")));
    ASSERT_TRUE(fuori.open(QIODevice::WriteOnly));
    fuori.close();
    lis05 form(nullptr, pinger);
    form.mostraFile(QStringLiteral("sco1../x.dat"));
    EXPECT_TRUE(form.numfatw()->text().isEmpty());
    EXPECT_TRUE(form.flex1()->isHidden());
    EXPECT_FALSE(eliminaScontrinoBilancia(cartella, QStringLiteral("sco1../x.dat")));
    EXPECT_TRUE(QFile::exists(fuori.fileName()));
}

TEST_F(FinestraBilance, ServerSpentoNessunFile)
{
    scrivi(QStringLiteral("sco10001.dat"), {QStringLiteral("x")});
    // Set before the window is built, since the ping belongs to its opening. A file with a valid
    // name is in the folder, so the empty list comes from the silent server and not from an empty
    // share.
    pinger.esito = EsitoEco::nessunaRisposta;
    lis05 form(nullptr, pinger);
    EXPECT_EQ(form.File1()->count(), 0);
    EXPECT_EQ(cassa.cassa.messaggi.testi().last(), QStringLiteral(" Attenzione !!! Server non collegato"));
}

}  // namespace
