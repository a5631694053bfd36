#include "till/tabellaVenmo.h"

#include "db/database.h"

namespace {

// The columns of a receipt line that the archive keeps, in the order the closing sets them.
constexpr char colonneArchiviate[] =
    "codutente, tiporecord, numcassa, bannoc, bnumer, bns, bdator, bora, prezzo, quantita, bflag1, bflag2, "
    "bflag3, operatore, descrizione, totrig, eanrig, sconto, codrep, desrep, codofferta, desoff, tessera, "
    "progressivo, iva, codcam, descam, turno, valorenom";

}  // namespace

int TabellaVenmo::copiaMovimenti(const QSqlDatabase& dati)
{
    const QString colonne = QString::fromLatin1(colonneArchiviate);
    return db::esegui(dati, QStringLiteral("INSERT INTO venmo (%1) SELECT %1 FROM movimenti").arg(colonne))
        .numRowsAffected();
}
