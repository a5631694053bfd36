#pragma once

#include "db/valuta.h"

// A row's total: the price times the quantity rounded once to whole cents, halves to even. The sale's
// lines and the invoice editor's rows take it from here, so that an invoice row picked from a receipt
// and stored again never differs by a cent from the line the receipt printed.
Valuta totaleRiga(Valuta prezzo, double quantita);
