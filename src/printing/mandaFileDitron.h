#pragma once

#include "printing/esitoStampa.h"

#include <QString>
#include <QStringList>

class DriverDitron;
class QWidget;
struct ConfigurazioneCassa;

// Whose port the driver prints on.
enum class PortaDitron {
    tenuta,   // the sale screen's: released and opened again for the run, then left open for the display
    propria,  // a form's own: opened for this run only and released last, whatever happened
};

// What differs between the callers of the Ditron runner.
struct ModoDitron {
    PortaDitron porta = PortaDitron::tenuta;
    QString domandaRiprova;    // the Yes/No question after a failed run; empty: one run, the caller retries
    bool cancellaFile = true;  // the command file is deleted after a good run; otherwise it stays
    QString fallitoAncora;     // told when the retry fails too; empty: nothing more is shown
};

// The questions after a failed run: the sale screen's, and the one of the forms with their own driver.
extern const QString riprovaComunicazioneDITRON;
extern const QString riprovaStampaDITRON;

// The sale screen's documents: held port, its question, file deleted after a good run.
ModoDitron modoVenditaDITRON();
// The same with one run only: the caller keeps what the printer did not take and asks the question.
ModoDitron modoVenditaUnaCorsaDITRON();
// A form's own driver: its port for this run only, the forms' question, the file kept until the next
// document replaces it.
ModoDitron modoPropriaDITRON(const QString& fallitoAncora = {});

// Runs a document on the Ditron printer: `righe` are written as the command file and run, `iniziato`
// when the printer already holds the document's beginning (a retry of the lines it did not take).
// After a failed run the log tells how far the driver got; a line the run stopped at that the log does
// not name may have been taken, and the stop is unknown. The operator's retry of a document nothing of
// which is on the printer resumes where it stopped; one the printer may hold is the door's retry, which
// first asks whether the printer still holds it. Ditron cannot void a document: once a line is taken,
// the rest can only follow. A file
// that cannot be written and a port that does not open are told to the operator, and nothing more
// reaches the printer.
EsitoStampa mandaFileDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione, const QStringList& righe,
                            bool iniziato, const ModoDitron& modo, QWidget* proprietario);
