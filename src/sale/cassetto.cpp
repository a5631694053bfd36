/*
 * Picks the drawer routine by configured printer type and hands its result back unchanged; only
 * the Ditron case needs anything from `stampanti`.
 */
#include "sale/cassetto.h"

#include "printing/aperturaCassetto.h"
#include "till/configurazioneCassa.h"
#include "till/valoriNominati.h"

bool apriCassetto(const ConfigurazioneCassa& configurazione, const StampantiVendita& stampanti)
{
    switch (configurazione.tipoStampante) {
    case TipoStampante::xonXoffCustom: return apriCassettoXONXOFFc(configurazione);
    case TipoStampante::orviDriver: return apriCassettoORVI(DispositivoFiscale::cassa().orvi(), configurazione);
    case TipoStampante::orviControllo: return apriCassettoORVIZIR(DispositivoFiscale::cassa().orvi(), configurazione);
    case TipoStampante::ditron:
        // Without a driver, && stops before the dereference and the answer is false: a failure,
        // not "none to send".
        return stampanti.ditron && apriCassettoDITRON(*stampanti.ditron, configurazione, stampanti.proprietario);
    case TipoStampante::senzaStampa:
    case TipoStampante::xonXoffDravenol:
    case TipoStampante::nessuna: break;
    }
    // Also reached by a type no case lists, which would count as success.
    return true;
}
