#pragma once

#include "db/valuta.h"

#include <QString>

class ControlloOrvi;
class DriverDitron;
class QWidget;
class TabellaMovimenti;
struct StatoCondiviso;
struct StatoVendita;

// The devices of the sale screen a fiscal receipt may go to.
struct StampantiVendita {
    ControlloOrvi& orvi;
    DriverDitron* ditron = nullptr;  // null: the screen has no Ditron driver
    QWidget* proprietario = nullptr;
};

// The fiscal receipt of the receipt in progress, from its stored lines, by the writer of the
// configured printer type. True when it printed; types that print nothing ("2", "5", none) count as
// printed. A type whose writer is not part of the till yet fails as a printer that does not answer.
// `importoContanti` is the contanti amount the close booked. Throws db::ErroreDatabase when the lines
// cannot be read.
bool stampaScontrinoFiscale(const StatoCondiviso& condiviso, const StatoVendita& vendita, TabellaMovimenti& movimenti,
                            const StampantiVendita& stampanti, Valuta importoContanti, QString& codiceIvaCorrente);

// The non-fiscal receipt, the pre-bill or the copy of the previous receipt (the receipt shown) by the
// non-fiscal writer of the configured printer type. True when it printed; types "2", "4" and "5" print
// nothing and count as printed. Throws db::ErroreDatabase when the lines cannot be read.
bool stampaNonFiscale(const StatoCondiviso& condiviso, const StatoVendita& vendita, TabellaMovimenti& movimenti,
                      const StampantiVendita& stampanti);
