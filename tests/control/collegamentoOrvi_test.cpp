#include "control/orviCTL.h"

#include "support/simulatoreOrvi.h"
#include "support/tempiOrviBrevi.h"
#include "support/variabileAmbiente.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace orviOCX;
using Risposta = SimulatoreOrvi::RispostaComando;

namespace {

const QByteArray ack(1, 0x06);
const QByteArray nak(1, 0x15);

enum class Linea { seriale, udp };

// A control linked to the device simulator, on a pty (Pel) or on loopback UDP (Zir), with short pauses.
class SulFilo : public ::testing::TestWithParam<Linea> {
protected:
    void SetUp() override
    {
        if (seriale()) {
            ASSERT_TRUE(sim.avviaPty());
            com = std::make_unique<VariabileAmbiente>("VESK_COM7", sim.percorsoPty().toLocal8Bit());
        } else {
            ASSERT_TRUE(sim.avviaUdp(QHostAddress(QStringLiteral("127.0.0.2"))));
        }
        collega(c);
    }

    // Links a control to the simulator: on the pty as Pel, on UDP as Zir, with short pauses.
    void collega(orviCTL& controllo)
    {
        if (seriale()) {
            controllo.setDest(SerialPort);
            controllo.setCOMPortNum(7);
            controllo.setMFType(OrviPel);
        } else {
            controllo.setDest(TCPIP);
            controllo.setMFType(OrviZir);
            controllo.setTCPAddress(QStringLiteral("127.0.0.2"));
            controllo.setTCPPort(sim.porta());
        }
        controllo.setSleepENQ(1);
        controllo.setSleepBetweenRetries(1);
        controllo.setSleepUDP(1);
        QString esito;
        ASSERT_TRUE(controllo.InitCommunication(esito)) << esito.toStdString();
        EXPECT_EQ(esito,
                  seriale() ? QStringLiteral("Inizializzazione Seriale OK")
                            : QStringLiteral("Inizializzazione TCPIP OK"));
    }

    bool seriale() const { return GetParam() == Linea::seriale; }
    // What goes out before every ENQ: three CAN on the serial line only.
    QByteArray enq() const { return seriale() ? QByteArray("\x18\x18\x18\x05") : QByteArray("\x05"); }
    // The control's last ACK or NAK reaches the simulator once events run.
    void attendiFine(const QByteArray& fine)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return sim.ricevuto().endsWith(fine); }, 1000));
    }
    QString riga(DebugTypeEnum tipo, qint32 n) { return c.ReadDebug(tipo, n); }
    QString prefisso() const { return QStringLiteral("%1|%2|").arg(c.MFType()).arg(c.Dest()); }
    // A control with short time-outs linked in place of `c`, for a test whose device keeps a reply back:
    // each reply missed waits a fraction of a second instead of the protocol's seconds.
    orviCTL& conTempiBrevi()
    {
        c.CloseCommunication();
        breve_ = std::make_unique<orviCTL>(tempiOrviBrevi);
        collega(*breve_);
        return *breve_;
    }

    SimulatoreOrvi sim;
    std::unique_ptr<VariabileAmbiente> com;
    orviCTL c;

private:
    std::unique_ptr<orviCTL> breve_;
};

