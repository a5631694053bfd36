/*
 * Keeps a count of pieces per card and article and compares it with the article's limit. Counts
 * are changed inside single SQL statements, which also hold them at 0 or above.
 * superaLimiteTessera only answers and changes nothing; caricaContandoTessera writes the line and
 * then adds what was really written.
 */
#include "sale/limitiTessera.h"

#include "db/database.h"
#include "sale/completamentoRiga.h"
#include "sale/scritturaRiga.h"
#include "till/basiDati.h"
#include "till/statoCondiviso.h"
#include "till/tabellaArticoli.h"

#include <cmath>

namespace {

// Quantities are whole pieces in `qartlimite`; a fraction is rounded as the till rounds quantities.
qint64 pezzi(double quantita) { return qint64(std::nearbyint(quantita)); }

}  // namespace

qint64 quantitaAcquistata(const QSqlDatabase& dati, const QString& tessera, const QString& ean)
{
    QSqlQuery query = db::esegui(dati, QStringLiteral("SELECT quantita FROM qartlimite WHERE tessera = ? AND ean = ?"),
                                 {tessera, ean});
    // A null quantity converts to 0 as well.
    return query.next() ? query.value(0).toLongLong() : 0;
}

void aggiungiQuantitaAcquistata(const QSqlDatabase& dati, const QString& tessera, const QString& ean, double quantita)
{
    // The first pezzi value serves a new row, the second an existing one: -2 without a row stores
    // 0, and -5 on a count of 3 gives 0, not -2.
    db::esegui(dati,
               QStringLiteral("INSERT INTO qartlimite (ean, tessera, quantita) VALUES (?, ?, max(?, 0)) "
                              "ON CONFLICT (ean, tessera) DO UPDATE SET quantita = "
                              "max(coalesce(qartlimite.quantita, 0) + ?, 0)"),
               {ean, tessera, pezzi(quantita), pezzi(quantita)});
}

void restituisciQuantitaAcquistata(const QSqlDatabase& dati, const QString& tessera, const QString& ean,
                                   double quantita)
{
    // Without a row the update changes nothing, and none is created here.
    db::esegui(dati,
               QStringLiteral("UPDATE qartlimite SET quantita = max(coalesce(quantita, 0) - ?, 0) "
                              "WHERE tessera = ? AND ean = ?"),
               {pezzi(quantita), tessera, ean});
}

qint64 limiteTesseraArticolo(const QSqlDatabase& dati, const QString& ean)
{
    const std::optional<Articolo> articolo = TabellaArticoli().cercaEsatto(dati, ean);
    return articolo ? articolo->qlimite.value_or(0) : 0;
}

bool superaLimiteTessera(const QSqlDatabase& dati, const QString& tessera, const QString& ean, qint64 limite,
                         double quantita)
{
    // A quantity of 0.5 rounds to 0 pieces, so it does not exceed a limit.
    if (limite == 0 || pezzi(quantita) <= 0) return false;
    // Reaching the limit is allowed: with a limit of 6 and 4 counted, 2 more give false and 3 more
    // give true.
    return quantitaAcquistata(dati, tessera, ean) + pezzi(quantita) > limite;
}

void caricaContandoTessera(const StatoCondiviso& c, CompletamentoRiga& completamento, ScritturaRighe& scrittura,
                           const QString& tessera, const std::optional<Articolo>& articolo)
{
    const QString codice = completamento.riga().codiceCorrente;  // `carica` clears it once the line is written
    const QSqlDatabase dati = datiCassa(c);
    // The line and the card's count are stored together or not at all.
    GruppoRighe gruppo(scrittura);
    TabellaMovimenti& movimenti = scrittura.movimenti();
    const int prima = movimenti.ultimaRiga(dati, c.annoLavoro, c.numeroDocumento);
    if (articolo)
        completamento.carica(*articolo);
    else
        completamento.carica();
    // A higher last line number is the sign that carica stored a line; without it the count stays
    // as it is.
    if (movimenti.ultimaRiga(dati, c.annoLavoro, c.numeroDocumento) > prima)
        aggiungiQuantitaAcquistata(dati, tessera, codice, completamento.riga().quantitaCorrente);
    gruppo.conferma();
}
