#pragma once

#include "printing/dispositivoFiscale.h"
#include "printing/esitoStampa.h"
#include "till/valoriNominati.h"

#include <QString>

#include <functional>

class ControlloOrvi;
class DriverDitron;
class QWidget;
class TabellaMovimenti;
struct StampaInSospeso;
struct StatoCondiviso;
struct StatoVendita;

// Whether the printer type prints no document of a receipt ("2", or none configured): no writer reads
// its payment lines, so its close stores them with the booking.
bool stampaNulla(TipoStampante tipo);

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

// A print of `documento` through the till's door with the sale screen's one retry. The door journals
// the document before its first byte and every stop before anything is shown or asked; after a failure
// the operator is asked, and the retry sends exactly the commands the device did not take, or prints
// anew when it took nothing. A document the device voided is not offered again.
EsitoStampa stampaConRiprova(const StatoCondiviso& condiviso, const StampantiVendita& stampanti,
                             const StampaInSospeso& documento, const std::function<EsitoStampa()>& stampa);
