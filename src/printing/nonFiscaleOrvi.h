#pragma once

#include "till/tabellaMovimenti.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The non-fiscal receipt, the pre-bill and the copy of the last receipt on an Orvi device, as pure
// code: one printout of text lines for the three, closed by "m/". The device through the control
// (printer type "7") and the driver's command file (type "3") print the same document but for its
// legend and the descriptions, which only the control's receipt cleans as the fiscal lines.

// The shop's header texts, from the till's `utenti` row 1.
struct IntestazioneNegozio {
    QString dscutente;
    QString indirizzo;
    QString localita;
    QString pr;
    QString piva;
};

struct NonFiscaleOrvi {
    QList<RigaMovimento> righe;                  // in line order
    std::optional<IntestazioneNegozio> negozio;  // none: dashes in its place
    int larghezzaScontrino = 0;
    int larghezzaDescrizione = 0;
    int numeroCassa = 0;
    int numeroDocumento = 0;
    QString nomeOperatore;      // 30 characters, padded
    QString pezzi;              // the text of the sale screen's pieces counter
    bool fileComandi = false;   // for the driver's command file
    bool legendaLegge = false;  // the 2004 law's legend whatever the way to the device (the reprints)
    int larghezzaStelle = -1;   // the asterisk rows' width when it differs from the document's
};

QStringList comandiNonFiscaleOrvi(const NonFiscaleOrvi& documento);

// The first three lines of the shop header of an Orvi text document: the name (double height), the
// address and the town with its province, each centred in `larghezza` (the town in five less);
// without the shop's row, dashes centred in their place.
QStringList comandiNegozioOrvi(const std::optional<IntestazioneNegozio>& negozio, int larghezza);
