/*
 * Opens the till's databases through db::apriDatabase, telling it whether the file is local or on
 * a share. The overloads without arguments take their paths from the shared state at each call.
 */
#include "till/basiDati.h"

#include "db/database.h"
#include "platform/condivisioneRete.h"
#include "till/statoCondiviso.h"

#include <QDir>

QSqlDatabase datiCassa(const ConfigurazioneCassa& configurazione)
{
    return db::apriDatabase(configurazione.percorsoDati, db::Posizione::Locale);
}

QSqlDatabase datiCassa() { return datiCassa(statoCondiviso()); }

QSqlDatabase caselleCassa(const ConfigurazioneCassa& configurazione)
{
    return db::apriDatabase(configurazione.percorsoCaselle, db::Posizione::Locale);
}

QSqlDatabase caselleCassa() { return caselleCassa(statoCondiviso()); }

QSqlDatabase datiServer(const ConfigurazioneCassa& configurazione)
{
    // The share must resolve to a usable path before anything is opened; failing that, the
    // exception has the same type as a failed opening, so callers handle both in one place.
    const std::optional<PercorsoCondiviso> condivisione = risolviPercorsoUnc(configurazione.percorsoServer);
    if (!condivisione)
        throw db::ErroreDatabase(QStringLiteral("not a server share: %1").arg(configurazione.percorsoServer));
    return db::apriDatabase(QDir(condivisione->percorso).filePath(QStringLiteral("dati.mdb")),
                            db::Posizione::Condivisa);
}

QSqlDatabase datiServer() { return datiServer(statoCondiviso()); }
