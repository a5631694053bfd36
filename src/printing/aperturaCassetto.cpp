/*
 * Opens the cash drawer by handing a single short command to the printer, along the route its type
 * uses: the XON/XOFF port, the Orvi control or the Ditron driver's command file. The two Orvi
 * variants share one helper and differ only in where the drawer number comes from. Whatever the
 * route answers is reduced to a bool.
 */
#include "printing/aperturaCassetto.h"

#include "printing/comandoOrvi.h"
#include "printing/invioDocumentoOrvi.h"
#include "printing/invioXonXoff.h"
#include "printing/mandaFileDitron.h"
#include "till/configurazioneCassa.h"
#include "till/valoriNominati.h"

namespace {

constexpr int cassettoOrviDriver = 2;

bool inviaCassettoOrvi(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione, int cassetto)
{
    // The drawer opens no document on the device: a lost reply leaves nothing to end.
    return inviaServizioOrvi(orvi, configurazione, {ComandoOrvi(u"q").fine(QString::number(cassetto))}, std::nullopt,
                             {}, DocumentoServizioOrvi::Apre::nulla)
        .stampato();
}

}  // namespace

bool apriCassettoXONXOFFc(const ConfigurazioneCassa& configurazione)
{
    return inviaComandiXonXoff(configurazione, TipoStampante::xonXoffCustom, {QStringLiteral("a")});
}

bool apriCassettoORVIZIR(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione)
{
    return inviaCassettoOrvi(orvi, configurazione, configurazione.numeroCassetto);
}

bool apriCassettoORVI(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione)
{
    // The configured number is not consulted: with `numeroCassetto` at 1, drawer 2 is still the
    // one opened.
    return inviaCassettoOrvi(orvi, configurazione, cassettoOrviDriver);
}

bool apriCassettoDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione, QWidget* proprietario)
{
    return mandaFileDITRON(driver, configurazione, {QStringLiteral("INP TERM=37")}, false, modoVenditaDITRON(),
                           proprietario)
        .stampato();
}
