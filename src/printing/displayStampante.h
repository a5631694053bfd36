#pragma once

#include "db/valuta.h"
#include "till/tabellaMovimenti.h"
#include "till/valoriNominati.h"

#include <QString>

#include <optional>

class ControlloOrvi;
class DriverDitron;
struct ConfigurazioneCassa;
struct StatoCondiviso;

// The customer display of the fiscal printer, written after each receipt line. One writer per printer
// type; the Dravenol printer has no display to write and prints the line itself on the receipt it
// keeps open while selling. Each writer says whether the printer took what it was sent; a printer that
// holds a document in part gets no display line (the door says so), nor does the Orvi driver file while a
// document waits in it for the driver program.
class DisplayStampante {
public:
    explicit DisplayStampante(const ConfigurazioneCassa& configurazione)
        : configurazione_(configurazione)
    {}
    // The till's shared state: its configuration, and the receipt in progress that the Dravenol printer
    // reads the line to print from.
    explicit DisplayStampante(const StatoCondiviso& stato);
    virtual ~DisplayStampante() = default;
    DisplayStampante(const DisplayStampante&) = delete;
    DisplayStampante& operator=(const DisplayStampante&) = delete;

    // `importo` is the line total; none when no line was written.
    virtual bool scriviDisplayXONXOFFc(const QString& descrizione, const std::optional<Valuta>& importo);
    virtual bool scriviDisplayORVI(const QString& descrizione, const std::optional<Valuta>& importo);
    virtual bool scriviDisplayDITRON(const QString& descrizione, const std::optional<Valuta>& importo);
    virtual bool scriviDisplayORVIZIR(const QString& descrizione, const std::optional<Valuta>& importo);
    // Prints the stored line `numeroRiga` of the receipt in progress; `rigaCancellata` prints its
    // removal instead.
    virtual bool stampaRigaDRAVENOL(int numeroRiga, bool rigaCancellata);

    // The Ditron display goes through the sale screen's driver, on the port the screen keeps open;
    // without one the Ditron writer shows nothing.
    void impostaDriverDitron(DriverDitron* driver) { driverDitron_ = driver; }
    // The Orvi control the sale screen keeps (its `orviCTL1`): the display of printer type "7" writes
    // through it, keeping the link open while a receipt is rung up. Without one that display shows
    // nothing.
    void usaControlloOrvi(ControlloOrvi& orvi) { orvi_ = &orvi; }

protected:
    const ConfigurazioneCassa& configurazione() const { return configurazione_; }

private:
    // Whether the printer may take a display line: it holds no document in part.
    bool dispositivoLibero() const;

    const ConfigurazioneCassa& configurazione_;
    const StatoCondiviso* stato_ = nullptr;  // none: no receipt to print lines from
    TabellaMovimenti movimenti_;             // the Dravenol line's reader, prepared once
    DriverDitron* driverDitron_ = nullptr;
    ControlloOrvi* orvi_ = nullptr;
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
// Returns what the writer answered; true when the type has none.
bool mostraRigaSuDisplay(DisplayStampante& display, TipoStampante tipo, const RigaDisplay& riga);

// Clears the customer display when the sale screen is left: only the XON/XOFF, Orvi driver and Ditron
// printers have a display the screen clears there (empty text, no amount); the others keep theirs.
void pulisciDisplay(DisplayStampante& display, TipoStampante tipo);
