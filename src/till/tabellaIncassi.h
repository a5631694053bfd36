#pragma once

#include "db/istruzionePreparata.h"
#include "db/valuta.h"

#include <QSqlDatabase>

// The running takings of the period a closed receipt adds to: per department (`reparti`) and per
// operator (`commessi`). A row that does not exist is passed over. Every function throws
// db::ErroreDatabase when the table cannot be written.
class TabellaIncassi {
public:
    TabellaIncassi();

    // `incasso` += the amount, `quantità` += the quantity.
    void aggiungiReparto(const QSqlDatabase& dati, int reparto, Valuta incasso, double quantita);
    // `tot_scontrini` += the receipts, `tot_incasso` += the amount.
    void aggiungiOperatore(const QSqlDatabase& dati, int codcommesso, int scontrini, Valuta incasso);

private:
    IstruzionePreparata reparto_;
    IstruzionePreparata operatore_;
};
