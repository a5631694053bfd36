#pragma once

// Registers the opener of every form of the later folders that the menus open by name, and who books
// the invoices the fiscal door ends.
void registraFormDisponibili();
