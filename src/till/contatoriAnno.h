#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The document counters of `numeri`: one row per till, year and kind holding the last number used.

// The last number of a counter; none when its row does not exist.
std::optional<qint64> leggiContatore(const QSqlDatabase& dati, int codiceAzienda, int anno, const QString& tipo);

// Writes the last number of a counter, adding its row with `descrizione` when it does not exist.
void scriviContatore(const QSqlDatabase& dati, int codiceAzienda, int anno, const QString& tipo,
                     const QString& descrizione, qint64 ultimoNumero);

// A number taken from a counter: the counter grows to it, and only grows (an older receipt resumed or
// recalled leaves it as it is). A year without the row keeps it missing.
void alzaContatore(const QSqlDatabase& dati, int codiceAzienda, int anno, const QString& tipo, qint64 numero);

// Creates, when missing, the numbering type `tipo` and the year's counter row (last number 0), in one
// write transaction; the counter's next number.
qint64 preparaContatore(const QSqlDatabase& dati, int codiceAzienda, int anno, const QString& tipo,
                        const QString& descrizione);

// Prepares the receipt counters of the calendar year of `oggi` at login, in one transaction:
// 'RI' is created, when missing, from the highest receipt number in `movimenti`, and never changed
// once it exists; 'PG' is rewritten with the highest daily progressive in `movimenti`, or, when
// that is 0, with today's highest in `venmo` (0 when there is none).
// Throws db::ErroreDatabase when the tables cannot be read or written.
void preparaContatoriAnno(const QSqlDatabase& dati, int codiceAzienda, const QDate& oggi);
