#include "platform/driverDitron.h"
#include "printing/dispositivoFiscale.h"
#include "printing/mandaFileDitron.h"
#include "support/baseTemporanea.h"
#include "support/coppiaPty.h"
#include "support/driverDitronRegistrato.h"
#include "support/msgBoxScriptata.h"
#include "support/variabileAmbiente.h"
#include "till/configurazioneCassa.h"
#include "till/stampaInSospeso.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString impossibileCollegarsi = QStringLiteral("ATTENZIONE! Impossibile collegarsi alla stampante ...");
const QString nonEffettuata = QStringLiteral("ATTENZIONE!!! Stampa non effettuata...");

// The command and log files in the folder's "ditron", which does not exist yet; the printer on COM 4.
ConfigurazioneCassa configurazioneIn(const QTemporaryDir& cartella)
{
    ConfigurazioneCassa configurazione;
    configurazione.portaStampante = 4;
    configurazione.fileComandiDitron = cartella.filePath(QStringLiteral("ditron/comandi.txt"));
    configurazione.fileLogDitron = cartella.filePath(QStringLiteral("ditron/log_ditron.txt"));
    return configurazione;
}

// A document of six lines.
const QStringList documento{QStringLiteral("RESPRN"),           QStringLiteral("NOFIS APRI"),
                            QStringLiteral("NOFIS RIGA='UNO'"), QStringLiteral("NOFIS RIGA='DUE'"),
                            QStringLiteral("NOFIS CHIUDI"),     QStringLiteral("RESPRN")};

