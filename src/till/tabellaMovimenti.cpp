#include "till/tabellaMovimenti.h"

#include "db/database.h"
#include "till/valoriCampo.h"
#include "till/valoriNominati.h"

#include <QSqlRecord>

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

// The single value of an aggregate; Null (no row to aggregate) counts as 0.
qint64 leggiMassimo(QSqlQuery& query)
{
    const qint64 massimo = query.next() ? interoDaCampo(query.value(0)).value_or(0) : 0;
    query.finish();
    return massimo;
}

// The open lines of a till: every line of a receipt carries its suspension mark and progressive, so
// the last line of the highest receipt tells both; the order follows the open lines' index.
const QString sqlRigaAperta = QStringLiteral(
    "SELECT bnumer, progressivo, bflag2 FROM movimenti WHERE bannoc = ? AND codutente = ? AND bflag3 = 'P'%1 "
    "ORDER BY bnumer DESC, bns DESC LIMIT 1");

// The grid's columns: the positions are the ones the line procedures read a touched row by.
const QString sqlGriglia = QStringLiteral(
    "SELECT '' AS fissa, eanrig AS Codice, descrizione AS Descrizione, quantita AS \"Qtà\", prezzo AS Prezzo, "
    "desoff, sconto AS Sconto, bannoc, bnumer, bns, bdator, bora, bflag1, operatore, totrig AS Totale, "
    "codutente, tiporecord, bflag3, codofferta, desoff, codrep, tessera FROM movimenti "
    "WHERE bnumer = ? AND bannoc = ?%1 ORDER BY bannoc, bnumer, bns");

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
    , righeScontrino_(QStringLiteral("SELECT tiporecord, quantita, totrig, codofferta, tessera FROM movimenti "
                                     "WHERE bnumer = ? AND bannoc = ? ORDER BY bannoc, bnumer, bns"))
    , righeDaStampare_(QStringLiteral("SELECT bns, tiporecord, tipart, prezzo, quantita, totrig, descrizione, iva, "
                                      "eanrig, valorenom, tiposconto FROM movimenti WHERE bnumer = ? AND bannoc = ? "
                                      "ORDER BY bannoc, bnumer, bns"))
    , rigaAperta_(sqlRigaAperta.arg(QString()))
    , rigaApertaAltra_(sqlRigaAperta.arg(QStringLiteral(" AND bnumer <> ?")))
    , grigliaTutte_(sqlGriglia.arg(QString()))
    , grigliaDallaRiga_(sqlGriglia.arg(QStringLiteral(" AND bns >= ?")))
    , progressivoMassimo_(QStringLiteral("SELECT MAX(progressivo) FROM movimenti"))
    , numeroMassimo_(QStringLiteral("SELECT MAX(bnumer) FROM movimenti"))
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

QList<RigaRicaricata> TabellaMovimenti::righeScontrino(const QSqlDatabase& dati, int anno, int numero)
{
    QSqlQuery& query = righeScontrino_.esegui(dati, {numero, anno});
    QList<RigaRicaricata> righe;
    while (query.next())
        righe.append({query.value(0).toInt(), query.value(1).toDouble(), valuta(query.value(2)), query.value(3).toInt(),
                      query.value(4).toString()});
    query.finish();
    return righe;
}

QList<RigaMovimento> TabellaMovimenti::righeDaStampare(const QSqlDatabase& dati, int anno, int numero)
{
    QSqlQuery& query = righeDaStampare_.esegui(dati, {numero, anno});
    QList<RigaMovimento> righe;
    while (query.next()) {
        RigaMovimento r;
        r.bannoc = anno;
        r.bnumer = numero;
        r.bns = query.value(0).toInt();
        r.tiporecord = query.value(1).toInt();
        r.tipart = query.value(2).toInt();
        r.prezzo = valuta(query.value(3));
        r.quantita = query.value(4).toDouble();
        r.totrig = valuta(query.value(5));
        r.descrizione = query.value(6).toString();
        r.iva = query.value(7).toString();
        r.eanrig = query.value(8).toString();
        r.valorenom = valuta(query.value(9));
        r.tiposconto = query.value(10).toString();
        righe.append(r);
    }
    query.finish();
    return righe;
}

std::optional<RigaAperta> TabellaMovimenti::ultimaRigaAperta(const QSqlDatabase& dati, int anno, int codutente,
                                                             std::optional<int> escludiNumero)
{
    QSqlQuery& query = escludiNumero ? rigaApertaAltra_.esegui(dati, {anno, codutente, *escludiNumero})
                                     : rigaAperta_.esegui(dati, {anno, codutente});
    std::optional<RigaAperta> riga;
    if (query.next())
        riga = RigaAperta{query.value(0).toInt(), query.value(1).toDouble(),
                          query.value(2).toString().trimmed() == QLatin1String("S")};
    query.finish();
    return riga;
}

RigheGriglia TabellaMovimenti::righeGriglia(const QSqlDatabase& dati, int anno, int numero, int dallaRiga)
{
    QSqlQuery& query = dallaRiga > 0 ? grigliaDallaRiga_.esegui(dati, {numero, anno, dallaRiga})
                                     : grigliaTutte_.esegui(dati, {numero, anno});
    const QSqlRecord campi = query.record();
    RigheGriglia griglia;
    for (int colonna = 0; colonna < campi.count(); ++colonna) griglia.colonne << campi.fieldName(colonna);
    while (query.next()) {
        QVariantList valori;
        valori.reserve(campi.count());
        for (int colonna = 0; colonna < campi.count(); ++colonna) valori << query.value(colonna);
        griglia.righe << std::move(valori);
    }
    query.finish();
    return griglia;
}

qint64 TabellaMovimenti::progressivoMassimo(const QSqlDatabase& dati)
{
    return leggiMassimo(progressivoMassimo_.esegui(dati, {}));
}

qint64 TabellaMovimenti::numeroMassimo(const QSqlDatabase& dati)
{
    return leggiMassimo(numeroMassimo_.esegui(dati, {}));
}
