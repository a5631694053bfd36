#pragma once

class CompletamentoRiga;
struct ConfigurazioneCassa;
class VistaVendita;

// The press of department key `rep(tasto)` (1 to 9) on page `paginaReparti` of the keys: rings up a
// line of the department on that position at the amount typed in the entry box (without a decimal
// comma in cents), at the department's fixed price (times a quantity typed as "2x"), or, for a
// department without a price, through its PLU picker. A department without a VAT code sells nothing.
// The key is disabled while the press is handled.
void premiTastoReparto(const ConfigurazioneCassa& configurazione, int tasto, int paginaReparti, VistaVendita& vista,
                       CompletamentoRiga& completamento);
