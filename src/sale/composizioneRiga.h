#pragma once

#include "till/tabellaMovimenti.h"

#include <QString>

struct RigaCorrente;

// The rules by which the line being written becomes a `movimenti` row.

// `totrig`: a weighed line (`pesoBilancia` not 0) multiplies the unit amount rounded to cents by the
// weight, any other line the unit amount rounded to thousandths by the quantity; the product is
// rounded to cents. Halves go to the even neighbour. On price list "01" the customer discount
// (percent) then comes off, without a further rounding to cents.
Valuta calcolaTotaleRiga(Valuta importo, double quantita, double pesoBilancia, const QString& listino,
                         double scontoCliente);

// The two-digit VAT code of the line. With `origineIva` "R" it is the department's, else the
// previous line's as it stands (blank before the first line). Otherwise the article's, else the
// department's, else the previous line's, else "04". A code worth 0 ("00", blank) never counts.
QString risolviCodiceIva(const QString& origineIva, const QString& codiceIvaArticolo, const QString& codiceIvaReparto,
                         const QString& ultimoCodiceIva);

// `valorenom`: the value the caller gave, else the line total; 0 for discount and offer lines and the
// kinds that carry no value of their own (4, 6, 7).
Valuta valoreNominaleRiga(int tipoRecord, Valuta valoreNominale, Valuta totaleRiga);

// What the row takes besides the line being written.
struct ContestoRiga {
    int bns = 0;
    int anno = 0;
    int numero = 0;
    double progressivo = 0;
    QDateTime momento;
    int numeroCassa = 0;
    int codiceAzienda = 0;
    int codOperatore = 0;
    QString origineIva;
    QString listino;
    double scontoCliente = 0;
    QString tessera;     // the receipt's loyalty card, blank: none
    QString tipoSconto;  // `tipoScontoCorrente`, blank when the line is no discount
    bool rigaSenzaQuantita = false;
    QString ultimoCodiceIva;
    int ultimoReparto = 0;
};

// The row for the line being written (already completed by its caller and, for a scale receipt
// line, given that line's quantity and price). A line without department takes the previous line's.
RigaMovimento componiRigaMovimento(const RigaCorrente& riga, const ContestoRiga& contesto);
