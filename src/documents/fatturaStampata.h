#pragma once

#include "till/stampaInSospeso.h"

class QWidget;
struct ConfigurazioneCassa;

// The end of an invoice's print. The invoice was stored before it printed, so its end books nothing but
// what the printer left out: an invoice a forced close ended on the Ditron printer before some of its lines
// is stored as the printer ended it. The rows never printed go from the invoice and from its sale, a line on
// the total the printer printed in one VAT code only becomes a line of that code in both, a code's gross
// follows the net the printer printed in it, the header's totals and slots are summed again, and the
// operator is told which rows went; where no stored form gives what was printed, the operator is told
// that too. All of it and the journal row's removal are one transaction; where the invoice lives on the
// server, the sale goes first with its row marked as waiting for the invoice alone, then the invoice, then
// the row. False, told, when a database refused: the row stays, printed with its booking left, for the
// next try.
bool registraFatturaStampata(const ConfigurazioneCassa& configurazione, const StampaInSospeso& fattura,
                             QWidget* proprietario);

// Every invoice the journal keeps as printed with its booking left (a till stopped before it, a database
// that refused it), booked. False when one could not be (told).
bool registraFattureStampate(const ConfigurazioneCassa& configurazione, QWidget* proprietario);

// What the operator is told of an invoice ended short.
QString messaggioFatturaTagliata(int numero, const QStringList& tolte, const QStringList& corrette, bool esatta);
