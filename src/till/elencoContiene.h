#pragma once

#include "till/modelloElenco.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// Whether the rows of a list query include the one whose `colonna` (the program's own expression)
// equals `valore`: a list acts only on what it shows. Throws db::ErroreDatabase on a failure.
bool elencoContiene(const QSqlDatabase& dati, const QueryElenco& query, const QString& colonna, const QVariant& valore);
