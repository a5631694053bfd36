#pragma once

#include "printing/documentoDitron.h"
#include "printing/esitoStampa.h"

class DriverDitron;
class QWidget;
class TabellaMovimenti;
struct StatoCondiviso;

// The documents of the receipt in progress on a Ditron printer: its stored lines are read, written as
// a command file and handed to the sale screen's driver. Each writer sends the document's lines from
// `daComando` (0 for a new document) and returns how far the printer took it; what went wrong has
// been shown to the operator.
class StampaDitron {
public:
    StampaDitron(const StatoCondiviso& condiviso, DriverDitron& driver, TabellaMovimenti& movimenti,
                 CercaTitolare cercaTitolare, QWidget* proprietario = nullptr);

    // The fiscal receipt, once its payment lines are stored.
    EsitoStampa stampaDITRON(const VenditaDitron& vendita, int daComando = 0);
    // The non-fiscal receipt, the pre-bill or the copy of the last receipt. The card and the points
    // of the sale become those the document's lines carry.
    EsitoStampa stampaNonFiscaleDITRON(VenditaDitron& vendita, int daComando = 0);

private:
    std::optional<TitolareTessera> titolare(const QString& tessera) const;

    const StatoCondiviso& condiviso_;
    DriverDitron& driver_;
    TabellaMovimenti& movimenti_;
    CercaTitolare cercaTitolare_;
    QWidget* proprietario_;
};
