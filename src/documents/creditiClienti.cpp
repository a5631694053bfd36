/*
 * Books a receipt's lines as a numbered credit, then finds, totals and settles the credits still
 * open. Table crete holds one header per credit and cremo its lines. registra() does its checks
 * first and then writes lines, header, counter and receipt marks in one transaction. The reads
 * share one filter, made of company, credit document type and fl1ts 'N'; salda() changes that flag
 * to 'S', which takes a credit out of all of them.
 */
#include "documents/creditiClienti.h"

#include "db/collazioneTesti.h"
#include "db/database.h"
#include "db/numeriItaliani.h"
#include "documents/testataDocumento.h"
#include "till/contatoriAnno.h"
#include "till/stampaInSospeso.h"

#include <QSqlQuery>

namespace {

// The flag a new credit is stored with. The queries below spell 'N' out in their SQL, so changing
// it here alone would hide new credits from them.
const QString statoAperto = QStringLiteral("N");

// Totals summed exactly, in ten-thousandths.
const QString sommaTotali = QStringLiteral("COALESCE(SUM(CAST(ROUND(totale * 10000) AS INTEGER)), 0)");

Valuta valuta(const QVariant& valore) { return Valuta::daDouble(valore.toDouble()); }

}  // namespace

CreditiClienti::CreditiClienti(QSqlDatabase dati)
    : dati_(std::move(dati))
{}

// Serves the form's display. Nothing is reserved for the caller, since registra() reads the
// counter again for itself.
NumerazioneDocumento CreditiClienti::preparaContatore(int anno, int codiceAzienda) const
{
    return preparaNumerazione(dati_, codiceAzienda, anno, tipoDocumentoCredito, descrizioneTipoCredito);
}

// Sums the same lines that registra() will read, so lines already credited do not count in the
// amount shown.
Valuta CreditiClienti::importoAperto(int annoScontrino, int numeroScontrino)
{
    return importoScontrino(movimenti_.righeDaAccreditare(dati_, annoScontrino, numeroScontrino));
}

