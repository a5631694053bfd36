/*
 * Stores and reads the lines of receipts in `movimenti`, where a line is found by year (`bannoc`),
 * receipt number (`bnumer`) and line number (`bns`). The constructor gives the SQL texts to
 * statement members, which the methods run with positional values; a few rarer statements go
 * straight through db::esegui. Methods that read through a member copy the rows into plain values
 * and finish the query before returning, so the statement is free for the next call. A line is
 * open while `bflag3` is 'P' and leaves that state when closed, invoiced or credited; `bflag2` 'S'
 * marks a suspended one. No transaction is opened here, so callers that chain several steps decide
 * what belongs together.
 */
#include "till/tabellaMovimenti.h"

#include "db/database.h"
#include "till/valoriCampo.h"
#include "till/valoriNominati.h"


namespace {

// Keeps "no text" as NULL in the table and in the grid, so an empty string and a missing value do
// not become two different cases.
QVariant testoONull(const QString& testo) { return testo.isEmpty() ? QVariant() : QVariant(testo); }

// The values follow the column list of `inserimento_` one for one; a field added here needs its
// column and its question mark at the same position there. `bflag1` and `bflag2` are not in that
// list, so a new line gets the table's defaults for them whatever the struct holds. The moment is
// stored twice, as the date alone in `bdator` and in full in `bora`.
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
            r.bflag3,
            r.percsconto ? QVariant(*r.percsconto) : QVariant()};
}

Valuta valuta(const QVariant& valore) { return Valuta::daDouble(valore.toDouble()); }

// Expects the columns `bns`, `totrig`, `codofferta` in this order, as `totaliVendita_`,
// `rigaSconto_` and `ultimaRigaSconto_` select them.
TotaleRiga leggiTotaleRiga(const QSqlQuery& query)
{
    return {query.value(0).toInt(), valuta(query.value(1)), query.value(2).toInt()};
}

// The single value of an aggregate; Null (no row to aggregate) counts as 0.
qint64 leggiMassimo(QSqlQuery& query)
{
    // MAX without GROUP BY returns one row even over an empty table, so the usual empty case is a
    // NULL value and not a missing row; both end as 0.
    const qint64 massimo = query.next() ? interoDaCampo(query.value(0)).value_or(0) : 0;
    query.finish();
    return massimo;
}

// Amounts summed as whole ten-thousandths, so that a day of lines adds up exactly. Payments count on
// fiscal lines only, money movements on lines in any other known state but cancelled; the total of
// a non-fiscal receipt counts as non-fiscal takings. The covering index `movimenti_operatore`
// answers it without reading the table, in two ranges that leave out the kinds no rule counts: the
// totals of fiscal receipts (one on every receipt) and the points lines. An amount left empty adds
// nothing: the sum passes it over.
const QString sqlMovimentiOperatore = QStringLiteral(
    "SELECT tiporecord, bflag1, sommadecimillesimi(totrig) FROM movimenti "
    "WHERE operatore = ? AND tiporecord = 13 AND bflag1 = 'N' GROUP BY tiporecord, bflag1 "
    "UNION ALL SELECT tiporecord, bflag1, sommadecimillesimi(totrig) FROM movimenti "
    "WHERE operatore = ? AND tiporecord BETWEEN 14 AND 22 AND bflag1 IS NOT NULL GROUP BY tiporecord, bflag1");

// The open lines of a till: every line of a receipt carries its suspension mark and progressive, so
// the last line of the highest receipt tells both; the order follows the open lines' index.
const QString sqlRigaAperta = QStringLiteral(
    "SELECT bnumer, progressivo, bflag2 FROM movimenti WHERE bannoc = ? AND codutente = ? AND bflag3 = 'P'%1 "
    "ORDER BY bnumer DESC, bns DESC LIMIT 1");

// The grid's columns: the positions are the ones the line procedures read a touched row by.
const QStringList colonneGriglia{
    QStringLiteral("fissa"),      QStringLiteral("Codice"),    QStringLiteral("Descrizione"), QStringLiteral("Qtà"),
    QStringLiteral("Prezzo"),     QStringLiteral("desoff"),    QStringLiteral("Sconto"),      QStringLiteral("bannoc"),
    QStringLiteral("bnumer"),     QStringLiteral("bns"),       QStringLiteral("bdator"),      QStringLiteral("bora"),
    QStringLiteral("bflag1"),     QStringLiteral("operatore"), QStringLiteral("Totale"),      QStringLiteral("codutente"),
    QStringLiteral("tiporecord"), QStringLiteral("bflag3"),    QStringLiteral("codofferta"),  QStringLiteral("desoff"),
    QStringLiteral("codrep"),     QStringLiteral("tessera")};

