/*
 * Turns the rows of a stored receipt into an invoice and sums its amounts by VAT code. basiFattura
 * chooses the connections, which may be one or several, and registra compares their names to
 * decide how many transactions it needs. It reads and sums the rows before taking a lock, then
 * picks the number, writes rows, header and counter, and marks the receipt. The summary functions
 * stand outside the class, so rows whose codes are already known can be summed in the same way.
 */
#include "documents/fatturaImmediata.h"

#include "db/database.h"
#include "printing/quoteSulTotale.h"
#include "documents/testataDocumento.h"
#include "till/aliquotaNelTipo.h"
#include "till/basiDati.h"
#include "till/configurazioneCassa.h"
#include "till/contatoriAnno.h"
#include "till/raggiungibilitaServer.h"
#include "till/tabellaAliquote.h"
#include "till/valoriCampo.h"

#include <QHash>

namespace {

// Copies of a QSqlDatabase share one connection, so the connection name tells whether two handles
// are the same database session.
bool stessaBase(const QSqlDatabase& a, const QSqlDatabase& b) { return a.connectionName() == b.connectionName(); }

// Cuts a text to the given number of characters; a shorter one passes unchanged. A code of 16
// characters cut to 13 keeps its first 13.
QVariant testo(const QString& valore, int lunghezza) { return valore.left(lunghezza); }

double reale(Valuta valore) { return valore.toDouble(); }

// The VAT code of a receipt line in a document: the line's own code, else (none or 0) its article's.
QString codiceIvaRiga(TabellaArticoli& articoli, const QSqlDatabase& dati, const RigaMovimento& riga)
{
    std::optional<double> ivaArticolo;
    // The article is looked up just for a line without a usable code. If it is not found,
    // ivaArticolo stays empty and codiceIvaDocumento settles the code from the line alone.
    if (riga.iva.isNull() || int(numeroIniziale(riga.iva)) == 0) {
        if (const std::optional<Articolo> articolo = articoli.cercaPerDocumento(dati, riga.eanrig))
            ivaArticolo = articolo->ivart.toDouble();
    }
    return codiceIvaDocumento(riga.iva, ivaArticolo);
}

}  // namespace

std::optional<BasiFattura> basiFattura(const ConfigurazioneCassa& configurazione)
{
    // An empty setting or "L" keeps the invoice in the till's database; another value sends it to
    // the server.
    const bool fatturaSulServer =
        !configurazione.gestioneClienti.isEmpty() && configurazione.gestioneClienti != QLatin1String("L");
    const bool contatoreSulServer = !configurazione.percorsoServer.isEmpty();
    if ((fatturaSulServer || contatoreSulServer) && !serverRaggiungibile(configurazione.percorsoServer))
        return std::nullopt;
    const QSqlDatabase locale = datiCassa(configurazione);
    // Invoice and counter are chosen separately: with a server share and local customers the
    // invoice is local while its counter is on the server. registra then needs two transactions.
    const QSqlDatabase server = contatoreSulServer ? datiServer(configurazione) : locale;
    return BasiFattura{locale, fatturaSulServer ? server : locale, server};
}

