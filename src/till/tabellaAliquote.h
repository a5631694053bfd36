#pragma once

#include "till/modelloElenco.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// The VAT rates (`aliquote`), keyed by their two-digit code `codali`. Every function throws
// db::ErroreDatabase when the table cannot be read or written.

struct Aliquota {
    QString codali;
    QString dscaliquo;  // Null: empty
    QString dscbreve;
    std::optional<double> perce;
    QVariant timbro;  // the row's identity stamp, as read (none for the lists)
};

// The VAT rate list: every rate by code; from a code on (the code read as a number); from a
// description on, by description.
QueryElenco queryElencoAliquote();
QueryElenco queryAliquoteDaCodice(int codice);
QueryElenco queryAliquoteDaDescrizione(const QString& descrizione);

// Every rate ordered by description, as the VAT lists of the editors offer them.
QList<Aliquota> elencoAliquote(const QSqlDatabase& dati);

std::optional<Aliquota> leggiAliquota(const QSqlDatabase& dati, const QString& codali);

// Stores a rate: a new one only when its code is free (false when it is taken, nothing written), an
// existing one by its code, writing only the columns that differ from `caricata` (the rate as the
// editor loaded it; none: every column), and only into the row `caricata` was read from (false when it
// has gone meanwhile, or was stored again under its code).
bool inserisciAliquota(const QSqlDatabase& dati, const Aliquota& aliquota);
bool aggiornaAliquota(const QSqlDatabase& dati, const Aliquota& aliquota,
                      const std::optional<Aliquota>& caricata = std::nullopt);

// Who still uses a rate: departments by `reparti.iva`, articles by `codean.ivart` (its number).
struct UsiAliquota {
    int reparti = 0;
    int articoli = 0;
    bool usata() const { return reparti > 0 || articoli > 0; }
};
UsiAliquota usiAliquota(const QSqlDatabase& dati, const QString& codali);

// Deletes the rate unless a department or an article uses it, checked and deleted in one transaction.
// The uses found; nothing is deleted when `usata()`.
UsiAliquota eliminaAliquota(const QSqlDatabase& dati, const QString& codali);
