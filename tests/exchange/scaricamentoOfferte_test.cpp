/*
 * Runs the whole download of promotions against a local FTP server and a temporary database. A
 * test puts files in the server's folder, calls esegui() and then checks the outcome, the status
 * messages in their order, the rows in locmo and which files remain on the server. The settings
 * are a member, so a test can change them between two runs. The main rule under test is that files
 * leave the server only after their lines have been imported.
 */
#include "db/database.h"
#include "exchange/scaricamentoOfferte.h"
#include "support/baseTemporanea.h"
#include "support/impostazioniServerFtp.h"
#include "support/rigaOffertaDiProva.h"
#include "support/serverFtp.h"
#include "till/tabellaArticoli.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The year and the remaining fields keep the sample's defaults.
RigaOffertaDiProva riga(const char* numero, const char* descrizione)
{
    RigaOffertaDiProva r;
    r.numero = QString::fromLatin1(numero);
    r.descrizione = QString::fromLatin1(descrizione);
    return r;
}

class Scaricamento : public ::testing::Test {
protected:
    // The codes 1 and 23 form the prefix 001023, three digits each, by which the shop's files are
    // recognised. The folder has to exist before the run because the download enters it.
    void SetUp() override
    {
        db::esegui(base.dati(), QStringLiteral("UPDATE utenti SET prepv = 1, codpv = 23 WHERE codutente = 1"));
        impostazioni = impostazioniServerFtp(server, QStringLiteral("sede"));
        QDir(server.radice()).mkpath(QStringLiteral("sede/clienti/offerte"));
    }

    // Client, article table and download are new for each run, while the database, the server and
    // the local folder carry over. Messages are cleared first, so stati holds those of the latest
    // run.
    EsitoScaricamento esegui()
    {
        ClientFtp ftp;
        ftp.impostaTempiMassimi(5, 5);
        TabellaArticoli articoli;
        ScaricamentoOfferte scaricamento({ftp, impostazioni, base.cartella(), base.dati(), articoli});
        stati.clear();
        scaricamento.impostaStato([this](const QString& m) {
            // The callback runs in the middle of the import, which makes it possible to look at
            // the server's folder at that moment. With several articles the last look is the one
            // kept.
            stati.append(m);
            // The files are still on the server while the import writes.
            if (m.startsWith(QLatin1String("Articolo: "))) presentiDuranteImport = presenti();
        });
        return scaricamento.esegui();
    }

    void metti(const QString& nome, const QByteArray& contenuto)
    {
        server.scrivi(QStringLiteral("sede/clienti/offerte/") + nome, contenuto);
    }
    // Reads the folder straight from disk, not over FTP, and gets the names sorted.
    QStringList presenti() const
    {
        return QDir(server.radice() + QStringLiteral("/sede/clienti/offerte")).entryList(QDir::Files);
    }

    // Gives -1 if the count cannot be read, which no test takes for an empty table.
    int righe()
    {
        QSqlQuery q = db::esegui(base.dati(), QStringLiteral("SELECT count(*) FROM locmo"));
        return q.next() ? q.value(0).toInt() : -1;
    }

    BaseTemporanea base;
    ServerFtp server;
    ImpostazioniSede impostazioni;
    QStringList stati;
    QStringList presentiDuranteImport;
};

