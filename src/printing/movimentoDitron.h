#pragma once

#include "printing/documentoMovimento.h"
#include "printing/esitoStampa.h"

#include <QStringList>

class DriverDitron;
class QWidget;
struct ConfigurazioneCassa;

// The money-movement documents of the Ditron printer as the lines of its command file: a non-fiscal
// note with the "EURO" heading, one amount line a line (the advance with its code line), dashes, for
// the advance the operator, till and reference block, and the total printed large.
QStringList righeMovimentoDitron(const DocumentoMovimento& documento);

// Hands the document's lines to the sale screen's driver for one run; how far the printer took it.
EsitoStampa stampaMovimentoDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione,
                                  const DocumentoMovimento& documento, QWidget* proprietario);
