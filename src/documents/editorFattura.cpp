/*
 * Moves an invoice header between the table `fatte` and the DocumentoEditor the window holds.
 * carica reads the row and then its document type; scriviTestata parses the typed boxes, refreshes
 * the customer through applicaAnagrafica and anagr, looks the number up with statoTestata, then
 * inserts or updates. The two ends meet in numeriPropri, which keeps the identity stamp of the
 * rows loaded or added here and so decides whether a stored number may be written. Stores work on
 * a copy of the document, handed back only on success; creot adds a transaction around the same
 * work.
 */
#include "documents/editorFattura.h"

#include "db/colonneCambiate.h"
#include "db/database.h"
#include "db/numeriItaliani.h"
#include "documents/elencoFatture.h"
#include "till/date.h"
#include "till/salvataggioCondiviso.h"

#include <cmath>
#include <limits>

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a refusal is added. `nessuno` and `senzaCliente` fall out to an empty text, which the caller
// must take as nothing to show.
QString messaggioRifiutoTestata(RifiutoTestata rifiuto)
{
    switch (rifiuto) {
    case RifiutoTestata::numeroZero: return QStringLiteral("ATTENZIONE !!!! Numero Fattura     è zero ...");
    case RifiutoTestata::annoZero: return QStringLiteral("ATTENZIONE !!!! Anno contabile è zero ...");
    case RifiutoTestata::clienteNonTrovato: return messaggioClienteNonTrovato;
    case RifiutoTestata::clienteSospeso: return messaggioClienteSospeso;
    case RifiutoTestata::numeroUsato:
        return QStringLiteral("Operazione interrotta !!! :--> Numero di fattura gia utilizzato.");
    case RifiutoTestata::trasmessa: return messaggioFatturaTrasmessa;
    case RifiutoTestata::eliminata: return messaggioEliminatoAltrove;
    case RifiutoTestata::dataNonValida: return messaggioDataNonCorretta;
    case RifiutoTestata::numeroNonValido:
    case RifiutoTestata::datiNonValidi: return messaggioDatiNonValidi;
    case RifiutoTestata::nessuno:
    case RifiutoTestata::senzaCliente: break;
    }
    return {};
}

void ArchivioFattura::carica(DocumentoEditor& d)
{
    const ChiaveFattura& k = d.chiave;
    QSqlQuery q =
        db::esegui(dati_,
                   QStringLiteral("SELECT cliente, codsede, tipodoc, dataor, codlis, bolli, codtra, timbro FROM fatte "
                                  "WHERE codutente = ? AND anno = ? AND numero = ? AND codtipdoc = ?"),
                   {k.codutente, k.anno, k.numero, k.codtipdoc});
    // Without a row only the date is reset: customer, branch, duty and carrier stay as the caller
    // left them.
    d.nuovo = !q.next();
    // A new invoice keeps the type the editor held before (none on a first opening).
    if (d.nuovo) {
        d.data = {};
    } else {
        // The stamp read here is what scriviTestata later compares the row with, so a header that
        // is not registered at load could not be stored again under its own number.
        d.numeriPropri.insert(k.numero, q.value(7));
        d.cliente = q.value(0).toInt();
        d.sede = q.value(1).toInt();
        d.tipoDocumento = q.value(2).toString().trimmed();
        d.data = db::dataDaTesto(q.value(3).toString()).date();
        // A blank list code in the header leaves the one already in the document, and a code that
        // is kept is kept untrimmed.
        if (const QString codlis = q.value(4).toString(); !codlis.trimmed().isEmpty()) d.codiceListino = codlis;
        d.bolli = q.value(5).isNull() ? QString() : testoNumero(q.value(5).toDouble());
        // A duty another path stored (three decimals) is stored again as it was while its box shows it.
        if (!q.value(5).isNull())
            d.caricati.carica(casellaBolliFattura, d.bolli, Valuta::daDouble(q.value(5).toDouble()));
        d.codtra = q.value(6).isNull() ? QString() : QString::number(q.value(6).toLongLong());
    }
    // With no type there is nothing to look up; the description and the stock flag keep their
    // earlier values, as they also do when `tipodoc` has no such code.
    if (d.tipoDocumento.isEmpty()) return;
    QSqlQuery tipo =
        db::esegui(dati_, QStringLiteral("SELECT dscdoc, maga FROM tipodoc WHERE coddoc = ?"), {d.tipoDocumento});
    if (tipo.next()) {
        d.descrizioneTipo = tipo.value(0).toString();
        d.movimentaMagazzino = tipo.value(1).toString().trimmed();
    }
}

