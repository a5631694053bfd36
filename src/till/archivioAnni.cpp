/*
 * Archives old sales years in a fixed order: copy, delete, compact. One exclusive hold on the
 * database spans all three steps, and the deletion runs on the connection of that hold. A step
 * that fails ends the run with its message in the result, except the compaction, whose failure is
 * only logged.
 */
#include "till/archivioAnni.h"

#include "db/database.h"
#include "db/databaseEsclusivo.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

// The name is exact to the minute: 5 March 2025 at 14:07 gives bkp/Dati202503051407. A second run
// within that minute gets the same name and is refused because the file exists.
QString nomeCopiaArchivio(const QString& cartellaBase, const QDateTime& momento)
{
    return QDir(cartellaBase).filePath(QStringLiteral("bkp/Dati") + momento.toString(QStringLiteral("yyyyMMddHHmm")));
}

QList<int> anniArchiviabili(const QSqlDatabase& dati, int annoCorrente)
{
    QList<int> anni;
    QSqlQuery query = db::esegui(
        dati, QStringLiteral("SELECT DISTINCT bannoc FROM venmo WHERE bannoc < ? ORDER BY bannoc"), {annoCorrente});
    while (query.next())
        if (!query.value(0).isNull()) anni << query.value(0).toInt();
    return anni;
}

int eliminaAnniVenmo(const QSqlDatabase& dati, int anno)
{
    try {
        db::Transazione transazione(dati);
        const int eliminate =
            db::esegui(dati, QStringLiteral("DELETE FROM venmo WHERE bannoc <= ?"), {anno}).numRowsAffected();
        // A failed commit counts as a failure too, so a count of 0 or more means the deletion is
        // permanent; 0 means no line was that old.
        return transazione.conferma() ? eliminate : -1;
    } catch (const db::ErroreDatabase&) {
        return -1;
    }
}

EsitoArchiviazione eseguiArchiviazione(const QString& percorsoDati, const QString& nomeCopia, std::optional<int> anno,
                                       const std::function<void(const QString&)>& registra)
{
    EsitoArchiviazione esito;
    registra(QStringLiteral("Inizio copia degli archivi... Attendere Prego"));
    // One hold for the copy, the deletion and the compaction: no line can reach `venmo` between the
    // copy and the deletion and be lost with the old years.
    const DatabaseEsclusivo dati(percorsoDati);
    // An archive copy already there may hold years deleted since: it is never overwritten.
    const QString fileCopia = nomeCopia + QStringLiteral(".MDB");
    // The order matters: without the hold, or with a copy of that name present, no folder is made
    // and no copy is tried.
    esito.copiaFatta = dati.ottenuto() && !QFileInfo::exists(fileCopia) && QDir().mkpath(QFileInfo(nomeCopia).path())
        && dati.copiaIn(fileCopia);
    if (!esito.copiaFatta) {
        esito.errore =
            QStringLiteral("ATTENZIONE!!! Copia degli archivi non riuscita: nessun dato è stato cancellato.");
        registra(esito.errore);
        return esito;
    }
    registra(QStringLiteral("Copia archivi terminata con successo"));
    registra(QString());
    registra(QStringLiteral("Inizio Cancellazione record. Attendere prego..."));

    // Without a year the count is 0, so the run ends below with the "no lines" message, no
    // compaction and an empty error.
    esito.righeEliminate = anno ? eliminaAnniVenmo(dati.connessione(), *anno) : 0;
    if (esito.righeEliminate < 0) {
        // The -1 is only a signal; the caller gets 0 lines deleted, with `copiaFatta` still true
        // because the copy remains.
        esito.righeEliminate = 0;
        esito.errore =
            QStringLiteral("ATTENZIONE!!! Cancellazione dei movimenti non riuscita: nessun dato è stato cancellato.");
        registra(esito.errore);
        return esito;
    }
    if (esito.righeEliminate == 0) {
        registra(QStringLiteral("==== NON CI SONO MOVIMENTI DA ELIMINARE PER QUESTA SELEZIONE ===="));
        return esito;
    }
    registra(QStringLiteral("FINE Cancellazione record ..."));
    registra(QString());
    // The deletion is already committed here, so a failed compaction leaves `errore` empty and the
    // operator is told through the log alone.
    registra(QStringLiteral("Compattazione DB ..."));
    // Compacted here rather than by an outside program; a failure leaves the database as it was.
    if (!dati.compatta())
        registra(QStringLiteral("Attenzione ??? Compattazione archivio non riuscita , procedere manualmente  ===="));
    registra(QStringLiteral("==== ELABORAZIONE TERMINATA  ===="));
    return esito;
}
