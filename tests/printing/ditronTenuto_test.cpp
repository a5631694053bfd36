#include "printing/dispositivoFiscale.h"
#include "printing/mandaFileDitron.h"
#include "support/baseTemporanea.h"
#include "support/driverDitronRegistrato.h"
#include "support/msgBoxScriptata.h"
#include "support/variabileAmbiente.h"
#include "till/configurazioneCassa.h"
#include "till/stampaInSospeso.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

const QStringList scontrino{QStringLiteral("RESPRN"),
                            QStringLiteral("CLEAR"),
                            QStringLiteral("CHIAVE REG"),
                            QStringLiteral("VEND DES='PANE', PREZZO=1250, REP=1 "),
                            QStringLiteral("CHIUS T=1, IMP=1250"),
                            QStringLiteral("RESPRN")};

// A receipt the Ditron printer refused at its key line: its driver's log says the printer took only what
// opens nothing on it (reset, clear), and the line it refused, which may have gone through all the same,
// opens nothing either: it holds nothing of the receipt. The forced close has nothing to close there: it
// sends nothing the printer would refuse, and the receipt waits whole for its print, which the retry then
// makes once, whole.
ConfigurazioneCassa configurazioneDitron(const BaseTemporanea& base)
{
    ConfigurazioneCassa configurazione;
    configurazione.percorsoDati = base.percorsoDati();
    configurazione.tipoStampante = TipoStampante::ditron;
    configurazione.portaStampante = 4;
    configurazione.fileComandiDitron = QDir(base.cartella()).filePath(QStringLiteral("ditron/comandi.txt"));
    configurazione.fileLogDitron = QDir(base.cartella()).filePath(QStringLiteral("ditron/log_ditron.txt"));
    return configurazione;
}

StampaInSospeso scontrinoSette()
{
    StampaInSospeso descrizione;
    descrizione.anno = 2026;
    descrizione.numero = 7;
    descrizione.statoRiga = QStringLiteral("F");
    return descrizione;
}

TEST(DitronTenuto, ChiusuraForzataDiUnoScontrinoMaiApertoLoLibera)
{
    BaseTemporanea base;
    VariabileAmbiente drive{"VESK_DRIVE", base.unita().toLocal8Bit()};
    const ConfigurazioneCassa configurazione = configurazioneDitron(base);
    DriverDitronRegistrato driver;
    MsgBoxScriptata msgBox;
    const StampaInSospeso descrizione = scontrinoSette();
    {
        const DispositivoFiscale::Documento documento(descrizione);
        driver.stampante().primaDellaRiga = [](const QString& riga) -> std::optional<StampanteDitronSimulata::Esito> {
            if (riga == u"CHIAVE REG") return StampanteDitronSimulata::Esito::rifiutata;
            return std::nullopt;
        };
        ASSERT_TRUE(mandaFileDITRON(driver, configurazione, scontrino, false, modoVenditaUnaCorsaDITRON(), nullptr)
                        .inSospeso());
        driver.stampante().primaDellaRiga = {};
    }

    EXPECT_FALSE(DispositivoFiscale::cassa().chiudiForzatamente(configurazione, {&driver, nullptr}));
    EXPECT_EQ(msgBox.testi(), QStringList{messaggioNienteDaChiudere()});
    EXPECT_TRUE(driver.rifiuti().isEmpty());
    // Nothing of it on the printer: the receipt is free again, and its key prints it anew, whole.
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));

    {
        const DispositivoFiscale::Documento documento(descrizione);
        EXPECT_TRUE(mandaFileDITRON(driver, configurazione, scontrino, false, modoVenditaUnaCorsaDITRON(), nullptr)
                        .stampato());
    }
    ASSERT_EQ(driver.stampante().documento().finiti().size(), 1);
    EXPECT_EQ(driver.stampante().documento().finiti().first().totale, 1250);
    EXPECT_FALSE(driver.stampante().documento().aperto());
}

// The printer cannot be asked what it holds, and its driver's log says only how far the driver got: after
// a stop whose effect the till cannot see, the operator, who sees the printer, says whether it still holds
// the receipt before anything of it goes again. Switched off and on at the sale line, it holds nothing: the
// receipt goes anew whole. Its sale line taken and the log line lost, it holds the receipt with that line
// perhaps printed: the rest cannot go without perhaps printing it twice, so only the forced close ends it.
// Either way the receipt comes out once, at its total, and nothing is refused.
TEST(DitronTenuto, DopoUnFermoInvisibileLOperatoreDiceSeLaStampanteTieneLoScontrino)
{
    struct Caso {
        const char* nome;
        StampanteDitronSimulata::Esito guasto;
        bool spegni;
        int risposta;  // to whether the printer still holds the receipt
        QStringList messaggi;
        bool forzata;  // the forced close ends it
    };
    const QList<Caso> casi{
        {"spenta e riaccesa", StampanteDitronSimulata::Esito::muta, true, rispostaMsg::no,
         {domandaDocumentoAncoraAperto()}, false},
        {"riga presa, log perso", StampanteDitronSimulata::Esito::rispostaPersa, false, rispostaMsg::si,
         {domandaDocumentoAncoraAperto(), messaggioSoloChiusuraForzata()}, true},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        BaseTemporanea base;
        VariabileAmbiente drive{"VESK_DRIVE", base.unita().toLocal8Bit()};
        const ConfigurazioneCassa configurazione = configurazioneDitron(base);
        DriverDitronRegistrato driver;
        MsgBoxScriptata msgBox;
        {
            const DispositivoFiscale::Documento documento(scontrinoSette());
            StampanteDitronSimulata& stampante = driver.stampante();
            driver.stampante().primaDellaRiga =
                [&caso, &stampante](const QString& riga) -> std::optional<StampanteDitronSimulata::Esito> {
                if (!riga.startsWith(u"VEND")) return std::nullopt;
                if (caso.spegni) stampante.spegni();
                return caso.guasto;
            };
            ASSERT_TRUE(mandaFileDITRON(driver, configurazione, scontrino, false, modoVenditaUnaCorsaDITRON(), nullptr)
                            .inSospeso());
            driver.stampante().primaDellaRiga = {};
            if (caso.spegni) driver.stampante().accendi();
        }

        msgBox.rispondi(caso.risposta);
        const bool stampato =
            DispositivoFiscale::cassa().riprendiTenuto(configurazione, {&driver, nullptr}).stampato();
        EXPECT_EQ(stampato, !caso.forzata);
        EXPECT_EQ(msgBox.testi(), caso.messaggi);
        if (caso.forzata) {
            msgBox.rispondi(rispostaMsg::si);
            EXPECT_TRUE(DispositivoFiscale::cassa().chiudiForzatamente(configurazione, {&driver, nullptr}));
        }
        EXPECT_TRUE(driver.rifiuti().isEmpty()) << driver.rifiuti().join(u'|').toStdString();
        ASSERT_EQ(driver.stampante().documento().finiti().size(), 1);
        EXPECT_EQ(driver.stampante().documento().finiti().first().totale, 1250);
        EXPECT_FALSE(driver.stampante().documento().aperto());
    }
}

}  // namespace