// What each caller sees of the driver: the order of the port calls, the question asked, the file kept
// or deleted and the port left open or released.
TEST(MandaFileDitron, ConsegnaAlDriverPerModo)
{
    const ModoDitron vendita = modoVenditaDITRON();
    const ModoDitron propria = modoPropriaDITRON(nonEffettuata);
    struct Caso {
        const char* nome;
        ModoDitron modo;
        int esitoApri;
        QList<int> esiti;      // results of the runs
        QList<int> risposte;   // the operator's answers
        QStringList chiamate;  // "chiudi", "apri", "esegui"
        QStringList messaggi;
        bool stampato;
    };
    const QString chiudi = QStringLiteral("chiudi"), apri = QStringLiteral("apri"), esegui = QStringLiteral("esegui");
    const Caso casi[] = {
        {"sale: success", vendita, ditronOk, {ditronOk}, {}, {chiudi, apri, esegui}, {}, true},
        {"sale: port not opened",
         vendita,
         ditronPortaNonAperta,
         {},
         {},
         {chiudi, apri},
         {impossibileCollegarsi},
         false},
        {"sale: retry that prints",
         vendita,
         ditronOk,
         {ditronInvioFallito, ditronOk},
         {rispostaMsg::si},
         {chiudi, apri, esegui, esegui},
         {riprovaComunicazioneDITRON},
         true},
        {"sale: retry that fails, nothing more told",
         vendita,
         ditronOk,
         {ditronInvioFallito, ditronInvioFallito},
         {rispostaMsg::si},
         {chiudi, apri, esegui, esegui},
         {riprovaComunicazioneDITRON},
         false},
        {"sale: no retry",
         vendita,
         ditronOk,
         {ditronInvioFallito, ditronOk},
         {rispostaMsg::no},
         {chiudi, apri, esegui},
         {riprovaComunicazioneDITRON},
         false},
        {"own port: success", propria, ditronOk, {ditronOk}, {}, {apri, esegui, chiudi}, {}, true},
        {"own port: not opened, still released last",
         propria,
         ditronPortaNonAperta,
         {},
         {},
         {apri, chiudi},
         {impossibileCollegarsi},
         false},
        {"own port: retry that fails too",
         propria,
         ditronOk,
         {ditronInvioFallito, ditronInvioFallito},
         {rispostaMsg::si},
         {apri, esegui, esegui, chiudi},
         {riprovaStampaDITRON, nonEffettuata},
         false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir cartella;
        const ConfigurazioneCassa configurazione = configurazioneIn(cartella);
        DriverDitronRegistrato driver;
        driver.esitoApriPorta = caso.esitoApri;
        driver.esitiEsegui = caso.esiti;
        MsgBoxScriptata msgBox;
        for (const int risposta : caso.risposte) msgBox.rispondi(risposta);

        const EsitoStampa esito = mandaFileDITRON(driver, configurazione, documento, 0, caso.modo, nullptr);
        EXPECT_EQ(esito.stampato(), caso.stampato);
        // The forced results write no log, and the printer may have taken the line the run failed at: a
        // failed run leaves the document held, its stop unknown. A port that does not open took nothing.
        const bool fallito = !caso.stampato && caso.esitoApri == ditronOk;
        EXPECT_EQ(esito.stato, caso.stampato ? EsitoStampa::Stato::stampato
                               : fallito     ? EsitoStampa::Stato::inSospeso
                                             : EsitoStampa::Stato::nonStampato);
        EXPECT_EQ(esito.incerto, fallito);

        const QString comando =
            DriverDitron::comandoFile(configurazione.fileComandiDitron, configurazione.fileLogDitron);
        QStringList attese;
        for (const QString& chiamata : caso.chiamate)
            attese << (chiamata == chiudi     ? QStringLiteral("ecrChiudiPorta")
                           : chiamata == apri ? QStringLiteral("ecrApriPorta PORT = 4")
                                              : QStringLiteral("ecrEsegui ") + comando);
        EXPECT_EQ(driver.chiamate, attese);
        EXPECT_EQ(msgBox.testi(), caso.messaggi);
        if (!msgBox.mostrati().isEmpty()) {
            EXPECT_EQ(msgBox.mostrati().first().stile, caso.esitoApri == ditronOk ? stileMsg::siNo : stileMsg::avviso);
        }
        EXPECT_EQ(driver.portaAperta, caso.modo.porta == PortaDitron::tenuta && caso.esitoApri == ditronOk);
        // The sale screen deletes a file that ran; the forms keep theirs, and a file not printed stays.
        EXPECT_EQ(QFile::exists(configurazione.fileComandiDitron), !(caso.stampato && caso.modo.cancellaFile));
    }
}

// A run that stops at a line: the log tells how far the printer got, and whoever resumes (the
// operator's retry or a later call with the lines kept) sends only the lines from there.
TEST(MandaFileDitron, RipresaDallaPrimaRigaNonPresa)
{
    struct Caso {
        const char* nome;
        int daComando;
        QList<int> fermate;  // the line of its file each run stops at
        QList<int> risposte;
        EsitoStampa::Stato stato;
        int primoNonPreso;
        int esecuzioni;
    };
    using S = EsitoStampa::Stato;
    const Caso casi[] = {
        {"retry resumes at the failed line", 0, {2}, {rispostaMsg::si}, S::stampato, 6, 2},
        {"retry stops again further on", 0, {2, 1}, {rispostaMsg::si}, S::inSospeso, 3, 2},
        {"retry declined", 0, {2}, {rispostaMsg::no}, S::inSospeso, 2, 1},
        {"nothing taken of a new document", 0, {0}, {rispostaMsg::no}, S::nonStampato, 0, 1},
        {"a begun document that takes nothing more", 3, {0}, {rispostaMsg::no}, S::inSospeso, 3, 1},
        {"later call from the first line not taken", 2, {}, {}, S::stampato, 6, 1},
        {"nothing left to send", 6, {}, {}, S::stampato, 6, 0},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        QTemporaryDir cartella;
        const ConfigurazioneCassa configurazione = configurazioneIn(cartella);
        DriverDitronRegistrato driver;
        driver.righeCheFalliscono = caso.fermate;
        // A begun document: the printer holds its beginning.
        driver.stampante().haGiaRicevuto(documento.mid(0, caso.daComando));
        MsgBoxScriptata msgBox;
        for (const int risposta : caso.risposte) msgBox.rispondi(risposta);

        const EsitoStampa esito = mandaFileDITRON(driver, configurazione, documento.mid(caso.daComando),
                                                  caso.daComando > 0, modoVenditaDITRON(), nullptr);
        EXPECT_EQ(esito.stato, caso.stato);
        EXPECT_EQ(esito.resto, documento.mid(caso.primoNonPreso));
        EXPECT_EQ(driver.chiamate.filter(QStringLiteral("ecrEsegui")).size(), caso.esecuzioni);
        // The printer got each line once, in order, from where the call began up to where it stopped.
        EXPECT_EQ(driver.righeEseguite, documento.mid(caso.daComando, caso.primoNonPreso - caso.daComando));
    }
}

// The log of an earlier run is not taken for this one: a run that fails before writing its log took nothing.
TEST(MandaFileDitron, LogDiUnaCorsaPrecedenteNonConta)
{
    QTemporaryDir cartella;
    const ConfigurazioneCassa configurazione = configurazioneIn(cartella);
    DriverDitronRegistrato driver;
    MsgBoxScriptata msgBox;
    ASSERT_TRUE(mandaFileDITRON(driver, configurazione, documento, false, modoVenditaDITRON(), nullptr).stampato());
    QFile log(configurazione.fileLogDitron);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    for (const QString& riga : documento) log.write(DriverDitron::rigaLog(riga.toLatin1(), true));
    log.close();

    driver.esitoEsegui = ditronFileNonLeggibile;
    msgBox.rispondi(rispostaMsg::no);
    const EsitoStampa esito = mandaFileDITRON(driver, configurazione, documento, false, modoVenditaDITRON(), nullptr);
    EXPECT_EQ(esito.stato, EsitoStampa::Stato::nonStampato);
}

// A document stopped at a middle line and resumed later on the serial driver: the printer's port gets
// exactly the lines not yet taken, so with what it took before it holds every line once, in order.
TEST(MandaFileDitron, RipresaSullaPortaSeriale)
{
    QTemporaryDir cartella;
    const ConfigurazioneCassa configurazione = configurazioneIn(cartella);
    MsgBoxScriptata msgBox;
    DriverDitronRegistrato primaCorsa;
    primaCorsa.righeCheFalliscono = {3};
    msgBox.rispondi(rispostaMsg::no);
    const EsitoStampa fermo =
        mandaFileDITRON(primaCorsa, configurazione, documento, false, modoVenditaDITRON(), nullptr);
    ASSERT_TRUE(fermo.inSospeso());
    ASSERT_EQ(fermo.resto, documento.mid(3));

    CoppiaPty stampante;
    const VariabileAmbiente com{"VESK_COM4", stampante.percorso().toLocal8Bit()};
    DriverDitronSeriale seriale;
    const EsitoStampa ripreso =
        mandaFileDITRON(seriale, configurazione, fermo.resto, true, modoVenditaDITRON(), nullptr);
    EXPECT_TRUE(ripreso.stampato());
    QByteArray attesi;
    for (const QString& riga : documento.mid(3)) attesi += riga.toLatin1() + "\r\n";
    EXPECT_EQ(stampante.leggi(), attesi);
    EXPECT_EQ(primaCorsa.righeEseguite + documento.mid(3), documento);
    EXPECT_EQ(msgBox.testi(), QStringList{riprovaComunicazioneDITRON});
}

// The real driver's port missing: a new document is not printed at all, a begun one waits where it was.
TEST(MandaFileDitron, PortaSerialeAssente)
{
    QTemporaryDir cartella;
    const ConfigurazioneCassa configurazione = configurazioneIn(cartella);
    const VariabileAmbiente com{"VESK_COM4", cartella.filePath(QStringLiteral("nessuna-porta")).toLocal8Bit()};
    MsgBoxScriptata msgBox;
    DriverDitronSeriale seriale;
    const EsitoStampa nuovo = mandaFileDITRON(seriale, configurazione, documento, false, modoVenditaDITRON(), nullptr);
    EXPECT_EQ(nuovo.stato, EsitoStampa::Stato::nonStampato);
    const EsitoStampa iniziato =
        mandaFileDITRON(seriale, configurazione, documento.mid(4), true, modoVenditaDITRON(), nullptr);
    EXPECT_EQ(iniziato.stato, EsitoStampa::Stato::inSospeso);
    EXPECT_EQ(iniziato.resto, documento.mid(4));
    EXPECT_EQ(msgBox.testi(), QStringList(2, impossibileCollegarsi));
}

// A second document replaces the first one's file whole.
TEST(MandaFileDitron, OgniDocumentoScriveIlFileDaCapo)
{
    QTemporaryDir cartella;
    const ConfigurazioneCassa configurazione = configurazioneIn(cartella);
    DriverDitronRegistrato driver;
    MsgBoxScriptata msgBox;
    msgBox.rispondi(rispostaMsg::no);
    driver.esitiEsegui = {ditronInvioFallito};
    EXPECT_FALSE(mandaFileDITRON(driver, configurazione, documento, 0, modoPropriaDITRON(), nullptr).stampato());
    EXPECT_TRUE(mandaFileDITRON(driver, configurazione, {QStringLiteral("NOFIS APRI")}, 0, modoPropriaDITRON(), nullptr)
                    .stampato());
    EXPECT_EQ(driver.righeEseguite, documento + QStringList{QStringLiteral("NOFIS APRI")});
}

TEST(MandaFileDitron, FileNonScrivibileNonVaAlDriver)
{
    QTemporaryDir cartella;
    QFile ostacolo(cartella.filePath(QStringLiteral("ditron")));
    ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));  // a file where the folder should be
    const ConfigurazioneCassa configurazione = configurazioneIn(cartella);
    DriverDitronRegistrato driver;
    MsgBoxScriptata msgBox;
    EXPECT_EQ(mandaFileDITRON(driver, configurazione, documento, 0, modoVenditaDITRON(), nullptr).stato,
              EsitoStampa::Stato::nonStampato);
    EXPECT_EQ(mandaFileDITRON(driver, configurazione, documento, 2, modoVenditaDITRON(), nullptr).stato,
              EsitoStampa::Stato::inSospeso);
    EXPECT_TRUE(driver.chiamate.isEmpty());
    EXPECT_EQ(msgBox.testi(),
              QStringList(2, QStringLiteral("ATTENZIONE! Errore nella comunicazione con la stampante ...")));
}


