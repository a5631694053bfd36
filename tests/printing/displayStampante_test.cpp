/*
 * Checks which display writer each printer type leads to, and what the Ditron writer sends. The
 * first two tests pass a recording display to mostraRigaSuDisplay and pulisciDisplay and compare
 * the calls it collected. The last uses the real DisplayStampante with a recording driver, so the
 * command text itself is compared.
 */
#include "printing/displayStampante.h"
#include "support/displayRegistrato.h"
#include "support/driverDitronRegistrato.h"
#include "till/configurazioneCassa.h"

#include <gtest/gtest.h>

namespace {

const RigaDisplay scritta{QStringLiteral("PANE"), Valuta::daDouble(1.5), 4};
// Same text and row number as the line above, but no price. That alone marks the line as not
// stored, and the recorder shows it as a dash.
const RigaDisplay rifiutata{QStringLiteral("PANE"), std::nullopt, 4};

TEST(DisplayStampante, ogniTipoDiStampanteHaIlSuoScrittore)
{
    // Each list holds the calls for both lines in order, the priced one first. An empty list means
    // the printer type must cause no call at all.
    const std::pair<TipoStampante, QStringList> casi[] = {
        {TipoStampante::xonXoffCustom, {QStringLiteral("XONXOFFc PANE 1.5"), QStringLiteral("XONXOFFc PANE -")}},
        {TipoStampante::orviDriver, {QStringLiteral("ORVI PANE 1.5"), QStringLiteral("ORVI PANE -")}},
        // The Dravenol printer prints only a line that was stored.
        {TipoStampante::xonXoffDravenol, {QStringLiteral("DRAVENOL riga 4")}},
        {TipoStampante::ditron, {QStringLiteral("DITRON PANE 1.5"), QStringLiteral("DITRON PANE -")}},
        {TipoStampante::orviControllo, {QStringLiteral("ORVIZIR PANE 1.5"), QStringLiteral("ORVIZIR PANE -")}},
        {TipoStampante::senzaStampa, {}},
        {TipoStampante::nessuna, {}},
    };
    for (const auto& [tipo, attese] : casi) {
        // A fresh recorder for each type, so calls from one case cannot leak into the next.
        DisplayRegistrato display;
        mostraRigaSuDisplay(display, tipo, scritta);
        mostraRigaSuDisplay(display, tipo, rifiutata);
        EXPECT_EQ(display.chiamate, attese) << codiceTipoStampante(tipo).toStdString();
    }
}

// Leaving the sale screen blanks the display of the printers that have one there; the Dravenol and
// the Orvi control printers are left alone, unlike the line writing above.
TEST(DisplayStampante, uscitaPulisceSoloXonXoffOrviEDitron)
{
    // Blanking is an ordinary write with empty text and no price, hence the two blanks before the
    // dash.
    const std::pair<TipoStampante, QStringList> casi[] = {
        {TipoStampante::xonXoffCustom, {QStringLiteral("XONXOFFc  -")}},
        {TipoStampante::orviDriver, {QStringLiteral("ORVI  -")}},
        {TipoStampante::xonXoffDravenol, {}},
        {TipoStampante::ditron, {QStringLiteral("DITRON  -")}},
        {TipoStampante::orviControllo, {}},
        {TipoStampante::senzaStampa, {}},
        {TipoStampante::nessuna, {}},
    };
    for (const auto& [tipo, attese] : casi) {
        DisplayRegistrato display;
        pulisciDisplay(display, tipo);
        EXPECT_EQ(display.chiamate, attese) << codiceTipoStampante(tipo).toStdString();
    }
}

// The Ditron display gets one VIS command on the sale screen's driver, which keeps its port as it is.
TEST(DisplayStampante, DitronUnComandoVisSulDriverDellaVendita)
{
    ConfigurazioneCassa configurazione;
    // Amounts are right-aligned to this width: 1,50 gets six blanks in front and -1,50 gets five.
    configurazione.larghezzaDisplay = 10;
    DisplayStampante display(configurazione);
    // With no driver set the write returns false, and it leaves nothing in the list compared at
    // the end.
    EXPECT_FALSE(display.scriviDisplayDITRON(QStringLiteral("PANE"), Valuta::daCentesimi(150)));

    DriverDitronRegistrato driver;
    display.impostaDriverDitron(&driver);
    // The apostrophe would end the quoted argument early, so the command must carry it doubled.
    EXPECT_TRUE(display.scriviDisplayDITRON(QStringLiteral("PANE D'ORO"), Valuta::daCentesimi(150)));
    EXPECT_TRUE(display.scriviDisplayDITRON(QStringLiteral("PANE"), Valuta::daCentesimi(-150)));
    pulisciDisplay(display, TipoStampante::ditron);
    // From here the driver reports a failed send. The write must return false, yet its command is
    // still recorded as the fourth one.
    driver.esitoEsegui = ditronInvioFallito;
    EXPECT_FALSE(display.scriviDisplayDITRON(QStringLiteral("PANE"), std::nullopt));
    const QStringList attese{
        QStringLiteral("ecrEsegui VIS OPE1='PANE D''ORO', OPE2='      1,50', CLI1='PANE D''ORO', CLI2='      1,50'"),
        QStringLiteral("ecrEsegui VIS OPE1='PANE', OPE2='     -1,50', CLI1='PANE', CLI2='     -1,50'"),
        QStringLiteral("ecrEsegui VIS OPE1='', OPE2='', CLI1='', CLI2=''"),
        QStringLiteral("ecrEsegui VIS OPE1='PANE', OPE2='', CLI1='PANE', CLI2=''"),
    };
    // The whole list is compared, so any further driver call, such as one opening or closing the
    // port, would fail the test if recorded.
    EXPECT_EQ(driver.chiamate, attese);
}

}  // namespace
