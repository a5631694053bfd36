#pragma once

#include "printing/ristampaScontrino.h"

#include <QStringList>

class DriverDitron;
class QWidget;
struct StatoCondiviso;

// The reprint of a stored receipt on the Ditron printer as command file lines, `larghezza` characters
// wide: the heading, the goods (a tenth of a description's room left free), the logged operator and
// this till, the card block, totals, payments and pieces.
QStringList righeRistampaDITRON(const ScontrinoRistampa& scontrino, int larghezza, const QString& nomeOperatore,
                                int numeroCassa);

// Writes the command file and has the driver run it on the printer's port, which it then releases;
// a failed run is offered once more. A width below 18, a file that cannot be written, a port that
// does not open and a run that failed for good are each told once. Returns whether the file ran.
bool ristampaDITRON(DriverDitron& driver, const StatoCondiviso& cassa, const ScontrinoRistampa& scontrino,
                    QWidget* proprietario);
