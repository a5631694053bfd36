#pragma once

#include "printing/esitoStampa.h"
#include "printing/letturaScontrinoOrvi.h"
#include "till/tabellaMovimenti.h"

#include <QString>

struct ConfigurazioneCassa;

// The documents of printer type "3", written as the command file `fileScontrinoOrvi` for the Orvi
// driver program, an outside program the till neither starts nor hears from. A document is printed
// once the file stands complete: the file is written whole under a temporary name and renamed, so
// the driver never reads half a document, and a file that cannot be written leaves none behind. A
// document the driver has not taken yet is left to it: the next one is not printed, and its retry
// writes it whole once the driver has taken the file. Each passes the till's door (`consegnaDocumentoOrvi`):
// nothing is written while the device holds another document.
class StampaOrviFile {
public:
    explicit StampaOrviFile(const ConfigurazioneCassa& configurazione);

    // The fiscal receipt, once its payment lines are stored.
    EsitoStampa stampaORVI(const ScontrinoDaStampare& scontrino);
    // The non-fiscal receipt, the pre-bill and the copy of the last receipt; `pezzi` is the text of
    // the pieces counter.
    EsitoStampa stampaNonFiscaleORVI(const ScontrinoDaStampare& scontrino, const QString& pezzi);

private:
    const ConfigurazioneCassa& configurazione_;
    TabellaMovimenti movimenti_;
};
