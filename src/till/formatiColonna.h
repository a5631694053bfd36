#pragma once

#include <QString>
#include <QVariant>

// How the lists show stored values in their columns. A Null value shows empty; a text that is not
// a stored date shows as it is.
QString colonnaData(const QVariant& valore);     // dd/MM/yyyy
QString colonnaOra(const QVariant& valore);      // HH:mm:ss of a stored moment
QString colonnaImporto(const QVariant& valore);  // an amount, two decimals with a comma