// Looks up customer and branch with the prepared statements. Only "S" means suspended; a customer
// with any other state, blank included, counts as active. A suspended customer returns at once
// with no name and no branch, while for an unknown customer the branch is still searched.
AnagraficaFattura ArchivioFattura::anagr(int cliente, int sede)
{
    AnagraficaFattura a;
    {
        QSqlQuery& q = cliente_.esegui(dati_, {cliente});
        const bool trovato = q.next();
        if (trovato && q.value(0).toString().trimmed() == QLatin1String("S")) {
            // The statement is kept for the next call, so its result is released on each way out
            // rather than left open on the connection.
            q.finish();
            a.stato = AnagraficaFattura::Stato::sospeso;
            return a;
        }
        if (trovato) {
            a.stato = AnagraficaFattura::Stato::attivo;
            a.cognome = q.value(1).toString().left(45);
            // The discount becomes a whole percent; in the default rounding mode a half goes to
            // the even neighbour, so 12.5 gives 12 and 13.5 gives 14.
            a.sconto = static_cast<int>(std::nearbyint(q.value(2).toDouble()));
            a.codiceListino = q.value(3).toString();
        }
        q.finish();
    }
    QSqlQuery& s = sede_.esegui(dati_, {cliente, sede});
    if (s.next()) {
        a.sedeTrovata = true;
        a.descrizioneSede = s.value(0).toString().left(35);
        a.indirizzoSede = s.value(1).toString().left(35);
    }
    s.finish();
    return a;
}

// Payment code and customer name are cleared first, so a customer who is not active leaves neither
// behind. Discount and price list change only for an active customer, the list only when the
// customer has one.
AnagraficaFattura ArchivioFattura::applicaAnagrafica(DocumentoEditor& d)
{
    const AnagraficaFattura a = anagr(d.cliente, d.sede);
    d.codicePagamento = 0;
    d.descrizioneCliente.clear();
    if (a.stato == AnagraficaFattura::Stato::attivo) {
        d.descrizioneCliente = a.cognome;
        d.scontoCliente = a.sconto;
        d.codicePagamento = 12;
        if (!a.codiceListino.trimmed().isEmpty()) d.codiceListino = a.codiceListino;
    }
    return a;
}

// Tells a missing header (no value) from a header whose state is null or blank (an empty string);
// scriviTestata inserts only in the first case.
std::optional<QString> ArchivioFattura::statoTestata(const ChiaveFattura& k)
{
    QSqlQuery& q = stato_.esegui(dati_, {k.codutente, k.anno, k.numero, k.codtipdoc});
    std::optional<QString> stato;
    if (q.next()) stato = q.value(0).toString().trimmed();
    q.finish();
    return stato;
}

// No counter row gives no value, while a row with a null `ultnum` gives 0.
std::optional<int> ArchivioFattura::ultimoNumero(int codutente, const QString& tipo, int anno)
{
    QSqlQuery q =
        db::esegui(dati_, QStringLiteral("SELECT ultnum FROM numeri WHERE codutente = ? AND tipo = ? AND anno = ?"),
                   {codutente, tipo, anno});
    if (!q.next()) return std::nullopt;
    return q.value(0).toInt();
}

// anagr and statoTestata read these results by position, so the order of the selected columns must
// change together with the indexes there.
ArchivioFattura::ArchivioFattura(QSqlDatabase dati)
    : dati_(std::move(dati))
    , cliente_(QStringLiteral("SELECT stato, cognome, sconto, codlis FROM clienti WHERE codcliente = ?"))
    , sede_(QStringLiteral("SELECT desede, indirizzo FROM sedi WHERE codcliente = ? AND codsed = ?"))
    , stato_(
          QStringLiteral("SELECT fl1ts FROM fatte WHERE codutente = ? AND anno = ? AND numero = ? AND codtipdoc = ?"))
{}

namespace {

// The header columns every store writes.
const QStringList colonneTestata = {
    QStringLiteral("dataor"),   QStringLiteral("cliente"),      QStringLiteral("dsccliente"), QStringLiteral("codsede"),
    QStringLiteral("dscsede"),  QStringLiteral("tipodoc"),      QStringLiteral("bolli"),      QStringLiteral("codtra"),
    QStringLiteral("commesso"), QStringLiteral("codpagamento"), QStringLiteral("causa"),      QStringLiteral("regis"),
    QStringLiteral("fl1ts"),
};

}  // namespace

