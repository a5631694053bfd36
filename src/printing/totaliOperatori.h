#pragma once

#include "platform/portaXonXoff.h"
#include "till/tabellaCommessi.h"

#include <QSqlDatabase>
#include <QStringList>

#include <vector>

class DriverDitron;
class QWidget;
struct ConfigurazioneCassa;

// The operator totals report "STAMPA MOVIMENTI OPERATORI": every operator's name, code, takings,
// receipts and cancelled receipts as a non-fiscal document, one builder per printer language. The
// names go through each language's encoder.

// The writes of the Custom XON/XOFF printer, from "j" to "J", around the shop header given.
QStringList comandiOperatoriXONXOFFc(const QStringList& intestazione, const std::vector<TotaliOperatore>& operatori);
// The Orvi driver's command file, to "m/".
QStringList comandiOperatoriORVI(const std::vector<TotaliOperatore>& operatori);
// The Ditron command file, from "RESPRN" to "RESPRN"; names cut to the receipt width.
QStringList righeOperatoriDITRON(const std::vector<TotaliOperatore>& operatori, int larghezzaScontrino);

enum class EsitoStampaOperatori {
    stampato,
    nonStampato,   // the writer failed; the Ditron writer has told the operator why
    nessunReport,  // the printer type has no operator report
};

// The report on the configured printer. Everything is read before the printer is addressed, so a
// document is never left open by a failed read. Throws db::ErroreDatabase when the shop's row cannot
// be read. `tempiXonXoff`: how long a write waits on a Custom printer that holds the line.
EsitoStampaOperatori stampaTotaliOperatori(const QSqlDatabase& dati, const ConfigurazioneCassa& configurazione,
                                           DriverDitron& driver, const std::vector<TotaliOperatore>& operatori,
                                           QWidget* proprietario, const TempiXonXoff& tempiXonXoff = {});
