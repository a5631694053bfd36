#pragma once

class DriverDitron;
class QWidget;
struct ConfigurazioneCassa;

// The test document of the configured printer type, sent on that type's channel: the printer's
// serial port for the XON/XOFF printers ("1" Custom, "4" Dravenol), a command file through the
// Ditron driver ("6"), command lines through the Orvi control `orviCTL` loaded from lumera ("7").
// The other types have no test document and show nothing. Messages go over `proprietario`.
// Returns whether the document was printed.
bool stampaProvaStampante(const ConfigurazioneCassa& configurazione, DriverDitron& ditron, QWidget* proprietario);

// The start-up test print of every load of the main menu, without confirmation, on a Ditron driver
// of its own.
void stampaProvaAvvio(const ConfigurazioneCassa& configurazione, QWidget* proprietario);

// TEST STAMPA: asks first; for an Orvi control device it probes the device's display before
// printing and stops with a message when the device does not answer. A document that printed is
// confirmed to the operator.
void eseguiTestStampa(const ConfigurazioneCassa& configurazione, DriverDitron& ditron, QWidget* proprietario);
void eseguiTestStampa(const ConfigurazioneCassa& configurazione, QWidget* proprietario);
