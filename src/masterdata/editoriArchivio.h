#pragma once

#include "till/abilitazioni.h"

class QWidget;

// What the VAT rate and department forms share around their own work.

// The rights of the logged operator; a database that cannot be read is reported over `form` and
// grants nothing.
AbilitazioniOperatore abilitazioniDelForm(QWidget* form);

// ANNULLA of an editor: a new record leaves only when the operator confirms; an existing one at once.
bool uscitaConfermata(bool nuovo, QWidget* form);
