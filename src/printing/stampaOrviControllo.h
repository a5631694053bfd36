#pragma once

#include "printing/esitoStampa.h"
#include "printing/letturaScontrinoOrvi.h"
#include "till/tabellaMovimenti.h"

#include <QString>

class ControlloOrvi;
struct ConfigurazioneCassa;
struct EsitoOrvi;

// The receipts of printer type "7", sent line by line through the sale screen's Orvi control: the
// stored lines are read, turned into commands by the pure builders and carried to the device. Each
// writer opens the link at its start, closes it at its end and says how far the device took the
// document; a receipt held in part goes on from the commands it kept.
class StampaOrviControllo {
public:
    StampaOrviControllo(const ConfigurazioneCassa& configurazione, ControlloOrvi& orvi);

    // The fiscal receipt. Nothing of it is on the device until it takes "W/", but a drawer before it
    // whose fate is unknown leaves the receipt held all the same, so that no print of it opens the drawer
    // again. A command the device stops answering leaves the receipt where it stands, its stop
    // unknown when nothing came back to the command at all. A line or a discount it does not take goes to
    // the door's recovery; one it still refuses for its content then ends the receipt before its payments
    // and voids it with "+/": nothing of it is left on the device. A footer
    // or card line it will not print is passed over. A refused payment is never voided: the receipt
    // waits there for the retry.
    EsitoStampa stampaORVIZIR(const ScontrinoDaStampare& scontrino);
    // The rest of a fiscal receipt the device holds in part, as `stampaORVIZIR` kept it;
    // `cassettoInviato` when a print of it before sent its drawer.
    EsitoStampa riprendiORVIZIR(const QStringList& resto, bool cassettoInviato, int numeroDocumento);

    // The non-fiscal receipt, the pre-bill and the copy of the last receipt; `pezzi` is the text of
    // the pieces counter. It ends at the first line the device does not take.
    EsitoStampa stampaNonFiscaleORVIZIR(const ScontrinoDaStampare& scontrino, const QString& pezzi);

private:
    // Sends the receipt's commands through the till's door, `aperto` when the device already holds its
    // beginning, `cassettoInviato` when its drawer went before.
    EsitoStampa inviaScontrino(const QList<ComandoScontrinoOrvi>& comandi, bool aperto, bool cassettoInviato,
                               int numeroDocumento);
    EsitoStampa inviaComandi(const QList<ComandoScontrinoOrvi>& comandi, bool aperto, bool cassettoInviato,
                             int numeroDocumento);
    EsitoOrvi invia(const QString& comando);
    // Voids the receipt open on the device, refused at command `primo` of `comandi`.
    EsitoStampa annullaScontrino(const QList<ComandoScontrinoOrvi>& comandi, int primo, int numeroDocumento);

    const ConfigurazioneCassa& configurazione_;
    ControlloOrvi& orvi_;
    TabellaMovimenti movimenti_;
    bool interrotto_ = false;  // the device stopped answering
    bool incerto_ = false;     // with the last command sent on its way
};
