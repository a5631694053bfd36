#include "sale/prezzoOfferta.h"

void applicaPrezzoOfferta(const StatoVendita&, const OffertaRiga&) {}

void scriviRigaOfferta(ScritturaRighe&, const StatoVendita&, const OffertaRiga&) {}
