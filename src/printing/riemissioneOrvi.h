#pragma once

#include "printing/ristampaScontrino.h"

#include <QString>
#include <QStringList>

struct StatoCondiviso;

// A stored receipt written again as a fiscal receipt in the Orvi driver's command file: goods in stored
// order (sales, voids, returns, article discounts), the discounts on the total, the closing line with
// the logged operator (`nomeOperatore`, 30 characters) and this till, then the payments.
QStringList comandiRistampa2ORVI(const ScontrinoRistampa& scontrino, const QString& nomeOperatore, int numeroCassa);

// Hands it to the driver as its command file (CR LF, Windows-1252, whole or not at all) through the
// till's door. False when it is not written: the device holds another document, the driver has not
// taken the file's document yet, or the file cannot be written. No form calls it: it would print a
// second fiscal receipt for one sale.
bool ristampa2ORVI(const StatoCondiviso& cassa, const ScontrinoRistampa& scontrino);
