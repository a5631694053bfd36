#pragma once

#include <QSqlDatabase>

struct ConfigurazioneChiusura;

// The period transfer that ends the fiscal day, in one transaction: every `movimenti` line is copied
// into `venmo` and deleted, then this till's `totali` rows, the counters of every department and
// operator, the RI receipt counter of the calendar year (on the program's clock) and the closing
// stamp in `info` row 1 are reset. Any failure rolls all of it back, so a line is never lost nor
// archived twice. Without a till number nothing is touched: a message says so and false comes back.
// Throws db::ErroreDatabase when the database refuses; nothing is then changed.
bool archiviaGiornata(const ConfigurazioneChiusura& configurazione, const QSqlDatabase& dati);
