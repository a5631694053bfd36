#pragma once

#include "printing/documentoDitron.h"

class DriverDitron;
class QWidget;
class TabellaMovimenti;
struct StatoCondiviso;

// The documents of the receipt in progress on a Ditron printer: its stored lines are read, written as
// a command file and handed to the sale screen's driver. Each writer returns whether the printer took
// the document; what went wrong has been shown to the operator.
class StampaDitron {
public:
    StampaDitron(const StatoCondiviso& condiviso, DriverDitron& driver, TabellaMovimenti& movimenti,
                 CercaTitolare cercaTitolare, QWidget* proprietario = nullptr);

    // The fiscal receipt, once its payment lines are stored.
    bool stampaDITRON(const VenditaDitron& vendita);
    // The non-fiscal receipt, the pre-bill or the copy of the last receipt. The card and the points
    // of the sale become those the document's lines carry.
    bool stampaNonFiscaleDITRON(VenditaDitron& vendita);
    // Runs the command file another writer has written.
    bool mandaFileDITRON();

private:
    std::optional<TitolareTessera> titolare(const QString& tessera) const;
    bool stampa(const QStringList& righe);

    const StatoCondiviso& condiviso_;
    DriverDitron& driver_;
    TabellaMovimenti& movimenti_;
    CercaTitolare cercaTitolare_;
    QWidget* proprietario_;
};
