#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// One column a form saves into a row it loaded: the value it loaded, the value it saves, and the SQL
// the value is assigned by ("?" the value; a column derived from another, as the stock from the
// quantity in, names the other's values). Without a loaded value it is always written (the save's own
// marks: its date, its flag).
struct ColonnaSalvata {
    QString nome;
    std::optional<QVariant> caricato;
    QVariant salvato;
    QString assegnazione = QStringLiteral("?");
};

// Whether a number the form saves is the one it loaded: a box holds four decimals at most, so a stored
// number with more (a head-office load, another program's sums) left as shown reads back rounded and is
// the same number. Such a column is not written: it keeps exactly what the row holds.
bool stessoNumeroSalvato(double caricato, double salvato);

// The columns `nomi` of a row with the values a form saves and, when it loaded the row, the values it
// loaded, both in the order of `nomi` (without loaded values every column is written).
QList<ColonnaSalvata> colonneSalvate(const QStringList& nomi, const QVariantList& salvati,
                                     const std::optional<QVariantList>& caricati);

// Writes into the row `condizione` picks (with `chiave` bound) only the columns whose saved value
// differs from the one the form loaded: a column the operator left alone keeps what the row holds
// now, whoever moved it while the form was open (points, stock, totals, counters). `timbro`: the
// identity stamp the row had when the form loaded it (db/timbroRiga.h); only the row of the key that
// still has it is written, never one another till stored again under that key meanwhile. None: the
// caller loaded no row, and writes into the row of the key. Returns whether that row exists. Throws
// db::ErroreDatabase.
bool aggiornaColonneCambiate(const QSqlDatabase& dati, const QString& tabella, const QList<ColonnaSalvata>& colonne,
                             const QString& condizione, const QVariantList& chiave,
                             const std::optional<QVariant>& timbro);

// The stamp column's value of the row the last insert on `dati` added to `tabella`: its trigger gave
// it one. Read inside the inserting transaction. Throws db::ErroreDatabase.
QVariant timbroInserito(const QSqlDatabase& dati, const QString& tabella);

// The number a new row of `tabella` takes, read inside the caller's write transaction (the lock held
// until the row is in), within 1 to `massimo`: `proposto` while no row holds it in `colonna`, else the
// one after the highest, so that a row another till stored meanwhile under the proposed number is
// never written over. Past `massimo` the lowest number no row holds; none when every one is taken.
// Throws db::ErroreDatabase.
std::optional<qint64> numeroLibero(const QSqlDatabase& dati, const QString& tabella, const QString& colonna,
                                   qint64 proposto, qint64 massimo);
