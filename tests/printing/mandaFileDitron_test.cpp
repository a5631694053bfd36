#include "platform/driverDitron.h"
#include "printing/mandaFileDitron.h"
#include "support/driverDitronRegistrato.h"
#include "support/msgBoxScriptata.h"
#include "till/configurazioneCassa.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString impossibileCollegarsi = QStringLiteral("ATTENZIONE! Impossibile collegarsi alla stampante ...");
const QString errorePerRiprovare =
    QStringLiteral("Errore communicazione con la stampante. Per riprovare l'ultima operazione, cliccare su SI.");

// The command and log files in the folder's "ditron", which does not exist yet; the printer on COM 4.
ConfigurazioneCassa configurazioneIn(const QTemporaryDir& cartella)
{
    ConfigurazioneCassa configurazione;
    configurazione.portaStampante = 4;
    configurazione.fileComandiDitron = cartella.filePath(QStringLiteral("ditron/comandi.txt"));
    configurazione.fileLogDitron = cartella.filePath(QStringLiteral("ditron/log_ditron.txt"));
    return configurazione;
}

TEST(MandaFileDitron, ConsegnaAlDriver)
{
    struct Caso {
        const char* nome;
        int esitoApri;
        QList<int> esiti;     // results of the runs
        QList<int> risposte;  // the operator's answers
        int esecuzioni;
        QStringList messaggi;
        bool stampato;
    };
    const Caso casi[] = {
        {"success", ditronOk, {ditronOk}, {}, 1, {}, true},
        {"port not opened", ditronPortaNonAperta, {}, {}, 0, {impossibileCollegarsi}, false},
        {"retry that prints",
         ditronOk,
         {ditronInvioFallito, ditronOk},
         {rispostaMsg::si},
         2,
         {errorePerRiprovare},
         true},
        {"retry that fails",
         ditronOk,
         {ditronInvioFallito, ditronInvioFallito},
         {rispostaMsg::si},
         2,
         {errorePerRiprovare},
         false},
        {"no retry", ditronOk, {ditronInvioFallito, ditronOk}, {rispostaMsg::no}, 1, {errorePerRiprovare}, false},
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

        EXPECT_EQ(stampaRigheDITRON(driver, configurazione, {QStringLiteral("RESPRN")}, nullptr), caso.stampato);

        const QString esegui = QStringLiteral("ecrEsegui @") + configurazione.fileComandiDitron + QLatin1Char(',')
            + configurazione.fileLogDitron;
        QStringList attese{QStringLiteral("ecrChiudiPorta"), QStringLiteral("ecrApriPorta PORT = 4")};
        for (int i = 0; i < caso.esecuzioni; ++i) attese << esegui;
        EXPECT_EQ(driver.chiamate, attese);
        EXPECT_EQ(msgBox.testi(), caso.messaggi);
        if (!msgBox.mostrati().isEmpty()) {
            EXPECT_EQ(msgBox.mostrati().first().stile, caso.esitoApri == ditronOk ? stileMsg::siNo : stileMsg::avviso);
        }
        // The port stays open for the display; a file not printed stays for the technician.
        EXPECT_EQ(driver.portaAperta, caso.esitoApri == ditronOk);
        EXPECT_EQ(QFile::exists(configurazione.fileComandiDitron), !caso.stampato);
    }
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
    EXPECT_FALSE(stampaRigheDITRON(driver, configurazione,
                                   {QStringLiteral("RESPRN"), QStringLiteral("CLEAR"), QStringLiteral("CHIAVE REG")},
                                   nullptr));
    EXPECT_TRUE(stampaRigheDITRON(driver, configurazione, {QStringLiteral("NOFIS APRI")}, nullptr));
    EXPECT_EQ(driver.righeEseguite,
              (QStringList{QStringLiteral("RESPRN"), QStringLiteral("CLEAR"), QStringLiteral("CHIAVE REG"),
                           QStringLiteral("NOFIS APRI")}));
}

TEST(MandaFileDitron, FileNonScrivibileNonVaAlDriver)
{
    QTemporaryDir cartella;
    QFile ostacolo(cartella.filePath(QStringLiteral("ditron")));
    ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));  // a file where the folder should be
    const ConfigurazioneCassa configurazione = configurazioneIn(cartella);
    DriverDitronRegistrato driver;
    MsgBoxScriptata msgBox;
    EXPECT_FALSE(stampaRigheDITRON(driver, configurazione, {QStringLiteral("RESPRN")}, nullptr));
    EXPECT_TRUE(driver.chiamate.isEmpty());
    EXPECT_EQ(msgBox.testi(),
              QStringList{QStringLiteral("ATTENZIONE! Errore nella comunicazione con la stampante ...")});
}

}  // namespace
