#pragma once

#include <QString>

class QWidget;
class cli03;

// Opening the customer forms over the form that asks, and the customer list an edit refreshes.

// `cli02`, the administration menu's customer button.
void apriFiltroClienti(QWidget* apertoDa);
// `cli03` on the state filter `filtroClienti`.
void apriElencoClienti(QWidget* apertoDa);
// `cli01` on the customer `clienteSelezionato` (the list, the loyalty-card panel, the document editor);
// the customer's record already open is brought forward instead.
void apriSchedaCliente(QWidget* apertoDa);

// Whether customer `codice`'s record is open in a window: another form must not write the customer
// meanwhile, or the record's save and the other's would undo each other.
bool schedaClienteAperta(int codice);
// What the operator is told when another form would write a customer whose record is open.
QString messaggioClienteInAltraFinestra(int codice);

// When the customer list is the flagged open list (`formAperti` 3), it reads its rows again.
void aggiornaElencoClienti();
void registraElencoClienti(cli03* elenco);
