#pragma once

#include <QStringList>

class DriverDitron;
class QWidget;
struct ConfigurazioneCassa;

// Hands the written command file to the Ditron driver: the port is released and opened again, the
// file is run, and a failed run is offered once more to the operator. The port is left open for the
// display. Returns whether the file ran. A file the printer did not take stays on disk, for the
// technician, until the next document replaces it; a file that ran is deleted.
bool mandaFileDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione, QWidget* proprietario);

// Every Ditron document: writes its command lines as the command file and hands it over. Returns
// whether the printer took the document; a file that cannot be written is reported and not run.
bool stampaRigheDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione, const QStringList& righe,
                       QWidget* proprietario);
