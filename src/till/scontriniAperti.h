#pragma once

#include "till/tabellaMovimenti.h"

#include <QList>
#include <QString>

// What the daily closing tells the operator of the receipts it waits for: one line for each, with its
// number and year and where to end it. A receipt of an earlier year, or of no till, is ended there too:
// the sale screen takes it over into the working year when it opens.
QString scontriniDaChiudere(const QList<ScontrinoAperto>& aperti);
