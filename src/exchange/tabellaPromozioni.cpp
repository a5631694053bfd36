/*
 * Writes, lists, marks and deletes promotions in `locte` and `locmo`, whose rows belong together
 * by number and year (`numero` and `anno` in the first, `bnumer` and `bannoc` in the second). The
 * inserts run through four statements held by the object, a header and a line for each of the two
 * source formats, while the static functions run theirs directly. Emptying and inserting open no
 * transaction here; select-all and the deletion of a promotion each open their own.
 */
#include "exchange/tabellaPromozioni.h"

#include "db/database.h"
#include "exchange/importazioneOfferte.h"

// Constants stand among the question marks, so the values bound later must follow the order of the
// marks, not of the column list: the first header takes seven values for nine columns. The first
// line statement stores `sel` as 'X', `ric` as 30 and `articoli` as 0; the fixed-column one names
// neither `sel` nor the two dates, and takes `ric` and `articoli` as bound values.
TabellaPromozioni::TabellaPromozioni()
    : testata_(QStringLiteral("INSERT INTO locte (anno, numero, codutente, dataor, cliente, dsccliente, data1, data2, "
                              "tipo) VALUES (?, ?, 1, ?, 0, ?, ?, ?, ?)"))
    , riga_(QStringLiteral(
          "INSERT INTO locmo (bnumer, bannoc, bns, bdator, codute, eanrig, descrizione, unitam, imballo, iva, przpub, "
          "costof, cosmp, przpro, marg, ric, codafo, codrep, taglia, dsccolore, sel, data1, data2, articoli, "
          "quantita, colli, sconto, scopro, commesso, codpro, bflag1, bflag2, tipmov, desfor, desgru) "
          "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 30, ?, ?, ?, ?, 'X', ?, ?, 0, "
          "0, 0, 0, 0, 0, 0, '0', '.', 'AR', '', '')"))
    , testataFissa_(QStringLiteral("INSERT INTO locte (anno, numero, codutente, dataor, cliente, data1, data2, tipo) "
                                   "VALUES (?, ?, 1, ?, 0, ?, ?, ?)"))
    , rigaFissa_(QStringLiteral(
          "INSERT INTO locmo (bnumer, bannoc, bdator, bns, articoli, imballo, codute, costof, cosmp, quantita, bflag2, "
          "iva, przpub, przpro, unitam, eanrig, colli, codafo, sconto, scopro, codpro, commesso, descrizione, taglia, "
          "desfor, desgru, tipmov, bflag1, marg, ric, codrep, dsccolore) "
          "VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, 0, '.', ?, ?, ?, ?, ?, 0, ?, 0, 0, 0, 0, ?, '', ?, ?, 'AR', '0', ?, ?, "
          "?, "
          "?)"))
{}

void TabellaPromozioni::svuota(const QSqlDatabase& dati)
{
    db::esegui(dati, QStringLiteral("DELETE FROM locte"));
    db::esegui(dati, QStringLiteral("DELETE FROM locmo"));
}

// No existing header is looked for, so the caller must call this once for each promotion, not for
// each line.
void TabellaPromozioni::inserisciTestata(const QSqlDatabase& dati, const RigaOffertaSede& r)
{
    testata_.esegui(dati,
                    {r.anno, r.numero, db::testoData(r.dataor), r.dsccliente, db::testoData(r.data1),
                     db::testoData(r.data2), r.tipo});
}

void TabellaPromozioni::inserisciRiga(const QSqlDatabase& dati, const RigaOffertaSede& r, int bns,
                                      const QString& dsccolore)
{
    // A margin that cannot be given is stored as NULL rather than as 0, which would read as a real
    // margin.
    const auto margine = r.margine();
    // The cost is bound twice in a row, for `costof` and then `cosmp`, since this format has one
    // cost for both columns.
    riga_.esegui(dati,
                 {r.numero,
                  r.anno,
                  bns,
                  db::testoData(r.dataor),
                  r.eanrig,
                  r.descrizioneColonna(),
                  r.unitam,
                  r.imballo,
                  r.iva,
                  r.przpub.toDouble(),
                  r.costof.toDouble(),
                  r.costof.toDouble(),
                  r.przpro.toDouble(),
                  margine ? QVariant(*margine) : QVariant(),
                  r.codafo,
                  r.codrep,
                  r.taglia(),
                  dsccolore,
                  db::testoData(r.data1),
                  db::testoData(r.data2)});
}

// Needs its own statement because `dsccliente` is not among the columns written.
void TabellaPromozioni::inserisciTestata(const QSqlDatabase& dati, const RigaOffertaSedeFissa& r)
{
    testataFissa_.esegui(
        dati, {r.anno, r.numero, db::testoData(r.dataor), db::testoData(r.data1), db::testoData(r.data2), r.tipo});
}

