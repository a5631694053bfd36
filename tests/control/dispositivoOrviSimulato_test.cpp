// The Orvi device the tests print on takes and refuses each command as the real device does, so that a
// test of the till cannot pass on leniency: the control's own sample documents go through it whole, and
// each refusal is the device's code for it, with the fiscal status the device writes.
#include "control/orviCTL.h"

#include "support/documentoOrviSimulato.h"
#include "support/simulatoreOrvi.h"
#include "support/variabileAmbiente.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace orviOCX;

namespace {

class CampioniDelControllo : public ::testing::TestWithParam<MFTypeEnum> {
protected:
    void SetUp() override
    {
        // Pel speaks on the serial line only.
        if (GetParam() == OrviPel) {
            ASSERT_TRUE(sim.avviaPty());
            com = std::make_unique<VariabileAmbiente>("VESK_COM7", sim.percorsoPty().toLocal8Bit());
            c.setDest(SerialPort);
            c.setCOMPortNum(7);
        } else {
            ASSERT_TRUE(sim.avviaUdp(QHostAddress(QStringLiteral("127.0.0.2"))));
            c.setDest(TCPIP);
            c.setTCPAddress(QStringLiteral("127.0.0.2"));
            c.setTCPPort(sim.porta());
        }
        c.setMFType(GetParam());
        c.setSleepENQ(1);
        c.setSleepBetweenRetries(1);
        c.setSleepUDP(1);
        QString esito;
        ASSERT_TRUE(c.InitCommunication(esito)) << esito.toStdString();
    }

    void stampaCampione(DemoTicketTypeEnum tipo)
    {
        sim.azzeraRegistrazioni();
        c.LoadDemoTicket(tipo);
        c.PrintFullTicket();
    }

