#include "printing/invioDocumentoOrvi.h"

#include "printing/controlloOrvi.h"

EsitoStampa inviaDocumentoOrvi(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                               const QStringList& comandi, int daComando)
{
    const int tutti = int(comandi.size());
    if (daComando >= tutti) return EsitoStampa::completo(tutti);
    EsitoStampa esito = EsitoStampa::fermoA(daComando);
    if (orvi.inizializza(configurazione)) {
        int presi = daComando;
        while (presi < tutti && orvi.invia(comandi[presi]).accettato) ++presi;
        esito = presi == tutti ? EsitoStampa::completo(tutti) : EsitoStampa::finoA(presi, daComando > 0);
    }
    orvi.chiudi();
    return esito;
}
