#pragma once

#include "documents/tabellaClienti.h"

#include <optional>

struct ConfigurazioneCassa;
class QWidget;

// The copy of the customer register the record form, the customer list and the invoice holder work
// on: the till's own with `gestioneClienti` "L", otherwise the server's `dati.mdb`, only after the
// server's host answered (`verificaServer`). None, after the platform's box " Attenzione !!! Server
// non collegato" over `proprietario`, when the server does not answer or no server share is set; none
// after the database message when the file cannot be opened. The server's customers get there the
// identity stamps the till's saves need, where that file lacks them.
std::optional<TabellaClienti> apriRegistroClienti(const ConfigurazioneCassa& configurazione, QWidget* proprietario);
