#pragma once

#include "till/tabellaArticoli.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

class CompletamentoRiga;
class ScritturaRighe;
struct StatoCondiviso;

// The quantity of an article bought with a loyalty card (`qartlimite`), held against the article's
// limit (`codean.qlimite`). Only quantities of lines really stored count: the lookup adds a line's
// quantity once the line is written (a void or a goods return adds it negative), and whoever deletes
// or cancels a stored line gives its quantity back. Every function throws db::ErroreDatabase when the
// database refuses.

// The quantity counted for the card and the article, 0 without a row.
qint64 quantitaAcquistata(const QSqlDatabase& dati, const QString& tessera, const QString& ean);

// Adds `quantita` (rounded to a whole number, halves to even; negative for a void or a return) to
// the count of the card and the article, creating its row. A count never goes below 0.
void aggiungiQuantitaAcquistata(const QSqlDatabase& dati, const QString& tessera, const QString& ean, double quantita);

// A stored line of the card deleted or cancelled: its quantity comes off the count, when there is one.
void restituisciQuantitaAcquistata(const QSqlDatabase& dati, const QString& tessera, const QString& ean,
                                   double quantita);

// The article's quantity limit per card (`codean.qlimite` of the code), 0 when it has none.
qint64 limiteTesseraArticolo(const QSqlDatabase& dati, const QString& ean);

// Whether `quantita` more pieces bought with the card would pass `limite` (0: no limit). A
// quantity of 0 or less never does.
bool superaLimiteTessera(const QSqlDatabase& dati, const QString& tessera, const QString& ean, qint64 limite,
                         double quantita);

// `carica` for an article limited per card: the line and its quantity (negative for a void or a
// return, as `carica` leaves it) counted for the card are stored in one transaction. Throws
// db::ErroreDatabase when either cannot be written; nothing is then stored. An article its caller has
// just read for the line's code is not read again.
void caricaContandoTessera(const StatoCondiviso& condiviso, CompletamentoRiga& completamento, ScritturaRighe& scrittura,
                           const QString& tessera, const std::optional<Articolo>& articolo = std::nullopt);
