#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QVariant>

// The settings tables keep one row per code (`utenti`, `comunicazioni`, `funzioni`): a form finds the
// row of its code, adds it when missing and changes only its own columns.

struct ColonnaValore {
    const char* nome;  // the program's own column name
    QVariant valore;
};

// Adds the row of `codice` with `seNuova` when it is missing, then sets `colonne` on it. Table and
// column names are the program's constants; every value is bound. Runs inside the caller's
// transaction. Throws db::ErroreDatabase.
void scriviRigaPerCodice(const QSqlDatabase& dati, const char* tabella, const char* chiave, const QVariant& codice,
                         const QList<ColonnaValore>& colonne, const QList<ColonnaValore>& seNuova = {});