// Every refusal returns before the first INSERT, so it leaves no credit and no used number behind.
// The order of the checks decides which reason the operator hears when several apply.
CreditoRegistrato CreditiClienti::registra(const RichiestaCredito& richiesta)
{
    CreditoRegistrato esito;
    // Under the write lock from the lines read to their marks: a line is booked once.
    db::Transazione transazione(dati_, db::ModoTransazione::scrittura);
    // A receipt the printer holds in part ends only through its print or the forced close; one it holds
    // open with its lines, only through its payment: a credit would leave it open on the printer.
    if (const std::optional<StampaInSospeso> tenuto =
            leggiStampaInSospeso(dati_, richiesta.annoScontrino, richiesta.numeroScontrino)) {
        esito.esito =
            tenuto->inDiretta() ? CreditoRegistrato::Esito::apertoInDiretta : CreditoRegistrato::Esito::inStampa;
        return esito;
    }
    const QList<RigaMovimento> righe =
        movimenti_.righeDaAccreditare(dati_, richiesta.annoScontrino, richiesta.numeroScontrino);
    if (righe.isEmpty()) {
        esito.esito = CreditoRegistrato::Esito::senzaRighe;
        return esito;
    }
    // An empty result means that the lines need more VAT rates than the seven a document can hold.
    // Otherwise the summary carries the totals and one VAT code per line, in the order of the
    // lines.
    const std::optional<RiepilogoRighe> riepilogo = riepilogaRighe(articoli_, dati_, righe);
    if (!riepilogo) {
        esito.esito = CreditoRegistrato::Esito::ottavaAliquota;
        return esito;
    }
    if (riepilogo->scontoSenzaCodice) {
        esito.esito = CreditoRegistrato::Esito::scontoSenzaMerce;
        esito.scontoSenzaCodice = *riepilogo->scontoSenzaCodice;
        return esito;
    }
    if (riepilogo->aliquotaRifiutata) {
        esito.esito = CreditoRegistrato::Esito::aliquotaNonValida;
        esito.aliquotaRifiutata = *riepilogo->aliquotaRifiutata;
        return esito;
    }
    esito.riepilogo = riepilogo->riepilogo;
    esito.totale = esito.riepilogo.totaleLordo();
    // A missing counter counts as 0, so the first credit of a year is number 1; after 41 comes 42.
    // Reading it under the write lock keeps two bookings from drawing the same number.
    const qint64 ultimo =
        leggiContatore(dati_, richiesta.codiceAzienda, richiesta.anno, tipoDocumentoCredito).value_or(0);
    esito.numero = int(ultimo + 1);

    IstruzionePreparata riga(QStringLiteral(
        "INSERT INTO cremo (codute, bannoc, bnumer, bns, bdator, articoli, prezzo, quantita, bflag1, tipmov, "
        "descrizione, iva, totrig, eanrig, colli, commesso, codtipdoc) "
        "VALUES (?, ?, ?, ?, ?, 0, ?, ?, 'V', 'AR', ?, ?, ?, ?, ?, ?, ?)"));
    // Lines are numbered from 1 in reading order. codici runs parallel to righe, so index i must
    // serve both, or a line would be stored with another line's VAT code. The quantity fills both
    // quantita and colli, and eanrig is cut to 13 characters.
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const RigaMovimento& r = righe.at(i);
        riga.esegui(dati_,
                    {richiesta.codiceAzienda, richiesta.anno, esito.numero, int(i + 1), db::testoData(richiesta.momento.date()),
                     r.prezzo.toDouble(), r.quantita, r.descrizione, riepilogo->codici.at(i), r.totrig.toDouble(),
                     r.eanrig.left(13), r.quantita, r.operatore, tipoDocumentoCredito});
    }
    const TestataDocumento testata{richiesta.codiceAzienda, richiesta.anno,         esito.numero,
                                   richiesta.momento,       richiesta.intestatario, statoAperto,
                                   richiesta.commesso,      tipoDocumentoCredito,   richiesta.numeroScontrino};
    db::esegui(dati_, sqlTestataDocumento(QStringLiteral("crete")), valoriTestataDocumento(testata, esito.riepilogo));
    // Written in the same transaction as the credit, so the counter moves on only together with
    // the document that uses the number.
    scriviContatore(dati_, richiesta.codiceAzienda, richiesta.anno, tipoDocumentoCredito, descrizioneTipoCredito,
                    esito.numero);
    // A credit is not paid: payment lines a failed close left behind go.
    movimenti_.togliPagamenti(dati_, richiesta.annoScontrino, richiesta.numeroScontrino);
    movimenti_.segnaAccreditate(dati_, richiesta.annoScontrino, richiesta.numeroScontrino, richiesta.momento.date());
    // A failed commit must not look like a booked credit: the exception keeps the form from
    // closing the sale.
    if (!transazione.conferma()) throw db::erroreSql(dati_, dati_.lastError(), QStringLiteral("COMMIT"));
    return esito;
}

// Describes the open-credit list without running it; totaleAperti() borrows its condition and
// values. Customer 0 means no customer filter. The values must stay in the order of the question
// marks in the condition.
QueryElenco CreditiClienti::queryAperti(int codiceAzienda, int cliente)
{
    QueryElenco query;
    query.origine = QStringLiteral("crete");
    query.chiaveRiga = QStringLiteral("crete.rowid");
    auto importo = [](const QVariant& v) { return formattaImporto(valuta(v)); };
    auto data = [](const QVariant& v) { return db::dataDaTesto(v.toString()).toString(QStringLiteral("dd/MM/yyyy")); };
    query.colonne = {
        {QStringLiteral("anno"), QStringLiteral("Anno"), {}},
        {QStringLiteral("numero"), QStringLiteral("Numero"), {}},
        {QStringLiteral("dataor"), QStringLiteral("Data"), data},
        {QStringLiteral("dsccliente"), QStringLiteral("Cliente"), {}},
        {QStringLiteral("totale"), QStringLiteral("Totale"), importo},
        {QStringLiteral("fl1ts"), QStringLiteral("Pag"), {}},
    };
    // The year upward, the number downward within it, in one key for paging.
    query.ordine = QStringLiteral("anno * 10000000000 - numero");
    query.condizione = QStringLiteral("codutente = ? AND codtipdoc = ? AND fl1ts = 'N'");
    query.valori = {codiceAzienda, tipoDocumentoCredito};
    if (cliente != 0) {
        query.condizione += QStringLiteral(" AND cliente = ?");
        query.valori << cliente;
    }
    return query;
}

