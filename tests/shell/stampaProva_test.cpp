#include "db/database.h"
#include "platform/driverDitron.h"
#include "printing/stampaDravenol.h"
#include "printing/stampaProvaComandi.h"
#include "shell/stampaProva.h"
#include "support/baseTemporanea.h"
#include "support/coppiaPty.h"
#include "support/stampanteXonXoffSimulata.h"
#include "support/driverDitronRegistrato.h"
#include "support/orviDellaBuild.h"
#include "support/orviDellaCassa.h"
#include "support/tempiOrviBrevi.h"
#include "support/variabileAmbiente.h"
#include "till/configurazioneCassa.h"
#include "till/percorsi.h"
#include "till/stampaInSospeso.h"
#include "till/tabellaMovimenti.h"
#include "widgets/frmMsgBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

constexpr int porta = 3;

// The command texts as the device receives them: the control drops trailing blanks and ends each with "/".
QStringList comeInviate(QStringList righe)
{
    for (QString& riga : righe) {
        while (riga.endsWith(QLatin1Char(' '))) riga.chop(1);
        if (!riga.endsWith(QLatin1Char('/'))) riga += QLatin1Char('/');
    }
    return righe;
}

// A till folder, its configuration and a scripted message box that answers `risposta`.
class StampaProvaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(unita.isValid());
        QDir().mkpath(unita.filePath(QStringLiteral("vesk")));
        impostaPercorsi(configurazione, unita.path(), unita.path());
        configurazione.percorsoDati = base.percorsoDati();
        configurazione.portaStampante = porta;
    }

    struct Messaggio {
        QString testo;
        int stile;
    };

    QTemporaryDir unita;
    VariabileAmbiente drive{"VESK_DRIVE", unita.path().toLocal8Bit()};
    BaseTemporanea base;
    ConfigurazioneCassa configurazione;
    DriverDitronRegistrato ditron;
    int risposta = 6;
    QList<Messaggio> messaggi;
    SostituzioneMsgBox msgBox{[this](const RichiestaMsgBox& richiesta) {
        messaggi << Messaggio{richiesta.prompt, richiesta.stile};
        EXPECT_EQ(richiesta.titolo, QStringLiteral("VESK"));
        return risposta;
    }};
};

TEST_F(StampaProvaTest, XonXoffSullaPortaBytePerByte)
{
    const struct {
        TipoStampante tipo;
        QByteArray attesi;
    } casi[] = {
        {TipoStampante::xonXoffCustom, "j\"## NORVANTI - TEST CASSA #\"@@\"NORVANTI TEST CASSA#\"@@J"},
        {TipoStampante::xonXoffDravenol, "j\" NORVANTI  TEST CASSA \"@@\"NORVANTI TEST CASSA\"@@J"},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(codiceTipoStampante(caso.tipo).toStdString());
        StampanteXonXoffSimulata stampante;
        const VariabileAmbiente com("VESK_COM3", stampante.percorso().toLocal8Bit());
        configurazione.tipoStampante = caso.tipo;
        EXPECT_TRUE(stampaProvaStampante(configurazione, ditron, nullptr));
        EXPECT_EQ(stampante.leggi(), caso.attesi);
    }
    EXPECT_TRUE(messaggi.isEmpty());
}

// A receipt rung up on the Dravenol printer is open on it from its first live line. A till restarted
// meanwhile finds the receipt still being rung up: the start-up test print must not write its text into
// that open fiscal receipt, nor tell the operator anything.
TEST_F(StampaProvaTest, DravenolConScontrinoInCorsoNienteTestAllAvvio)
{
    configurazione.tipoStampante = TipoStampante::xonXoffDravenol;
    configurazione.codiceAzienda = 1;
    StampanteXonXoffSimulata stampante;
    const VariabileAmbiente com("VESK_COM3", stampante.percorso().toLocal8Bit());
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, tiporecord, codrep, quantita, prezzo, "
                              "totrig, descrizione, codutente, bflag3) "
                              "VALUES (2026, 42, 1, 2, 1, 1, 2, 2, 'ALIMENTARI', 1, 'P')"));
    ASSERT_TRUE(stampaRigaDRAVENOL(configurazione, TabellaMovimenti().righeDocumento(base.dati(), 2026, 42), 1, false));
    stampante.leggi();
    ASSERT_EQ(stampante.stato().totaleAperto(), 200);

    stampaProvaAvvio(configurazione, nullptr);
    EXPECT_EQ(stampante.leggi(), QByteArray());
    EXPECT_TRUE(stampante.rifiuti().isEmpty()) << stampante.rifiuti().join('\n').toStdString();
    EXPECT_EQ(stampante.stato().totaleAperto(), 200);
    EXPECT_TRUE(messaggi.isEmpty());
}

