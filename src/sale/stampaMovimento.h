#pragma once

#include "printing/documentoMovimento.h"
#include "sale/stampaScontrinoFiscale.h"

// The money-movement document of the document in progress, from its stored lines, by the writer of
// the configured printer type, with the sale screen's retry, which resumes where the device stopped.
// True when it printed; a movement the type prints nothing for (types
// "2" and "5", the opening float on "4") counts as printed. Throws db::ErroreDatabase when the lines
// or the shop's row cannot be read.
bool stampaMovimento(const StatoCondiviso& condiviso, TabellaMovimenti& movimenti, const StampantiVendita& stampanti,
                     TipoMovimento tipo);
