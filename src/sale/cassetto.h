#pragma once

#include "sale/stampaScontrinoFiscale.h"

struct ConfigurazioneCassa;

// `apri`: the drawer of the configured printer type opened, nothing booked or printed. Types "2", "4"
// and "5" have no drawer command: nothing is sent. Returns whether the printer took the command
// (true when there is none to send).
bool apriCassetto(const ConfigurazioneCassa& configurazione, const StampantiVendita& stampanti);
