#pragma once

#include "printing/esitoStampa.h"

#include <QString>

#include <functional>

class ControlloOrvi;
class DriverDitron;
class QWidget;
class TabellaMovimenti;
struct StampaInSospeso;
struct StatoCondiviso;
struct StatoVendita;

// The devices of the sale screen a fiscal receipt may go to.
struct StampantiVendita {
    ControlloOrvi& orvi;
    DriverDitron* ditron = nullptr;  // null: the screen has no Ditron driver
    QWidget* proprietario = nullptr;
};

// The fiscal receipt of the receipt in progress, from its stored lines, by the writer of the
// configured printer type. How far the device took it; types that print nothing ("2", "5", none)
// count as printed. Throws db::ErroreDatabase when the lines cannot be read.
EsitoStampa stampaScontrinoFiscale(const StatoCondiviso& condiviso, const StatoVendita& vendita,
                                   TabellaMovimenti& movimenti, const StampantiVendita& stampanti,
                                   QString& codiceIvaCorrente);

// The non-fiscal receipt, the pre-bill or the copy of the previous receipt (the receipt shown) by the
// non-fiscal writer of the configured printer type. Types "2", "4" and "5" print nothing and count as
// printed. Throws db::ErroreDatabase when the lines cannot be read.
EsitoStampa stampaNonFiscale(const StatoCondiviso& condiviso, const StatoVendita& vendita, TabellaMovimenti& movimenti,
                             const StampantiVendita& stampanti);

// The commands `resto` of a document of the sale screen that did not reach the device whole, as its
// writer kept them, sent to the configured printer; `fiscale` for a fiscal receipt, `iniziato` when
// the device holds the document's beginning.
EsitoStampa riprendiStampa(const StatoCondiviso& condiviso, const StampantiVendita& stampanti, const QStringList& resto,
                           bool fiscale, bool iniziato);

// A print with the sale screen's one retry. `tieni` has every attempt's outcome kept the moment it
// ends, before anything is shown or asked (a document held in part stored with its commands); after
// a failure the operator is asked, and the retry sends exactly the commands the device did not take
// (`riprendi`), or prints anew when it took nothing. A document the device voided is not offered
// again.
EsitoStampa stampaConRiprova(QWidget* proprietario, const std::function<EsitoStampa()>& stampa,
                             const std::function<EsitoStampa(const QStringList& resto, bool iniziato)>& riprendi,
                             const std::function<void(const EsitoStampa&)>& tieni);
