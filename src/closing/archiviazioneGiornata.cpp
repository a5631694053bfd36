#include "closing/archiviazioneGiornata.h"

#include "closing/chiusuraGiornata.h"
#include "closing/chiusuraZ.h"
#include "closing/configurazioneChiusura.h"
#include "db/database.h"
#include "platform/orologio.h"
#include "platform/registro.h"
#include "till/contatoriAnno.h"
#include "till/tabellaMovimenti.h"
#include "till/tabellaVenmo.h"

namespace {

// The till that gave the closing: its receipt counters are the `codutente` 1 ones.
constexpr int codiceAzienda = 1;

void azzeraTotali(const QSqlDatabase& dati, const QString& numeroCassa, const QString& adesso)
{
    // The drawer's cash balance `saldoc` carries over into the next period.
    db::esegui(dati,
               QStringLiteral("UPDATE totali SET apertura = 0, bancomat = 0, carte = 0, tickets = 0, contanti = 0, "
                              "prelievi = 0, versamenti = 0, acconti = 0, saldo = 0, dataultimachiusura = ? "
                              "WHERE nrcassa = ?"),
               {adesso, numeroCassa});
}

void azzeraContatoreScontrini(const QSqlDatabase& dati, int anno)
{
    // A year without its row keeps it missing: the login makes it.
    const QString riferimento = QStringLiteral("RI");
    if (leggiContatore(dati, codiceAzienda, anno, riferimento))
        scriviContatore(dati, codiceAzienda, anno, riferimento, QString(), 0);
}

}  // namespace

bool archiviaGiornata(const ConfigurazioneChiusura& configurazione, const QSqlDatabase& dati)
{
    if (configurazione.numeroCassa.trimmed().isEmpty()) {
        qCWarning(logClosing) << "no till number in utenti: period not transferred";
        avvisaChiusura(QStringLiteral("ATTENZIONE! Numero cassa mancante: impossibile archiviare i movimenti ..."));
        return false;
    }
    db::Transazione transazione(dati, db::ModoTransazione::scrittura);
    // Checked again under the write lock: a receipt opened since the start of the run stays out.
    if (scontriniApertiFermanoLaGiornata(dati)) return false;
    const int copiate = TabellaVenmo::copiaMovimenti(dati);
    const int eliminate = TabellaMovimenti::eliminaTutte(dati);
    // Under the transaction's write lock nothing else can add a line between the two statements.
    if (copiate != eliminate)
        throw db::ErroreDatabase(QStringLiteral("movimenti: %1 lines copied, %2 deleted").arg(copiate).arg(eliminate));

    const QDateTime adesso = orologio().adesso();
    const QString stampo = db::testoData(adesso);
    azzeraTotali(dati, configurazione.numeroCassa.trimmed(), stampo);
    db::esegui(dati, QStringLiteral("UPDATE reparti SET incasso = 0, \"quantità\" = 0"));
    db::esegui(dati,
               QStringLiteral("UPDATE commessi SET tot_scontrini = 0, tot_scontrini_annullati = 0, tot_incasso = 0"));
    azzeraContatoreScontrini(dati, adesso.date().year());
    // Receipt numbers start again: a retry point left behind would hold the new day's receipt.
    db::esegui(dati, QStringLiteral("DELETE FROM stampeinsospeso"));
    db::esegui(dati, QStringLiteral("UPDATE info SET dataOra = ? WHERE codInfo = 1"), {stampo});
    if (!transazione.conferma()) throw db::erroreSql(dati, dati.lastError(), QStringLiteral("COMMIT"));
    qCInfo(logClosing) << copiate << "lines moved to venmo";
    return true;
}