TEST_P(SulFilo, PercorsoFeliceByteStatoELog)
{
    Risposta r;
    r.statoDispositivo = "12";  // bits 2 and 3
    r.statoFiscale = "07";      // bits 0, 1 and 2
    r.dati = "123/";
    sim.accodaComando(r);
    c.setUsaDebug(true);
    QString risposta;
    ASSERT_TRUE(c.PrintSingleCMD(QStringLiteral("?"), risposta));
    EXPECT_EQ(risposta, QStringLiteral("00/12/07/123/"));
    attendiFine(ack);
    EXPECT_EQ(sim.ricevuto(), enq() + "\x02?/10\x03" + ack);

    const struct {
        PSAttributeEnum campo;
        QString valore;
    } stato[] = {
        {Ps_Ack, "ACK"},
        {PS_LastReply, "00/12/07"},
        {PS_FullReply, "00/12/07/123/"},
        {PS_CmdSent, QStringLiteral("\x02?/10\x03")},
        {PS_Reply_ErrorNumber, "0"},
        {PS_Reply_ErrorDescription, "Comando Elaborato correttamente"},
        {PS_Reply_ErrorPostAction, "0"},
        {PS_Device_StatusCode, "12"},
        {PS_Device_Busy, "False"},
        {PS_Device_Fatal, "False"},
        {PS_Device_PPEnd, "True"},
        {PS_Device_TMout, "True"},
        {PS_Device_Pconn, "False"},
        {PS_Device_Fconn, "False"},
        {PS_Fiscal_FiscalCode, "07"},
        {PS_Fiscal_Euro, "True"},
        {PS_Fiscal_DayOpen, "True"},
        {PS_Fiscal_TROpen, "True"},
        {PS_Fiscal_PayM, "False"},
        {PS_Fiscal_CIN, "False"},
        {PS_Fiscal_COut, "False"},
        {PS_Fiscal_FFull, "False"},
    };
    for (const auto& campo : stato) EXPECT_EQ(c.ReadPstatus(campo.campo), campo.valore) << campo.campo;

    qint32 righe = 0;
    EXPECT_EQ(c.ReadDebug(DebugCompact, 2, &righe), QStringLiteral("N/A"));
    EXPECT_EQ(righe, 0);
    const QStringList enqAck = c.ReadDebug(DebugCompact, 0, &righe).split(QLatin1Char('|'));
    EXPECT_EQ(righe, 2);
    ASSERT_EQ(enqAck.size(), 7);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8} \\d{6}$")).match(enqAck[2]).hasMatch())
        << enqAck[2].toStdString();
    EXPECT_EQ(enqAck.mid(3), QStringList({"0", "ENQ", ack, "Ricevo ACK a seguito di ENQ, procedo"}));
    const QStringList risposte = riga(DebugCompact, 1).split(QLatin1Char('|'));
    EXPECT_EQ(risposte.mid(0, 2), QStringList({QString::number(c.MFType()), QString::number(c.Dest())}));
    EXPECT_EQ(risposte.last(), QStringLiteral("Comando Elaborato correttamente - PostAction=(0)"));

    EXPECT_EQ(riga(DebugVerbose, 0), prefisso() + QStringLiteral(" RIGA in elaborazione <?/>"));
    QStringList verbose;
    for (qint32 n = 0; n < 200; ++n) verbose << riga(DebugVerbose, n);
    EXPECT_TRUE(
        verbose.contains(prefisso() + QString(19, QLatin1Char(' ')) + QStringLiteral("Paper End.........:True")));
    EXPECT_TRUE(verbose.contains(prefisso() + QString(4, QLatin1Char(' '))
                                 + QStringLiteral("SENDCMD : COMMAND - PostAction = 0")));
}

TEST_P(SulFilo, ComandoVuotoNonInviaNulla)
{
    QString risposta;
    EXPECT_FALSE(c.PrintSingleCMD(QStringLiteral("   "), risposta));
    EXPECT_EQ(risposta, QStringLiteral("Comando vuoto, esco"));
    QTest::qWait(50);
    EXPECT_TRUE(sim.ricevuto().isEmpty());
}

TEST_P(SulFilo, OccupatoRimandaLaStessaTramaDopoUnNuovoHandshake)
{
    Risposta occupato;
    occupato.errore = "1A";
    c.setSleepBetweenRetries(-1);  // a negative pause is no pause, not an endless one
    QString risposta;
    ASSERT_TRUE(c.PrintSingleCMD(QStringLiteral("W/"), risposta));
    attendiFine(ack);
    sim.azzeraRegistrazioni();
    sim.accodaComando(occupato);
    ASSERT_TRUE(c.PrintSingleCMD(QStringLiteral("3/S/A//1/1/1/4"), risposta));
    attendiFine(ack);
    const QByteArray scambio = enq() + SimulatoreOrvi::trama("3/S/A//1/1/1/4/") + ack;
    EXPECT_EQ(sim.ricevuto(), scambio + scambio);
}

