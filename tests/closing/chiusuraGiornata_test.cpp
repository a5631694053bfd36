/*
 * Closes a prepared till day with different kinds of printer and checks both what reached the
 * printer and what became of the data. A test chooses the printer through SQL, runs the closing,
 * then compares the recorded driver calls, port bytes, command file or simulated device with the
 * expected text. The rule behind the failure cases is that a day whose printer step fails keeps
 * its lines, totals and counters. Settings have to be in the database before the closing starts,
 * because the call receives just the folder, the driver and the time-outs.
 */
#include "closing/chiusuraGiornata.h"
#include "closing/chiusuraZ.h"
#include "closing/configurazioneChiusura.h"
#include "support/coppiaPty.h"
#include "support/stampanteXonXoffSimulata.h"
#include "support/driverDitronRegistrato.h"
#include "support/orviDellaBuild.h"
#include "support/tempiOrviBrevi.h"

#include "giornataDiProva.h"

#include <QFile>

#include <memory>

namespace {

class ChiusuraGiornataTest : public GiornataDiProva {
protected:
    EsitoChiusuraGiornata chiudi(const lumera::TempiOrvi& tempiOrvi = {})
    {
        return eseguiChiusuraGiornata(base.cartella(), ditron, tempiOrvi);
    }

    // A file that cannot be opened gives the same empty array as an empty file, so compare the
    // result with non-empty bytes to prove that the file was written.
    QByteArray contenuto(const QString& percorso)
    {
        QFile file(percorso);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    DriverDitronRegistrato ditron;
};

TEST_F(ChiusuraGiornataTest, SenzaStampaOTipoNulloSoloIlTrasferimento)
{
    // The cast is required: a bare nullptr has its own type, and the braced list could not deduce
    // one common element type.
    for (const char* tipo : {"2", static_cast<const char*>(nullptr), "8"}) {
        // An empty QVariant is bound as SQL NULL, which is how the null printer type gets into the
        // row.
        esegui(QStringLiteral("UPDATE utenti SET tipoporta = ?"),
               {tipo ? QVariant(QString::fromLatin1(tipo)) : QVariant()});
        // Each successful closing empties `movimenti`, so every pass needs a new line to have
        // something to transfer.
        esegui("INSERT INTO movimenti (bannoc, bnumer, bns) VALUES (2025, 50, 1)");
        EXPECT_EQ(chiudi(), chiusuraRiuscita) << (tipo ? tipo : "Null");
        EXPECT_EQ(righe("movimenti"), 0);
    }
    // The first pass moves the three lines of the fixture plus its own, the next two move one
    // each: 4 + 1 + 1 = 6.
    EXPECT_EQ(righe("venmo"), 6);
    EXPECT_TRUE(ditron.chiamate.isEmpty());
    EXPECT_TRUE(messaggi.mostrati().isEmpty());
}

// A receipt still open or suspended (after a crash) was never printed: the printer's day is not
// closed and none of the lines reach the archive, until the receipt is closed.
TEST_F(ChiusuraGiornataTest, ScontrinoApertoOSospesoFermaLaGiornata)
{
    impostaStampante("6");
    for (const char* sospeso : {"", "S"}) {
        // Just the last of the three lines is marked, which shows that one unfinished line is
        // enough to hold back the whole day.
        esegui(QStringLiteral("UPDATE movimenti SET bflag3 = 'P', bflag2 = ? WHERE rowid = (SELECT max(rowid) FROM "
                              "movimenti)"),
               {QString::fromLatin1(sospeso)});
        EXPECT_EQ(chiudi(), archiviazioneFallita) << sospeso;
        // With a Ditron selected, an empty call list proves that the receipt check comes before
        // the printer step; the other order would close the printer's day and leave the till's
        // open.
        EXPECT_TRUE(ditron.chiamate.isEmpty()) << sospeso;
        giornataIntatta();
    }
    // Each refusal names the receipt and where to end it.
    const QString aperto = QStringLiteral("Scontrino n. 41 del 2025 aperto: chiuderlo o annullarlo in VENDITA.");
    const QString sospeso = QStringLiteral("Scontrino n. 41 del 2025 sospeso: riprenderlo in VENDITA con SOSPENDI "
                                           "SCONTRINO, poi chiuderlo o annullarlo.");
    EXPECT_EQ(messaggi.testi(), (QStringList{messaggioChiusuraConScontrinoAperto + u'\n' + aperto,
                                             messaggioChiusuraConScontrinoAperto + u'\n' + sospeso}));
    // bflag2 still holds 'S' from the second pass, so this closing also shows that bflag2 alone
    // does not stop the day.
    esegui("UPDATE movimenti SET bflag3 = 'S'");
    EXPECT_EQ(chiudi(), chiusuraRiuscita);
    giornataChiusa();
}

TEST_F(ChiusuraGiornataTest, XonXoffChiusuraLettaDallaPorta)
{
    for (const char* tipo : {"1", "4"}) {
        // A new printer for each pass keeps the bytes of type 1 out of what is read for type 4.
        StampanteXonXoffSimulata stampante;
        // The number in the variable's name must match param2 of the port row, which the fixture
        // sets to 3.
        const VariabileAmbiente com("VESK_COM3", stampante.percorso().toLocal8Bit());
        impostaStampante(tipo);
        esegui("INSERT INTO movimenti (bannoc, bnumer, bns) VALUES (2025, 50, 1)");
        EXPECT_EQ(chiudi(), chiusuraRiuscita) << tipo;
        EXPECT_EQ(stampante.leggi(), QByteArray("z1Fc")) << tipo;
        EXPECT_EQ(righe("movimenti"), 0);
    }
    EXPECT_TRUE(messaggi.mostrati().isEmpty());
}

TEST_F(ChiusuraGiornataTest, XonXoffSenzaPortaNienteSiMuove)
{
    impostaStampante("1");
    const VariabileAmbiente assente("VESK_COM3", (base.unita() + QStringLiteral("/nessuna-porta")).toLocal8Bit());
    EXPECT_EQ(chiudi(), chiusuraZFallita);
    // Port 0: the printer's port row is missing.
    esegui("DELETE FROM comunicazioni WHERE codCom = 1");
    // Without the row the port number falls back to 0, hence COM0 in the second message below.
    EXPECT_EQ(chiudi(), chiusuraZFallita);
    EXPECT_EQ(messaggi.testi(),
              (QStringList{
                  QStringLiteral("ATTENZIONE! Impossibile inviare la chiusura alla stampante sulla porta COM3 ..."),
                  QStringLiteral("ATTENZIONE! Impossibile inviare la chiusura alla stampante sulla porta COM0 ...")}));
    EXPECT_EQ(messaggi.mostrati()[0].stile, 48);
    EXPECT_EQ(messaggi.mostrati()[0].titolo, QStringLiteral("chiusura"));
    // One check covers both attempts, since a change made by either would still be visible here.
    giornataIntatta();
}

TEST_F(ChiusuraGiornataTest, DitronFileEChiamateDelDriver)
{
    impostaStampante("6");
    // Differs from the fixture's 3, so the expected "PORT = 4" can only come from the row.
    esegui("UPDATE comunicazioni SET param2 = 4 WHERE codCom = 1");
    EXPECT_EQ(chiudi(), chiusuraRiuscita);
    const QString fileComandi = base.cartella() + QStringLiteral("/ditron/comandi.txt");
    // The order matters: the port is opened, the command file is run with its log file after the
    // comma, and the port is closed.
    EXPECT_EQ(ditron.chiamate,
              (QStringList{QStringLiteral("ecrApriPorta PORT = 4"),
                           QStringLiteral("ecrEsegui @") + fileComandi + QLatin1Char(',') + base.cartella()
                               + QStringLiteral("/ditron/log_ditron.txt"),
                           QStringLiteral("ecrChiudiPorta")}));
    // TIPO=3 follows from the closing kind 'M' set by the fixture. The last line ends in CR LF
    // too.
    EXPECT_EQ(contenuto(fileComandi), QByteArray("CHIAVE AZZ\r\nAZZGIO TIPO=3\r\nCHIAVE REG\r\n"));
    EXPECT_TRUE(messaggi.mostrati().isEmpty());
    giornataChiusa();
}

TEST_F(ChiusuraGiornataTest, DitronCheNonChiudeLasciaLaGiornata)
{
    impostaStampante("6");
    // A port that never opened gets no further call, while a failed send must still be followed by
    // closing the port.
    const struct {
        int apri;
        int esegui;
        QStringList chiamate;
        QString messaggio;
    } casi[] = {
        {ditronPortaNonAperta,
         ditronOk,
         {QStringLiteral("ecrApriPorta PORT = 3")},
         QStringLiteral("ATTENZIONE! Impossibile collegarsi alla stampante ...")},
        {ditronOk,
         ditronInvioFallito,
         {QStringLiteral("ecrApriPorta PORT = 3"), QStringLiteral("ecrEsegui"), QStringLiteral("ecrChiudiPorta")},
         QStringLiteral("ATTENZIONE! Errore nella comunicazione con la stampante ...")},
    };
    for (const auto& caso : casi) {
        DriverDitronRegistrato driver;
        driver.esitoApriPorta = caso.apri;
        driver.esitoEsegui = caso.esegui;
        // A recorder for each case lets the size check below expect exactly one message, whatever
        // the case before it showed.
        const MsgBoxScriptata risposte;
        EXPECT_EQ(eseguiChiusuraGiornata(base.cartella(), driver), chiusuraZFallita);
        QStringList chiamate = driver.chiamate;
        // Keeps just the first word of ecrEsegui, whose paths change with the temporary folder.
        // The other calls stay whole: an end index of -1 takes every section, so "ecrApriPorta
        // PORT = 3" is unchanged.
        for (QString& chiamata : chiamate)
            chiamata = chiamata.section(QLatin1Char(' '), 0, chiamata.startsWith(u"ecrEsegui") ? 0 : -1);
        EXPECT_EQ(chiamate, caso.chiamate);
        // Must be an ASSERT, because the next lines index the first message.
        ASSERT_EQ(risposte.mostrati().size(), 1);
        EXPECT_EQ(risposte.mostrati()[0].prompt, caso.messaggio);
        EXPECT_EQ(risposte.mostrati()[0].stile, 48);
        EXPECT_EQ(risposte.mostrati()[0].titolo, QStringLiteral("chiusura"));
        giornataIntatta();
    }
}

// The closing replaces a customer display left in the file, and writes anew once the driver program took
// the previous closing.
TEST_F(ChiusuraGiornataTest, OrviFileDueRigheRiscritteAOgniChiusura)
{
    impostaStampante("5");
    const QString file = base.cartella() + QStringLiteral("/orvi/scontrino.tx");
    {
        // The inner scope closes the file, so its bytes are on disk before the closing looks at
        // it.
        QFile precedente(file);
        ASSERT_TRUE(precedente.open(QIODevice::WriteOnly));
        precedente.write("7/0/1/T O T A L E\r\n7/0/0/      12,50\r\n");
    }
    EXPECT_EQ(chiudi(), chiusuraRiuscita);
    EXPECT_EQ(contenuto(file), QByteArray("x/7////\r\nj/OPERATORE: MASTER/CASSA NUM. 1///////0\r\n"));
    giornataChiusa();
    ASSERT_TRUE(QFile::remove(file));  // the driver program took it
    // The day is already empty here: a closing with no lines to transfer still succeeds and still
    // writes its commands.
    EXPECT_EQ(chiudi(), chiusuraRiuscita);
    EXPECT_EQ(contenuto(file), QByteArray("x/7////\r\nj/OPERATORE: MASTER/CASSA NUM. 1///////0\r\n"));
}

// A receipt the till handed to the driver program that the driver has not taken yet still stands in
// the command file: the closing must not write over it (the receipt, already booked, would never print),
// and the day stays as it was until the driver takes it.
TEST_F(ChiusuraGiornataTest, OrviFileNonScriveSopraUnDocumentoNonPreso)
{
    impostaStampante("5");
    const QString file = base.cartella() + QStringLiteral("/orvi/scontrino.tx");
    const QByteArray scontrino("j/SCONTRINO N. 7////\r\n3/S/ALIMENTARI//1/12.50\r\n5/1/12.50////\r\n");
    {
        QFile inAttesa(file);
        ASSERT_TRUE(inAttesa.open(QIODevice::WriteOnly));
        inAttesa.write(scontrino);
    }
    EXPECT_EQ(chiudi(), chiusuraZFallita);
    // Compared byte for byte, so neither an overwrite nor an append could pass.
    EXPECT_EQ(contenuto(file), scontrino);
    EXPECT_EQ(messaggi.mostrati().size(), 1);
    giornataIntatta();
}

TEST_F(ChiusuraGiornataTest, OrviFileSenzaCartellaNienteSiMuove)
{
    impostaStampante("5");
    // Without its folder the command file cannot be created, which makes the printer step fail.
    QDir(base.cartella() + QStringLiteral("/orvi")).removeRecursively();
    EXPECT_EQ(chiudi(), chiusuraZFallita);
    ASSERT_EQ(messaggi.mostrati().size(), 1);
    EXPECT_TRUE(messaggi.mostrati()[0].prompt.contains(QStringLiteral("orvi/scontrino.tx")));
    giornataIntatta();
}

// The Orvi control of the build before the device simulator.
class ChiusuraOrviTest : public ChiusuraGiornataTest {
protected:
    void SetUp() override
    {
        ChiusuraGiornataTest::SetUp();
        if (!dispositivo.registra()) return;
    }

