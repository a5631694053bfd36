#include "till/tabellaMovimenti.h"

#include "db/database.h"
#include "till/valoriNominati.h"

namespace {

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

Valuta valuta(const QVariant& valore) { return Valuta::daDouble(valore.toDouble()); }

TotaleRiga leggiTotaleRiga(const QSqlQuery& query)
{
    return {query.value(0).toInt(), valuta(query.value(1)), query.value(2).toInt()};
}

}  // namespace

TabellaMovimenti::TabellaMovimenti()
    : ultimaRiga_(QStringLiteral("SELECT max(bns) FROM movimenti WHERE bannoc = ? AND bnumer = ?"))
    , tipoRecord_(QStringLiteral("SELECT 1 FROM movimenti WHERE bannoc = ? AND bnumer = ? AND tiporecord = ? LIMIT 1"))
    , inserimento_(QStringLiteral(
          "INSERT INTO movimenti (bns, bannoc, bnumer, progressivo, bdator, bora, numcassa, codutente, tiporecord, "
          "tipart, escludopunti, prezzo, quantita, totrig, sconto, descrizione, desoff, codofferta, codrep, "
          "aggiornogiacenza, iva, valorenom, tiposconto, eanrig, operatore, tessera, bflag3) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
    , righeVendute_(QStringLiteral("SELECT prezzo, quantita FROM movimenti WHERE bannoc = ? AND bnumer = ? "
                                   "AND tiporecord = ? AND eanrig = ? ORDER BY bns"))
    , quantitaRiga_(QStringLiteral("SELECT quantita FROM movimenti WHERE bannoc = ? AND bnumer = ? AND bns = ? "
                                   "AND tiporecord = ? AND eanrig = ?"))
    , totaleReparto_(QStringLiteral("SELECT totrig FROM movimenti WHERE bannoc = ? AND bnumer = ? AND codrep = ?"))
    , totaliVendita_(QStringLiteral("SELECT bns, totrig, codofferta FROM movimenti WHERE bannoc = ? AND bnumer = ? "
                                    "AND tiporecord IN (%1, %2) ORDER BY bns")
                         .arg(tipoRecord::reparto)
                         .arg(tipoRecord::articolo))
    , rigaSconto_(QStringLiteral("SELECT bns, totrig, codofferta FROM movimenti WHERE bannoc = ? AND bnumer = ? "
                                 "AND tiporecord = ? AND tiposconto = ? ORDER BY bns LIMIT 1"))
    , aggiornaImporto_(
          QStringLiteral("UPDATE movimenti SET prezzo = ?, totrig = ? WHERE bannoc = ? AND bnumer = ? AND bns = ?"))
{}

int TabellaMovimenti::ultimaRiga(const QSqlDatabase& dati, int anno, int numero)
{
    QSqlQuery& query = ultimaRiga_.esegui(dati, {anno, numero});
    const int bns = query.next() ? query.value(0).toInt() : 0;
    query.finish();
    return bns;
}

bool TabellaMovimenti::haTipoRecord(const QSqlDatabase& dati, int anno, int numero, int tiporecord)
{
    QSqlQuery& query = tipoRecord_.esegui(dati, {anno, numero, tiporecord});
    const bool trovata = query.next();
    query.finish();
    return trovata;
}

void TabellaMovimenti::inserisci(const QSqlDatabase& dati, const RigaMovimento& riga)
{
    inserimento_.esegui(dati, valoriRiga(riga));
}

QList<RigaVenduta> TabellaMovimenti::righeVendute(const QSqlDatabase& dati, int anno, int numero, int tiporecord,
                                                  const QString& eanrig)
{
    QSqlQuery& query = righeVendute_.esegui(dati, {anno, numero, tiporecord, eanrig});
    QList<RigaVenduta> righe;
    while (query.next()) righe.append({valuta(query.value(0)), query.value(1).toDouble()});
    query.finish();
    return righe;
}

std::optional<double> TabellaMovimenti::quantitaRiga(const QSqlDatabase& dati, int anno, int numero, int bns,
                                                     int tiporecord, const QString& eanrig)
{
    QSqlQuery& query = quantitaRiga_.esegui(dati, {anno, numero, bns, tiporecord, eanrig});
    std::optional<double> quantita;
    if (query.next()) quantita = query.value(0).toDouble();
    query.finish();
    return quantita;
}

Valuta TabellaMovimenti::totaleReparto(const QSqlDatabase& dati, int anno, int numero, int codrep)
{
    QSqlQuery& query = totaleReparto_.esegui(dati, {anno, numero, codrep});
    Valuta totale;
    while (query.next()) totale += valuta(query.value(0));
    query.finish();
    return totale;
}

QList<TotaleRiga> TabellaMovimenti::totaliVendita(const QSqlDatabase& dati, int anno, int numero)
{
    QSqlQuery& query = totaliVendita_.esegui(dati, {anno, numero});
    QList<TotaleRiga> righe;
    while (query.next()) righe.append(leggiTotaleRiga(query));
    query.finish();
    return righe;
}

std::optional<TotaleRiga> TabellaMovimenti::rigaSconto(const QSqlDatabase& dati, int anno, int numero, int tiporecord,
                                                       const QString& tiposconto)
{
    QSqlQuery& query = rigaSconto_.esegui(dati, {anno, numero, tiporecord, tiposconto});
    std::optional<TotaleRiga> riga;
    if (query.next()) riga = leggiTotaleRiga(query);
    query.finish();
    return riga;
}

void TabellaMovimenti::aggiornaImporto(const QSqlDatabase& dati, int anno, int numero, int bns, Valuta importo)
{
    aggiornaImporto_.esegui(dati, {importo.toDouble(), importo.toDouble(), anno, numero, bns});
}