TEST_P(SulFilo, ChecksumErratoRiceveNakEIlComandoVieneRimandato)
{
    Risposta garbugliata;
    garbugliata.checksumErrato = true;
    sim.accodaComando(garbugliata);
    QString risposta;
    ASSERT_TRUE(c.PrintSingleCMD(QStringLiteral("?/"), risposta));
    attendiFine(ack);
    const QByteArray trama = SimulatoreOrvi::trama("?/");
    EXPECT_EQ(sim.ricevuto(), enq() + trama + nak + enq() + trama + ack);
}

TEST_P(SulFilo, RispostaPersaDopoUnComandoNonLoRimanda)
{
    // The device takes the frame and its ACK and reply are lost: sending it again would print or book
    // it twice. The call fails as with a silent device, the caller's text untouched and the status
    // record's last reply empty, so that the caller knows the command's fate is unknown.
    const struct {
        QString apertura;
        QString comando;
        qint64 totale;
    } casi[] = {
        {"W/", "3/S/ALIMENTARI//1/12.50/1/4/", 1250},
        {"7/1/1/PRIMA RIGA/", "7/1/1/SECONDA RIGA/", 0},
    };
    orviCTL& breve = conTempiBrevi();
    for (const auto& caso : casi) {
        const std::string nome = caso.comando.toStdString();
        sim.spegniEAccendi();
        QString risposta;
        ASSERT_TRUE(breve.PrintSingleCMD(caso.apertura, risposta)) << nome;
        attendiFine(ack);
        sim.azzeraRegistrazioni();
        sim.perdiRispostaDa(caso.comando);
        breve.setUsaDebug(true);
        risposta = QStringLiteral("del chiamante");
        EXPECT_FALSE(breve.PrintSingleCMD(caso.comando, risposta)) << nome;
        EXPECT_EQ(risposta, QStringLiteral("del chiamante")) << nome;
        EXPECT_TRUE(breve.ReadPstatus(PS_LastReply).isEmpty()) << nome;
        qint32 righe = 0;
        breve.ReadDebug(DebugCompact, 0, &righe);
        EXPECT_TRUE(
            breve.ReadDebug(DebugCompact, righe - 1)
                .endsWith(QStringLiteral("Uscita per timeout, esito del comando ignoto, esco senza rimandarlo")))
            << nome;
        EXPECT_EQ(sim.eseguiti(), QStringList{caso.comando}) << nome;
        EXPECT_EQ(sim.comandi(), QStringList{caso.comando}) << nome;
        EXPECT_EQ(sim.documento().totaleAperto(), caso.totale) << nome;
    }
}

TEST_P(SulFilo, RispostaPersaAllaRichiestaDiStatoLaRichiede)
{
    // The status request changes nothing on the device: a lost reply to it is asked again.
    orviCTL& breve = conTempiBrevi();
    sim.perdiRispostaDa(QStringLiteral("?/"));
    QString risposta;
    ASSERT_TRUE(breve.PrintSingleCMD(QStringLiteral("?/"), risposta));
    EXPECT_EQ(risposta, QStringLiteral("00/00/00/"));
    EXPECT_EQ(sim.comandi(), QStringList({"?/", "?/"}));
}

TEST_P(SulFilo, UndiciRifiutiDannoTroppiTentativi)
{
    Risposta rifiuto;
    rifiuto.modo = Risposta::Modo::nak;
    sim.impostaComandoPredefinito(rifiuto);
    QString risposta;
    EXPECT_FALSE(c.PrintSingleCMD(QStringLiteral("?/"), risposta));
    EXPECT_EQ(risposta, QStringLiteral("Troppi Tentativi, uscito"));
    EXPECT_EQ(sim.comandi().size(), 11);
    EXPECT_EQ(sim.enqRicevuti(), 11);
}

TEST_P(SulFilo, PostActionCheChiudonoLoScambio)
{
    // Post-action 2 drops the command; 9 stops and leaves the caller's text.
    const struct {
        QByteArray errore;
        bool cambia;
        QString risposta;
        QString descrizione;
    } casi[] = {
        {"06", true, "Comando ignorato", "Comando non supportato"},
        {seriale() ? "37" : "31", false, "del chiamante", "Fatal error"},
    };
    for (const auto& caso : casi) {
        Risposta r;
        r.errore = caso.errore;
        sim.accodaComando(r);
        QString risposta = QStringLiteral("del chiamante");
        EXPECT_FALSE(c.PrintSingleCMD(QStringLiteral("?/"), risposta));
        EXPECT_EQ(risposta, caso.risposta);
        EXPECT_EQ(c.ReadPstatus(PS_Reply_ErrorDescription), caso.descrizione);
    }
    EXPECT_EQ(sim.comandi().size(), 2);
}