void TabellaPromozioni::inserisciRiga(const QSqlDatabase& dati, const LineaOffertaFissa& l, int bns)
{
    const RigaOffertaSedeFissa& r = l.riga;
    const auto margine = r.margine();
    // Twenty-one values in the order of the marks. The file's single price fills both `przpub` and
    // `przpro`, while `cosmp` comes from the line's article values instead of repeating the cost.
    // The last value marks a new code in `dsccolore`, or leaves it empty.
    rigaFissa_.esegui(dati,
                      {r.numero,
                       r.anno,
                       db::testoData(r.dataor),
                       bns,
                       l.articoli,
                       r.imballo,
                       r.costo.toDouble(),
                       l.cosmp,
                       r.iva,
                       r.prezzo.toDouble(),
                       r.prezzo.toDouble(),
                       r.unitam,
                       r.eanrig,
                       r.codafo,
                       l.descrizione,
                       l.desfor,
                       l.desgru,
                       margine ? QVariant(*margine) : QVariant(),
                       l.ric,
                       r.codrep,
                       l.nuovoEan ? marcaNuovoEan : QStringLiteral("")});
}

int TabellaPromozioni::contaTestate(const QSqlDatabase& dati)
{
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT count(*) FROM locte"));
    return q.next() ? q.value(0).toInt() : 0;
}

// The query comes back executed but before its first row, so the caller must step with `next`
// before reading.
QSqlQuery TabellaPromozioni::testate(const QSqlDatabase& dati)
{
    return db::esegui(dati,
                      QStringLiteral("SELECT anno AS Anno, numero AS Numero, data1 AS DataInz, data2 AS DataFin, "
                                     "codutente, dataor, cliente, dsccliente, tipo FROM locte "
                                     "ORDER BY numero, anno"));
}

int TabellaPromozioni::contaRighe(const QSqlDatabase& dati, int numero, int anno)
{
    QSqlQuery q =
        db::esegui(dati, QStringLiteral("SELECT count(*) FROM locmo WHERE bnumer = ? AND bannoc = ?"), {numero, anno});
    return q.next() ? q.value(0).toInt() : 0;
}

void TabellaPromozioni::invertiSelezione(const QSqlDatabase& dati, int numero, int anno, int bns)
{
    // COALESCE makes a null mark count as empty, as on lines inserted without one: null or ''
    // becomes 'X', and any other text becomes ''.
    db::esegui(dati,
               QStringLiteral("UPDATE locmo SET sel = CASE WHEN COALESCE(sel, '') = '' THEN 'X' ELSE '' END "
                              "WHERE bnumer = ? AND bannoc = ? AND bns = ?"),
               {numero, anno, bns});
}

// One transaction holds both the check and the update. The query's condition is used as it stands
// in both statements, so it must be valid for `locmo` alone and allow an AND after it.
void TabellaPromozioni::selezionaTutte(const QSqlDatabase& dati, const QueryRevisione& elenco)
{
    db::Transazione transazione(dati);
    QSqlQuery marcate = db::esegui(dati,
                                   QStringLiteral("SELECT 1 FROM locmo WHERE ") + elenco.condizione
                                       + QStringLiteral(" AND sel = 'X' LIMIT 1"),
                                   elenco.valori);
    // One marked line is enough to clear them all: with five lines shown and one marked, all five
    // end unmarked, and a second call marks all five.
    const QString nuovo = marcate.next() ? QStringLiteral("") : QStringLiteral("X");
    // Only one row was asked for, so the query is still open; this releases it before the same
    // table is updated.
    marcate.finish();
    // The new mark goes first because its question mark, in SET, comes before those of the
    // condition: values 7 and 2024 become "X", 7, 2024.
    QVariantList valori{nuovo};
    valori.append(elenco.valori);
    db::esegui(dati, QStringLiteral("UPDATE locmo SET sel = ? WHERE ") + elenco.condizione, valori);
    if (!transazione.conferma()) throw db::ErroreDatabase(QStringLiteral("commit della selezione non riuscito"));
}

bool TabellaPromozioni::cancellaPromozione(const QSqlDatabase& dati, int numero, int anno)
{
    db::Transazione transazione(dati);
    const int testate =
        db::esegui(dati, QStringLiteral("DELETE FROM locte WHERE numero = ? AND anno = ?"), {numero, anno})
            .numRowsAffected();
    // The driver may answer -1 when it cannot tell the count, which is taken like 0. Leaving here
    // keeps lines that have no header.
    if (testate <= 0) return false;
    db::esegui(dati, QStringLiteral("DELETE FROM locmo WHERE bnumer = ? AND bannoc = ?"), {numero, anno});
    if (!transazione.conferma()) throw db::ErroreDatabase(QStringLiteral("commit della cancellazione non riuscito"));
    return true;
}
