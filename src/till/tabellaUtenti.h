#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <optional>

// The till's row of `utenti` (key `codutente`): read and the few marks the menus write in it.
// Each write edits one row and returns false when the row does not exist.

std::optional<QSqlRecord> cercaRigaUtenti(const QSqlDatabase& dati, int codiceAzienda);

// Open ("A") or closed ("C") mark of the till with the operator working at it (0 when none).
bool scriviStatoCassa(const QSqlDatabase& dati, int codiceAzienda, int codiceOperatore, const QString& stato);

// `chius`: "1" while the sale screen is in use, "0" after it.
bool scriviChius(const QSqlDatabase& dati, int codiceAzienda, const QString& valore);

// The receipt state: "A" while a receipt is in progress, "C" once it is closed.
bool scriviStatoScontrino(const QSqlDatabase& dati, int codiceAzienda, const QString& stato);

// After the server check: the sale screen is not in use and no receipt is in progress.
bool scriviFineControlloServer(const QSqlDatabase& dati, int codiceAzienda);
