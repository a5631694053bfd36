#pragma once

#include "till/tabellaReparti.h"

#include <QList>
#include <QStringList>

#include <optional>

class ControlloOrvi;
class DriverDitron;
class QWidget;
struct ConfigurazioneCassa;

// The department totals report (name, code, VAT code, takings and quantity of each department given)
// as a non-fiscal document in each printer language. The Orvi control's report is
// `stampaTotaliORVIzir` (printing/totaliRepartiOrvi.h).

// The Custom XON/XOFF writes from "j" to "J", the shop header's commands given.
QStringList comandiRepartiXONXOFFc(const QStringList& intestazione, const QList<TotaleReparto>& reparti);
// The Ditron command file from "RESPRN" to "RESPRN"; names cut to `larghezza` characters when shorter
// than 32.
QStringList righeRepartiDITRON(const QList<TotaleReparto>& reparti, int larghezza);
// The Orvi driver's command file, ending with "m/".
QStringList righeRepartiORVI(const QList<TotaleReparto>& reparti);

// Each returns whether it printed. The Custom report reads the shop header first and goes out in one
// port cycle; throws db::ErroreDatabase when the header cannot be read (nothing is sent then).
bool stampaRepartiXONXOFFc(const ConfigurazioneCassa& configurazione, const QList<TotaleReparto>& reparti);
bool stampaRepartiDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione,
                         const QList<TotaleReparto>& reparti, QWidget* proprietario);
bool stampaRepartiORVI(const ConfigurazioneCassa& configurazione, const QList<TotaleReparto>& reparti);

// The report on the configured printer: whether it printed, none for a type without this report.
// `orvi` serves type "7", `driver` type "6" (none: not printed). Throws db::ErroreDatabase as above.
std::optional<bool> stampaTotaliReparti(const ConfigurazioneCassa& configurazione, const QList<TotaleReparto>& reparti,
                                        ControlloOrvi& orvi, DriverDitron* driver, QWidget* proprietario);
