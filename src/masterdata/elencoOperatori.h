#pragma once

#include "till/modelloElenco.h"

#include <QSqlDatabase>
#include <QString>

// The operator list: code, name and four rights ("SI"/"NO"), unfiltered and ordered by code, or
// from a typed code or name onwards.
QueryElenco queryOperatori();
// Operators with a code at or above the typed number (0 for text that is not a number), by code.
QueryElenco queryOperatoriDaCodice(const QString& testo);
// Operators whose name sorts at or after the typed text, by name.
QueryElenco queryOperatoriDaNome(const QString& testo);

// "SI" for a granted right, "NO" otherwise.
QString testoDiritto(const QVariant& valore);

// Whether the operator is among the rows `query` lists. Throws db::ErroreDatabase on a failure.
bool operatoreElencato(const QSqlDatabase& dati, const QueryElenco& query, int codice);
