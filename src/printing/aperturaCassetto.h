#pragma once

class ControlloOrvi;
class DriverDitron;
class QWidget;
struct ConfigurazioneCassa;

// The drawer commands of each printer type. Each returns whether the printer took the command; none
// books or prints anything.

// Type "1": "a" on the printer's port, in one port cycle.
bool apriCassettoXONXOFFc(const ConfigurazioneCassa& configurazione);
// Type "7": "q/" and the configured drawer through the control.
bool apriCassettoORVIZIR(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione);
// Type "3": its drawer is wired as drawer 2 and opens through the control, not the command file.
bool apriCassettoORVI(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione);
// Type "6": "INP TERM=37" as the driver's command file.
bool apriCassettoDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione, QWidget* proprietario);