// A port that does not open: the printer took nothing of the document. The journal knows it before the
// operator is told, so that a till stopped at that box finds a document it can print from its start,
// not one whose stop is unknown, which only the forced close would end (counting as printed a receipt
// the printer never had).
TEST(MandaFileDitron, PortaNonApertaNotaPrimaDelMessaggio)
{
    BaseTemporanea base;
    ConfigurazioneCassa configurazione;
    configurazione.tipoStampante = TipoStampante::ditron;
    configurazione.portaStampante = 4;
    configurazione.percorsoDati = base.percorsoDati();
    configurazione.fileComandiDitron = base.cartella() + QStringLiteral("/ditron/comandi.txt");
    configurazione.fileLogDitron = base.cartella() + QStringLiteral("/ditron/log_ditron.txt");
    DriverDitronRegistrato driver;
    driver.esitoApriPorta = ditronPortaNonAperta;
    StampaInSospeso scontrino;
    scontrino.anno = 2024;
    scontrino.numero = 42;
    scontrino.statoRiga = QStringLiteral("F");
    const DispositivoFiscale::Documento descritto(scontrino);

    bool messaggio = false;
    std::optional<StampaInSospeso> alMessaggio;
    {
        const SostituzioneMsgBox fermata([&](const RichiestaMsgBox& richiesta) {
            if (richiesta.prompt == impossibileCollegarsi) {
                messaggio = true;
                alMessaggio = DispositivoFiscale::tenuto(configurazione);
            }
            return rispostaMsg::no;
        });
        EXPECT_FALSE(mandaFileDITRON(driver, configurazione, documento, false, modoVenditaDITRON(), nullptr).stampato());
    }
    ASSERT_TRUE(messaggio);
    if (alMessaggio) {
        EXPECT_NE(alMessaggio->fermo, StampaInSospeso::Fermo::ignoto);
        EXPECT_FALSE(DispositivoFiscale::forzataSoltanto(configurazione, *alMessaggio));
    }
}

}  // namespace
