/*
 * Marks one supplier article as ordered in a database file on the server, once the server has
 * answered a ping. mettiInOrdine takes the host from the given share, builds the file's path with
 * cartellaFornitore and hands it to ordina, which looks the code up and updates the article over a
 * connection held by ArchivioFornitore. Database errors are caught there and become an outcome,
 * which messaggioOrdine turns into the text to show.
 */
#include "masterdata/ordineFornitore.h"

#include "db/database.h"
#include "platform/condivisioneRete.h"
#include "till/msgBox.h"
#include "till/raggiungibilitaServer.h"
#include "till/rete.h"

#include <QLoggingCategory>
#include <QRegularExpression>

namespace {

Q_LOGGING_CATEGORY(logOrdine, "vesk.ordineFornitore")

// The supplier's file is another program's: the connection is let go as soon as the press is over.
class ArchivioFornitore {
public:
    explicit ArchivioFornitore(QString percorso)
        : percorso_(std::move(percorso))
        , database_(db::apriDatabase(percorso_, db::Posizione::Condivisa))
    {}
    ~ArchivioFornitore()
    {
        // The member's handle is dropped before the connection is closed by its path: Qt expects
        // no QSqlDatabase copy to be left in use when a connection is removed.
        database_ = {};
        db::chiudiDatabase(percorso_);
    }
    ArchivioFornitore(const ArchivioFornitore&) = delete;
    ArchivioFornitore& operator=(const ArchivioFornitore&) = delete;

    const QSqlDatabase& database() const { return database_; }

private:
    // Must stay declared before database_: members are initialised in this order, and opening the
    // connection reads percorso_.
    QString percorso_;
    QSqlDatabase database_;
};

OrdineFornitore ordina(const QString& percorso, const QString& codice)
{
    OrdineFornitore ordine;
    // Declared before the queries, so on each return they are destroyed first and the connection
    // closes last.
    ArchivioFornitore archivio(percorso);
    QSqlQuery listino =
        db::esegui(archivio.database(), QStringLiteral("SELECT codare FROM codean WHERE eanare = ?"), {codice});
    if (!listino.next()) {
        ordine.esito = EsitoOrdine::articoloNonInListino;
        return ordine;
    }
    ordine.codiceArticolo = listino.value(0).toLongLong();
    // Ends the read before the same connection writes to the file.
    listino.finish();
    const QSqlQuery aggiornamento = db::esegui(
        archivio.database(), QStringLiteral("UPDATE articolo SET colli = 1 WHERE codart = ?"), {ordine.codiceArticolo});
    // No row changed means the number from codean has no article; codiceArticolo stays filled in
    // that case too.
    ordine.esito = aggiornamento.numRowsAffected() > 0 ? EsitoOrdine::inserito : EsitoOrdine::senzaArticolo;
    return ordine;
}

}  // namespace

QString cartellaFornitore()
{
    const QString valore = qEnvironmentVariableIsSet("VESK_CARTELLA_FORNITORE")
        ? qEnvironmentVariable("VESK_CARTELLA_FORNITORE").trimmed()
        : QStringLiteral("fornitore");
    static const QRegularExpression nomeCartella(QStringLiteral(R"(^[^\\/:*?"<>|]+$)"));
    // "." and ".." pass the pattern but would lead out of the one-folder form, so they are refused
    // by name.
    if (!nomeCartella.match(valore).hasMatch() || valore == u'.' || valore == QStringLiteral("..")) return {};
    return valore;
}

OrdineFornitore mettiInOrdine(const QString& percorsoServer, const QString& codice, Pinger& pinger)
{
    OrdineFornitore ordine;
    const QString percorso = percorsoServer.trimmed();
    // The early returns here and after the ping rely on the default outcome, serverNonCollegato.
    if (!percorso.startsWith(QStringLiteral("\\\\"))) return ordine;
    const QString host = hostDelPercorso(percorso, true);
    RispostaEco risposta;
    if (host.isEmpty() || eseguiPing(host, risposta, pinger) != 0) return ordine;

    const QString cartella = cartellaFornitore();
    // With host "cassa1" and folder "fornitore" the path is \\cassa1\fornitore\dati.mdb.
    const std::optional<PercorsoCondiviso> file = cartella.isEmpty()
        ? std::nullopt
        : risolviPercorsoUnc(QStringLiteral("\\\\%1\\%2\\dati.mdb").arg(host, cartella));
    if (!file) {
        qCWarning(logOrdine) << "supplier folder setting is not a folder name:" << cartella;
        ordine.esito = EsitoOrdine::archivioNonTrovato;
        return ordine;
    }
    try {
        return ordina(file->percorso, codice);
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logOrdine).noquote() << errore.testo();
        ordine.esito = errore.causa() == db::CausaErrore::fileMancante ? EsitoOrdine::archivioNonTrovato
                                                                       : EsitoOrdine::archivioBloccato;
        return ordine;
    }
}

MessaggioOrdine messaggioOrdine(EsitoOrdine esito)
{
    switch (esito) {
    case EsitoOrdine::serverNonCollegato:
        return {QStringLiteral("Server non collegato ... Riprovare più tardi"), stileMsg::errore};
    case EsitoOrdine::archivioNonTrovato:
        return {QStringLiteral("ATTENZIONE!!! Listino fornitore non trovato sul server..."), stileMsg::errore};
    case EsitoOrdine::archivioBloccato:
        return {QStringLiteral("ATTENZIONE!!! Listino fornitore in uso o non accessibile... Riprovare più tardi"),
                stileMsg::errore};
    case EsitoOrdine::articoloNonInListino:
        return {QStringLiteral(" ARTICOLO NON ESISTE NEL LISTINO FORNITORE"), stileMsg::errore};
    case EsitoOrdine::senzaArticolo: return {};
    case EsitoOrdine::inserito:
        return {QStringLiteral("L'articolo selezionato è stato inserito nell'ordine..."), stileMsg::informazione};
    }
    // Reached only by a value outside the enumeration; the switch has no default.
    return {};
}
