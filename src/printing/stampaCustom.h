#pragma once

#include "printing/esitoStampa.h"
#include "printing/scontrinoXonXoff.h"

#include <QString>
#include <QStringList>

struct ConfigurazioneCassa;

// The fiscal receipt on the Custom XON/XOFF printer, sent whole once the payment lines are stored:
// the sale lines in their places, the subtotal discounts, the footer, the card block and the payments.
// `codiceIvaCorrente` is the VAT code in effect for lines without one; it is left at the code of the
// last sale, void or return line that had one.
QStringList comandiCUSTOM(const ScontrinoXonXoff& scontrino, QString& codiceIvaCorrente);

// Builds the receipt and sends its commands on the printer's port in one port cycle; returns how far
// the printer took it. `codiceIvaCorrente` moves on only once the whole receipt is printed.
EsitoStampa stampaCUSTOM(const ConfigurazioneCassa& configurazione, const ScontrinoXonXoff& scontrino,
                         QString& codiceIvaCorrente);

// The VAT index of a sale on the Custom printer: 1 for "04", 2 for "10", 3 for "22", 1 otherwise.
int indiceIvaCustom(const QString& codiceIva);
