#pragma once

#include <QSqlDatabase>

// The SQL of the archive of closed periods (`venmo`) that the daily closing writes. Throws
// db::ErroreDatabase when the database refuses.
class TabellaVenmo {
public:
    // Appends a copy of every `movimenti` line, of whatever kind and state, and returns how many it
    // copied. Of a line the 29 columns `venmo` shares with it are copied as stored, Null kept Null;
    // `tipart`, `escludopunti`, `aggiornogiacenza` and `tiposconto` are not carried. The caller
    // deletes the lines in the same transaction.
    static int copiaMovimenti(const QSqlDatabase& dati);
};
