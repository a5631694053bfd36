#pragma once

#include "printing/documentoMovimento.h"
#include "sale/stampaScontrinoFiscale.h"

// The money-movement document of the document in progress, from its stored lines, by the writer of
// the configured printer type, with the sale screen's retry. A document the device takes in part is
// kept with the commands it did not take before anything is asked, and every later attempt, after a
// restart too, sends exactly those. A movement the type prints nothing for (types "2" and "5", the
// opening float on "4") counts as printed. Throws db::ErroreDatabase when the lines, the shop's row or
// the kept document cannot be read or written.
EsitoStampa stampaMovimento(const StatoCondiviso& condiviso, TabellaMovimenti& movimenti,
                            const StampantiVendita& stampanti, TipoMovimento tipo);
