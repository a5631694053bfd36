#include "printing/invioDocumentoOrvi.h"

#include "printing/controlloOrvi.h"

EsitoStampa inviaDocumentoOrvi(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                               const QStringList& comandi, bool iniziato)
{
    if (comandi.isEmpty()) return EsitoStampa::completo();
    int presi = 0;
    if (orvi.inizializza(configurazione))
        while (presi < comandi.size() && orvi.invia(comandi[presi]).accettato) ++presi;
    orvi.chiudi();
    return EsitoStampa::finoA(comandi, presi, iniziato);
}
