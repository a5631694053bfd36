#pragma once

#include "db/valuta.h"
#include "till/valoriNominati.h"

#include <QString>

#include <optional>

// The customer display of the fiscal printer, written after each receipt line. One writer per printer
// type; the Dravenol printer has no display to write and prints the line itself on the receipt it
// keeps open while selling. The writers belong to each printer's language and arrive with it: until
// then each one writes nothing.
class DisplayStampante {
public:
    virtual ~DisplayStampante() = default;

    // `importo` is the line total; none when no line was written.
    virtual void scriviDisplayXONXOFFc(const QString& descrizione, const std::optional<Valuta>& importo);
    virtual void scriviDisplayORVI(const QString& descrizione, const std::optional<Valuta>& importo);
    virtual void scriviDisplayDITRON(const QString& descrizione, const std::optional<Valuta>& importo);
    virtual void scriviDisplayORVIZIR(const QString& descrizione, const std::optional<Valuta>& importo);
    // Prints the stored line `numeroRiga` of the receipt in progress.
    virtual void stampaRigaDRAVENOL(int numeroRiga);
};

// The line just handled, as the display shows it.
struct RigaDisplay {
    QString descrizione;
    std::optional<Valuta> importo;  // none: no line was written
    int numeroRiga = 0;             // `bns` of the written line
};

// Sends the line to the writer of the printer type (the types without a display get nothing). A line
// that was not written never reaches the Dravenol printer: it would print the previous line a second
// time on the fiscal receipt.
void mostraRigaSuDisplay(DisplayStampante& display, TipoStampante tipo, const RigaDisplay& riga);

// Clears the customer display when the sale screen is left: only the XON/XOFF, Orvi driver and Ditron
// printers have a display the screen clears there (empty text, no amount); the others keep theirs.
void pulisciDisplay(DisplayStampante& display, TipoStampante tipo);