    SimulatoreOrvi sim;
    std::unique_ptr<VariabileAmbiente> com;
    orviCTL c;
};

// Every sample is taken whole and leaves nothing open: a receipt begins with its first sale line, with
// no opening of its own.
TEST_P(CampioniDelControllo, presiInteriSenzaNullaAperto)
{
    for (const DemoTicketTypeEnum tipo :
         {Generico, Parlante, GenericoConBarcode, GenericoConDatiCliente, Fattura, NonFiscale, MessaggioAVideo,
          RistampaUltimoScontrino, AnnulloScontrino, NotaDiCredito, ReportVenditeGIornaliero, TestSpeed_100Linee,
          ChiusuraGiornaliera}) {
        SCOPED_TRACE(int(tipo));
        stampaCampione(tipo);
        EXPECT_FALSE(sim.comandi().isEmpty());
        EXPECT_EQ(sim.eseguiti().size(), sim.comandi().size());
        EXPECT_TRUE(sim.rifiutiDelDocumento().isEmpty()) << sim.rifiutiDelDocumento().join('\n').toStdString();
        EXPECT_FALSE(sim.documento().aperto());
    }
}

// The generic receipt ends at the sum of its lines; the void's sample ends nothing.
TEST_P(CampioniDelControllo, loScontrinoChiusoEQuelloAnnullato)
{
    stampaCampione(Generico);
    stampaCampione(AnnulloScontrino);
    EXPECT_EQ(sim.documento().totaliChiusi(), QList<qint64>{GetParam() == OrviPel ? 600 : 300});
    EXPECT_EQ(sim.documento().annullati(), 1);
    EXPECT_FALSE(sim.documento().aperto());
}

// Every reply carries the fiscal status as the device writes it, which the control's own flags read as
// a decimal number: a receipt in payment on a day open, "16", loses its open transaction there. Switched
// off and on, the device holds nothing but keeps the day open.
TEST_P(CampioniDelControllo, ogniRispostaPortaLoStatoFiscale)
{
    QString risposta;
    ASSERT_TRUE(c.PrintSingleCMD(QStringLiteral("3/S/PANE//1/15.50/1/4/"), risposta));
    EXPECT_EQ(risposta, QStringLiteral("00/00/06/"));
    ASSERT_TRUE(c.PrintSingleCMD(QStringLiteral("5/4/5.00////"), risposta));
    EXPECT_EQ(c.ReadPstatus(PS_Fiscal_FiscalCode), QStringLiteral("16"));
    EXPECT_EQ(c.ReadPstatus(PS_Fiscal_TROpen), QStringLiteral("False"));
    EXPECT_TRUE(sim.documento().transazioneAperta());
    sim.spegniEAccendi();
    ASSERT_TRUE(c.PrintSingleCMD(QStringLiteral("?/"), risposta));
    EXPECT_EQ(risposta, QStringLiteral("00/00/02/"));
    EXPECT_EQ(sim.documento().persiAllaSpegnimento(), 1);
}

INSTANTIATE_TEST_SUITE_P(Modelli, CampioniDelControllo, ::testing::Values(OrviPel, OrviZir),
                         [](const ::testing::TestParamInfo<MFTypeEnum>& info) {
                             return std::string(info.param == OrviPel ? "Pel" : "Zir");
                         });

// Each case: the commands before (all taken), the command tried, its refusal code (empty: taken), and
// the device after it: the fiscal status, two hexadecimal digits of flags (day open 02, fiscal document
// open 04, receipt in payment 10, money in 20, money out 40), whether a non-fiscal text is open, and the
// total of the fiscal document open in cents (none: not looked at), which a refused command leaves as it was.
TEST(DispositivoOrviSimulato, rifiutiEStatoFiscale)
{
    struct Caso {
        QStringList prima;
        QString comando;
        QByteArray rifiuto;
        QByteArray stato;
        bool testo = false;
        std::optional<qint64> totale = std::nullopt;
    };
    const QString vendita = QStringLiteral("3/S/PANE//1/15.50/1/4/");
    const QString storno = QStringLiteral("3/V/PANE//1/15.50/1/4/");
    const QString carta = QStringLiteral("5/4/5.00////");
    const QString chiusura = QStringLiteral("5/1/0////");
    const QString testo = QStringLiteral("7/1/1/RIGA/");
    const QString spaziatura = QStringLiteral("w/1/1");
    const QStringList inPagamento{QStringLiteral("W/"), vendita, carta};
    const Caso casi[] = {
        // Nothing open: a sale line opens a receipt; the rest of a receipt is refused.
        {{}, QStringLiteral("?/"), "", "00"},
        {{}, vendita, "", "06"},
        {{}, QStringLiteral("3/V/PANE//1/15.50/1/4/"), "41", "00"},
        {{}, QStringLiteral("4/1.00//SCONTO/0/1/1"), "41", "00"},
        {{}, chiusura, "41", "00"},
        {{}, QStringLiteral("+/"), "41", "00"},
        // A receipt: a second opening refused, a payment without a line refused, in payment, ended.
        {{QStringLiteral("W/")}, QStringLiteral("W/"), "14", "06"},
        {{QStringLiteral("W/")}, QStringLiteral("6/0"), "14", "06"},
        {{vendita}, QStringLiteral("-/NOTA"), "14", "06"},
        {{vendita}, QStringLiteral("m/"), "14", "06"},
        {{vendita}, QStringLiteral("x/7////"), "14", "06"},
        {{QStringLiteral("W/")}, chiusura, "15", "06"},
        {{QStringLiteral("W/")}, carta, "15", "06"},
        {{QStringLiteral("W/"), vendita}, carta, "", "16"},
        {{QStringLiteral("W/"), vendita, carta}, QStringLiteral("5/1/10.50////"), "", "02"},
        {{QStringLiteral("W/"), vendita, carta}, QStringLiteral("+/"), "", "02"},
        {{vendita, chiusura}, QStringLiteral("x/7////"), "", "00"},
        // A money document: no void, no sale, no closing without an amount.
        {{}, QStringLiteral("6/0"), "", "22"},
        {{}, QStringLiteral("6/1"), "", "42"},
        {{QStringLiteral("6/0")}, chiusura, "15", "22"},
        {{QStringLiteral("6/0"), QStringLiteral("5/1/50.00////")}, QStringLiteral("+/"), "16", "22"},
        {{QStringLiteral("6/1"), QStringLiteral("5/1/50.00////")}, vendita, "16", "42"},
        {{QStringLiteral("6/1")}, QStringLiteral("4/1.00//SCONTO/0/1/1"), "16", "42"},
        {{QStringLiteral("6/0")}, QStringLiteral("W/"), "14", "22"},
        {{QStringLiteral("6/1"), QStringLiteral("5/1/50.00////")}, chiusura, "", "02"},
        // Once the payment began: no sale, void or return line (1B), no discount (1C); the void stands.
        {inPagamento, vendita, "1B", "16", false, 1550},
        {inPagamento, storno, "1B", "16", false, 1550},
        {inPagamento, QStringLiteral("3/R/PANE//1/15.50/1/4/"), "1B", "16", false, 1550},
        {inPagamento, QStringLiteral("4/1.00//SCONTO/0/1/1"), "1C", "16", false, 1550},
        // A void takes off only pieces sold and standing, of the same description and price.
        {{QStringLiteral("W/"), vendita}, storno, "", "06", false, 0},
        {{QStringLiteral("W/"), vendita}, QStringLiteral("3/V/LATTE//1/15.50/1/4/"), "1B", "06", false, 1550},
        {{QStringLiteral("W/"), vendita}, QStringLiteral("3/V/PANE//1/9.99/1/4/"), "1B", "06", false, 1550},
        {{QStringLiteral("W/"), vendita}, QStringLiteral("3/V/PANE//2/15.50/1/4/"), "1B", "06", false, 1550},
        {{QStringLiteral("W/"), vendita, storno}, storno, "1B", "06", false, 0},
        {{QStringLiteral("W/"), vendita, vendita}, QStringLiteral("3/V/PANE//2/15.50/1/4/"), "", "06", false, 0},
        {{QStringLiteral("W/")}, QStringLiteral("3/R/PANE//1/15.50/1/4/"), "", "06", false, -1550},
        // A discount of nothing.
        {{QStringLiteral("W/"), vendita}, QStringLiteral("4/0//SCONTO/0/1/1"), "44", "06", false, 1550},
        {{QStringLiteral("W/"), vendita}, QStringLiteral("4/0.50//SCONTO/0/1/1"), "", "06", false, 1500},
        // Only contanti gives change: another payment beyond what is due is refused (4D).
        {{QStringLiteral("W/"), vendita}, QStringLiteral("5/4/20.00////"), "4D", "06", false, 1550},
        {inPagamento, QStringLiteral("5/5/10.51////"), "4D", "16", false, 1550},
        {inPagamento, QStringLiteral("5/3/10.50////"), "", "02"},
        {{QStringLiteral("W/"), vendita}, QStringLiteral("5/4/0////"), "", "02"},
        {{QStringLiteral("W/"), vendita}, QStringLiteral("5/1/20.00////"), "", "02"},
        // A non-fiscal text: every fiscal command refused, the closing and customer lines too.
        {{testo}, vendita, "1E", "00", true},
        {{testo}, QStringLiteral("W/"), "1E", "00", true},
        {{testo}, QStringLiteral("6/0"), "1E", "00", true},
        {{testo}, QStringLiteral("x/1////"), "1E", "00", true},
        {{testo}, QStringLiteral("j/OPERATORE: MASTER/CASSA NUM. 1/RIFERIMENTO NUM. 7///////0"), "1E", "00", true},
        {{testo}, QStringLiteral("J/ROSSI/MARIO//////"), "1E", "00", true},
        {{testo}, QStringLiteral("I/   000006/1"), "1E", "00", true},
        {{testo}, QStringLiteral("'/1/01234567897/RSSMRA80A01H501U/"), "1E", "00", true},
        {{testo}, spaziatura, "", "00", true},
        {{testo}, QStringLiteral("m/"), "", "00"},
        // Spacing feeds paper wherever it comes: with nothing open it opens nothing, and the daily
        // closing's operator line follows the closing.
        {{}, spaziatura, "", "00"},
        {{spaziatura}, vendita, "", "06", false, 1550},
        {{QStringLiteral("W/"), vendita}, spaziatura, "", "06", false, 1550},
        {{QStringLiteral("x/7////")}, QStringLiteral("j/Operatore: MASTER/Cassa num. 1/////0"), "", "00"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE((caso.prima.join(QStringLiteral(" | ")) + QStringLiteral(" -> ") + caso.comando).toStdString());
        DocumentoOrviSimulato d;
        for (const QString& comando : caso.prima) ASSERT_EQ(d.esegui(comando), QByteArray()) << comando.toStdString();
        EXPECT_EQ(d.esegui(caso.comando), caso.rifiuto);
        EXPECT_EQ(d.statoFiscale(), caso.stato);
        EXPECT_EQ(d.testoNonFiscaleAperto(), caso.testo);
        if (caso.totale) {
            EXPECT_EQ(d.totaleAperto(), *caso.totale);
        }
    }
}

// A refusal a test makes the device give carries the code the error table gives that command's
// failure: a row of the Zir table, whose post-action gives the command up, never one that names another
// document held (14, 41, 1E), which the till reads as a command whose fate is unknown.
TEST(DispositivoOrviSimulato, rifiutoDelComandoDallaTabella)
{
    const std::pair<const char*, const char*> casi[] = {
        {"W/", "10"},
        {"6/0", "10"},
        {"-/N. MAX 15 CAR./", "10"},
        {"3/F/OPEN//1/1/1/4/", "10"},
        {"3/S/PANE//1/15.50/1/4/", "18"},
        {"3/V/PANE//1/15.50/1/4/", "18"},
        {"4/1.00//SCONTO/0/1/1", "1C"},
        {"5/1/0////", "15"},
        {"5/4/5.00////", "15"},
        {"+/", "1B"},
        {"j/OPERATORE: MASTER///////0", "05"},
        {"7/1/1/RIGA/", "05"},
        {"m/", "05"},
        {"?/", "05"},
    };
    orviCTL zir;
    zir.setMFType(OrviZir);
    for (const auto& [comando, codice] : casi) {
        SCOPED_TRACE(comando);
        const QByteArray rifiuto = DocumentoOrviSimulato::rifiutoDelComando(QString::fromLatin1(comando));
        EXPECT_EQ(rifiuto, QByteArray(codice));
        QString errore = QString::fromLatin1(rifiuto);
        QString messaggio;
        EXPECT_EQ(zir.CheckSubErr(errore, messaggio), 2) << messaggio.toStdString();
        EXPECT_NE(messaggio, QStringLiteral("Codice non riconosciuto"));
    }
}

// Over the link: a refusal the test makes carries the command's own code and is not the device's; one the
// device makes for what it holds is kept with the command and its code, and the refused command changes
// nothing on the paper.
TEST_P(CampioniDelControllo, rifiutiFattiERifiutiDelDispositivo)
{
    SimulatoreOrvi::RispostaComando fatto;
    fatto.erroreDelComando = true;
    sim.rifiuta(QStringLiteral("4/"), fatto, 1);
    QString risposta;
    ASSERT_TRUE(c.PrintSingleCMD(QStringLiteral("3/S/PANE//1/15.50/1/4/"), risposta));
    EXPECT_FALSE(c.PrintSingleCMD(QStringLiteral("4/1.00//SCONTO/0/1/1"), risposta));
    EXPECT_EQ(c.ReadPstatus(PS_Reply_ErrorNumber), QStringLiteral("28"));
    ASSERT_TRUE(c.PrintSingleCMD(QStringLiteral("5/4/5.00////"), risposta));
    EXPECT_FALSE(c.PrintSingleCMD(QStringLiteral("3/S/LATTE//1/1.00/1/4/"), risposta));
    EXPECT_FALSE(c.PrintSingleCMD(QStringLiteral("5/4/20.00////"), risposta));
    EXPECT_EQ(sim.rifiutiDelDocumento(),
              QStringList({QStringLiteral("3/S/LATTE//1/1.00/1/4/: 1B"), QStringLiteral("5/4/20.00////: 4D")}));
    ASSERT_TRUE(c.PrintSingleCMD(QStringLiteral("5/1/20.00////"), risposta));
    EXPECT_EQ(sim.documento().totaliChiusi(), QList<qint64>{1550});
}

}  // namespace
