/*
 * Holds the SQL that reads and inserts receipt lines in `movimenti`. The last-line query and the
 * insert exist both as free functions, which run the statement once, and as methods of
 * `IstruzioniRiga`, which keep it prepared; both forms share the same SQL text and helpers, so a
 * change to either reaches both. A receipt is identified by its year and number together.
 */
#include "sale/righeMovimenti.h"

#include "db/database.h"

namespace {

const QString sqlUltimaRiga = QStringLiteral("SELECT max(bns) FROM movimenti WHERE bannoc = ? AND bnumer = ?");
// Placeholders are bound by position, so a column added or moved here needs the same change in
// `valoriRiga`; a mismatch would put values in the wrong columns.
const QString sqlInserimento = QStringLiteral(
    "INSERT INTO movimenti (bns, bannoc, bnumer, progressivo, bdator, bora, numcassa, codutente, tiporecord, tipart, "
    "escludopunti, prezzo, quantita, totrig, sconto, descrizione, desoff, codofferta, codrep, aggiornogiacenza, iva, "
    "valorenom, tiposconto, eanrig, operatore, tessera, bflag3) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Used for the card only; the other texts are bound as they are, even when empty.
QVariant testoONull(const QString& testo) { return testo.isEmpty() ? QVariant() : QVariant(testo); }

QVariantList valoriRiga(const RigaMovimento& r)
{
    return {r.bns,
            r.bannoc,
            r.bnumer,
            r.progressivo,
            db::testoData(r.momento.date()),
            db::testoData(r.momento),
            r.numcassa,
            r.codutente,
            r.tiporecord,
            r.tipart,
            r.escludopunti,
            r.prezzo.toDouble(),
            r.quantita,
            r.totrig.toDouble(),
            r.sconto,
            r.descrizione,
            r.desoff,
            r.codofferta,
            r.codrep,
            r.aggiornogiacenza,
            r.iva,
            r.valorenom.toDouble(),
            r.tiposconto,
            r.eanrig,
            r.operatore,
            testoONull(r.tessera),
            r.bflag3};
}

int leggiUltimaRiga(QSqlQuery& query)
{
    // For a receipt without lines `max` still returns one row, holding Null, which `toInt` reads
    // as 0.
    const int bns = query.next() ? query.value(0).toInt() : 0;
    // The number is taken before the result is released, which lets the prepared statement run
    // again for the next line.
    query.finish();
    return bns;
}

}  // namespace

int ultimaRigaScontrino(const QSqlDatabase& dati, int anno, int numero)
{
    QSqlQuery query = db::esegui(dati, sqlUltimaRiga, {anno, numero});
    return leggiUltimaRiga(query);
}

bool scontrinoHaTipoRecord(const QSqlDatabase& dati, int anno, int numero, int tiporecord)
{
    QSqlQuery query = db::esegui(
        dati, QStringLiteral("SELECT 1 FROM movimenti WHERE bannoc = ? AND bnumer = ? AND tiporecord = ? LIMIT 1"),
        {anno, numero, tiporecord});
    return query.next();
}

void inserisciRigaMovimento(const QSqlDatabase& dati, const RigaMovimento& riga)
{
    // The line is stored as given: `bns` is not worked out here, so the caller must have set it.
    db::esegui(dati, sqlInserimento, valoriRiga(riga));
}

QList<RigaVenduta> righeVendute(const QSqlDatabase& dati, int anno, int numero, int tiporecord, const QString& eanrig)
{
    QSqlQuery query =
        db::esegui(dati,
                   QStringLiteral("SELECT prezzo, quantita FROM movimenti WHERE bannoc = ? AND bnumer = ? "
                                  "AND tiporecord = ? AND eanrig = ? ORDER BY bns"),
                   {anno, numero, tiporecord, eanrig});
    QList<RigaVenduta> righe;
    while (query.next()) righe.append({Valuta::daDouble(query.value(0).toDouble()), query.value(1).toDouble()});
    // Rows are not added up: two sales of the same code give two entries, each with its own price
    // and quantity.
    return righe;
}

IstruzioniRiga::IstruzioniRiga()
    : ultimaRiga_(sqlUltimaRiga)
    , inserimento_(sqlInserimento)
{}

int IstruzioniRiga::ultimaRigaScontrino(const QSqlDatabase& dati, int anno, int numero)
{
    return leggiUltimaRiga(ultimaRiga_.esegui(dati, {anno, numero}));
}

void IstruzioniRiga::inserisciRigaMovimento(const QSqlDatabase& dati, const RigaMovimento& riga)
{
    inserimento_.esegui(dati, valoriRiga(riga));
}