    // The commands as the device receives them.
    const QStringList attesi{QStringLiteral("x/7////"), QStringLiteral("j/OPERATORE: MASTER/CASSA NUM. 1///////0/")};
    // Tests start it on UDP or on a pty as they need; the serial test uses a simulator of its own
    // for each pass.
    OrviDellaBuild dispositivo;
};

TEST_F(ChiusuraOrviTest, PelEZirSullaSeriale)
{
    // The Pel takes the serial link whatever the interface says.
    const struct {
        const char* tipo;
        const char* interfaccia;
    } casi[] = {{"3", "ETH"}, {"7", "SERIALE"}};
    for (const auto& caso : casi) {
        SimulatoreOrvi seriale;
        ASSERT_TRUE(seriale.avviaPty());
        const VariabileAmbiente com("VESK_COM3", seriale.percorsoPty().toLocal8Bit());
        impostaStampante(caso.tipo);
        esegui(QStringLiteral("UPDATE utenti SET interfacciaporta = ?"), {QString::fromLatin1(caso.interfaccia)});
        esegui("INSERT INTO movimenti (bannoc, bnumer, bns) VALUES (2025, 50, 1)");
        EXPECT_EQ(chiudi(), chiusuraRiuscita) << caso.tipo;
        // The operator line arrives ending in "0/", while the command file holds "0": the control
        // adds the missing final slash.
        EXPECT_EQ(seriale.comandi(), attesi) << caso.tipo;
        EXPECT_EQ(righe("movimenti"), 0);
    }
    EXPECT_TRUE(messaggi.mostrati().isEmpty());
}

TEST_F(ChiusuraOrviTest, ZirSuUdp)
{
    ASSERT_TRUE(dispositivo.avviaSuUdp());
    impostaStampante("7");
    // The blanks around ETH are deliberate: the padded value must still choose UDP.
    esegui("UPDATE utenti SET interfacciaporta = ' ETH ', ipporta = '127.0.0.2'");
    ConfigurazioneChiusura configurazione = leggiConfigurazioneChiusura(base.cartella(), base.dati());
    // The device's port is fixed; on a shared machine the simulator takes a free one.
    configurazione.portaUdpStampante = dispositivo.porta();
    // Runs the printer step alone, because the port had to be replaced in the configuration.
    // Nothing is transferred, so the day's tables are not checked.
    EXPECT_TRUE(ChiusuraZ(configurazione, ditron).esegui());
    EXPECT_EQ(dispositivo.comandi(), attesi);
    EXPECT_TRUE(messaggi.mostrati().isEmpty());
}

TEST_F(ChiusuraOrviTest, DispositivoMuto)
{
    ASSERT_TRUE(dispositivo.avviaSuPty());
    dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::silenzio);
    impostaStampante("3");
    // The short time-outs keep the retries against a silent device from slowing the test.
    EXPECT_EQ(chiudi(tempiOrviBrevi), chiusuraZFallita);
    // A command frame follows an acknowledged ENQ, and this device acknowledges none.
    EXPECT_TRUE(dispositivo.comandi().isEmpty());
    // The control shows nothing; the till reports the failed closing.
    EXPECT_TRUE(messaggi.mostrati().isEmpty());
    giornataIntatta();
}

TEST_F(ChiusuraOrviTest, PortaCheNonSiApre)
{
    const VariabileAmbiente assente("VESK_COM3", (base.unita() + QStringLiteral("/nessuna-porta")).toLocal8Bit());
    impostaStampante("3");
    EXPECT_EQ(chiudi(), chiusuraZFallita);
    giornataIntatta();
}

}  // namespace