TEST_P(SulFilo, NakAdEnqRiceveAckERipeteEnq)
{
    sim.accodaEnq(SimulatoreOrvi::RispostaEnq::nak);
    QString risposta;
    ASSERT_TRUE(c.PrintSingleCMD(QStringLiteral("?/"), risposta));
    EXPECT_TRUE(sim.ricevuto().startsWith(enq() + ack + enq()));
    EXPECT_EQ(sim.comandi(), QStringList{"?/"});
}

TEST_P(SulFilo, StopPrintDaUnEventoFermaLAttesa)
{
    sim.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::silenzio);
    c.StopPrint();  // before a send it changes nothing: the send clears the flag
    QTimer::singleShot(50, [this] { c.StopPrint(); });
    QString risposta = QStringLiteral("del chiamante");
    EXPECT_FALSE(c.PrintSingleCMD(QStringLiteral("?/"), risposta));
    EXPECT_EQ(risposta, QStringLiteral("del chiamante"));
    EXPECT_EQ(sim.enqRicevuti(), 1);

    // A ticket stops at the line being sent and is emptied all the same.
    for (QString riga : {QStringLiteral("3/S/uno//1/1/1/4/"), QStringLiteral("5/1/0////")})
        c.LoadSingleTicketCommand(riga);
    QTimer::singleShot(50, [this] { c.StopPrint(); });
    EXPECT_FALSE(c.PrintFullTicket());
    EXPECT_EQ(sim.enqRicevuti(), 2);
    QString riga = QStringLiteral("x/");
    EXPECT_EQ(c.LoadSingleTicketCommand(riga), 1);
}

TEST_P(SulFilo, PrintFullTicketInviaInOrdineESvuota)
{
    for (QString riga :
         {QStringLiteral("3/S/uno//1/1/1/4/"), QStringLiteral(" 3/S/due//1/1/1/4 "), QStringLiteral("5/1/0////")})
        c.LoadSingleTicketCommand(riga);
    c.setMaxRetryCMD(0);
    EXPECT_FALSE(c.PrintFullTicket());
    EXPECT_EQ(sim.comandi(), QStringList({"3/S/uno//1/1/1/4/", "3/S/due//1/1/1/4/", "5/1/0////"}));
    EXPECT_EQ(c.MaxRetryENQ(), 0);
    EXPECT_FALSE(c.PrintFullTicket());
    EXPECT_EQ(sim.comandi().size(), 3);
}

TEST_P(SulFilo, ScontrinoDemoArrivaComeScritto)
{
    auto tipo = seriale() ? Fattura : GenericoConDatiCliente;
    c.LoadDemoTicket(tipo);
    c.PrintFullTicket();
    QStringList attese;
    if (seriale()) {
        attese = QStringList{"3/F/open fatt//1/1/1/4/",
                             "3/S/TEST//2/1.23/2/10/",
                             "3/S/TEST//2/1.23/2/10/",
                             "'/1/01234567897/1111111111111111/",
                             "j/1 dati del cliente/2 dati del cliente/3 dati del cliente/4 dati del cliente/"
                             "4 dati del cliente/5 dati del cliente/////0/",
                             "5/1/0////"};
    } else {
        for (int i = 0; i < 10; ++i) attese << "3/S/REPARTO 1//1/1/1/4/";
        attese << "4/10//PROMOZIONE/0/0/0/"
               << "}/"
               << "5/1/0////";
        for (int n = 1; n <= 9; ++n) attese << QStringLiteral("7/1/1/                  DATI CLIENTE%1/").arg(n);
        attese << "7/1/6/                  DATI CLIENTE10/";
    }
    EXPECT_EQ(sim.comandi(), attese);

    sim.azzeraRegistrazioni();
    tipo = NotaDiCredito;
    c.LoadDemoTicket(tipo);
    c.PrintFullTicket();
    ASSERT_EQ(sim.comandi().size(), 4);
    EXPECT_EQ(sim.comandi().first(),
              seriale() ? QStringLiteral("-/N.MAX 12 CAR/") : QStringLiteral("-/N. MAX 15 CAR./"));
}

