#pragma once

#include "db/valuta.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The customer credits on a Ditron printer, as non-fiscal command lines: a customer's statement and
// the open-credit report of every customer. Lines holding an amount are `larghezza` characters, the
// text on the left and the amount on the right.

struct CreditoEstratto {
    QDate data;
    Valuta totale;
};

struct TotaleCreditiCliente {
    QString cognome;
    Valuta totale;
};

// The statement: a line per credit (date and total), then, when they do not add up to zero, the
// customer's surname with their sum; the operator and the till last. `cognome` empty and no credit:
// the customer was not found.
QStringList righeEstrattoCrediti(const QList<CreditoEstratto>& crediti, const QString& cognome, int larghezza,
                                 const QString& nomeOperatore, int numeroCassa);

// The report: a line per customer whose open credits do not add up to zero, the operator, the till
// and the grand total.
QStringList righeTotaliCrediti(const QList<TotaleCreditiCliente>& clienti, int larghezza, const QString& nomeOperatore,
                               int numeroCassa);
