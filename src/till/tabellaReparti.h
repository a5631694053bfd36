#pragma once

#include "db/valuta.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The departments (`reparti`) as the reports of the till read them. Both functions throw
// db::ErroreDatabase when the table cannot be read.

// One department's takings of the period since the last fiscal closing.
struct TotaleReparto {
    int reparto = 0;
    QString descrizione;  // Null: empty
    QString iva;
    Valuta incasso;
    double quantita = 0;  // `quantità`, articles sold
};

// Every department code, in ascending order.
QList<int> codiciReparti(const QSqlDatabase& dati);

// The departments whose takings are not 0 (a Null counts as 0), in ascending order of code.
QList<TotaleReparto> totaliReparti(const QSqlDatabase& dati);