// The fields of a line that the grid shows, read by `rigaLettaPerGriglia`.
const QString sqlGriglia = QStringLiteral(
    "SELECT eanrig, descrizione, quantita, prezzo, desoff, sconto, bannoc, bnumer, bns, bora, bflag1, operatore, "
    "totrig, codutente, tiporecord, bflag3, codofferta, codrep, tessera FROM movimenti "
    "WHERE bnumer = ? AND bannoc = ?%1 ORDER BY bannoc, bnumer, bns");

// The positions are those of the SELECT in `sqlGriglia`, not those of `colonneGriglia`: the grid
// has extra columns, which rigaGriglia fills in when it turns this struct into cells.
RigaMovimento rigaLettaPerGriglia(const QSqlQuery& query)
{
    RigaMovimento r;
    r.eanrig = query.value(0).toString();
    r.descrizione = query.value(1).toString();
    r.quantita = query.value(2).toDouble();
    r.prezzo = valuta(query.value(3));
    r.desoff = query.value(4).toString();
    r.sconto = query.value(5).toDouble();
    r.bannoc = query.value(6).toInt();
    r.bnumer = query.value(7).toInt();
    r.bns = query.value(8).toInt();
    // The moment comes from `bora`, which holds date and time. The grid's `bdator` cell is derived
    // from it too, so it shows the day in `bora` even after chiudiRighe has written another day to
    // the `bdator` column.
    r.momento = db::dataDaTesto(query.value(9).toString());
    r.bflag1 = query.value(10).toString();
    r.operatore = query.value(11).toInt();
    r.totrig = valuta(query.value(12));
    r.codutente = query.value(13).toInt();
    r.tiporecord = query.value(14).toInt();
    r.bflag3 = query.value(15).toString();
    r.codofferta = query.value(16).toInt();
    r.codrep = query.value(17).toInt();
    r.tessera = query.value(18).toString();
    return r;
}

}  // namespace

