#pragma once

#include "printing/letturaScontrinoOrvi.h"
#include "till/tabellaMovimenti.h"

#include <QString>

class ControlloOrvi;
struct ConfigurazioneCassa;
struct EsitoOrvi;

// The receipts of printer type "7", sent line by line through the sale screen's Orvi control: the
// stored lines are read, turned into commands by the pure builders and carried to the device. Each
// writer opens the link at its start, closes it at its end and says whether the document printed.
class StampaOrviControllo {
public:
    StampaOrviControllo(const ConfigurazioneCassa& configurazione, ControlloOrvi& orvi);

    // The fiscal receipt. Printed only when the link opened and the device accepted "W/", every line
    // (after the recovery of a refused one), every discount on the total and every payment. A device
    // that stops answering ends the receipt at once rather than stalling the till line after line.
    bool stampaORVIZIR(const ScontrinoDaStampare& scontrino);

    // The non-fiscal receipt, the pre-bill and the copy of the last receipt; `pezzi` is the text of
    // the pieces counter. Printed when the link opened and the device accepted every line.
    bool stampaNonFiscaleORVIZIR(const ScontrinoDaStampare& scontrino, const QString& pezzi);

private:
    EsitoOrvi invia(const QString& comando);
    // A line the device refused: the operator is told what to do, the line goes again (with
    // department 10 when the device ignored it), and with `controlloScontrino` both go to the
    // receipt's log. True when the line went through in the end.
    bool recuperoRigaRifiutata(const QString& comando, const EsitoOrvi& rifiuto, int numeroDocumento);
    void registraRifiuto(int numeroDocumento, const QString& comando, const QString& risposta) const;

    const ConfigurazioneCassa& configurazione_;
    ControlloOrvi& orvi_;
    TabellaMovimenti movimenti_;
    bool interrotto_ = false;  // the device stopped answering
};
