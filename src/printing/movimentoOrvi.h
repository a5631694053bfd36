#pragma once

#include "printing/documentoMovimento.h"

#include <QStringList>

class ControlloOrvi;
struct ConfigurazioneCassa;

// The money-movement documents of the Orvi devices: "6/0" (money in) or "6/1" (withdrawal), one
// contanti payment a line (an advance with its code line), the operator's closing line, and
// "5/1/0////", which closes the document.
QStringList comandiMovimentoOrvi(const DocumentoMovimento& documento);

// Printer type "3": the lines as the driver's command file. False when the file cannot be written or
// still holds a document the driver has not taken.
bool stampaMovimentoORVI(const ConfigurazioneCassa& configurazione, const DocumentoMovimento& documento);
// Printer type "7": the lines one by one through the control, every one of them sent whatever the
// device answered. True when the link opened and the device accepted every line.
bool stampaMovimentoORVIZIR(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                            const DocumentoMovimento& documento);
