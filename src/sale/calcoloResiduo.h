#pragma once

#include <QString>

// The captions of the payment panel's amount keys, as the payment keys leave them.
struct CaselleResiduo {
    QString bancow;
    QString cartew;
    QString ticketw;
    QString contaw;
    QString tot2w;
    QString tpromow;
};

// `calcolaResiduo`: the amount still due, total less the four payments, as a plain number text with
// a decimal comma ("30", "12,5"). Empty captions become 0, the four payment captions are rewritten
// as "#,###,##0.00". Computed exactly in money units, so 0,10 + 0,20 paid of 0,30 leaves 0.
QString calcolaResiduo(CaselleResiduo& caselle);
