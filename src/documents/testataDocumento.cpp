/*
 * Builds the SQL and the bound values for document headers, and prepares their numbering. Each
 * statement has a companion function that returns its values, and the two agree only by position.
 * The totals and VAT slots come from one pair of helpers shared by the insert and the update, so a
 * change to the slot layout is made there once for both. Apart from `preparaNumerazione`, nothing
 * here touches the database: the caller runs the statements.
 */
#include "documents/testataDocumento.h"

#include "db/database.h"
#include "till/contatoriAnno.h"

#include <QStringList>

namespace {

QVariant testo(const QString& valore, int lunghezza) { return valore.left(lunghezza); }

double reale(Valuta valore) { return valore.toDouble(); }

// The totals and the seven slots, slot by slot.
QStringList colonneRiepilogo()
{
    QStringList colonne{QStringLiteral("totale"), QStringLiteral("totimp"), QStringLiteral("totiva")};
    for (int i = 1; i <= RiepilogoDocumento::numeroSlot; ++i) {
        // Slot numbers take two digits, as in "imp01".
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        colonne << QStringLiteral("imp") + n << QStringLiteral("iva") + n << QStringLiteral("ims") + n;
    }
    return colonne;
}

// Follows `colonneRiepilogo`: in each slot `iva` holds the rate's code and `ims` the VAT amount.
// The VAT total is gross less taxable, so the three totals agree: 122.00 and 100.00 give 22.00.
QVariantList valoriRiepilogo(const RiepilogoDocumento& riepilogo)
{
    const Valuta totale = riepilogo.totaleLordo();
    const Valuta totimp = riepilogo.totaleImponibile();
    QVariantList valori{reale(totale), reale(totimp), reale(totale - totimp)};
    for (const RiepilogoDocumento::Slot& s : riepilogo.slot())
        valori << reale(s.imponibile) << s.codice << reale(s.iva);
    return valori;
}

}  // namespace

QString sqlTestataDocumento(const QString& tabella)
{
    QStringList colonne{
        QStringLiteral("codutente"), QStringLiteral("anno"),    QStringLiteral("numero"),     QStringLiteral("dataor"),
        QStringLiteral("ora"),       QStringLiteral("cliente"), QStringLiteral("dsccliente"), QStringLiteral("indsed"),
        QStringLiteral("capsed"),    QStringLiteral("locsed"),  QStringLiteral("prosed"),     QStringLiteral("fl1ts"),
        QStringLiteral("commesso"),  QStringLiteral("annofa"),  QStringLiteral("numfa"),      QStringLiteral("datafa"),
        QStringLiteral("causa")};
    colonne << colonneRiepilogo();
    colonne << QStringLiteral("codpagamento") << QStringLiteral("tipodoc") << QStringLiteral("dataus")
            << QStringLiteral("oraus") << QStringLiteral("porto") << QStringLiteral("acura") << QStringLiteral("colli")
            << QStringLiteral("peso") << QStringLiteral("note") << QStringLiteral("codtipdoc")
            << QStringLiteral("codfat") << QStringLiteral("scontrino") << QStringLiteral("datasco");
    // One placeholder fewer than the columns is repeated with a comma, and the last is added bare,
    // so the count follows the column list.
    const QString segnaposti = QStringLiteral("?, ").repeated(colonne.size() - 1) + QLatin1Char('?');
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabella, colonne.join(QStringLiteral(", ")), segnaposti);
}

// The order is that of `sqlTestataDocumento`: 17 values, the summary, then 13 more. The year and
// number are written again as the invoice's own reference (`annofa`, `numfa`), and the number once
// more in `codfat`.
QVariantList valoriTestataDocumento(const TestataDocumento& t, const RiepilogoDocumento& riepilogo)
{
    const IntestatarioFattura& h = t.intestatario;
    // Date and time both come from the document's own moment, not the clock, so every date in the
    // header is the same day.
    const QString oggi = db::testoData(t.momento.date());
    const QString adesso = db::testoData(t.momento);
    QVariantList valori{t.codiceAzienda,
                        t.anno,
                        t.numero,
                        oggi,
                        adesso,
                        h.codice,
                        testo(h.cognome.trimmed() + QLatin1Char(' ') + h.nome.trimmed(), 45),
                        testo(h.indirizzo, 45),
                        testo(h.cap, 5),
                        testo(h.citta, 25),
                        testo(h.provincia, 2),
                        t.stato,
                        t.commesso,
                        t.anno,
                        t.numero,
                        oggi,
                        QStringLiteral("Vendita")};
    // The summary must go in here, between `causa` and `codpagamento`, where the statement has its
    // columns.
    valori << valoriRiepilogo(riepilogo);
    valori << 12 << QStringLiteral("FATTIMM") << oggi << adesso << QStringLiteral("Porto Franco")
           << QStringLiteral("Cedente") << 0 << 0 << QStringLiteral("  ") << t.tipo << t.numero << t.scontrino << oggi;
    return valori;
}

QString sqlRiepilogoTestata(const QString& tabella)
{
    // The join puts " = ?, " between the names and the template adds the last " = ?", so each
    // summary column gets its own placeholder.
    return QStringLiteral("UPDATE %1 SET %2 = ? WHERE codutente = ? AND anno = ? AND numero = ? AND codtipdoc = ?")
        .arg(tabella, colonneRiepilogo().join(QStringLiteral(" = ?, ")));
}

QVariantList valoriRiepilogoTestata(const RiepilogoDocumento& riepilogo, int codiceAzienda, int anno, int numero,
                                    const QString& tipo)
{
    // The key follows the summary because the WHERE placeholders come after those of SET.
    return valoriRiepilogo(riepilogo) << codiceAzienda << anno << numero << tipo;
}

// The counter is prepared first, since that creates a missing type; the description is then read
// back, so a text already stored wins over the one passed in, which serves only if no row is
// found.
NumerazioneDocumento preparaNumerazione(const QSqlDatabase& dati, int codiceAzienda, int anno, const QString& tipo,
                                        const QString& descrizione)
{
    NumerazioneDocumento n;
    n.prossimo = int(preparaContatore(dati, codiceAzienda, anno, tipo, descrizione));
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT descrizione FROM numtipo WHERE tipo = ?"), {tipo});
    n.descrizione = q.next() ? q.value(0).toString().trimmed() : descrizione;
    return n;
}
