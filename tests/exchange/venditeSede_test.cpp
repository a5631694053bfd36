/*
 * Checks the text line written for one sale and the sending of a day's sales to the head office
 * over FTP. The line format is tested on hand-made records; the sending uses a temporary database
 * and a local server that can refuse uploads or hide its folder. Each call of invia() builds a new
 * client and sender, so what passes from one run to the next are the files in the local vendite
 * folder. Copies that could not be sent wait there and go out with a later run.
 */
#include "db/database.h"
#include "exchange/venditeSede.h"
#include "support/baseTemporanea.h"
#include "support/serverFtp.h"

#include <QDir>
#include <QSqlField>

#include <gtest/gtest.h>

namespace {

// Builds a record with the columns a sale line is made from. Columns not given a value stay null,
// which is how the tests produce missing data.
QSqlRecord record(std::initializer_list<std::pair<const char*, QVariant>> valori)
{
    QSqlRecord r;
    // A value is set by name, and QSqlRecord ignores a name it does not have, so a new column must
    // be added to this list before a test can fill it.
    for (const char* nome : {"bannoc", "bnumer", "bns", "tiporecord", "bdator", "bora", "eanrig", "descrizione",
                             "prezzo", "quantita", "tessera", "iva", "totrig", "codrep"}) {
        QSqlField campo(QString::fromLatin1(nome));
        r.append(campo);
    }
    for (const auto& [nome, valore] : valori) r.setValue(QString::fromLatin1(nome), valore);
    return r;
}

TEST(RigaVendita, Campi)
{
    const QDate oggi(2024, 3, 5);
    // A line with negative amounts and no card or VAT code. Its number 123456 keeps the first four
    // digits, and the semicolon in the description becomes a blank so that it does not split the
    // field.
    const QString storno = rigaVendita(record({{"bannoc", 2024},
                                               {"bnumer", 12},
                                               {"bns", 123456},
                                               {"tiporecord", 1},
                                               {"bdator", QStringLiteral("2024-03-04 00:00:00")},
                                               {"bora", QStringLiteral("10:11:12")},
                                               {"eanrig", QStringLiteral("8001")},
                                               {"descrizione", QStringLiteral("PANE;BURRO E MARMELLATA DI ALBICOCCHE")},
                                               {"prezzo", -1.5},
                                               {"quantita", -1.0},
                                               {"totrig", 2.345},
                                               {"codrep", 7}}),
                                       QStringLiteral("001023"), oggi);
    // Numbers have fixed widths, with the sign in front: -1.5 becomes -0000150 cents and -1
    // becomes -001000 thousandths. The total 2.345 is rounded to 235 cents. The first date is the
    // day of writing, the second the day of the sale; the missing card and VAT code become zeros.
    EXPECT_EQ(storno,
              QStringLiteral("001023;2024;00012;1234;01;05/03/2024;10:11:12;8001;PANE BURRO E MARMELLATA DI ALB;"
                             "-0000150;-001000;0000000000000;00;0000235;04/03/2024;007;"));
    const QString corta = rigaVendita(record({{"descrizione", QStringLiteral("AB")},
                                              {"tessera", QStringLiteral("123")},
                                              {"iva", QStringLiteral("22")},
                                              {"bora", QStringLiteral("9:05")}}),
                                      QStringLiteral("001023"), oggi);
    const QStringList campi = corta.split(QLatin1Char(';'));
    // Sixteen fields, plus the empty piece after the closing semicolon.
    ASSERT_EQ(campi.size(), 17);
    EXPECT_EQ(campi[3], QStringLiteral("    "));
    EXPECT_EQ(campi[6], QStringLiteral("9:05    "));
    EXPECT_EQ(campi[8], QStringLiteral("AB").leftJustified(30));
    // A missing price leaves its field empty, while a missing line number or department is filled
    // with blanks to its width.
    EXPECT_EQ(campi[9], QString());
    // A card that is present is padded with blanks on the right; the zeros seen above stand for a
    // missing one.
    EXPECT_EQ(campi[11], QStringLiteral("123          "));
    EXPECT_EQ(campi[12], QStringLiteral("22"));
    EXPECT_EQ(campi[15], QStringLiteral("   "));
    // As the sale screen stores it: the whole moment of the line.
    const QString momento =
        rigaVendita(record({{"bora", QStringLiteral("2026-12-14 23:42:11")}}), QStringLiteral("001023"), oggi);
    EXPECT_EQ(momento.split(QLatin1Char(';'))[6], QStringLiteral("23:42:11"));
}

class Vendite : public ::testing::Test {
protected:
    // The codes 1 and 23 give the prefix 001023 of the file names. The port belongs to this server
    // object, so a test that replaces the server must set it again.
    void SetUp() override
    {
        db::esegui(base.dati(), QStringLiteral("UPDATE utenti SET prepv = 1, codpv = 23 WHERE codutente = 1"));
        impostazioni.hostSede = QStringLiteral("127.0.0.1");
        impostazioni.portaSede = server->porta();
        impostazioni.utenteSede = ServerFtp::utente();
        impostazioni.passwordSede = ServerFtp::password();
        QDir(server->radice()).mkpath(QStringLiteral("clienti/vendite"));
    }