TEST_F(StampaProvaTest, XonXoffSenzaPortaNienteENessunMessaggio)
{
    CoppiaPty stampante;
    const VariabileAmbiente com("VESK_COM3", stampante.percorso().toLocal8Bit());
    configurazione.tipoStampante = TipoStampante::xonXoffCustom;
    configurazione.portaStampante = 0;
    EXPECT_FALSE(stampaProvaStampante(configurazione, ditron, nullptr));
    // A port that cannot be opened: no message either.
    configurazione.portaStampante = porta;
    configurazione.tipoStampante = TipoStampante::xonXoffDravenol;
    const VariabileAmbiente assente("VESK_COM3", unita.filePath(QStringLiteral("nessuna-porta")).toLocal8Bit());
    EXPECT_FALSE(stampaProvaStampante(configurazione, ditron, nullptr));
    EXPECT_TRUE(stampante.leggi(50).isEmpty());
    EXPECT_TRUE(messaggi.isEmpty());
}

TEST_F(StampaProvaTest, DitronFileEOrdineDelleChiamate)
{
    configurazione.tipoStampante = TipoStampante::ditron;
    EXPECT_TRUE(stampaProvaStampante(configurazione, ditron, nullptr));
    EXPECT_EQ(ditron.chiamate,
              (QStringList{QStringLiteral("ecrApriPorta PORT = 3"),
                           QStringLiteral("ecrEsegui @") + configurazione.fileComandiDitron + QLatin1Char(',')
                               + configurazione.fileLogDitron,
                           QStringLiteral("ecrChiudiPorta")}));
    EXPECT_EQ(ditron.righeEseguite, righeProvaDitron());
    QFile file(configurazione.fileComandiDitron);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              QByteArray("NOFIS APRI\r\nNOFIS RIGA='NORVANTI TEST CASSA#'\r\nNOFIS RIGA=''\r\n"
                         "NOFIS RIGA='NORVANTI TEST CASSA#'\r\nNOFIS RIGA=''\r\nNOFIS CHIUDI\r\n"));
    EXPECT_TRUE(messaggi.isEmpty());
}

TEST_F(StampaProvaTest, DitronFallimenti)
{
    configurazione.tipoStampante = TipoStampante::ditron;
    ditron.esitoApriPorta = ditronPortaNonAperta;
    EXPECT_FALSE(stampaProvaStampante(configurazione, ditron, nullptr));
    EXPECT_EQ(ditron.chiamate, QStringList{QStringLiteral("ecrApriPorta PORT = 3")});
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].testo, QStringLiteral("ATTENZIONE! Impossibile collegarsi alla stampante ..."));
    EXPECT_EQ(messaggi[0].stile, 48);
    EXPECT_TRUE(QFile::exists(configurazione.fileComandiDitron));

    ditron.chiamate.clear();
    messaggi.clear();
    ditron.esitoApriPorta = ditronOk;
    ditron.esitoEsegui = ditronInvioFallito;
    EXPECT_FALSE(stampaProvaStampante(configurazione, ditron, nullptr));
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].testo, QStringLiteral("ATTENZIONE! Errore nella comunicazione con la stampante ..."));
    EXPECT_EQ(messaggi[0].stile, 48);
    EXPECT_EQ(ditron.chiamate.last(), QStringLiteral("ecrChiudiPorta"));
}

