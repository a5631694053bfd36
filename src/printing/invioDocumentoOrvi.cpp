#include "printing/invioDocumentoOrvi.h"

#include "printing/controlloOrvi.h"
#include "printing/dispositivoFiscale.h"

EsitoStampa inviaDocumentoOrvi(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                               const QStringList& comandi, bool iniziato)
{
    if (comandi.isEmpty()) return EsitoStampa::completo();
    DispositivoFiscale& dispositivo = DispositivoFiscale::cassa();
    if (!dispositivo.inizia(configurazione, comandi)) return EsitoStampa::finoA(comandi, 0, iniziato);
    int presi = 0;
    if (orvi.inizializza(configurazione))
        while (presi < comandi.size() && orvi.invia(comandi[presi]).accettato) ++presi;
    orvi.chiudi();
    const EsitoStampa esito = EsitoStampa::finoA(comandi, presi, iniziato);
    dispositivo.termina(esito);
    return esito;
}