    // The table name cannot be a bound value, so it is put into the text of the statement; the
    // rest is bound. Both tables take the same columns.
    void riga(const char* tabella, const QDate& giorno, const QString& ora, const QString& descrizione)
    {
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO %1 (bannoc, bnumer, bns, tiporecord, bdator, bora, descrizione, prezzo, "
                                  "quantita, totrig) VALUES (2024, 1, 1, 1, ?, ?, ?, 1, 1, 1)")
                       .arg(QString::fromLatin1(tabella)),
                   {db::testoData(giorno), ora, descrizione});
    }

    // giorno chooses the sales to send, while adesso gives the time used in the file name. The
    // messages are not cleared between calls, so tests look at the last one.
    EsitoVendite invia(const QDate& giorno, const QDateTime& adesso)
    {
        ClientFtp ftp;
        ftp.impostaTempiMassimi(5, 5);
        InvioVendite invio(ftp, impostazioni, base.cartella(), base.dati());
        invio.impostaStato([this](const QString& m) { stati.append(m); });
        return invio.scrivoOfferta(giorno, adesso);
    }

    // A head office whose sales folder takes files but cannot be listed.
    void usaCartellaSoloScrittura()
    {
        server =
            std::make_unique<ServerFtp>(ServerFtp::Opzioni{.cartellaSoloScrittura = QStringLiteral("clienti/vendite")});
        // The new server has its own port; with the old one the next run would not reach it.
        impostazioni.portaSede = server->porta();
    }

    // Lists the local files, sorted by name: the copies waiting to be sent and the working file
    // vendite.txt if it is still there.
    QStringList inAttesa() const
    {
        return QDir(base.cartella() + QStringLiteral("/vendite")).entryList(QDir::Files, QDir::Name);
    }

    BaseTemporanea base;
    // This server accepts one upload and refuses the following ones, so a test can have a
    // successful run followed by failed ones.
    std::unique_ptr<ServerFtp> server = std::make_unique<ServerFtp>(ServerFtp::Opzioni{.inviiConsentiti = 1});
    ImpostazioniSede impostazioni;
    QStringList stati;
};

