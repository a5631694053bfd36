/*
 * Runs the article update against a test FTP server and a temporary database, then checks the
 * articles in codean, the files left on the server and the status messages. SetUp gives the till
 * its store code and price list and creates the remote folder; metti puts change files there,
 * esegui downloads and applies them, and colonna reads an article back. Messages pile up in
 * `stati` over all the runs of a test, so the checks look at the last ones or search the list.
 */
#include "db/database.h"
#include "exchange/aggiornamentoArticoli.h"
#include "exchange/fileSede.h"
#include "support/baseTemporanea.h"
#include "support/impostazioniServerFtp.h"
#include "support/rigaVariazione.h"
#include "support/serverFtp.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A change line: 25 fields, the ones read set.
QByteArray riga(const QString& codice, const QString& descrizione, const QString& prezzo01 = QStringLiteral("1,50"),
                const QString& prezzo02 = QStringLiteral("1,40"))
{
    // The two default prices differ, so przpub shows which price list was used: 1,50 for list 01,
    // 1,40 for list 02.
    return rigaVariazioneDiProva(codice, descrizione, prezzo01, prezzo02);
}

class Variazioni : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Store group 1 and store 23 make the code 001023 with which the names of this store's
        // files begin. The update relies on the till's row being already in the base.
        db::esegui(base.dati(),
                   QStringLiteral("UPDATE utenti SET prepv = 1, codpv = 23, codlis = ? WHERE codutente = 1"),
                   {listino});
        impostazioni = impostazioniServerFtp(*server, QStringLiteral("sede"));
        QDir(server->radice()).mkpath(QStringLiteral("sede/clienti/articoli"));
    }

    // Client, article table and updater are new at each call, so only the database, the server,
    // the settings and `stati` carry over from one run to the next.
    EsitoAggiornamento esegui()
    {
        ClientFtp ftp;
        // Low limits keep a run that cannot connect from holding up the tests.
        ftp.impostaTempiMassimi(5, 5);
        TabellaArticoli articoli;
        AggiornamentoArticoli aggiornamento({ftp, impostazioni, base.cartella(), base.dati(), articoli});
        aggiornamento.impostaStato([this](const QString& m) { stati.append(m); });
        return aggiornamento.esegui();
    }

    QVariant colonna(const QString& codice, const char* nome)
    {
        QSqlQuery q =
            db::esegui(base.dati(), QStringLiteral("SELECT %1 FROM codean WHERE eanare = ?").arg(nome), {codice});
        // An article that is not there gives an invalid value, which is how the tests tell that a
        // line was not applied.
        return q.next() ? q.value(0) : QVariant();
    }

    void metti(const QString& nome, const QByteArray& contenuto)
    {
        server->scrivi(QStringLiteral("sede/clienti/articoli/") + nome, contenuto);
    }

    // SetUp copies this into the till's row, so a test body that wants another list must update
    // the row itself.
    QString listino = QStringLiteral("01");
    BaseTemporanea base;
    // Held by pointer so that a test can put a server with other options in its place; the
    // settings must then be built again from the new one.
    std::unique_ptr<ServerFtp> server = std::make_unique<ServerFtp>();
    ImpostazioniSede impostazioni;
    QStringList stati;
};

TEST(NomiSede, CodiceENomiSemplici)
{
    // Each of the two numbers is padded to three digits: 001 and 023.
    EXPECT_EQ(codicePuntoVendita(1, 23), QStringLiteral("001023"));
    for (const char* nome : {"001023A.txt", "0010239.txt"}) EXPECT_TRUE(nomeSemplice(QString::fromLatin1(nome)));
    // A separator, a dot name, an empty name or a line break is enough to refuse it.
    for (const char* nome : {"../x", "a/b", "a\\b", "..", ".", "", "a\rb"})
        EXPECT_FALSE(nomeSemplice(QString::fromLatin1(nome))) << nome;
}

