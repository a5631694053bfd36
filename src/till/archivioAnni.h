#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

// Archive of old years: a dated copy of dati.mdb in the folder bkp of the base folder, then the
// deletion from `venmo` of every line of the chosen year and of all earlier ones, then compaction.

// The archive copy without its extension: the folder bkp, "Dati" and the moment as yyyymmddhhnn.
QString nomeCopiaArchivio(const QString& cartellaBase, const QDateTime& momento);

// The years that can be archived: those present in `venmo` before `annoCorrente`, ascending.
QList<int> anniArchiviabili(const QSqlDatabase& dati, int annoCorrente);

// Deletes the lines of `anno` and of every earlier year from `venmo` in one transaction; the number
// deleted, or -1 when the deletion failed and nothing was deleted.
int eliminaAnniVenmo(const QSqlDatabase& dati, int anno);

// How a run ended.
struct EsitoArchiviazione {
    bool copiaFatta = false;
    int righeEliminate = 0;
    QString errore;  // the operator's message when the run stopped on a failure, empty otherwise
};

// The run of "CONFERMA"; without `anno` only the copy is made. Each log line goes to `registra` as it happens. Nothing
// is deleted unless the copy `nomeCopia` + ".MDB" is complete; the deletion is one transaction; the compaction runs
// only after lines were deleted. The till's connection to dati.mdb is closed for the copy and the
// compaction and opened again afterwards.
EsitoArchiviazione eseguiArchiviazione(const QString& percorsoDati, const QString& nomeCopia, std::optional<int> anno,
                                       const std::function<void(const QString&)>& registra);