TEST_F(Vendite, UnGiornoInEntrambeLeTabelleEInvioFallitoTrattieneICopie)
{
    const QDate giorno(2024, 3, 4);
    // The day's sales may lie in both tables, and both must be read. The third row is from the day
    // before and must stay out of the first file.
    riga("venmo", giorno, QStringLiteral("09:00:00"), QStringLiteral("CHIUSA"));
    riga("movimenti", giorno, QStringLiteral("18:00:00"), QStringLiteral("APERTA"));
    riga("venmo", giorno.addDays(-1), QStringLiteral("10:00:00"), QStringLiteral("IERI"));

    EXPECT_EQ(invia(giorno, QDateTime(QDate(2024, 3, 5), QTime(10, 30))), EsitoVendite::inviato);
    // The name carries the moment of sending, 5 March at 10:30, not the day of the sales, 4 March.
    const QByteArray inviato = server->leggi(QStringLiteral("clienti/vendite/001023.202403051030.txt"));
    const QList<QByteArray> righe = inviato.split('\n');
    // Two lines and the empty piece after the last line end. The rows of movimenti come before
    // those of venmo, although APERTA has the later time.
    ASSERT_EQ(righe.size(), 3);
    EXPECT_TRUE(righe[0].contains("APERTA"));
    EXPECT_TRUE(righe[1].contains("CHIUSA"));
    EXPECT_TRUE(inviato.endsWith(";\r\n"));
    // After a successful run neither the copy nor the working file is left.
    EXPECT_TRUE(inAttesa().isEmpty());

    // The server now takes no more: two copies of one minute both wait, neither replaced, the second
    // under the next free minute.
    EXPECT_EQ(invia(giorno, QDateTime(QDate(2024, 3, 6), QTime(8, 0))), EsitoVendite::interrotto);
    EXPECT_EQ(invia(giorno.addDays(-1), QDateTime(QDate(2024, 3, 6), QTime(8, 0))), EsitoVendite::interrotto);
    EXPECT_EQ(stati.last(), QStringLiteral("ATTENZIONE!!! TRASFERIMENTO OFFERTA NON COMPLETATO ...."));
    // Both runs were at 08:00. The first copy holds that name, so the second takes 08:01; reusing
    // the name would have lost the first day's sales.
    EXPECT_EQ(inAttesa(),
              (QStringList{QStringLiteral("001023.202403060800.txt"), QStringLiteral("001023.202403060801.txt"),
                           QStringLiteral("vendite.txt")}));
    EXPECT_FALSE(server->esiste(QStringLiteral("clienti/vendite/001023.202403060800.txt")));

    // A server that takes them again gets both, each with its own day's lines.
    server = std::make_unique<ServerFtp>();
    impostazioni.portaSede = server->porta();
    QDir(server->radice()).mkpath(QStringLiteral("clienti/vendite"));
    // One run sends three files: the two that waited keep their names, and the new one finds 08:00
    // and 08:01 taken and becomes 08:02.
    EXPECT_EQ(invia(giorno, QDateTime(QDate(2024, 3, 6), QTime(8, 0))), EsitoVendite::inviato);
    EXPECT_TRUE(server->leggi(QStringLiteral("clienti/vendite/001023.202403060800.txt")).contains("CHIUSA"));
    EXPECT_TRUE(server->leggi(QStringLiteral("clienti/vendite/001023.202403060801.txt")).contains("IERI"));
    EXPECT_TRUE(server->leggi(QStringLiteral("clienti/vendite/001023.202403060802.txt")).contains("CHIUSA"));
    EXPECT_TRUE(inAttesa().isEmpty());
}

// The head office may let the shop write its sales without seeing the folder's other files.
TEST_F(Vendite, CartellaDiSolaScritturaRiceveIlFile)
{
    usaCartellaSoloScrittura();
    riga("venmo", QDate(2024, 3, 4), QStringLiteral("09:00:00"), QStringLiteral("CHIUSA"));
    // The folder cannot be listed, so the sending must not depend on seeing the file there
    // afterwards.
    EXPECT_EQ(invia(QDate(2024, 3, 4), QDateTime(QDate(2024, 3, 5), QTime(10, 30))), EsitoVendite::inviato);
    EXPECT_TRUE(server->leggi(QStringLiteral("clienti/vendite/001023.202403051030.txt")).contains("CHIUSA"));
    EXPECT_TRUE(inAttesa().isEmpty());
}

// Two days sent within one minute: the second copy cannot replace the first on a server whose folder
// the till cannot see, so it goes under the next minute.
TEST_F(Vendite, DueInviiNelloStessoMinutoArrivanoEntrambi)
{
    usaCartellaSoloScrittura();
    riga("venmo", QDate(2024, 3, 4), QStringLiteral("09:00:00"), QStringLiteral("LUNEDI"));
    riga("venmo", QDate(2024, 3, 5), QStringLiteral("09:00:00"), QStringLiteral("MARTEDI"));
    // Names stop at the minute: 10:30:05 and 20 seconds later both give 202403051030. After the
    // first success no local copy should hold that name either.
    const QDateTime adesso(QDate(2024, 3, 5), QTime(10, 30, 5));
    EXPECT_EQ(invia(QDate(2024, 3, 4), adesso), EsitoVendite::inviato);
    EXPECT_EQ(invia(QDate(2024, 3, 5), adesso.addSecs(20)), EsitoVendite::inviato);
    EXPECT_TRUE(server->leggi(QStringLiteral("clienti/vendite/001023.202403051030.txt")).contains("LUNEDI"));
    EXPECT_TRUE(server->leggi(QStringLiteral("clienti/vendite/001023.202403051031.txt")).contains("MARTEDI"));
}

TEST_F(Vendite, GiornoSenzaRighe)
{
    // A day without sales is not an error of the connection and has its own outcome. The working
    // file is left behind, but no copy with a date is made, so a later run has nothing to send for
    // it.
    EXPECT_EQ(invia(QDate(2024, 1, 1), QDateTime::currentDateTime()), EsitoVendite::nessunaRiga);
    EXPECT_EQ(stati.last(), QStringLiteral(" Il file non è stato preparato... "));
    EXPECT_EQ(inAttesa(), QStringList{QStringLiteral("vendite.txt")});
}

}  // namespace
