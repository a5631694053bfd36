#pragma once

#include "printing/esitoStampa.h"

#include <QString>

#include <functional>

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
// configured printer type, sent from its command `daComando` on (0: a receipt not begun). How far the
// device took it; types that print nothing ("2", "5", none) count as printed. Throws
// db::ErroreDatabase when the lines cannot be read.
EsitoStampa stampaScontrinoFiscale(const StatoCondiviso& condiviso, const StatoVendita& vendita,
                                   TabellaMovimenti& movimenti, const StampantiVendita& stampanti,
                                   QString& codiceIvaCorrente, int daComando = 0);

// The non-fiscal receipt, the pre-bill or the copy of the previous receipt (the receipt shown) by the
// non-fiscal writer of the configured printer type, from its command `daComando` on. Types "2", "4"
// and "5" print nothing and count as printed. Throws db::ErroreDatabase when the lines cannot be read.
EsitoStampa stampaNonFiscale(const StatoCondiviso& condiviso, const StatoVendita& vendita, TabellaMovimenti& movimenti,
                             const StampantiVendita& stampanti, int daComando = 0);

// A print with the sale screen's one retry: after a failure the operator is asked, and the retry sends
// from the first command the device did not take. The Ditron runner asks its own question, so a
// Ditron print is not asked again.
EsitoStampa stampaConRiprova(const StatoCondiviso& condiviso, QWidget* proprietario,
                             const std::function<EsitoStampa(int daComando)>& stampa, int daComando = 0);