TEST_F(StampaProvaTest, DitronFinoAllaStampanteAttraversoIlDriver)
{
    CoppiaPty stampante;
    const VariabileAmbiente com("VESK_COM3", stampante.percorso().toLocal8Bit());
    configurazione.tipoStampante = TipoStampante::ditron;
    DriverDitronSeriale driver;
    EXPECT_TRUE(stampaProvaStampante(configurazione, driver, nullptr));
    EXPECT_EQ(stampante.leggi(),
              QByteArray("NOFIS APRI\r\nNOFIS RIGA='NORVANTI TEST CASSA#'\r\nNOFIS RIGA=''\r\n"
                         "NOFIS RIGA='NORVANTI TEST CASSA#'\r\nNOFIS RIGA=''\r\nNOFIS CHIUDI\r\n"));
}

TEST_F(StampaProvaTest, TipiSenzaDocumentoDiProvaNonMostranoNulla)
{
    for (TipoStampante tipo : {TipoStampante::senzaStampa, TipoStampante::orviDriver, TipoStampante::nessuna}) {
        configurazione.tipoStampante = tipo;
        EXPECT_FALSE(stampaProvaStampante(configurazione, ditron, nullptr)) << codiceTipoStampante(tipo).toStdString();
    }
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_TRUE(ditron.chiamate.isEmpty());
}

TEST_F(StampaProvaTest, TestStampaRifiutatoNonStampa)
{
    configurazione.tipoStampante = TipoStampante::ditron;
    risposta = 7;
    eseguiTestStampa(configurazione, ditron, nullptr);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].testo, QStringLiteral("Sei sicuro di voler eseguire un test di stampa?"));
    EXPECT_EQ(messaggi[0].stile, 36);
    EXPECT_TRUE(ditron.chiamate.isEmpty());

    messaggi.clear();
    risposta = 6;
    eseguiTestStampa(configurazione, ditron, nullptr);
    EXPECT_EQ(ditron.righeEseguite, righeProvaDitron());
}

// The Orvi control from the library the build made, registered in the till's folder, in front of the
// device simulator on a pty.
class StampaProvaOrviTest : public StampaProvaTest {
protected:
    void SetUp() override
    {
        StampaProvaTest::SetUp();
        if (!dispositivo.avviaSuPty()) return;
        configurazione.tipoStampante = TipoStampante::orviControllo;
        configurazione.interfacciaStampante = QStringLiteral("SERIALE   ");
        configurazione.larghezzaDisplay = 20;
    }

    OrviDellaBuild dispositivo;
    std::optional<OrviDellaCassa> orviDellaCassa{std::in_place};
};

TEST_F(StampaProvaOrviTest, RigheInviateAlDispositivo)
{
    EXPECT_TRUE(stampaProvaStampante(configurazione, ditron, nullptr));
    EXPECT_EQ(dispositivo.comandi(), comeInviate(righeProvaOrvi()));
    EXPECT_TRUE(messaggi.isEmpty());
}

TEST_F(StampaProvaOrviTest, TestStampaSondaPrimaDelDocumento)
{
    eseguiTestStampa(configurazione, ditron, nullptr);
    EXPECT_EQ(dispositivo.comandi(),
              comeInviate(QStringList{QStringLiteral("7/0/1/CONTROLLO STAMPANTE")} + righeProvaOrvi()));
    ASSERT_EQ(messaggi.size(), 2);  // the question, then the confirmation that it printed
    EXPECT_EQ(messaggi[1].testo, QStringLiteral("Test di stampa eseguito correttamente."));
    EXPECT_EQ(messaggi[1].stile, 64);
}

// A document the device holds in part takes no test lines: the test print, at start-up and on
// request, says why and sends nothing.
TEST_F(StampaProvaOrviTest, DocumentoInParteNienteTest)
{
    StampaInSospeso tenuta;
    tenuta.numero = 42;
    tenuta.statoRiga = QStringLiteral("F");
    tenuta.comandi = QStringList{QStringLiteral("5/1/12.50////")};
    salvaStampaInSospeso(base.dati(), tenuta);
    stampaProvaAvvio(configurazione, nullptr);
    eseguiTestStampa(configurazione, ditron, nullptr);
    EXPECT_TRUE(dispositivo.comandi().isEmpty()) << dispositivo.comandi().join('\n').toStdString();
    ASSERT_EQ(messaggi.size(), 2);
    for (const Messaggio& m : messaggi) EXPECT_EQ(m.testo, messaggioStampanteOccupata());
}

