#pragma once

#include "db/numeriDigitati.h"

class QWidget;

// The stored numbers the sale computes with are held to their kind where they are used: a value out
// of it (stored before its box checked it, or by another program) is refused with its rule's message
// and never applied.

// The customer's discount: a percent.
extern const RegolaNumero regolaScontoClienteVendita;
// Rules 2 and 4: a percent below 100; the tiers of 7: a percent; rules 3 and 5: an amount without sign.
extern const RegolaNumero regolaPercentualeRegolaVendita;
extern const RegolaNumero regolaScaglioneRegolaVendita;
extern const RegolaNumero regolaValoreRegolaVendita;
// An offer's price, percent and value, and its threshold and gift in whole pieces.
extern const RegolaNumero regolaPrezzoOffertaVendita;
extern const RegolaNumero regolaPercentualeOffertaVendita;
extern const RegolaNumero regolaValoreOffertaVendita;
extern const RegolaNumero regolaPezziOffertaVendita;

// Whether `memorizzato` lies within its kind; otherwise the rule's message is shown over `finestra`
// (unless `avvisa` is false: a step that follows one which told already).
bool applicabile(const RegolaNumero& regola, double memorizzato, QWidget* finestra, bool avvisa = true);