Valuta CreditiClienti::totaleAperti(int codiceAzienda, int cliente) const
{
    const QueryElenco aperti = queryAperti(codiceAzienda, cliente);
    // Each total becomes a whole number before the sum, 12.34 counting as 123400, so binary
    // fractions do not add up to a wrong cent. With no open credits COALESCE turns the empty sum
    // into 0.
    QSqlQuery query = db::esegui(
        dati_, QStringLiteral("SELECT %1 FROM crete WHERE %2").arg(sommaTotali, aperti.condizione), aperti.valori);
    return query.next() ? Valuta::daDecimillesimi(query.value(0).toLongLong()) : Valuta();
}

// Gives nothing both for an unknown key and for a credit already settled, which lets the caller
// skip the question in either case.
std::optional<Valuta> CreditiClienti::totaleAperto(const ChiaveCredito& chiave) const
{
    QSqlQuery query = db::esegui(dati_,
                                 QStringLiteral("SELECT totale FROM crete WHERE codutente = ? AND anno = ? AND "
                                                "numero = ? AND codtipdoc = ? AND fl1ts = 'N'"),
                                 {chiave.codiceAzienda, chiave.anno, chiave.numero, tipoDocumentoCredito});
    if (!query.next()) return std::nullopt;
    return valuta(query.value(0));
}

// Oldest first by date, then by year and number, so the statement lists credits of the same day in
// a fixed order.
QList<CreditoDelCliente> CreditiClienti::apertiDelCliente(int codiceAzienda, int cliente) const
{
    QSqlQuery query = db::esegui(dati_,
                                 QStringLiteral("SELECT anno, numero, dataor, totale FROM crete WHERE codutente = ? "
                                                "AND cliente = ? AND codtipdoc = ? AND fl1ts = 'N' "
                                                "ORDER BY dataor, anno, numero"),
                                 {codiceAzienda, cliente, tipoDocumentoCredito});
    QList<CreditoDelCliente> crediti;
    while (query.next())
        crediti.append({{codiceAzienda, query.value(0).toInt(), query.value(1).toInt()},
                        db::dataDaTesto(query.value(2).toString()).date(),
                        valuta(query.value(3))});
    return crediti;
}

// Settles all the keys in one transaction and returns how many credits really changed. The fl1ts =
// 'N' test makes a repeated or already settled key count 0: two equal keys of one open credit give
// 1. An empty list gives 0.
int CreditiClienti::salda(const QList<ChiaveCredito>& chiavi) const
{
    db::Transazione transazione(dati_, db::ModoTransazione::scrittura);
    int saldati = 0;
    for (const ChiaveCredito& c : chiavi) {
        const QSqlQuery query =
            db::esegui(dati_,
                       QStringLiteral("UPDATE crete SET fl1ts = 'S' WHERE codutente = ? AND anno = ? AND numero = ? "
                                      "AND codtipdoc = ? AND fl1ts = 'N'"),
                       {c.codiceAzienda, c.anno, c.numero, tipoDocumentoCredito});
        saldati += query.numRowsAffected();
    }
    if (!transazione.conferma()) throw db::erroreSql(dati_, dati_.lastError(), QStringLiteral("COMMIT"));
    return saldati;
}

QList<TotaleCreditiCliente> CreditiClienti::totaliPerCliente(int codiceAzienda) const
{
    // The same collation is placed after each of the three text sort keys, since arg() replaces
    // every %1 in the statement.
    const QString collazione = QStringLiteral(" COLLATE ") + QLatin1String(db::collazioneTesti);
    // One pass over the open credits; a customer still in the register is one line whatever name its
    // credits were booked with.
    QSqlQuery query = db::esegui(
        dati_,
        QStringLiteral("SELECT CASE WHEN c.codcliente IS NULL THEN t.dsccliente ELSE c.cognome END, "
                       "SUM(CAST(ROUND(t.totale * 10000) AS INTEGER)) "
                       "FROM crete t LEFT JOIN clienti c ON c.codcliente = t.cliente "
                       "WHERE t.codutente = ? AND t.codtipdoc = ? AND t.fl1ts = 'N' "
                       "GROUP BY t.cliente, CASE WHEN c.codcliente IS NULL THEN t.dsccliente END "
                       "ORDER BY COALESCE(MIN(c.cognome), MIN(t.dsccliente), '')%1, COALESCE(MIN(c.nome), '')%1, "
                       "COALESCE(MIN(c.codfis), '')%1, t.cliente")
            .arg(collazione),
        {codiceAzienda, tipoDocumentoCredito});
    QList<TotaleCreditiCliente> totali;
    while (query.next())
        totali.append({query.value(0).toString(), Valuta::daDecimillesimi(query.value(1).toLongLong())});
    return totali;
}
