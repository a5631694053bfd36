#pragma once

#include "printing/documentoDitron.h"
#include "printing/esitoStampa.h"

class DriverDitron;
class QWidget;
class TabellaMovimenti;
struct StatoCondiviso;

// The documents of the receipt in progress on a Ditron printer: its stored lines are read, written as
// a command file and handed to the sale screen's driver. Each writer runs the document once and returns
// how far the printer took it, so that the caller keeps the rest before it asks for a retry.
class StampaDitron {
public:
    StampaDitron(const StatoCondiviso& condiviso, DriverDitron& driver, TabellaMovimenti& movimenti,
                 CercaTitolare cercaTitolare, QWidget* proprietario = nullptr);

    // The fiscal receipt, once its payment lines are stored.
    EsitoStampa stampaDITRON(const VenditaDitron& vendita);
    // The non-fiscal receipt, the pre-bill or the copy of the last receipt. The card and the points
    // of the sale become those the document's lines carry.
    EsitoStampa stampaNonFiscaleDITRON(VenditaDitron& vendita);

private:
    std::optional<TitolareTessera> titolare(const QString& tessera) const;

    const StatoCondiviso& condiviso_;
    DriverDitron& driver_;
    TabellaMovimenti& movimenti_;
    CercaTitolare cercaTitolare_;
    QWidget* proprietario_;
};