// The row statement has 18 placeholders, and scriviRighe must bind its values in this same order;
// articoli, bflag1 and tipmov are constants in the text. A column added here needs its value at
// the same place there.
FatturaImmediata::FatturaImmediata(BasiFattura basi)
    : basi_(std::move(basi))
    , riga_(QStringLiteral(
          "INSERT INTO fatmo (codute, bannoc, bnumer, bns, bdator, articoli, prezzo, quantita, bflag1, tipmov, "
          "descrizione, iva, totrig, totaleivato, eanrig, colli, codrep, commesso, codtipdoc, tiporecord, tiposconto) "
          "VALUES (?, ?, ?, ?, ?, 0, ?, ?, 'V', 'AR', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
    , testata_(sqlTestataDocumento(QStringLiteral("fatte")))
    , esistente_(QStringLiteral("SELECT 1 FROM fatte WHERE codutente = ? AND anno = ? AND numero = ? "
                                "AND codtipdoc = ? LIMIT 1"))
{}

// Reads without reserving: another till can take the number before the invoice is stored, so
// registra works it out again under the lock. A missing counter row gives none, not 1.
std::optional<int> FatturaImmediata::prossimoNumero(int anno, int codiceAzienda) const
{
    const std::optional<qint64> ultimo = leggiContatore(basi_.contatore, codiceAzienda, anno, tipoDocumentoFattura);
    if (!ultimo) return std::nullopt;
    return int(*ultimo + 1);
}

NumerazioneDocumento FatturaImmediata::preparaContatore(int anno, int codiceAzienda) const
{
    return preparaNumerazione(basi_.contatore, codiceAzienda, anno, tipoDocumentoFattura, descrizioneTipoFattura);
}

bool FatturaImmediata::esisteFattura(int codiceAzienda, int anno, int numero)
{
    QSqlQuery& query = esistente_.esegui(basi_.fattura, {codiceAzienda, anno, numero, tipoDocumentoFattura});
    const bool trovata = query.next();
    // The query is a reference to a statement kept for reuse, so its result is closed by hand; it
    // would not close itself on leaving this method.
    query.finish();
    return trovata;
}

// Refusals come back in the result, database failures as exceptions. The result starts as
// registrata, so each refusal must set its outcome before returning.
FatturaRegistrata FatturaImmediata::registra(const RichiestaFattura& richiesta)
{
    FatturaRegistrata esito;
    esito.righe = movimenti_.righeDaFatturare(basi_.locale, richiesta.annoScontrino, richiesta.numeroScontrino);
    if (esito.righe.isEmpty()) {
        esito.esito = FatturaRegistrata::Esito::senzaRighe;
        return esito;
    }

    // Codes and slots first: a receipt the summary cannot hold stores nothing.
    std::optional<RiepilogoRighe> riepilogo = riepilogaRighe(articoli_, basi_.fattura, esito.righe);
    if (!riepilogo) {
        esito.esito = FatturaRegistrata::Esito::ottavaAliquota;
        return esito;
    }
    // Checked before the summary is used, since with such a discount the slots have not been
    // filled.
    if (riepilogo->scontoSenzaCodice) {
        esito.esito = FatturaRegistrata::Esito::scontoSenzaMerce;
        esito.scontoSenzaCodice = *riepilogo->scontoSenzaCodice;
        return esito;
    }
    if (riepilogo->aliquotaRifiutata) {
        esito.esito = FatturaRegistrata::Esito::aliquotaNonValida;
        esito.aliquotaRifiutata = *riepilogo->aliquotaRifiutata;
        return esito;
    }
    esito.riepilogo = riepilogo->riepilogo;
    esito.codici = riepilogo->codici;
    const QList<QString>& codici = riepilogo->codici;

    const bool contatoreApparte = !stessaBase(basi_.contatore, basi_.fattura);
    const bool segniInsieme = stessaBase(basi_.locale, basi_.fattura);
    // The write transaction opens before the counter is read, so two tills cannot both read the
    // same last number. A second one is needed just when the invoice is on another connection;
    // otherwise this one covers both.
    db::Transazione numerazione(basi_.contatore, db::ModoTransazione::scrittura);
    std::optional<db::Transazione> documento;
    if (contatoreApparte) documento.emplace(basi_.fattura, db::ModoTransazione::scrittura);

    const qint64 ultimo =
        leggiContatore(basi_.contatore, richiesta.codiceAzienda, richiesta.anno, tipoDocumentoFattura).value_or(0);
    // With the counter at 41 and 42 proposed, 42 is taken; if another till has meanwhile brought
    // it to 42, the result is 43; a typed 50 gives 50. A missing counter counts as 0.
    esito.numero = int(qMax<qint64>(richiesta.numeroProposto, ultimo + 1));
    // The number can exist although the counter is lower, for instance after a higher one was
    // typed elsewhere. Returning here leaves the transactions unconfirmed.
    if (esisteFattura(richiesta.codiceAzienda, richiesta.anno, esito.numero)) {
        esito.esito = FatturaRegistrata::Esito::numeroEsistente;
        return esito;
    }
    scriviRighe(richiesta, esito.numero, esito.righe, codici);
    scriviTestata(richiesta, esito.numero, esito.riepilogo);
    scriviContatore(basi_.contatore, richiesta.codiceAzienda, richiesta.anno, tipoDocumentoFattura,
                    descrizioneTipoFattura, qMax<qint64>(ultimo, esito.numero));
    // With the receipt and invoice on one connection, the marks belong to the transaction that
    // stores the invoice, even when the counter has its own.
    if (segniInsieme) chiudiVendita(richiesta);

    // The counter first: a failure after it leaves a gap in the numbers, never one number twice.
    if (!numerazione.conferma())
        throw db::erroreSql(basi_.contatore, basi_.contatore.lastError(), QStringLiteral("COMMIT"));
    if (documento && !documento->conferma())
        throw db::erroreSql(basi_.fattura, basi_.fattura.lastError(), QStringLiteral("COMMIT"));

    // The invoice is already committed, so a failure here is reported through righeNonSegnate.
    // Letting the exception out would tell the caller that nothing had been stored.
    if (!segniInsieme) {
        try {
            db::Transazione segni(basi_.locale);
            chiudiVendita(richiesta);
            esito.righeNonSegnate = !segni.conferma();
        } catch (const db::ErroreDatabase&) {
            esito.righeNonSegnate = true;
        }
    }
    return esito;
}

// The invoiced receipt's lines are marked invoiced and its number is taken for good: the stored
// invoice ends the sale, so that a till stopped before the sale screen ends it never gives that number
// to another receipt.
void FatturaImmediata::chiudiVendita(const RichiestaFattura& richiesta)
{
    movimenti_.segnaFatturate(basi_.locale, richiesta.annoScontrino, richiesta.numeroScontrino,
                              richiesta.momento.date());
    // The receipt's own year picks the counter: a December receipt invoiced in January still
    // raises the old year's.
    alzaContatore(basi_.locale, richiesta.codiceAzienda, richiesta.annoScontrino, QStringLiteral("RI"),
                  richiesta.numeroScontrino);
}

// Rows are numbered again from 1 in list order, whatever numbers the receipt's lines have.
// correggiVendita relies on this to go from an invoice row back to its sale line, so the order
// must not change. codici must hold one code for each row.
void FatturaImmediata::scriviRighe(const RichiestaFattura& richiesta, int numero, const QList<RigaMovimento>& righe,
                                   const QList<QString>& codici)
{
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const RigaMovimento& r = righe.at(i);
        // The order is that of the placeholders in the constructor. totrig is bound twice, for
        // totrig and totaleivato, and quantita twice, for quantita and colli.
        const QVariantList valori{
            richiesta.codiceAzienda, richiesta.anno,      numero,        int(i + 1),   db::testoData(richiesta.momento.date()),
            reale(r.prezzo),         r.quantita,          r.descrizione, codici.at(i), reale(r.totrig),
            reale(r.totrig),         testo(r.eanrig, 13), r.quantita,    r.codrep,     r.operatore,
            tipoDocumentoFattura,    r.tiporecord,        testo(r.tiposconto, 2)};
        riga_.esegui(basi_.fattura, valori);
    }
}

// TestataDocumento is filled by position, so its field order matters here.
void FatturaImmediata::scriviTestata(const RichiestaFattura& richiesta, int numero, const RiepilogoDocumento& riepilogo)
{
    const TestataDocumento testata{richiesta.codiceAzienda, richiesta.anno,         numero,
                                   richiesta.momento,       richiesta.intestatario, QStringLiteral("F"),
                                   richiesta.commesso,      tipoDocumentoFattura,   richiesta.numeroScontrino};
    testata_.esegui(basi_.fattura, valoriTestataDocumento(testata, riepilogo));
}

// registra passes the invoice's connection as dati, so articles and rates come from that database,
// while the rows come from the till's.
std::optional<RiepilogoRighe> riepilogaRighe(TabellaArticoli& articoli, const QSqlDatabase& dati,
                                             const QList<RigaMovimento>& righe)
{
    QList<QString> codici;
    for (const RigaMovimento& riga : righe) codici << codiceIvaRiga(articoli, dati, riga);
    return riepilogaCodici(dati, righe, codici);
}

std::optional<RiepilogoRighe> riepilogaCodici(const QSqlDatabase& dati, const QList<RigaMovimento>& righe,
                                              const QList<QString>& codici)
{
    RiepilogoRighe esito;
    esito.codici = codici;
    // The goods in the slots of their codes; a line on the whole total in every code of the goods, in
    // proportion to their amounts, as every device that prints by rate prints it.
    const auto codice = [&](const RigaMovimento& r) { return esito.codici.at(&r - righe.constData()); };
    // The function above finds a row's index from its address, so it must receive references to
    // the elements of righe itself; a copy would give a meaningless index.
    const ImportiPerCodice importi = importiPerCodice(righe, codice);
    if (importi.senzaCodice) {
        esito.scontoSenzaCodice = importi.senzaCodice->descrizione.trimmed();
        return esito;
    }
    // A code that finds no slot ends the whole summary without a result, even if the earlier codes
    // fitted.
    for (const ImportoCodice& importo : importi.importi)
        if (!esito.riepilogo.aggiungi(importo.codice, importo.lordo)) return std::nullopt;
    QHash<QString, std::optional<double>> aliquote;
    // Only a slot with a gross is taxed: a rate is read, and held to its kind, where it is applied.
    for (const RiepilogoDocumento::Slot& slot : esito.riepilogo.slot()) {
        // Slots at zero or below need no rate, and a code already read is not read twice.
        if (slot.lordo <= Valuta() || aliquote.contains(slot.codice)) continue;
        const std::optional<Aliquota> trovata = leggiAliquota(dati, slot.codice);
        const std::optional<double> perce = trovata ? trovata->perce : std::nullopt;
        // A missing rate is not refused here: it is kept as empty and handed to calcola. A rate
        // that is present but outside its kind stops the work before the slots are taxed.
        if (perce && !aliquotaNelTipo(*perce)) {
            esito.aliquotaRifiutata = slot.codice;
            return esito;
        }
        aliquote.insert(slot.codice, perce);
    }
    esito.riepilogo.calcola([&](const QString& codice) { return aliquote.value(codice); });
    return esito;
}

// `documento` is a clause that completes the sentence after "e", not a name or number. Both texts
// go in with one arg call, so a "%2" inside the discount's description is not replaced.
QString messaggioScontoSenzaMerce(const QString& sconto, const QString& documento)
{
    return QStringLiteral("ATTENZIONE!!! Lo sconto sul totale \"%1\" non ha merce su cui ripartirsi: il totale dello "
                          "scontrino è negativo e %2. Lo scontrino resta com'è...")
        .arg(sconto, documento);
}

// Sums the rows as given, with no test on their kind, so the caller must pass the rows already
// chosen. An empty list gives zero.
Valuta importoScontrino(const QList<RigaMovimento>& righe)
{
    Valuta somma;
    for (const RigaMovimento& r : righe) somma += r.totrig;
    return somma;
}
