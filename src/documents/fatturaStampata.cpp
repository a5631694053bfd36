/*
 * Brings a stored invoice, and the sale it was made from, into line with what the printer really
 * ended. registraFattureStampate takes the waiting journal entries one after another;
 * registraFatturaStampata reads the entry, has fatturaTagliata work out the dropped and changed
 * rows, and applies them to both documents. The journal entry is removed last or together with the
 * changes, so interrupted work is found again. When invoice and sale are in different databases, a
 * mark in the entry records that the sale is done.
 */
#include "documents/fatturaStampata.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "documents/fatturaImmediata.h"
#include "documents/testataDocumento.h"
#include "platform/registro.h"
#include "printing/fatturaTagliata.h"
#include "till/basiDati.h"
#include "till/configurazioneCassa.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/tabellaMovimenti.h"

#include <QSqlError>

#include <optional>

namespace {

// The order matches the SET list of the two updates that use it, on fatmo and on movimenti; change
// all three together.
QVariantList valoriNelCodice(const RigaNelCodice& r) { return {r.iva, r.tiporecord, r.tiposconto}; }

// The invoice's rows as the printer ended it: those never printed go, those printed otherwise take the
// printed amounts, and the header is summed again from the rows left.
void correggiFattura(const QSqlDatabase& dati, int codiceAzienda, const StampaInSospeso& s,
                     const QList<RigaFatturaDitron>& righe, const FatturaTagliata& t)
{
    // The WHERE placeholders take these four values and then the row number. In the updates they
    // follow the SET values, so the key list is appended last.
    const QVariantList chiave{codiceAzienda, s.anno, s.numero, tipoDocumentoFattura};
    const QString dove = QStringLiteral(" WHERE codute = ? AND bannoc = ? AND bnumer = ? AND codtipdoc = ? AND bns = ?");
    // tolte holds positions in righe, not row numbers: position 2 is deleted through righe[2].bns.
    for (const int i : t.tolte) db::esegui(dati, QStringLiteral("DELETE FROM fatmo") + dove, chiave + QVariantList{righe[i].bns});
    for (auto c = t.corrette.cbegin(); c != t.corrette.cend(); ++c) {
        const QVariantList riga = chiave + QVariantList{righe[c.key()].bns};
        db::esegui(dati,
                   QStringLiteral("UPDATE fatmo SET quantita = ?, colli = ?, prezzo = ?, totrig = ?, totaleivato = ?")
                       + dove,
                   QVariantList{c->quantita, c->quantita, c->prezzo.toDouble(), c->totrig.toDouble(),
                                c->totrig.toDouble()}
                       + riga);
        // The code, kind and discount type are rewritten just for a correction that carries them;
        // otherwise the stored ones stay.
        if (c->nelCodice)
            db::esegui(dati, QStringLiteral("UPDATE fatmo SET iva = ?, tiporecord = ?, tiposconto = ?") + dove,
                       valoriNelCodice(*c->nelCodice) + riga);
    }
    // The remaining rows are rebuilt in memory from the same corrections written above, so the
    // header's sums agree with the rows without reading them again.
    QList<RigaMovimento> rimaste;
    QList<QString> codici;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        if (t.tolte.contains(int(i))) continue;
        const RigaFatturaDitron& r = righe[i];
        // A row without a correction falls back to its registered values, so both cases go through
        // the same assignments below.
        const RigaFatturaCorretta c = t.corrette.value(int(i), rigaComeRegistrata(r));
        RigaMovimento m = rigaDellaVendita(r, r.bns);
        m.quantita = c.quantita;
        m.prezzo = c.prezzo;
        m.totrig = c.totrig;
        if (c.nelCodice) {
            m.tiporecord = c.nelCodice->tiporecord;
            m.tiposconto = c.nelCodice->tiposconto;
        }
        rimaste << m;
        // The VAT code goes in a separate list, one for each row kept, because riepilogaCodici
        // takes codes by position and not from the row.
        codici << (c.nelCodice ? c.nelCodice->iva : r.iva);
    }
    const std::optional<RiepilogoRighe> riepilogo = riepilogaCodici(dati, rimaste, codici);
    // Thrown inside the caller's transaction: since that is then not confirmed, the deletions and
    // updates above do not stay without a matching header.
    if (!riepilogo || riepilogo->scontoSenzaCodice)
        throw db::ErroreDatabase(QStringLiteral("fatte: the invoice's codes do not fit its slots"));
    db::esegui(dati, sqlRiepilogoTestata(QStringLiteral("fatte")),
               valoriRiepilogoTestata(riepilogo->riepilogo, codiceAzienda, s.anno, s.numero, tipoDocumentoFattura));
}