TEST_P(SulFilo, RispostaConAckInTestaNelloStessoPezzo)
{
    // On the serial line the leading ACK is dropped; in a datagram it stays in the payload, the
    // checksum then differs, and the reply is refused.
    orviCTL& breve = conTempiBrevi();
    Risposta r;
    r.ackInTesta = true;
    sim.accodaComando(r);
    QString risposta;
    ASSERT_TRUE(breve.PrintSingleCMD(QStringLiteral("?/"), risposta));
    attendiFine(ack);
    EXPECT_EQ(sim.comandi().size(), seriale() ? 1 : 2);
    EXPECT_EQ(sim.nakRicevuti(), seriale() ? 0 : 1);
}

TEST_P(SulFilo, IlogTengonoLePrime5000RigheEPoiSoloLUltima)
{
    sim.accodaEnq(SimulatoreOrvi::RispostaEnq::nak, 700);
    c.setSleepUDP(0);
    c.setSleepENQ(0);
    c.setUsaDebug(true);
    QString risposta;
    ASSERT_TRUE(c.PrintSingleCMD(QStringLiteral("?/"), risposta));
    qint32 righe = 0;
    const QString ultima = prefisso() + QString(98, QLatin1Char('-'));
    EXPECT_EQ(c.ReadDebug(DebugVerbose, 5000, &righe), ultima);
    EXPECT_EQ(righe, 5001);
    EXPECT_EQ(riga(DebugVerbose, 0), prefisso() + QStringLiteral(" RIGA in elaborazione <?/>"));
    EXPECT_NE(riga(DebugVerbose, 4999), ultima);
    EXPECT_EQ(c.ReadDebug(DebugVerbose, 5001, &righe), QStringLiteral("N/A"));
    EXPECT_EQ(righe, 0);
}

// The device refuses what a real one refuses, with the code of its error table, read back in decimal.
TEST_P(SulFilo, IlDispositivoRifiutaCioCheUnoVeroRifiuta)
{
    const struct {
        const char* comando;
        const char* errore;  // "0" when taken
    } passi[] = {
        {"5/1/12.50////", "65"},  // no receipt open
        {"+/", "65"},
        {"3/V/PANE//1/1.20/1/4/", "65"},
        {"7/1/1/TESTO", "0"},  // a non-fiscal text begins
        {"W/", "30"},          // a user's report open
        {"5/1/0////", "30"},
        {"m/", "0"},
        {"W/", "0"},
        {"W/", "20"},  // a receipt open
        {"m/", "20"},
        {"3/S/PANE//2/1.20/1/4/", "0"},
        {"5/1/2.40////", "0"},
        {"5/1/0////", "65"},
    };
    for (const auto& passo : passi) {
        QString risposta;
        EXPECT_EQ(c.PrintSingleCMD(QString::fromLatin1(passo.comando), risposta), qstrcmp(passo.errore, "0") == 0)
            << passo.comando;
        EXPECT_EQ(c.ReadPstatus(PS_Reply_ErrorNumber), QString::fromLatin1(passo.errore)) << passo.comando;
    }
    EXPECT_EQ(sim.documento().totaliChiusi(), QList<qint64>{240});
    EXPECT_EQ(sim.documento().testiChiusi(), 1);
    EXPECT_FALSE(sim.documento().aperto());
}

// What the device holds outlives the link: a control made anew finds the receipt open; switched off
// and on, the device holds nothing.
TEST_P(SulFilo, IlDocumentoApertoRestaFinoAlloSpegnimento)
{
    QString risposta;
    ASSERT_TRUE(c.PrintSingleCMD(QStringLiteral("W/"), risposta));
    ASSERT_TRUE(c.PrintSingleCMD(QStringLiteral("3/S/PANE//1/1.20/1/4/"), risposta));
    EXPECT_TRUE(c.CloseCommunication());
    orviCTL dopo;
    collega(dopo);
    ASSERT_TRUE(dopo.PrintSingleCMD(QStringLiteral("?/"), risposta));
    EXPECT_EQ(dopo.ReadPstatus(PS_Fiscal_TROpen), QStringLiteral("True"));

    sim.spegniEAccendi();
    ASSERT_TRUE(dopo.PrintSingleCMD(QStringLiteral("?/"), risposta));
    EXPECT_EQ(dopo.ReadPstatus(PS_Fiscal_TROpen), QStringLiteral("False"));
    EXPECT_FALSE(dopo.PrintSingleCMD(QStringLiteral("5/1/0////"), risposta));
    EXPECT_EQ(sim.documento().persiAllaSpegnimento(), 1);
    EXPECT_TRUE(sim.documento().totaliChiusi().isEmpty());
}