RifiutoTestata ArchivioFattura::scriviTestata(DocumentoEditor& documento, const TestataDigitata& t, int commesso)
{
    // Everything below changes this copy, including the customer values set by applicaAnagrafica;
    // a return before the final assignment therefore leaves the caller's document as it was.
    DocumentoEditor d = documento;
    const std::optional<int> numero = leggiInteroCasella(regolaNumeroFattura, t.numero);
    if (!numero) return RifiutoTestata::numeroNonValido;
    if (*numero == 0) return RifiutoTestata::numeroZero;
    if (d.chiave.anno == 0) return RifiutoTestata::annoZero;
    if (d.cliente == 0) return RifiutoTestata::senzaCliente;
    const std::optional<QDate> data = giornoDaTesto(t.data);
    if (!data) return RifiutoTestata::dataNonValida;
    const std::optional<int> sede = leggiInteroCasella(regolaCodiceFattura, t.sede);
    const LetturaCasella bolliLetti = d.caricati.leggi(casellaBolliFattura, regolaBolliFattura, t.bolli);
    const std::optional<int> codtra = leggiInteroCasella(regolaCodiceFattura, t.codtra);
    if (!sede || !bolliLetti || !codtra) return RifiutoTestata::datiNonValidi;
    // A blank stamp-duty box stores no duty.
    const double bolli = bolliLetti->value_or(Valuta()).toDouble();

    d.sede = *sede;
    const AnagraficaFattura a = applicaAnagrafica(d);
    if (a.stato == AnagraficaFattura::Stato::sospeso) return RifiutoTestata::clienteSospeso;
    if (a.stato == AnagraficaFattura::Stato::nonTrovato) return RifiutoTestata::clienteNonTrovato;

    d.chiave.numero = *numero;
    const std::optional<QString> stato = statoTestata(d.chiave);
    // With 15 loaded here, typing 16 is refused when 16 is already stored, and adds a new header
    // when it is free; typing 15 again updates the loaded row.
    if (stato && !d.numeriPropri.contains(*numero)) return RifiutoTestata::numeroUsato;
    // A header of its own that is gone is not added again under the operator's feet.
    if (!stato && d.numeriPropri.contains(*numero)) return RifiutoTestata::eliminata;
    // A header just found missing has no value here, which never equals "T", so a new invoice
    // passes.
    if (stato == QLatin1String("T")) return RifiutoTestata::trasmessa;

    const ChiaveFattura& k = d.chiave;
    if (!stato) {
        db::esegui(dati_,
                   QStringLiteral("INSERT INTO fatte (codutente, anno, numero, codtipdoc, fl1ts, regis) "
                                  "VALUES (?, ?, ?, ?, 'F', '')"),
                   {k.codutente, k.anno, k.numero, k.codtipdoc});
        // The new row's stamp is needed at once: the update below looks for the row with it, and
        // later stores recognise the number as the editor's own.
        d.numeriPropri.insert(k.numero, timbroInserito(dati_, QStringLiteral("fatte")));
        // The counter only goes up: with `ultnum` at 57, storing invoice 40 leaves 57 and storing
        // 60 makes it 60. Without a counter row nothing is changed.
        db::esegui(dati_,
                   QStringLiteral("UPDATE numeri SET ultnum = ? WHERE codutente = ? AND tipo = ? AND anno = ? "
                                  "AND (ultnum IS NULL OR ultnum < ?)"),
                   {k.numero, k.codutente, k.codtipdoc, k.anno, k.numero});
    }
    d.data = *data;
    d.bolli = t.bolli.trimmed().isEmpty() ? QStringLiteral("0") : t.bolli.trimmed();
    // The text and the number just stored are remembered together, so the next store reads the box
    // against this duty and not against the one loaded earlier.
    d.caricati.carica(casellaBolliFattura, d.bolli, Valuta::daDouble(bolli));
    d.codtra = t.codtra.trimmed();
    // The values follow the order of colonneTestata one by one; a column added there needs its
    // value at the same place. A blank carrier is stored as null, not as the 0 its box reads as.
    const QList<ColonnaSalvata> colonne =
        colonneSalvate(colonneTestata,
                       {db::testoData(d.data), d.cliente, d.descrizioneCliente, d.sede, t.dscsede, d.tipoDocumento,
                        bolli, d.codtra.isEmpty() ? QVariant() : QVariant(*codtra), commesso, d.codicePagamento,
                        QStringLiteral("Vendita"), QStringLiteral(""), QStringLiteral("F")},
                       std::nullopt);
    // The header loaded, deleted and stored again by another till meanwhile, is not this editor's.
    if (!aggiornaColonneCambiate(dati_, QStringLiteral("fatte"), colonne,
                                 QStringLiteral("codutente = ? AND anno = ? AND numero = ? AND codtipdoc = ?"),
                                 {k.codutente, k.anno, k.numero, k.codtipdoc}, d.numeriPropri.value(k.numero)))
        return RifiutoTestata::eliminata;
    documento = d;
    return RifiutoTestata::nessuno;
}

// The transaction opens before the checks, so the look-up of the number and the insert that relies
// on it belong to the same one. A refusal returns without confirming it.
RifiutoTestata ArchivioFattura::creot(DocumentoEditor& documento, const TestataDigitata& testata, int commesso)
{
    DocumentoEditor d = documento;
    db::Transazione transazione(dati_, db::ModoTransazione::scrittura);
    const RifiutoTestata rifiuto = scriviTestata(d, testata, commesso);
    if (rifiuto != RifiutoTestata::nessuno) return rifiuto;
    if (!transazione.conferma()) throw db::erroreSql(dati_, dati_.lastError());
    // Handed over only after the commit: were it done earlier, a failed commit would leave
    // numeriPropri listing a header that was never stored.
    documento = d;
    return rifiuto;
}
