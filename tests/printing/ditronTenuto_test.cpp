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
TEST(DitronTenuto, ChiusuraForzataDiUnoScontrinoMaiApertoLoLasciaAllaStampa)
{
    BaseTemporanea base;
    VariabileAmbiente drive{"VESK_DRIVE", base.unita().toLocal8Bit()};
    ConfigurazioneCassa configurazione;
    configurazione.percorsoDati = base.percorsoDati();
    configurazione.tipoStampante = TipoStampante::ditron;
    configurazione.portaStampante = 4;
    configurazione.fileComandiDitron = QDir(base.cartella()).filePath(QStringLiteral("ditron/comandi.txt"));
    configurazione.fileLogDitron = QDir(base.cartella()).filePath(QStringLiteral("ditron/log_ditron.txt"));
    DriverDitronRegistrato driver;
    MsgBoxScriptata msgBox;
    StampaInSospeso descrizione;
    descrizione.anno = 2026;
    descrizione.numero = 7;
    descrizione.statoRiga = QStringLiteral("F");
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
    const std::optional<StampaInSospeso> tenuto = documentoSulDispositivo(base.dati());
    ASSERT_TRUE(tenuto);
    EXPECT_EQ(tenuto->comandi, scontrino);

    EXPECT_TRUE(DispositivoFiscale::cassa().riprendiTenuto(configurazione, {&driver, nullptr}).stampato());
    ASSERT_EQ(driver.stampante().documento().finiti().size(), 1);
    EXPECT_EQ(driver.stampante().documento().finiti().first().totale, 1250);
    EXPECT_FALSE(driver.stampante().documento().aperto());
}

}  // namespace
