#pragma once

struct ConfigurazioneCassa;

// The start-up test print of the configured printer type, made by every load of the main menu
// without confirmation. Nothing is printed yet for any printer type.
void stampaProvaAvvio(const ConfigurazioneCassa& configurazione);
