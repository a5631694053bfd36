#pragma once

#include "db/valuta.h"
#include "printing/righeFiscali.h"

#include <QList>
#include <QString>

#include <functional>

// The net prices of an invoice printed on a device that adds the VAT itself. The nets of each VAT code
// add up to exactly the taxable amount the invoice's stored summary holds for it (every line's
// VAT-included amount in the slot of its code): each line's net is its exact share rounded to the cent,
// and the cents the roundings leave are spread where they move a price least. Pieces stay pieces at
// one net unit price for each article and price wherever that price times the pieces is within a cent
// of their share; a void then goes at the unit price its sale was printed at.

// The VAT code of a stored line and the rate of the code in percent.
struct AliquotaRiga {
    QString codice;
    double aliquota = 0;
};

// One printed line: the document's goods in their order, then its discounts on the total.
struct VoceNetta {
    const RigaFiscale* fiscale = nullptr;
    QString codice;
    // A void whose sale is printed as an amount, not in pieces, goes as a return.
    VoceFiscale voce = VoceFiscale::vendita;
    double quantita = 1;  // pieces; 1 for a line printed as its amount
    Valuta prezzo;        // the net unit price, or the net amount; never negative
};

QList<VoceNetta> vociNette(const DocumentoFiscale& documento,
                           const std::function<AliquotaRiga(const RigaMovimento&)>& aliquota);