// A reply lost after the device took the command: the control does not send it again (the device
// would run it twice) and ends with its fate unknown; the device holds what it took. A busy device
// answers 1A until the control gives up.
TEST_P(SulFilo, RispostaPersaEDispositivoOccupato)
{
    orviCTL& breve = conTempiBrevi();
    QString risposta;
    sim.perdiRispostaDa(QStringLiteral("W/"));
    EXPECT_FALSE(breve.PrintSingleCMD(QStringLiteral("W/"), risposta));
    EXPECT_TRUE(breve.ReadPstatus(PS_Reply_ErrorNumber).isEmpty());
    EXPECT_EQ(sim.comandi(), QStringList{"W/"});
    EXPECT_EQ(sim.eseguiti(), QStringList{"W/"});

    sim.occupatoDa(QStringLiteral("5/"));
    EXPECT_FALSE(breve.PrintSingleCMD(QStringLiteral("5/1/0////"), risposta));
    EXPECT_EQ(risposta, QStringLiteral("Troppi Tentativi, uscito"));
    EXPECT_EQ(sim.occupatiRisposti(), 11);
    EXPECT_FALSE(breve.PrintSingleCMD(QStringLiteral("?/"), risposta));  // busy for anything
    sim.libera();
    ASSERT_TRUE(breve.PrintSingleCMD(QStringLiteral("?/"), risposta));
    EXPECT_EQ(breve.ReadPstatus(PS_Fiscal_TROpen), QStringLiteral("True"));

    ASSERT_TRUE(breve.PrintSingleCMD(QStringLiteral("3/S/PANE//1/1.20/1/4/"), risposta));
    sim.occupatoDa(QStringLiteral("5/"), 2);
    ASSERT_TRUE(breve.PrintSingleCMD(QStringLiteral("5/1/0////"), risposta));
    EXPECT_EQ(sim.documento().totaliChiusi(), QList<qint64>{120});
}

// A machine so loaded that the till's thread is kept from the line longer than a reply's time after each
// answer of the device: what reached the line meanwhile came in time. The command is taken, never read as a
// silence (a sale line read as unanswered leaves its fate unknown: the receipt is voided and printed anew).
TEST_P(SulFilo, RispostaArrivataMentreLaCassaEraFermaEPresa)
{
    orviCTL& breve = conTempiBrevi();
    qsizetype visti = sim.ricevuto().size();
    QTimer fermo;
    fermo.setInterval(0);
    QObject::connect(&fermo, &QTimer::timeout, [&] {
        if (sim.ricevuto().size() == visti) return;
        visti = sim.ricevuto().size();
        std::this_thread::sleep_for(2 * tempiOrviBrevi.risposta);
    });
    fermo.start();
    QString risposta;
    EXPECT_TRUE(breve.PrintSingleCMD(QStringLiteral("W/"), risposta)) << risposta.toStdString();
    fermo.stop();
    EXPECT_EQ(sim.comandi(), QStringList{"W/"});
    EXPECT_EQ(sim.enqRicevuti(), 1);
}

INSTANTIATE_TEST_SUITE_P(Linee, SulFilo, ::testing::Values(Linea::seriale, Linea::udp),
                         [](const auto& info) { return info.param == Linea::seriale ? "Seriale" : "Udp"; });

class SoloSeriale : public SulFilo {};

TEST_P(SoloSeriale, RispostaSpezzataSuPiuEventi)
{
    Risposta r;
    r.dati = "ABCDEFGHIJKLMNOP/";
    r.pezzi = 4;
    sim.accodaComando(r);
    QString risposta;
    ASSERT_TRUE(c.PrintSingleCMD(QStringLiteral("?/"), risposta));
    EXPECT_EQ(risposta, QStringLiteral("00/00/00/ABCDEFGHIJKLMNOP/"));
    EXPECT_EQ(sim.comandi().size(), 1);
}