TEST_F(Variazioni, PrendeSoloIFileDelNegozioEApplicaLaTabella_Lento)
{
    // The article already has values the change line must replace (description, price 9) and
    // others it must leave alone (prezzo3 7, stock 12).
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO codean (eanare, desart, przpub, prezzo3, giacenza, numpro) "
                              "VALUES ('8001', 'VECCHIA', 9, 7, 12, 4)"));
    metti(QStringLiteral("001023A.txt"), riga(QStringLiteral("8001"), QStringLiteral("NUOVA")) + "\r\n");
    // The last line has no line end: it must not glue to the next file's first line.
    metti(QStringLiteral("0010239.txt"),
          riga(QStringLiteral(" 123 "), QStringLiteral("DESCRIZIONE LUNGA QUARANTA CARATTERI XXXX"),
               QStringLiteral("2,5")));
    // This name stops one digit short of 001023, so it belongs to another store.
    metti(QStringLiteral("00102.txt"), riga(QStringLiteral("999"), QStringLiteral("ALTRO NEGOZIO")) + "\r\n");

    EXPECT_EQ(esegui(), EsitoAggiornamento::applicato);
    EXPECT_EQ(colonna(QStringLiteral("8001"), "desart").toString(), QStringLiteral("NUOVA"));
    EXPECT_DOUBLE_EQ(colonna(QStringLiteral("8001"), "przpub").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(colonna(QStringLiteral("8001"), "prezzo3").toDouble(), 7);
    EXPECT_DOUBLE_EQ(colonna(QStringLiteral("8001"), "giacenza").toDouble(), 12);
    EXPECT_EQ(colonna(QStringLiteral("8001"), "ivart").toInt(), 22);
    EXPECT_EQ(colonna(QStringLiteral("8001"), "codrep").toInt(), 3);
    // The code loses its surrounding blanks and the description is cut to 30 characters.
    EXPECT_EQ(colonna(QStringLiteral("123"), "desart").toString(), QStringLiteral("DESCRIZIONE LUNGA QUARANTA CAR"));
    EXPECT_DOUBLE_EQ(colonna(QStringLiteral("123"), "przpub").toDouble(), 2.5);
    EXPECT_EQ(colonna(QStringLiteral("123"), "numpro").toInt(), 0);
    EXPECT_EQ(colonna(QStringLiteral("123"), "dataAgg").toString(), db::testoData(QDate::currentDate()));
    EXPECT_FALSE(colonna(QStringLiteral("999"), "desart").isValid());
    // Files that were applied are removed from the server; the other store's file stays.
    EXPECT_FALSE(server->esiste(QStringLiteral("sede/clienti/articoli/001023A.txt")));
    EXPECT_FALSE(server->esiste(QStringLiteral("sede/clienti/articoli/0010239.txt")));
    EXPECT_TRUE(server->esiste(QStringLiteral("sede/clienti/articoli/00102.txt")));
    EXPECT_EQ(stati.last(), QStringLiteral("Articoli aggiornati: 2, righe scartate: 0"));
}

TEST_F(Variazioni, ListinoDueEProbabileRigaErrata)
{
    // SetUp has already stored list 01, so the row is changed directly.
    db::esegui(base.dati(), QStringLiteral("UPDATE utenti SET codlis = '02' WHERE codutente = 1"));
    metti(QStringLiteral("001023.txt"),
          riga(QStringLiteral("1"), QStringLiteral("A")) + "\r\nnon;valida\r\n"
              + riga(QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("abc")) + "\r\n"
              + riga(QStringLiteral("3"), QStringLiteral("C")) + "\r\n\x1a"
              + riga(QStringLiteral("4"), QStringLiteral("D")));
    EXPECT_EQ(esegui(), EsitoAggiornamento::applicato);
    EXPECT_DOUBLE_EQ(colonna(QStringLiteral("1"), "przpub").toDouble(), 1.4);
    EXPECT_TRUE(colonna(QStringLiteral("3"), "desart").isValid());
    EXPECT_FALSE(colonna(QStringLiteral("4"), "desart").isValid());
    EXPECT_TRUE(stati.contains(QStringLiteral("Riga 2 non valida: scartata")));
    EXPECT_TRUE(stati.contains(QStringLiteral("Riga 3 non valida: scartata")));
    EXPECT_EQ(stati.last(), QStringLiteral("Articoli aggiornati: 2, righe scartate: 2"));
}