// Some statements ask for `bannoc` first and others for `bnumer`. Both are plain integers, so
// swapped values would compile and simply match the wrong receipt or none; check the placeholder
// order here before changing a call. The open-line and grid texts are templates whose %1 is filled
// with nothing or with one more condition, and that condition's value must sit where its
// placeholder falls.
TabellaMovimenti::TabellaMovimenti()
    : ultimaRiga_(QStringLiteral("SELECT max(bns) FROM movimenti WHERE bannoc = ? AND bnumer = ?"))
    , tipoRecord_(QStringLiteral("SELECT 1 FROM movimenti WHERE bannoc = ? AND bnumer = ? AND tiporecord = ? LIMIT 1"))
    , inserimento_(QStringLiteral(
          "INSERT INTO movimenti (bns, bannoc, bnumer, progressivo, bdator, bora, numcassa, codutente, tiporecord, "
          "tipart, escludopunti, prezzo, quantita, totrig, sconto, descrizione, desoff, codofferta, codrep, "
          "aggiornogiacenza, iva, valorenom, tiposconto, eanrig, operatore, tessera, bflag3, percsconto) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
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
    , ultimaRigaSconto_(QStringLiteral("SELECT bns, totrig, codofferta FROM movimenti WHERE bannoc = ? AND bnumer = ? "
                                       "AND tiporecord = ? AND tiposconto = ? ORDER BY bns DESC LIMIT 1"))
    , righePunti_(QStringLiteral("SELECT eanrig, codrep, totrig, quantita FROM movimenti WHERE bannoc = ? "
                                 "AND bnumer = ? ORDER BY bns"))
    , aggiornaImporto_(
          QStringLiteral("UPDATE movimenti SET prezzo = ?, totrig = ? WHERE bannoc = ? AND bnumer = ? AND bns = ?"))
    , righeScontrino_(QStringLiteral("SELECT tiporecord, quantita, totrig, codofferta, tessera FROM movimenti "
                                     "WHERE bnumer = ? AND bannoc = ? ORDER BY bannoc, bnumer, bns"))
    , righeDocumento_(QStringLiteral(
          "SELECT bns, tiporecord, codrep, iva, prezzo, quantita, totrig, descrizione, eanrig, "
          "tiposconto, codofferta, tessera, tipart, valorenom FROM movimenti WHERE bannoc = ? AND bnumer = ? "
          "ORDER BY bns"))
    , righeDaRegistrare_(QStringLiteral("SELECT bns, tiporecord, codrep, quantita, totrig, eanrig FROM movimenti "
                                        "WHERE bannoc = ? AND bnumer = ? ORDER BY bns"))
    , righeDaFatturare_(
          QStringLiteral("SELECT bns, tiporecord, codrep, iva, prezzo, quantita, totrig, descrizione, eanrig, "
                         "tiposconto, codofferta, tessera, tipart, valorenom, bdator, operatore FROM movimenti "
                         "WHERE bannoc = ? AND bnumer = ? AND tiporecord < 10 ORDER BY bns"))
    , segnaFatturate_(QStringLiteral("UPDATE movimenti SET bflag1 = 'G', bflag3 = 'S', "
                                     "bdator = CASE WHEN bflag3 = 'P' THEN ? ELSE bdator END "
                                     "WHERE bannoc = ? AND bnumer = ? AND tiporecord < 10"))
    , righeDaAccreditare_(
          QStringLiteral("SELECT bns, tiporecord, codrep, iva, prezzo, quantita, totrig, descrizione, eanrig, "
                         "tiposconto, codofferta, tessera, tipart, valorenom, bdator, operatore FROM movimenti "
                         "WHERE bannoc = ? AND bnumer = ? AND bflag3 = 'P' AND tiporecord NOT BETWEEN 13 AND 18 "
                         "ORDER BY bns"))
    , segnaAccreditate_(QStringLiteral("UPDATE movimenti SET bflag1 = 'G', bflag3 = 'S', bdator = ? "
                                       "WHERE bannoc = ? AND bnumer = ? AND bflag3 = 'P'"))
    , rigaAperta_(sqlRigaAperta.arg(QString()))
    , rigaApertaAltra_(sqlRigaAperta.arg(QStringLiteral(" AND bnumer <> ?")))
    , grigliaTutte_(sqlGriglia.arg(QString()))
    , grigliaDallaRiga_(sqlGriglia.arg(QStringLiteral(" AND bns >= ?")))
    , riga_(QStringLiteral("SELECT bns, tiporecord, descrizione, prezzo, quantita, totrig, codofferta, tiposconto "
                           "FROM movimenti WHERE bnumer = ? AND bannoc = ? AND bns = ?"))
    , elimina_(QStringLiteral("DELETE FROM movimenti WHERE bnumer = ? AND bannoc = ? AND bns = ?"))
    , numeriRiga_(QStringLiteral("SELECT bns FROM movimenti WHERE bnumer = ? AND bannoc = ? ORDER BY bns"))
    , numeraRiga_(QStringLiteral("UPDATE movimenti SET bns = ? WHERE bnumer = ? AND bannoc = ? AND bns = ?"))
    , sospendi_(QStringLiteral("UPDATE movimenti SET bflag2 = 'S' WHERE bnumer = ? AND bannoc = ?"))
    , rigaSospesa_(QStringLiteral("SELECT bnumer, progressivo FROM movimenti WHERE bannoc = ? AND bflag2 = 'S' "
                                  "AND bflag3 = 'P' "
                                  "ORDER BY bnumer, bns LIMIT 1"))
    , riprendiSospese_(
          QStringLiteral("UPDATE movimenti SET bflag2 = ' ' WHERE bannoc = ? AND bnumer = ? AND bflag2 = 'S'"))
    , chiudiRighe_(
          QStringLiteral("UPDATE movimenti SET bflag1 = ?, bflag3 = 'S', bdator = ? WHERE bnumer = ? AND bannoc = ?"))
    , pagamenti_(QStringLiteral("SELECT 1 FROM movimenti WHERE bannoc = ? AND bnumer = ? "
                                "AND tiporecord BETWEEN 13 AND 18 LIMIT 1"))
    , togliPagamenti_(QStringLiteral("DELETE FROM movimenti WHERE bannoc = ? AND bnumer = ? "
                                     "AND (tiporecord BETWEEN 13 AND 18 OR tiporecord IN (23, 24))"))
    // The lines that carry the card already are left unwritten.
    , tessera_(QStringLiteral(
          "UPDATE movimenti SET tessera = ? WHERE bannoc = ? AND bnumer = ? AND tessera IS NOT ?"))
    , movimentiOperatore_(sqlMovimentiOperatore)
    , ultimoScontrino_(QStringLiteral("SELECT MAX(bnumer) FROM movimenti WHERE bannoc = ? "
                                      "AND (bflag1 IS NULL OR bflag1 <> 'A') AND (bflag2 IS NULL OR bflag2 <> 'S')"))
    , progressivoMassimo_(QStringLiteral("SELECT MAX(progressivo) FROM movimenti"))
    , numeroMassimo_(QStringLiteral("SELECT MAX(bnumer) FROM movimenti"))
    , togliRigheDa_(QStringLiteral("DELETE FROM movimenti WHERE bannoc = ? AND bnumer = ? AND bns >= ?"))
{}

// Gives 0 for a receipt without lines: MAX then yields NULL, which toInt reads as 0. Since
// rinumera numbers from 1, a 0 cannot be confused with a line it has numbered.
int TabellaMovimenti::ultimaRiga(const QSqlDatabase& dati, int anno, int numero)
{
    QSqlQuery& query = ultimaRiga_.esegui(dati, {anno, numero});
    const int bns = query.next() ? query.value(0).toInt() : 0;
    // The query belongs to the statement member and outlives this call, so its cursor is released
    // here, after the value has been copied out.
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

// The line number is written as given in `riga.bns`; nothing here looks for the next free one or
// for a line already stored under it.
void TabellaMovimenti::inserisci(const QSqlDatabase& dati, const RigaMovimento& riga)
{
    inserimento_.esegui(dati, valoriRiga(riga));
}

// One entry per stored line, in line order and not summed, so the same article sold at two prices
// stays visible as two entries.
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

// Lines of any kind count as long as they carry the department, not just sales. Each amount is
// turned into Valuta before it is added, so the sum is not built from doubles. A receipt without
// such lines leaves the starting value of Valuta.
Valuta TabellaMovimenti::totaleReparto(const QSqlDatabase& dati, int anno, int numero, int codrep)
{
    QSqlQuery& query = totaleReparto_.esegui(dati, {anno, numero, codrep});
    Valuta totale;
    while (query.next()) totale += valuta(query.value(0));
    query.finish();
    return totale;
}

// Takes department and article lines alone, the two kinds put into the statement by the
// constructor; discounts, totals and payments stay out.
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

std::optional<TotaleRiga> TabellaMovimenti::ultimaRigaSconto(const QSqlDatabase& dati, int anno, int numero,
                                                             int tiporecord, const QString& tiposconto)
{
    QSqlQuery& query = ultimaRigaSconto_.esegui(dati, {anno, numero, tiporecord, tiposconto});
    std::optional<TotaleRiga> riga;
    if (query.next()) riga = leggiTotaleRiga(query);
    query.finish();
    return riga;
}

// No filter on the kind of line: the caller receives the whole receipt in line order and must
// choose what earns points.
QList<RigaPunti> TabellaMovimenti::righePunti(const QSqlDatabase& dati, int anno, int numero)
{
    QSqlQuery& query = righePunti_.esegui(dati, {anno, numero});
    QList<RigaPunti> righe;
    while (query.next())
        righe.append(
            {query.value(0).toString(), query.value(1).toInt(), valuta(query.value(2)), query.value(3).toDouble()});
    query.finish();
    return righe;
}

std::optional<double> TabellaMovimenti::percentualeSconto(const QSqlDatabase& dati, int anno, int numero, int bns)
{
    QSqlQuery query =
        db::esegui(dati, QStringLiteral("SELECT percsconto FROM movimenti WHERE bannoc = ? AND bnumer = ? AND bns = ?"),
                   {anno, numero, bns});
    if (!query.next() || query.value(0).isNull()) return std::nullopt;
    return query.value(0).toDouble();
}

void TabellaMovimenti::aggiornaPercentualeSconto(const QSqlDatabase& dati, int anno, int numero, int bns,
                                                 double percentuale)
{
    db::esegui(dati, QStringLiteral("UPDATE movimenti SET percsconto = ? WHERE bannoc = ? AND bnumer = ? AND bns = ?"),
               {percentuale, anno, numero, bns});
}

void TabellaMovimenti::aggiornaImporto(const QSqlDatabase& dati, int anno, int numero, int bns, Valuta importo)
{
    aggiornaImporto_.esegui(dati, {importo.toDouble(), importo.toDouble(), anno, numero, bns});
}

// The number is bound before the year, following this statement's WHERE clause.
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

namespace {

// The columns `righeDocumento` and `righeDaFatturare` share, in their order.
RigaMovimento rigaDocumento(const QSqlQuery& query, int anno, int numero)
{
    // Reads positions 0 to 13, which `righeDocumento_`, `righeDaFatturare_` and
    // `righeDaAccreditare_` select in the same order. A new shared column would shift positions 14
    // and 15, read by righeConOperatore. Year and number are not selected, so they come from the
    // arguments; fields not set here keep the defaults of RigaMovimento.
    RigaMovimento r;
    r.bns = query.value(0).toInt();
    r.bannoc = anno;
    r.bnumer = numero;
    r.tiporecord = query.value(1).toInt();
    r.codrep = query.value(2).toInt();
    r.iva = query.value(3).toString();
    r.prezzo = valuta(query.value(4));
    r.quantita = query.value(5).toDouble();
    r.totrig = valuta(query.value(6));
    r.descrizione = query.value(7).toString();
    r.eanrig = query.value(8).toString();
    r.tiposconto = query.value(9).toString();
    r.codofferta = query.value(10).toInt();
    r.tessera = query.value(11).toString();
    r.tipart = query.value(12).toInt();
    r.valorenom = valuta(query.value(13));
    return r;
}

}  // namespace

namespace {

// The lines of a document with their date and operator.
QList<RigaMovimento> righeConOperatore(QSqlQuery& query, int anno, int numero)
{
    QList<RigaMovimento> righe;
    while (query.next()) {
        RigaMovimento r = rigaDocumento(query, anno, numero);
        // Here the moment comes from `bdator`, the document's day, and not from `bora` as in the
        // grid.
        r.momento = db::dataDaTesto(query.value(14).toString());
        r.operatore = query.value(15).toInt();
        righe.append(r);
    }
    query.finish();
    return righe;
}

}  // namespace

// Lines of kinds below 10 are returned whether open or already closed, so the result does not
// depend on `bflag3` and segnaFatturate may run before or after. The list is a full copy, and
// updating the same rows afterwards does not disturb it.
QList<RigaMovimento> TabellaMovimenti::righeDaFatturare(const QSqlDatabase& dati, int anno, int numero)
{
    return righeConOperatore(righeDaFatturare_.esegui(dati, {anno, numero}), anno, numero);
}

// Must run before segnaAccreditate: it selects lines with `bflag3` 'P', and that call sets them to
// 'S', after which this list comes back empty.
QList<RigaMovimento> TabellaMovimenti::righeDaAccreditare(const QSqlDatabase& dati, int anno, int numero)
{
    return righeConOperatore(righeDaAccreditare_.esegui(dati, {anno, numero}), anno, numero);
}

// Wider than the list read by righeDaAccreditare: kinds 13 to 18 are left out there, but their
// open lines are marked here too, so none of the receipt's lines stays open.
void TabellaMovimenti::segnaAccreditate(const QSqlDatabase& dati, int anno, int numero, const QDate& giorno)
{
    segnaAccreditate_.esegui(dati, {db::testoData(giorno), anno, numero});
}

// An UPDATE evaluates its right-hand sides on the old row, so the CASE still sees `bflag3` as it
// was although the same statement sets it to 'S'. An open line takes `giorno` as its date, while
// one closed earlier keeps its own.
void TabellaMovimenti::segnaFatturate(const QSqlDatabase& dati, int anno, int numero, const QDate& giorno)
{
    segnaFatturate_.esegui(dati, {db::testoData(giorno), anno, numero});
}

QList<RigaMovimento> TabellaMovimenti::righeDocumento(const QSqlDatabase& dati, int anno, int numero)
{
    QSqlQuery& query = righeDocumento_.esegui(dati, {anno, numero});
    QList<RigaMovimento> righe;
    while (query.next()) {
        righe.append(rigaDocumento(query, anno, numero));
    }
    query.finish();
    return righe;
}

QList<RigaMovimento> TabellaMovimenti::righeDaRegistrare(const QSqlDatabase& dati, int anno, int numero)
{
    QSqlQuery& query = righeDaRegistrare_.esegui(dati, {anno, numero});
    QList<RigaMovimento> righe;
    while (query.next()) {
        // The reference points into the list and is good until the next emplace_back, so it must
        // not be kept beyond this pass.
        RigaMovimento& r = righe.emplace_back();
        r.bns = query.value(0).toInt();
        r.bannoc = anno;
        r.bnumer = numero;
        r.tiporecord = query.value(1).toInt();
        r.codrep = query.value(2).toInt();
        r.quantita = query.value(3).toDouble();
        r.totrig = valuta(query.value(4));
        r.eanrig = query.value(5).toString();
    }
    query.finish();
    return righe;
}

// Looks at the highest open number first and then at its last line. With receipts 41 and 43 open
// on the same till, the answer is the last line of 43; with `escludiNumero` 43 it is the last line
// of 41. No value means the till has nothing else open.
std::optional<RigaAperta> TabellaMovimenti::ultimaRigaAperta(const QSqlDatabase& dati, int anno, int codutente,
                                                             std::optional<int> escludiNumero)
{
    QSqlQuery& query = escludiNumero ? rigaApertaAltra_.esegui(dati, {anno, codutente, *escludiNumero})
                                     : rigaAperta_.esegui(dati, {anno, codutente});
    std::optional<RigaAperta> riga;
    // The mark is trimmed before the comparison. A blank, which riprendiSospese writes, and a NULL
    // both read as not suspended.
    if (query.next())
        riga = RigaAperta{query.value(0).toInt(), query.value(1).toDouble(),
                          query.value(2).toString().trimmed() == QLatin1String("S")};
    query.finish();
    return riga;
}

// Builds the cells in the order of `colonneGriglia`, 22 in all, and the two lists must change
// together because readers go by position. `desoff` appears twice on purpose of that layout, at
// positions 5 and 19. Empty texts become NULL cells, apart from the first cell, which is an empty
// string.
QVariantList rigaGriglia(const RigaMovimento& r)
{
    const QString bdator = db::testoData(r.momento.date());
    const QString bora = db::testoData(r.momento);
    return {QStringLiteral(""),
            testoONull(r.eanrig),
            testoONull(r.descrizione),
            r.quantita,
            r.prezzo.toDouble(),
            testoONull(r.desoff),
            r.sconto,
            r.bannoc,
            r.bnumer,
            r.bns,
            testoONull(bdator),
            testoONull(bora),
            testoONull(r.bflag1),
            r.operatore,
            r.totrig.toDouble(),
            r.codutente,
            r.tiporecord,
            testoONull(r.bflag3),
            r.codofferta,
            testoONull(r.desoff),
            r.codrep,
            testoONull(r.tessera)};
}

RigheGriglia TabellaMovimenti::righeGriglia(const QSqlDatabase& dati, int anno, int numero, int dallaRiga)
{
    QSqlQuery& query = dallaRiga > 0 ? grigliaDallaRiga_.esegui(dati, {numero, anno, dallaRiga})
                                     : grigliaTutte_.esegui(dati, {numero, anno});
    RigheGriglia griglia{colonneGriglia, {}};
    while (query.next()) griglia.righe << rigaGriglia(rigaLettaPerGriglia(query));
    query.finish();
    return griglia;
}

// Looks across all years, tills and states, as numeroMassimo does, and gives 0 on an empty table.
qint64 TabellaMovimenti::progressivoMassimo(const QSqlDatabase& dati)
{
    return leggiMassimo(progressivoMassimo_.esegui(dati, {}));
}

qint64 TabellaMovimenti::numeroMassimo(const QSqlDatabase& dati)
{
    return leggiMassimo(numeroMassimo_.esegui(dati, {}));
}

void TabellaMovimenti::togliRigheDa(const QSqlDatabase& dati, int anno, int numero, int dallaRiga)
{
    togliRigheDa_.esegui(dati, {anno, numero, dallaRiga});
}

std::optional<RigaCancellabile> TabellaMovimenti::riga(const QSqlDatabase& dati, int anno, int numero, int bns)
{
    QSqlQuery& query = riga_.esegui(dati, {numero, anno, bns});
    std::optional<RigaCancellabile> riga;
    if (query.next())
        riga = RigaCancellabile{query.value(0).toInt(), query.value(1).toInt(),    query.value(2).toString(),
                                valuta(query.value(3)), query.value(4).toDouble(), valuta(query.value(5)),
                                query.value(6).toInt(), query.value(7).toString()};
    query.finish();
    return riga;
}

// Leaves a gap in the numbering unless the last line was removed; rinumera closes it.
void TabellaMovimenti::elimina(const QSqlDatabase& dati, int anno, int numero, int bns)
{
    elimina_.esegui(dati, {numero, anno, bns});
}

int TabellaMovimenti::rinumera(const QSqlDatabase& dati, int anno, int numero)
{
    // The numbers are collected and the query finished before the first update, because the
    // updates change the very column this query selects and sorts by.
    QSqlQuery& query = numeriRiga_.esegui(dati, {numero, anno});
    QList<int> numeri;
    while (query.next()) numeri << query.value(0).toInt();
    query.finish();
    // In ascending order each line moves down into a number already freed.
    for (int n = 1; n <= int(numeri.size()); ++n) {
        // Lines before the first gap already hold their number and cost no write.
        if (numeri[n - 1] != n) numeraRiga_.esegui(dati, {n, numero, anno, numeri[n - 1]});
    }
    return int(numeri.size());
}

// Marks the whole receipt, since readers such as ultimaRigaAperta judge the suspension from a
// single line.
void TabellaMovimenti::sospendi(const QSqlDatabase& dati, int anno, int numero)
{
    sospendi_.esegui(dati, {numero, anno});
}

// Picks the lowest suspended number of the year and its first line. The till is not part of the
// search, so a receipt suspended on one till can be found from another.
std::optional<RigaSospesa> TabellaMovimenti::rigaSospesa(const QSqlDatabase& dati, int anno)
{
    QSqlQuery& query = rigaSospesa_.esegui(dati, {anno});
    std::optional<RigaSospesa> riga;
    if (query.next()) riga = RigaSospesa{query.value(0).toInt(), query.value(1).toDouble()};
    query.finish();
    return riga;
}

// The mark becomes a blank, not NULL. Only lines that carry 'S' are touched, so a second call
// changes nothing.
void TabellaMovimenti::riprendiSospese(const QSqlDatabase& dati, int anno, int numero)
{
    riprendiSospese_.esegui(dati, {anno, numero});
}

// Acts on all lines of the receipt, whatever their state, so a repeated call overwrites the
// earlier state and day. A receipt opened on the 3rd and closed on the 4th gets the 4th in
// `bdator`, while `bora` keeps its first moment. Afterwards the lines no longer count as open for
// ultimaRigaAperta, rigaSospesa and scontriniAperti.
void TabellaMovimenti::chiudiRighe(const QSqlDatabase& dati, int anno, int numero, const QString& statoRiga,
                                   const QDate& giorno)
{
    chiudiRighe_.esegui(dati, {statoRiga, db::testoData(giorno), numero, anno});
}

// The range starts at 13, the kind that the operator's sums read as the receipt total, so a total
// line alone is enough for true.
bool TabellaMovimenti::haPagamenti(const QSqlDatabase& dati, int anno, int numero)
{
    QSqlQuery& query = pagamenti_.esegui(dati, {anno, numero});
    const bool trovata = query.next();
    query.finish();
    return trovata;
}

// Deletes the range tested by haPagamenti plus kinds 23 and 24, so haPagamenti is false
// afterwards. Remaining lines are not renumbered. The result is the number of lines deleted.
int TabellaMovimenti::togliPagamenti(const QSqlDatabase& dati, int anno, int numero)
{
    return togliPagamenti_.esegui(dati, {anno, numero}).numRowsAffected();
}

void TabellaMovimenti::assegnaTessera(const QSqlDatabase& dati, int anno, int numero, const QString& tessera)
{
    // The card is bound twice, once to be stored and once to be compared. IS NOT treats NULL as a
    // value, so lines without a card are updated; with <> the comparison would be NULL and they
    // would be passed over.
    tessera_.esegui(dati, {tessera, anno, numero, tessera});
}

// The operator is bound twice, once for each half of the UNION ALL.
MovimentiOperatore TabellaMovimenti::movimentiOperatore(const QSqlDatabase& dati, int operatore)
{
    // One sum per kind and state, read in the order of the operator's index; the rules pick them up here.
    QSqlQuery& query = movimentiOperatore_.esegui(dati, {operatore, operatore});
    MovimentiOperatore m;
    while (query.next()) {
        const int tipo = query.value(0).toInt();
        const QString stato = query.value(1).toString();
        // The sum arrives as a whole number of ten-thousandths: 12.50 is 125000. A group with
        // nothing but NULL amounts reads as 0.
        const Valuta somma = Valuta::daDecimillesimi(query.value(2).toLongLong());
        const bool fiscale = stato == QLatin1String("F");
        // The state cannot be NULL here, since both halves of the query exclude it. 'F' feeds the
        // payment sums and 'A' feeds none; other states count as money movements.
        const bool movimento = !fiscale && stato != QLatin1String("A");
        switch (tipo) {
        case tipoRecord::totale:
            if (stato == QLatin1String("N")) m.nonFiscale += somma;
            break;
        case tipoRecord::ticket:
            if (fiscale) m.tickets += somma;
            break;
        case tipoRecord::carta:
            if (fiscale) m.carte += somma;
            break;
        case tipoRecord::bancomat:
            if (fiscale) m.bancomat += somma;
            break;
        case tipoRecord::contanti:
            if (fiscale) m.contanti += somma;
            break;
        case tipoRecord::resto:
            // Change is taken off the cash received: a cash line of 50.00 and a change line of
            // 12.80 leave 37.20 in `contanti`.
            if (fiscale) m.contanti -= somma;
            break;
        case tipoRecord::prelievo:
            // Adds rather than assigns, because one kind can return several rows, one for each
            // state that counts as a movement.
            if (movimento) m.prelievi += somma;
            break;
        case tipoRecord::versamento:
            if (movimento) m.versamenti += somma;
            break;
        case tipoRecord::acconto:
            if (movimento) m.acconti += somma;
            break;
        case tipoRecord::fondoCassa:
            if (movimento) m.aperture += somma;
            break;
        default: break;
        }
    }
    query.finish();
    return m;
}

// Cancelled and suspended lines are left out, while lines with NULL flags count. If 10 is closed
// and 11 is suspended, the answer is 10.
std::optional<int> TabellaMovimenti::ultimoScontrino(const QSqlDatabase& dati, int anno)
{
    QSqlQuery& query = ultimoScontrino_.esegui(dati, {anno});
    std::optional<int> numero;
    // MAX returns a row even when no line qualifies, so the NULL test is what separates "no
    // receipt" from number 0.
    if (query.next() && !query.value(0).isNull()) numero = query.value(0).toInt();
    query.finish();
    return numero;
}

// Empties the table for all years, open and suspended receipts included; the result is the number
// of lines removed.
int TabellaMovimenti::eliminaTutte(const QSqlDatabase& dati)
{
    return db::esegui(dati, QStringLiteral("DELETE FROM movimenti")).numRowsAffected();
}

namespace {

// Keeps a missing year or number apart from a stored 0. scontriniAperti hands it on this way, and
// valoreONull turns it back into NULL when riportaScontrino searches for the same lines.
std::optional<int> interoONull(const QVariant& valore)
{
    return valore.isNull() ? std::nullopt : std::optional<int>(valore.toInt());
}

QVariant valoreONull(std::optional<int> valore) { return valore ? QVariant(*valore) : QVariant(); }

}  // namespace

// One entry per open receipt, with lines lacking a year or number grouped under NULL. MAX over a
// CASE means "at least one line": if one of three lines has `codutente` equal to `codiceAzienda`,
// the last flag is 1 and reads as true. The same holds for the suspension mark.
QList<ScontrinoAperto> TabellaMovimenti::scontriniAperti(const QSqlDatabase& dati, int codiceAzienda)
{
    QSqlQuery query = db::esegui(
        dati,
        QStringLiteral("SELECT bannoc, bnumer, MAX(CASE WHEN TRIM(bflag2) = 'S' THEN 1 ELSE 0 END), "
                       "MAX(CASE WHEN codutente = ? THEN 1 ELSE 0 END) FROM movimenti WHERE bflag3 = 'P' "
                       "GROUP BY bannoc, bnumer ORDER BY bannoc, bnumer"),
        {codiceAzienda});
    QList<ScontrinoAperto> aperti;
    while (query.next())
        aperti.append({interoONull(query.value(0)), interoONull(query.value(1)), query.value(2).toInt() == 1,
                       query.value(3).toInt() == 1});
    return aperti;
}

// Moves all lines stored under the old year and number, whatever their `bflag3`, and leaves `bns`
// as it is. The new pair must be free, because nothing here checks it and lines already there
// would mix with the moved ones. With `sospendi` false the existing suspension mark stays; it is
// not cleared.
void TabellaMovimenti::riportaScontrino(const QSqlDatabase& dati, const ScontrinoAperto& da, int anno, int numero,
                                        double progressivo, int codutente, bool sospendi)
{
    // `IS`: a line stored without year or number is found all the same.
    db::esegui(dati,
               QStringLiteral("UPDATE movimenti SET bannoc = ?, bnumer = ?, progressivo = ?, codutente = ?, "
                              "bflag2 = CASE WHEN ? THEN 'S' ELSE bflag2 END WHERE bannoc IS ? AND bnumer IS ?"),
               {anno, numero, progressivo, codutente, sospendi ? 1 : 0, valoreONull(da.anno), valoreONull(da.numero)});
}

// Joins the day's lines from `movimenti` and `venmo`, latest `bora` first. On equal times
// `movimenti` comes before `venmo`, and then the row order of each table decides, so the result is
// stable. The caller receives the live query and reads the columns by their position in `colonne`.
QSqlQuery righeVenditeDelGiorno(const QSqlDatabase& dati, const QDate& giorno)
{
    // One list serves the outer SELECT and both inner ones, since arg replaces each %1. UNION ALL
    // pairs columns by position, so the two tables must be read in the same order.
    static const QString colonne = QStringLiteral(
        "bannoc, bnumer, bns, tiporecord, bdator, bora, eanrig, descrizione, prezzo, quantita, tessera, iva, "
        "totrig, codrep");
    // Dates are stored at 00:00:00; the range also takes a line stored with its time.
    const QString da = db::testoData(giorno);
    // The upper limit is the next day and is excluded: for 5 March the range runs from the start
    // of the 5th up to, but not including, the start of the 6th. Both limits are bound twice, once
    // per table.
    const QString a = db::testoData(giorno.addDays(1));
    return db::esegui(dati,
                      QStringLiteral("SELECT %1 FROM (SELECT %1, 0 AS tabella, rowid AS riga FROM movimenti "
                                     "WHERE bdator >= ? AND bdator < ? UNION ALL SELECT %1, 1, rowid FROM venmo "
                                     "WHERE bdator >= ? AND bdator < ?) ORDER BY bora DESC, tabella, riga")
                          .arg(colonne),
                      {da, a, da, a});
}