// The sale's lines in step with the invoice: a row of the invoice is the sale's line of its number among
// the lines it was made from.
void correggiVendita(const QSqlDatabase& dati, const StampaInSospeso& s, const QList<RigaFatturaDitron>& righe,
                     const FatturaTagliata& t)
{
    // Sale number 0 means there is no sale to correct.
    if (s.numeroVendita == 0) return;
    TabellaMovimenti movimenti;
    // Read once, before the deletions. The positions in this list are the link to the invoice, and
    // removing lines while reading would shift them.
    const QList<RigaMovimento> vendute = movimenti.righeDaFatturare(dati, s.annoVendita, s.numeroVendita);
    const auto venduta = [&](int i) -> const RigaMovimento* {
        // Invoice rows count from 1, so row 3 is vendute[2], whose own number in movimenti may
        // differ, for example 5. A row outside the list has no sale line and is skipped. Running
        // this again after a deletion would hit the wrong line: with row 2 gone, position 2 is the
        // former third line.
        const qsizetype k = righe[i].bns - 1;
        return k >= 0 && k < vendute.size() ? &vendute[k] : nullptr;
    };
    for (const int i : t.tolte)
        if (const RigaMovimento* v = venduta(i)) movimenti.elimina(dati, s.annoVendita, s.numeroVendita, v->bns);
    for (auto c = t.corrette.cbegin(); c != t.corrette.cend(); ++c) {
        const RigaMovimento* v = venduta(c.key());
        if (!v) continue;
        const QVariantList riga{s.annoVendita, s.numeroVendita, v->bns};
        const QString dove = QStringLiteral(" WHERE bannoc = ? AND bnumer = ? AND bns = ?");
        db::esegui(dati, QStringLiteral("UPDATE movimenti SET quantita = ?, prezzo = ?, totrig = ?") + dove,
                   QVariantList{c->quantita, c->prezzo.toDouble(), c->totrig.toDouble()} + riga);
        if (c->nelCodice)
            db::esegui(dati, QStringLiteral("UPDATE movimenti SET iva = ?, tiporecord = ?, tiposconto = ?") + dove,
                       valoriNelCodice(*c->nelCodice) + riga);
    }
}

// Shows a row as its trimmed description and an amount chosen by the caller, so the stored or the
// printed one can be named.
QString nomeRiga(const RigaFatturaDitron& r, Valuta importo)
{
    return r.descrizione.trimmed() + QLatin1Char(' ') + formattaImporto(importo);
}

void conferma(db::Transazione& transazione, const QSqlDatabase& dati)
{
    // A failed commit becomes an exception, so it reaches the same handler as a failed statement.
    if (!transazione.conferma()) throw db::erroreSql(dati, dati.lastError(), QStringLiteral("COMMIT"));
}

// The journal row of the invoice goes, nothing else being booked.
bool togliRiga(const QSqlDatabase& dati, const StampaInSospeso& s, QWidget* proprietario)
{
    // A failure is shown here and returned as false. That answer also stops
    // registraFattureStampate, which would otherwise find the same entry again and again.
    try {
        togliStampaInSospeso(dati, s);
        return true;
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, proprietario);
        return false;
    }
}

}  // namespace