TEST_F(Variazioni, ApplicazioneFallitaLasciaIFileSulServer_Lento)
{
    // The trigger refuses the second article only, after the first has been accepted.
    db::esegui(base.dati(),
               QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON codean WHEN NEW.eanare = 'X' "
                              "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END"));
    metti(QStringLiteral("001023.txt"),
          riga(QStringLiteral("1"), QStringLiteral("A")) + "\r\n" + riga(QStringLiteral("X"), QStringLiteral("B"))
              + "\r\n");
    EXPECT_EQ(esegui(), EsitoAggiornamento::interrotto);
    // Article 1 was valid but is not kept: the file's changes are applied together or not at all.
    // The file stays on the server, where a later run can find it.
    EXPECT_FALSE(colonna(QStringLiteral("1"), "desart").isValid());
    EXPECT_TRUE(server->esiste(QStringLiteral("sede/clienti/articoli/001023.txt")));
    // The database's refusal is no reading error of the file.
    EXPECT_TRUE(stati.last().startsWith(QStringLiteral("Errore n. "))) << stati.last().toStdString();
    EXPECT_TRUE(stati.last().contains(QStringLiteral("dati.mdb")));
}

TEST_F(Variazioni, CancellazioneRifiutataSulServer_Lento)
{
    server = std::make_unique<ServerFtp>(ServerFtp::Opzioni{.rifiutaCancellazioni = true});
    // The settings made in SetUp point to the server just replaced.
    impostazioni = impostazioniServerFtp(*server, QStringLiteral("sede"));
    metti(QStringLiteral("001023.txt"), riga(QStringLiteral("1"), QStringLiteral("A")) + "\r\n");
    // The articles are already saved when the deletion is refused, so the outcome is still a
    // success and the refusal appears only among the messages.
    EXPECT_EQ(esegui(), EsitoAggiornamento::applicato);
    EXPECT_TRUE(colonna(QStringLiteral("1"), "desart").isValid());
    EXPECT_TRUE(server->esiste(QStringLiteral("sede/clienti/articoli/001023.txt")));
    EXPECT_EQ(stati.mid(stati.size() - 4),
              (QStringList{"Impossibile eliminare i file sul server ...", "Tutti i files  sono stati scaricati ...OK",
                           "ELABORAZIONE TERMINATA.... OK", "Articoli aggiornati: 1, righe scartate: 0"}));
}

TEST_F(Variazioni, ConnessioneCartellaESenzaFile_Lento)
{
    EXPECT_EQ(esegui(), EsitoAggiornamento::nessunaVariazione);
    EXPECT_EQ(stati.last(), QStringLiteral("Non ci sono variazioni da scaricare per il codice 001023 ..."));
    impostazioni.passwordSede = QStringLiteral("no");
    EXPECT_EQ(esegui(), EsitoAggiornamento::interrotto);
    EXPECT_EQ(stati.last(), QStringLiteral("ATTENZIONE !!! CONNESSIONE NON DISPONIBILE ...."));
    // The right password must be back first, or the run would stop at the connection and never
    // reach the missing folder.
    impostazioni.passwordSede = ServerFtp::password();
    impostazioni.cartellaRadiceSede = QStringLiteral("manca");
    EXPECT_EQ(esegui(), EsitoAggiornamento::interrotto);
    EXPECT_EQ(stati.last(), QStringLiteral("ATTENZIONE !!! IMPOSSIBILE TROVARE AREA CLIENTI ...."));
}

TEST_F(Variazioni, SenzaRigaCassa)
{
    // Without the till's row there is no store code to look for, and the update ends with an
    // outcome of its own.
    db::esegui(base.dati(), QStringLiteral("DELETE FROM utenti"));
    EXPECT_EQ(esegui(), EsitoAggiornamento::datiPvMancanti);
}

}  // namespace