TEST_P(SoloSeriale, CartaFinitaChiedeLoStatoEPoiRimandaIlComandoParcheggiato)
{
    // Whether the status request is answered as done (0) or dropped (2), the parked command goes again.
    // The sale line goes into an open receipt, where the device takes it; the reply carries that status.
    QString risposta;
    ASSERT_TRUE(c.PrintSingleCMD(QStringLiteral("W/"), risposta));
    for (const QByteArray& esitoStato : {QByteArray("00"), QByteArray("06")}) {
        sim.azzeraRegistrazioni();
        Risposta cartaFinita;
        cartaFinita.errore = "31";
        Risposta stato;
        stato.errore = esitoStato;
        Risposta fatto;
        fatto.dati = "FATTO/";
        sim.azzeraRegistrazioni();
        sim.accodaComando(cartaFinita);
        sim.accodaComando(stato);
        sim.accodaComando(fatto);
        ASSERT_TRUE(c.PrintSingleCMD(QStringLiteral("3/S/A//1/1/1/4/"), risposta)) << esitoStato.constData();
        EXPECT_EQ(risposta, QStringLiteral("00/00/06/FATTO/"));
        EXPECT_EQ(sim.comandi(), QStringList({"3/S/A//1/1/1/4/", "?/", "3/S/A//1/1/1/4/"}));
    }
}

// Slow: six waits of 2 to 3 seconds each.
TEST_P(SoloSeriale, DispositivoMutoSeiEnqEPoiFalso_Lento)
{
    sim.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::silenzio);
    QString risposta = QStringLiteral("del chiamante");
    EXPECT_FALSE(c.PrintSingleCMD(QStringLiteral("?/"), risposta));
    EXPECT_EQ(risposta, QStringLiteral("del chiamante"));
    EXPECT_EQ(sim.ricevuto(), enq().repeated(6));
    const QList<qint64> istanti = sim.istantiEnq();
    ASSERT_EQ(istanti.size(), 6);
    for (int i = 1; i < istanti.size(); ++i) {
        EXPECT_GE(istanti[i] - istanti[i - 1], 2000);
        EXPECT_LE(istanti[i] - istanti[i - 1], 4500);
    }
}

INSTANTIATE_TEST_SUITE_P(Linee, SoloSeriale, ::testing::Values(Linea::seriale), [](const auto&) { return "Seriale"; });

class SoloUdp : public SulFilo {};

TEST_P(SoloUdp, DatagrammaDaUnAltroMittenteIgnorato)
{
    Risposta r;
    r.daAltroMittente = true;
    r.dati = "VERO/";
    sim.accodaComando(r);
    QString risposta;
    ASSERT_TRUE(c.PrintSingleCMD(QStringLiteral("?/"), risposta));
    EXPECT_EQ(risposta, QStringLiteral("00/00/00/VERO/"));
    EXPECT_EQ(sim.comandi().size(), 1);
}

// A reply the link cannot read (a datagram of half a reply) after a sale line the device ran: sent again, the line
// would be sold twice. The call fails with the command's fate unknown, the frame sent once.
TEST_P(SoloUdp, RispostaIlleggibileNonRimandaIlComando)
{
    orviCTL& breve = conTempiBrevi();
    QString risposta;
    ASSERT_TRUE(breve.PrintSingleCMD(QStringLiteral("W/"), risposta));
    Risposta spezzata;
    spezzata.pezzi = 2;
    sim.accodaComando(spezzata);
    EXPECT_FALSE(breve.PrintSingleCMD(QStringLiteral("3/S/PANE//1/1.20/1/4/"), risposta));
    EXPECT_EQ(sim.comandi(), QStringList({"W/", "3/S/PANE//1/1.20/1/4/"}));
    EXPECT_EQ(sim.documento().totaleAperto(), 120);
}

INSTANTIATE_TEST_SUITE_P(Linee, SoloUdp, ::testing::Values(Linea::udp), [](const auto&) { return "Udp"; });

}  // namespace
