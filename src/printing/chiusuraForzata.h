#pragma once

#include "printing/esitoStampa.h"
#include "till/valoriNominati.h"

#include <QStringList>

#include <optional>

class ControlloOrvi;
class DriverDitron;
class QWidget;
struct ConfigurazioneCassa;

// The forced close of a receipt left open in the printer (the display still shows an amount), in
// the language of each printer type. What goes to the printer is fixed; nothing is stored.

// XON/XOFF printers (types "1", "4"): "K", then "1T", each written alone without terminator.
QStringList comandiChiusuraBloccatoXONXOFF();
// The Orvi command file (type "3"): its one line.
QStringList comandiChiusuraBloccatoORVI();
// The Ditron command file (type "6"): reset, clear, close with payment 1, reset.
QStringList comandiChiusuraBloccatoDITRON();

// `chiudiBloccatoXONXOFF`: the commands on the printer's port in one port cycle. A port that cannot
// be opened or written ends it without a message (the answer is false).
bool chiudiBloccatoXONXOFF(const ConfigurazioneCassa& configurazione);
// `chiudiBloccatoORVI`: the command file rewritten with the close alone, once the driver has taken the
// file: a document it has not taken yet is left to it (false), never written over, which would lose it.
bool chiudiBloccatoORVI(const ConfigurazioneCassa& configurazione);
// `chiudiBloccatoDITRON`: the command file written and run through the driver, with its one retry.
bool chiudiBloccatoDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione, QWidget* proprietario);

// The forced close of the configured printer type; types "2", "5" and "7" have none (true, nothing
// sent), and type "6" without a driver sends nothing (false).
bool chiudiScontrinoBloccato(const ConfigurazioneCassa& configurazione, DriverDitron* driver, QWidget* proprietario);

// What a document the printer holds in part is, which decides the end its own language gives it.
enum class DocumentoBloccato {
    fiscale,     // a fiscal receipt: the fiscal close
    nonFiscale,  // a pre-bill or non-fiscal receipt: the non-fiscal end
    movimento,   // a money document: its own end
    sonda,       // an invoice opened only to learn that the device has invoices: its void
};

// What the device may hold when nothing is journaled: the Orvi device says whether a transaction is
// open (else a non-fiscal text may be), none where it does not answer; any other printer gets the fiscal
// close.
std::optional<DocumentoBloccato> documentoSenzaDiario(const ConfigurazioneCassa& configurazione, ControlloOrvi& orvi);

// The commands that end a document of that kind in the language of printer type `tipo` (none for the
// types that print nothing).
QStringList comandiFineForzata(TipoStampante tipo, DocumentoBloccato documento);

// The forced close of a document the printer holds in part, with the end of its kind, on the
// configured printer: the Orvi control through `orvi`, Ditron through `driver` with its retry. How far
// the printer took it: `incerto` where whether it took it cannot be known (an Orvi device silent at it,
// a write that failed on another printer).
EsitoStampa chiudiDocumentoBloccato(const ConfigurazioneCassa& configurazione, DocumentoBloccato documento,
                             ControlloOrvi& orvi, DriverDitron* driver, QWidget* proprietario);
