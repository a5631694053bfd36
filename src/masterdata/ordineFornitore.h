#pragma once

#include "platform/pinger.h"

#include <QString>

// "IN ORDINE" of the article editor: the article goes into the order kept in the supplier's
// database, `dati.mdb` in the share folder `cartellaFornitore` of the server share's host.

// The share folder of the supplier's database: the setting VESK_CARTELLA_FORNITORE, one folder name,
// "fornitore" when it is not set. Empty when the setting is not a single folder name.
QString cartellaFornitore();

enum class EsitoOrdine {
    serverNonCollegato,    // no server share, a host that is no address, or no answer
    archivioNonTrovato,    // no supplier database at the path
    archivioBloccato,      // the file is locked or cannot be read or written
    articoloNonInListino,  // the code is not in the supplier's `codean`
    senzaArticolo,         // the supplier's number has no `articolo` row: nothing is shown
    inserito,
};

struct OrdineFornitore {
    EsitoOrdine esito = EsitoOrdine::serverNonCollegato;
    qint64 codiceArticolo = 0;  // the supplier's `codare`, when found
};

// Orders the article of `codice` (the code the editor was opened with) through the share
// `percorsoServer`: `colli` of its supplier article becomes 1.
OrdineFornitore mettiInOrdine(const QString& percorsoServer, const QString& codice, Pinger& pinger);

// The message of an outcome with its message-box style; an empty text shows nothing.
struct MessaggioOrdine {
    QString testo;
    int stile = 0;
};
MessaggioOrdine messaggioOrdine(EsitoOrdine esito);
