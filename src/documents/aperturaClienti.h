#pragma once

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

// When the customer list is the flagged open list (`formAperti` 3), it reads its rows again.
void aggiornaElencoClienti();
void registraElencoClienti(cli03* elenco);
