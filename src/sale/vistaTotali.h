#pragma once

#include "db/valuta.h"

#include <QString>

#include <optional>

class DriverDitron;
class QWidget;

// What the shift-change report asks of the sale screen: the texts of the Totali panel and the way out
// of the screen. Tests put a recording screen in its place.
class VistaTotali {
public:
    virtual ~VistaTotali() = default;

    // The window that owns the messages.
    virtual QWidget* finestraVendita() = 0;
    // The text of a box of the Totali panel by its name (`cow`, `saw`, `dichiaratow`...).
    virtual QString casellaTotali(const QString& nome) const = 0;
    virtual void impostaCasellaTotali(const QString& nome, const QString& testo) = 0;
    // Reads the panel's number boxes by their rules: the declared amount as read (a blank box is 0),
    // none after the message of a box it refused.
    virtual std::optional<Valuta> dichiaratoControllato() = 0;
    // The screen's Ditron driver, null on other printers.
    virtual DriverDitron* driverDitron() = 0;
    // Leaves the sale screen as its exit key does: an open or suspended receipt keeps it open.
    virtual void esciDaVendita() = 0;
};
