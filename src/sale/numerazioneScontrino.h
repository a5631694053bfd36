#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class TabellaMovimenti;

// The number, daily progressive and date of the receipt in progress.
struct NumeroScontrino {
    int numeroDocumento = 0;  // 0 = no number: no line can be written
    double progressivoScontrino = 0;
    QDate dataDocumento;
};

struct EsitoNumerazione {
    bool sospesoPresente = false;  // a receipt with suspended lines exists
    bool scontrinoAperto = false;  // a second open receipt was found: the state is "A" now
};

// `calcolo_numero`: finds the open receipt of the working year among the open lines (`bflag3` "P"),
// or takes the next number and progressive from the `numeri` counters ('RI', 'PG'), which it only
// reads. With two open receipts the one that is not suspended is the receipt in progress. Without
// an 'RI' row the number and date keep their values; without a 'PG' row the progressive is 1.
// Reads the lines through `movimenti`, whose statements the caller keeps for the next receipt. Throws
// db::ErroreDatabase when the tables cannot be read.
EsitoNumerazione calcolaNumeroScontrino(TabellaMovimenti& movimenti, const QSqlDatabase& database, int annoLavoro,
                                        int codiceAzienda, const QDate& oggi, NumeroScontrino& numero);

// `salvaStatoScontrino`: writes the receipt state ("A" open, "C" closed) into the till's `utenti`
// row; without the row nothing is written.
void salvaStatoScontrino(const QSqlDatabase& database, int codiceAzienda, const QString& statoScontrino);
