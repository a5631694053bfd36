#pragma once

#include "printing/scontrinoXonXoff.h"

#include <QString>
#include <QStringList>

struct ConfigurazioneCassa;

// The fiscal receipt on the Custom XON/XOFF printer, sent whole once the payment lines are stored:
// the sale lines in their places, the subtotal discounts, the footer, the card block and the payments.
// `codiceIvaCorrente` is the VAT code in effect for lines without one; it is left at the code of the
// last sale, void or return line that had one.
QStringList comandiCUSTOM(const ScontrinoXonXoff& scontrino, QString& codiceIvaCorrente);

// Builds the receipt and sends it on the printer's port in one port cycle. Returns whether the printer
// took every command; a receipt it did not take must not be marked printed.
bool stampaCUSTOM(const ConfigurazioneCassa& configurazione, const ScontrinoXonXoff& scontrino,
                  QString& codiceIvaCorrente);

// The VAT index of a sale on the Custom printer: 1 for "04", 2 for "10", 3 for "22", 1 otherwise.
int indiceIvaCustom(const QString& codiceIva);