// True means that nothing is left to do for this invoice, which includes an entry already gone;
// false stops the caller, and the work can be tried again later.
bool registraFatturaStampata(const ConfigurazioneCassa& c, const StampaInSospeso& fattura, QWidget* proprietario)
{
    std::optional<StampaInSospeso> s;
    QSqlDatabase locale;
    try {
        locale = datiCassa(c);
        // Just the year and number of the argument are used: the entry is read again, so the work
        // starts from its present state, including the mark left by an interrupted run.
        s = diarioStampe::leggi(locale, documentoInSospeso::fattura, fattura.anno, fattura.numero);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, proprietario);
        return false;
    }
    if (!s) return true;
    // Only the Ditron printer's forced close keeps what it left out; any other end leaves nothing to book.
    if (!s->stampataTutta() || s->tagliati.isEmpty() || s->tipo != TipoStampante::ditron)
        return togliRiga(locale, *s, proprietario);
    // Declared outside the try because the closing message names the rows after the commits.
    QList<RigaFatturaDitron> righe;
    std::optional<FatturaTagliata> tagliata;
    try {
        const std::optional<BasiFattura> basi = basiFattura(c);
        // Without the server the entry stays in the journal, so the correction waits for a later
        // call.
        if (!basi) {
            mostraMsgBoxDiSistema(messaggioServerNonCollegato, proprietario);
            return false;
        }
        FatturaDitron composta;
        composta.numero = s->numero;
        composta.righe = righe = leggiRigheFatturaDitron(basi->fattura, c.codiceAzienda, s->anno, s->numero);
        tagliata = fatturaTagliata(composta, s->intero, s->tagliati);
        // Rows that are not the commands kept: an invoice kept apart whose sale already holds what the printer
        // ended was corrected too, before its row could go.
        if (!tagliata) return togliRiga(locale, *s, proprietario);
        // On one connection the invoice, the sale and the removal of the entry are confirmed
        // together, so a stop leaves either the old state or the finished one.
        if (basi->fattura.connectionName() == locale.connectionName()) {
            db::Transazione insieme(locale, db::ModoTransazione::scrittura);
            correggiFattura(locale, c.codiceAzienda, *s, righe, *tagliata);
            correggiVendita(locale, *s, righe, *tagliata);
            diarioStampe::togliNellaTransazione(locale, *s);
            conferma(insieme, locale);
        } else {
            // Two databases, two transactions: the sale first, its row saying that only the invoice is left, so
            // that a stop between them never takes the lines off the sale twice nor leaves them on it.
            if (s->fermo != StampaInSospeso::Fermo::restaLaFattura) {
                db::Transazione suCassa(locale, db::ModoTransazione::scrittura);
                correggiVendita(locale, *s, righe, *tagliata);
                // The mark is written in the same transaction as the sale's correction, so the two
                // cannot disagree. The next call then skips this block, and correggiVendita does
                // not run on lines already shifted by its deletions.
                s->fermo = StampaInSospeso::Fermo::restaLaFattura;
                diarioStampe::scriviNellaTransazione(locale, *s);
                conferma(suCassa, locale);
            }
            {
                // This can fail with the sale already corrected; the entry remains with its mark,
                // and the next call resumes from here.
                db::Transazione suFattura(basi->fattura, db::ModoTransazione::scrittura);
                correggiFattura(basi->fattura, c.codiceAzienda, *s, righe, *tagliata);
                conferma(suFattura, basi->fattura);
            }
            // The entry goes after the invoice is confirmed. Removing it earlier would lose the
            // record of the work if that commit failed.
            db::Transazione fine(locale, db::ModoTransazione::scrittura);
            diarioStampe::togliNellaTransazione(locale, *s);
            conferma(fine, locale);
        }
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logShell).noquote() << "The invoice ended short cannot be stored as printed:" << errore.testo();
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile registrare la fattura come "
                                                                "stampata.\n")),
                stileMsg::errore, proprietario);
        return false;
    }
    QStringList tolte;
    QStringList corrette;
    // righe was read before the corrections, so a dropped row is named with the amount it had in
    // the invoice, while a corrected one below takes its new amount.
    for (const int i : tagliata->tolte) tolte << nomeRiga(righe[i], righe[i].totrig);
    for (auto k = tagliata->corrette.cbegin(); k != tagliata->corrette.cend(); ++k)
        corrette << nomeRiga(righe[k.key()], k->totrig);
    qCWarning(logShell).noquote() << "Invoice" << s->numero << "stored as the printer ended it:" << tolte.join(u',');
    // Shown after the commits: it reports what has been stored and asks for no decision.
    ShowMsg(messaggioFatturaTagliata(s->numero, tolte, corrette, tagliata->esatta), stileMsg::errore, proprietario);
    return true;
}

// The loop ends because a true answer means the entry is gone, so the next read finds another or
// none. The first failure stops it and leaves the remaining entries for a later call.
bool registraFattureStampate(const ConfigurazioneCassa& c, QWidget* proprietario)
{
    for (;;) {
        std::optional<StampaInSospeso> s;
        try {
            s = diarioStampe::fatturaStampata(datiCassa(c));
        } catch (const db::ErroreDatabase& errore) {
            ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, proprietario);
            return false;
        }
        if (!s) return true;
        if (!registraFatturaStampata(c, *s, proprietario)) return false;
    }
}

// Lists the dropped and corrected rows, leaving out an empty group, and adds the last paragraph
// when the stored invoice does not match the printed one. Each part fills its own %1 before being
// appended, so a percent sign in a row's description is not taken for a placeholder.
QString messaggioFatturaTagliata(int numero, const QStringList& tolte, const QStringList& corrette, bool esatta)
{
    QString testo = QStringLiteral("ATTENZIONE!!! La stampante ha chiuso la fattura n. %1 senza tutte le sue righe.").arg(numero);
    if (!tolte.isEmpty())
        testo += QStringLiteral("\nRighe non stampate, tolte dalla fattura e dalla vendita (batterle di nuovo su un "
                                "nuovo documento):\n%1")
                     .arg(tolte.join(QLatin1Char('\n')));
    if (!corrette.isEmpty())
        testo += QStringLiteral("\nRighe registrate come stampate:\n%1").arg(corrette.join(QLatin1Char('\n')));
    if (!esatta)
        testo += QStringLiteral("\nLa fattura registrata non corrisponde a quella stampata: correggerla dall'elenco "
                                "fatture secondo lo scontrino della stampante...");
    return testo;
}
