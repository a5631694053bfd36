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

// Runs the written command file on a driver that holds the port only for the run (a form's own):
// opens the port (a port that does not open is told, nothing runs), runs the file, offers one more
// run after a failure, then releases the port. `fallitoAncora`, when given, is told when the second
// run fails too. Whether the file ran; the file stays on disk until the next document replaces it.
bool eseguiFileDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione, QWidget* proprietario,
                      const QString& fallitoAncora = {});

// Writes the command lines as the command file and runs them through `eseguiFileDITRON`. A file that
// cannot be written is reported and not run.
bool stampaRigheProprieDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione, const QStringList& righe,
                              QWidget* proprietario, const QString& fallitoAncora = {});
