#pragma once

#include "db/valuta.h"
#include "till/modelloElenco.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The invoice list: every invoice of `fatte`, whatever its till and document type, newest day
// first and, within a day, highest number first; narrowed to the invoices of one operator
// (`commesso`, where the invoice writers keep him) and of one day.
struct FiltroFatture {
    std::optional<int> operatore;
    std::optional<QDate> giorno;
};

// Columns Nr, Data, Ora, Cliente, Totale, then the row's year and document type (not shown).
namespace colonnaFatture {
constexpr int numero = 0;
constexpr int anno = 5;
constexpr int codtipdoc = 6;
constexpr int mostrate = 5;
}  // namespace colonnaFatture

QueryElenco queryElencoFatture(const FiltroFatture& filtro);

// Count, sum and average of the invoices a list shows, read by the statement that counts them.
struct TotaliElencoFatture {
    int numero = 0;
    Valuta importo;
    Valuta medio;
};

TotaliElencoFatture totaliFatture(const ModelloElenco& modello);

// The invoice of a row of the list's page as the editor opens it; none outside the page.
struct FatturaElencata {
    int numero = 0;
    int anno = 0;
    QString codtipdoc;
};

std::optional<FatturaElencata> fatturaDellaRiga(const ModelloElenco& modello, int riga);
