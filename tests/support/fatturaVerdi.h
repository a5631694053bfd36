#pragma once

#include "documents/fatturaImmediata.h"
#include "platform/orologio.h"

#include <QSqlDatabase>

// The invoice of receipt 42 of `anno` to the customer VERDI (code 9, VIA PO 2, TORINO, VAT number
// 01234567890) that the Orvi test tills hold, stored as the invoice form stores it, by the operator 1.
inline FatturaRegistrata registraFatturaVerdi(const QSqlDatabase& dati, int anno)
{
    FatturaImmediata fatture(BasiFattura{dati, dati, dati});
    fatture.preparaContatore(anno);
    RichiestaFattura r;
    r.anno = anno;
    r.numeroProposto = 1;
    r.intestatario.codice = 9;
    r.intestatario.cognome = QStringLiteral("VERDI");
    r.intestatario.indirizzo = QStringLiteral("VIA PO 2");
    r.intestatario.citta = QStringLiteral("TORINO");
    r.intestatario.piva = QStringLiteral("01234567890");
    r.numeroScontrino = 42;
    r.annoScontrino = anno;
    r.commesso = 1;
    r.momento = orologio().adesso();
    return fatture.registra(r);
}