// The control waits out its (short) time-outs and retries before it gives up on a line.
TEST_F(StampaProvaOrviTest, DispositivoCheSmetteDiRispondere)
{
    // The device takes the first line, then falls silent.
    dispositivo.accodaEnq(SimulatoreOrvi::RispostaEnq::ack);
    dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::silenzio);
    orviDellaCassa.emplace(ControlloOrvi::portaUdpPredefinita, tempiOrviBrevi);
    EXPECT_FALSE(stampaProvaStampante(configurazione, ditron, nullptr));
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].testo, QStringLiteral(" Stampante Fiscale spenta,controllare tasto accensione"));
    EXPECT_EQ(messaggi[0].stile, 16);
    EXPECT_EQ(dispositivo.comandi(), comeInviate(righeProvaOrvi().mid(0, 1)));
}

// The control waits out its (short) time-outs and retries before it gives up on the probe.
TEST_F(StampaProvaOrviTest, DispositivoCheNonRispondeAllaSonda)
{
    dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::silenzio);
    orviDellaCassa.emplace(ControlloOrvi::portaUdpPredefinita, tempiOrviBrevi);
    eseguiTestStampa(configurazione, ditron, nullptr);
    ASSERT_EQ(messaggi.size(), 2);
    EXPECT_EQ(messaggi[1].testo,
              QStringLiteral("Stampante Fiscale non collegata,controllare lo stato della stampante"));
    EXPECT_TRUE(dispositivo.comandi().isEmpty());
    // The program goes on: the next test print reaches a device that answers again.
    dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::ack);
    messaggi.clear();
    EXPECT_TRUE(stampaProvaStampante(configurazione, ditron, nullptr));
    EXPECT_TRUE(messaggi.isEmpty());
}

// The login's test print while the device is not yet up: only handshakes went out, no command reached
// it, so it holds nothing and nothing is left held; the device once up takes the next test print whole.
TEST_F(StampaProvaOrviTest, DispositivoNonAncoraAccesoNonTieneNulla)
{
    dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::silenzio);
    orviDellaCassa.emplace(ControlloOrvi::portaUdpPredefinita, tempiOrviBrevi);
    stampaProvaAvvio(configurazione, nullptr);
    EXPECT_TRUE(dispositivo.comandi().isEmpty());
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));

    dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::ack);
    messaggi.clear();
    stampaProvaAvvio(configurazione, nullptr);
    EXPECT_EQ(dispositivo.eseguiti(), comeInviate(righeProvaOrvi()));
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.value(0).testo.toStdString();
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));
}

// The first line taken by the device, its reply garbled on the way, the device then silent at the
// handshake of the control's second try: the line went out, so the device may hold the text and the
// test print stays held, where in it unknown.
TEST_F(StampaProvaOrviTest, RigaPresaConRispostaGuastaPoiSilenzioResta)
{
    dispositivo.accodaEnq(SimulatoreOrvi::RispostaEnq::ack);
    dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::silenzio);
    SimulatoreOrvi::RispostaComando guasta;
    guasta.checksumErrato = true;
    dispositivo.accodaComando(guasta);
    orviDellaCassa.emplace(ControlloOrvi::portaUdpPredefinita, tempiOrviBrevi);
    stampaProvaAvvio(configurazione, nullptr);
    ASSERT_EQ(dispositivo.eseguiti(), comeInviate(righeProvaOrvi().mid(0, 1)));
    const std::optional<StampaInSospeso> tenuta = documentoSulDispositivo(base.dati());
    ASSERT_TRUE(tenuta);
    EXPECT_EQ(tenuta->fermo, StampaInSospeso::Fermo::alComando);
}

TEST_F(StampaProvaOrviTest, CollegamentoCheNonSiApre)
{
    const VariabileAmbiente assente("VESK_COM3", unita.filePath(QStringLiteral("nessuna-porta")).toLocal8Bit());
    EXPECT_FALSE(stampaProvaStampante(configurazione, ditron, nullptr));
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_EQ(messaggi[0].testo, QStringLiteral(" Stampante Fiscale non collegata,controllare cavo di collegamento"));
}

}  // namespace