TEST_F(Scaricamento, FileDelNegozioImportatiEPoiCancellati_Lento)
{
    // A file of an earlier run is gone before anything is fetched.
    QDir(base.cartella()).mkpath(QStringLiteral("offerte"));
    // A leftover in the local folder that would be joined to the new files if the run did not
    // clear it first.
    QFile vecchio(base.cartella() + QStringLiteral("/offerte/vecchio.txt"));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.close();
    metti(QStringLiteral("001023A.txt"), riga("5", "PASTA").riga());
    // Without its line end: it must not glue to the next file's first line.
    metti(QStringLiteral("0010239.txt"), riga("6", "OLIO").testoRiga().toLatin1());
    // Neither this file nor the next is the shop's: 00102 is shorter than the prefix, and X001023
    // has it in the wrong place.
    metti(QStringLiteral("00102.txt"), riga("7", "ALTRO").riga());
    metti(QStringLiteral("X001023.txt"), riga("8", "ALTRO").riga());

    EXPECT_EQ(esegui(), EsitoScaricamento::importato);
    // Files are taken by name, and '9' sorts before 'A'; this is why OLIO is imported before
    // PASTA.
    EXPECT_EQ(stati,
              (QStringList{"Mi connetto al Server... Attendere Prego ", "Server Connesso....", "Scarico offerte ....",
                           "File ricevuto 0010239.txt", "File ricevuto 001023A.txt", "Server scollegato",
                           "Accorpo i file ricevuti ", "Importo le offerte ricevute ", "Pulisco files di appoggio ....",
                           "Articolo: OLIO", "Articolo: PASTA", "ELABORAZIONE TERMINATA "}));
    EXPECT_EQ(righe(), 2);
    // All four files are still there during the import; afterwards the two that belong to the shop
    // are gone.
    EXPECT_EQ(presentiDuranteImport.size(), 4);
    EXPECT_EQ(presenti(), (QStringList{"00102.txt", "X001023.txt"}));
    EXPECT_FALSE(QFile::exists(base.cartella() + QStringLiteral("/offerte/vecchio.txt")));
    // The joined file stays in the local folder even after a successful run.
    EXPECT_TRUE(QFile::exists(base.cartella() + QStringLiteral("/offerte/tfile.txt")));
}

TEST_F(Scaricamento, RigaErrataLasciaFileETabelle_Lento)
{
    // An older row that must survive the failed import.
    db::esegui(base.dati(), QStringLiteral("INSERT INTO locmo (bnumer, bannoc, bns, sel) VALUES (1, 2024, 1, '')"));
    RigaOffertaDiProva errata = riga("5", "ERRATA");
    // Prices are whole cents, so the comma makes the second line invalid.
    errata.przpro = QStringLiteral("1,80");
    metti(QStringLiteral("001023.txt"), riga("5", "BUONA").riga() + errata.riga());
    EXPECT_EQ(esegui(), EsitoScaricamento::interrotto);
    EXPECT_EQ(stati.last(), QStringLiteral("Riga 2 non valida: offerte non importate"));
    EXPECT_EQ(righe(), 1);
    // The file stays on the server, so a later run can find it again.
    EXPECT_EQ(presenti(), QStringList{"001023.txt"});
}

TEST_F(Scaricamento, NessunFileConnessioneECartella_Lento)
{
    // The prefix 002023 is another shop's, so there is nothing to fetch. The connection is still
    // closed, as the last message shows, and no joined file is made.
    metti(QStringLiteral("002023.txt"), riga("5", "ALTRO").riga());
    EXPECT_EQ(esegui(), EsitoScaricamento::nessunaOfferta);
    EXPECT_EQ(stati.mid(stati.size() - 2),
              (QStringList{"NON CI SONO OFFERTE DA SCARICARE... Riprovare più tardi....", "Server scollegato"}));
    EXPECT_FALSE(QFile::exists(base.cartella() + QStringLiteral("/offerte/tfile.txt")));

    impostazioni.passwordSede = QStringLiteral("no");
    EXPECT_EQ(esegui(), EsitoScaricamento::interrotto);
    EXPECT_EQ(stati.last(), QStringLiteral("Connessione al server non riuscita.Riprovare più tardi...."));

    // A folder that cannot be entered stops the run: no other folder's files are fetched.
    impostazioni.passwordSede = ServerFtp::password();
    impostazioni.cartellaRadiceSede = QStringLiteral("manca");
    // This name matches the shop's prefix and lies in the server's root. If the run went on after
    // failing to enter the folder, it would fetch the file and delete it.
    server.scrivi(QStringLiteral("001023.txt"), riga("5", "RADICE").riga());
    EXPECT_EQ(esegui(), EsitoScaricamento::interrotto);
    EXPECT_TRUE(stati.contains(QStringLiteral("ATTENZIONE !!! IMPOSSIBILE TROVARE AREA CLIENTI ....")));
    EXPECT_TRUE(server.esiste(QStringLiteral("001023.txt")));
    EXPECT_EQ(righe(), 0);
}

TEST_F(Scaricamento, SenzaRigaCassa)
{
    // Without this row there are no shop codes to build the file prefix from.
    db::esegui(base.dati(), QStringLiteral("DELETE FROM utenti"));
    EXPECT_EQ(esegui(), EsitoScaricamento::datiPvMancanti);
}

}  // namespace
