/*
 * Gathers from the till's database and configuration what the Orvi writers need to print a
 * receipt, and sends nothing to the device itself. The two document readers open the till's data,
 * fetch the stored lines by year and document number, and copy the rest from the configuration and
 * the caller's ScontrinoDaStampare. The fiscal one adds departments and the card's customer, the
 * non-fiscal one the shop's header. Nothing is written or cached here, and database errors pass
 * through to the caller.
 */
#include "printing/letturaScontrinoOrvi.h"

#include "db/database.h"
#include "till/basiDati.h"
#include "till/configurazioneCassa.h"
#include "till/tabellaMovimenti.h"
#include "till/tabellaUtenti.h"

#include <QSqlQuery>
#include <QSqlRecord>

QList<RepartoIva> leggiRepartiOrvi(const QSqlDatabase& dati)
{
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT reparto, iva FROM reparti ORDER BY reparto"));
    QList<RepartoIva> reparti;
    while (q.next()) reparti.append({q.value(0).toInt(), q.value(1).toString()});
    return reparti;
}

namespace {

std::optional<ClienteScontrinoOrvi> leggiCliente(const QSqlDatabase& dati, const QString& tessera,
                                                 double puntiDaAccreditare)
{
    // A blank card must not reach the query, where it could match customers stored without one.
    if (tessera.trimmed().isEmpty()) return std::nullopt;
    // Should several customers share a card, the order makes every print pick the same one, the
    // first by surname and name.
    QSqlQuery q = db::esegui(
        dati,
        QStringLiteral("SELECT cognome, nome, puntisal FROM clienti WHERE tessera = ? ORDER BY cognome, nome LIMIT 1"),
        {tessera});
    if (!q.next()) return std::nullopt;
    // A stored balance of 120 with 15 points still to credit gives 135; a Null balance counts as
    // 0.
    return ClienteScontrinoOrvi{q.value(0).toString(), q.value(1).toString(),
                                q.value(2).toDouble() + puntiDaAccreditare};
}

}  // namespace

std::optional<IntestazioneNegozio> leggiIntestazioneNegozio(const QSqlDatabase& dati)
{
    const std::optional<QSqlRecord> riga = cercaRigaUtenti(dati, 1);
    if (!riga) return std::nullopt;
    // Fields are looked up by name, accent included: a name the row lacks yields an empty text,
    // not an error.
    return IntestazioneNegozio{
        riga->value(QStringLiteral("dscutente")).toString(), riga->value(QStringLiteral("indirizzo")).toString(),
        riga->value(QStringLiteral("località")).toString(), riga->value(QStringLiteral("pr")).toString(),
        riga->value(QStringLiteral("piva")).toString()};
}

ScontrinoOrvi leggiScontrinoOrvi(const ConfigurazioneCassa& configurazione, TabellaMovimenti& movimenti,
                                 const ScontrinoDaStampare& scontrino)
{
    ScontrinoOrvi s;
    const QSqlDatabase dati = datiCassa(configurazione);
    s.righe = movimenti.righeDocumento(dati, scontrino.anno, scontrino.numeroDocumento);
    s.reparti = leggiRepartiOrvi(dati);
    s.cliente = leggiCliente(dati, scontrino.tessera, scontrino.puntiDaAccreditare);
    s.repartoIniziale = scontrino.repartoCorrente;
    s.numeroDocumento = scontrino.numeroDocumento;
    s.numeroCassa = configurazione.numeroCassa;
    s.nomeOperatore = scontrino.nomeOperatore;
    s.larghezzaScontrino = configurazione.larghezzaScontrino;
    // Taken as the caller computed it, so it must already suit the receipt width set above.
    s.larghezzaDescrizione = scontrino.larghezzaDescrizione;
    // A reprint passes drawer 0 whatever the configuration says.
    s.numeroCassetto = scontrino.senzaCassetto ? 0 : configurazione.numeroCassetto;
    s.stampaEsenzioni = configurazione.stampaEsenzioni == 1;
    s.tessera = scontrino.tessera;
    s.stampaNomeCliente = scontrino.stampaNomeCliente;
    s.puntiScontrino = scontrino.puntiScontrino;
    s.puntiUtilizzati = scontrino.puntiUtilizzati;
    return s;
}

NonFiscaleOrvi leggiNonFiscaleOrvi(const ConfigurazioneCassa& configurazione, TabellaMovimenti& movimenti,
                                   const ScontrinoDaStampare& scontrino, const QString& pezzi)
{
    NonFiscaleOrvi d;
    const QSqlDatabase dati = datiCassa(configurazione);
    d.righe = movimenti.righeDocumento(dati, scontrino.anno, scontrino.numeroDocumento);
    // A missing shop row leaves the header unset and the document is still returned.
    d.negozio = leggiIntestazioneNegozio(dati);
    d.larghezzaScontrino = configurazione.larghezzaScontrino;
    d.larghezzaDescrizione = scontrino.larghezzaDescrizione;
    d.numeroCassa = configurazione.numeroCassa;
    d.numeroDocumento = scontrino.numeroDocumento;
    d.nomeOperatore = scontrino.nomeOperatore;
    d.pezzi = pezzi;
    return d;
}
