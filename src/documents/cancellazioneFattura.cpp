/*
 * Deletes an invoice inside one write transaction: it reads the header state, undoes what the rows
 * did to stock and delivery notes, then removes rows, header and counter step. The rows must be
 * walked before they are deleted, since they alone tell which articles and notes to restore.
 */
#include "documents/cancellazioneFattura.h"

#include "db/database.h"
#include "documents/righeFattura.h"

bool CancellazioneFattura::cancella(const DocumentoEditor& documento)
{
    const ChiaveFattura& k = documento.chiave;
    db::Transazione transazione(dati_, db::ModoTransazione::scrittura);
    ArchivioFattura archivio(dati_);
    const std::optional<QString> stato = archivio.statoTestata(k);
    // A missing header compares unequal to "T", so rows left without a header are still cleaned up
    // below.
    if (stato == QLatin1String("T")) return false;

    RigheFattura righe(dati_);
    QSqlQuery q = db::esegui(dati_,
                             QStringLiteral("SELECT tipmov, eanrig, articoli, quantita, numbo, annobo, codtipdocbo "
                                            "FROM fatmo WHERE codute = ? AND bannoc = ? AND bnumer = ? "
                                            "AND codtipdoc = ? ORDER BY bns"),
                             {k.codutente, k.anno, k.numero, k.tipoRighe()});
    while (q.next()) {
        // Rows of other types neither return stock nor release a delivery note.
        if (q.value(0).toString().trimmed() != QLatin1String("AR")) continue;
        righe.restituisciGiacenza(documento, q.value(0).toString(), q.value(1), q.value(2).toInt(),
                                  q.value(3).toDouble());
        if (const int numbo = q.value(4).toInt(); numbo != 0)
            db::esegui(dati_,
                       QStringLiteral("UPDATE bolle SET flagfa = 'B' WHERE codutente = ? AND anno = ? AND numero = ? "
                                      "AND codtipdoc = ?"),
                       {k.codutente, q.value(5).toInt(), numbo, q.value(6).toString()});
    }
    db::esegui(dati_,
               QStringLiteral("DELETE FROM fatmo WHERE codute = ? AND bannoc = ? AND bnumer = ? AND codtipdoc = ?"),
               {k.codutente, k.anno, k.numero, k.tipoRighe()});
    if (stato) {
        db::esegui(
            dati_,
            QStringLiteral("DELETE FROM fatte WHERE codutente = ? AND anno = ? AND numero = ? AND codtipdoc = ?"),
            {k.codutente, k.anno, k.numero, k.codtipdoc});
        // The counter moves only if this was the last number: with ultnum 57, deleting 57 gives
        // 56, while deleting 50 matches no row and leaves 57.
        db::esegui(dati_,
                   QStringLiteral("UPDATE numeri SET ultnum = ultnum - 1 WHERE codutente = ? AND tipo = ? AND anno = ? "
                                  "AND ultnum = ?"),
                   {k.codutente, k.codtipdoc, k.anno, k.numero});
    }
    if (!transazione.conferma()) throw db::erroreSql(dati_, dati_.lastError());
    return true;
}
