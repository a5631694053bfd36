#pragma once

#include "control/lumeraApi.h"

#include <QSqlDatabase>
#include <QString>

class DriverDitron;

// Exit statuses of the closing program: the till reports success only on `chiusuraRiuscita`.
enum EsitoChiusuraGiornata : int {
    chiusuraRiuscita = 0,
    chiusuraZFallita = 1,      // the printer did not take the Z closing: nothing was transferred
    archiviazioneFallita = 2,  // the database could not be read, a receipt is open, or the transfer was refused
    chiusuraGiaInCorso = 3,    // another run of the closing program holds the till
};

inline const QString messaggioChiusuraConScontrinoAperto =
    QStringLiteral("ATTENZIONE! C'è uno scontrino aperto o sospeso. Chiudere prima il conto ...");

// A receipt still open or suspended was never printed: the day waits until it is ended. True, after
// telling the operator which receipts and where to end them, when there is one. Throws
// db::ErroreDatabase.
bool scontriniApertiFermanoLaGiornata(const QSqlDatabase& dati);

// One run of the daily closing on the till whose base folder is `cartellaBase`: reads the run record,
// sends the Z closing to the configured printer and, only when it went through (or none was due),
// moves the period's lines to the archive and resets the day. Messages are shown under the title
// "chiusura"; the technical text of a failure goes to the log. `tempiOrvi`: how long the Orvi control
// waits for the device (the protocol's figures unless a test of a silent device gives shorter ones).
EsitoChiusuraGiornata eseguiChiusuraGiornata(const QString& cartellaBase, DriverDitron& ditron,
                                             const lumera::TempiOrvi& tempiOrvi = {});
