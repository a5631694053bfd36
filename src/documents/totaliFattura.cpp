#include "documents/totaliFattura.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "documents/editorFattura.h"
#include "printing/quoteSulTotale.h"
#include "till/riepilogoDocumento.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

namespace {

constexpr int slotOmaggiMemorizzati = 3;

Valuta centesimi(Valuta valore) { return valore.arrotondataAiCentesimi(Arrotondamento::metaLontanoDaZero); }

QString numeroSlot(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The header's update, its values in this order: each slot's taxable amount, VAT and code, the total
// (unless it is kept), the totals, the stamp duty and each stored gift slot.
QString sqlScritturaTestata(bool conTotale)
{
    QStringList colonne;
    for (int n = 1; n <= RiepilogoIva::numeroSlot; ++n)
        colonne << QStringLiteral("imp") + numeroSlot(n) << QStringLiteral("ims") + numeroSlot(n)
                << QStringLiteral("iva") + numeroSlot(n);
    if (conTotale) colonne << QStringLiteral("totale");
    colonne << QStringLiteral("totimp") << QStringLiteral("totiva") << QStringLiteral("bolli")
            << QStringLiteral("ivabol") << QStringLiteral("imsbol");
    for (int n = 1; n <= slotOmaggiMemorizzati; ++n)
        colonne << QStringLiteral("impom%1").arg(n) << QStringLiteral("imsm%1").arg(n)
                << QStringLiteral("ivam%1").arg(n);
    return QStringLiteral("UPDATE fatte SET ") + colonne.join(QStringLiteral(" = ?, "))
        + QStringLiteral(" = ? WHERE codutente = ? AND anno = ? AND numero = ? AND codtipdoc = ?");
}

}  // namespace

// The statements are prepared once: the editor recomputes its invoice at every row it changes.
CalcoloTotaliFattura::CalcoloTotaliFattura(QSqlDatabase dati)
    : dati_(std::move(dati))
    , righe_(QStringLiteral("SELECT bns, quantita, totrig, bflag1, iva, prezzo, tiporecord, tiposconto FROM fatmo "
                            "WHERE codute = ? AND bnumer = ? "
                            "AND bannoc = ? AND codtipdoc = ? ORDER BY bannoc, bnumer, bns"))
    , testata_(QStringLiteral("SELECT spese, imspes, fl1ts, regis, totale FROM fatte WHERE codutente = ? AND "
                              "anno = ? AND numero = ? AND codtipdoc = ?"))
    , scriviTestata_(sqlScritturaTestata(false))
    , scriviTestataETotale_(sqlScritturaTestata(true))
{}

namespace {

// A gift comes out of the taxable amount of its own rate: a rate given only as a gift gets a sale slot
// of its own, whose taxable amount goes below zero.
void apriSlotDegliOmaggi(RiepilogoIva& r, const AliquoteRiepilogo& aliquote)
{
    for (const RiepilogoIva::SlotOmaggio& omaggio : r.omaggi) {
        if (omaggio.codiceIvaOmaggio == RiepilogoIva::codiceLibero) continue;
        bool trovato = false;
        for (const RiepilogoIva::SlotVendita& vendita : r.vendite)
            trovato = trovato || vendita.codiceIva == omaggio.codiceIvaOmaggio;
        if (trovato) continue;
        for (RiepilogoIva::SlotVendita& vendita : r.vendite) {
            if (vendita.codiceIva != RiepilogoIva::codiceLibero) continue;
            vendita.codiceIva = omaggio.codiceIvaOmaggio;
            if (const auto aliquota = aliquote.trova(omaggio.codiceIvaOmaggio))
                vendita.descrizioneIva = aliquota->descrizione.left(15).leftJustified(15);
            break;
        }
    }
}

// Each rate's taxable amount less its gifts, its VAT computed on that amount before it is rounded,
// then every slot rounded to cents. With `lordiMemorizzati` (an invoice made from a receipt) a rate's
// taxable amount is taken once out of its VAT-included sum and its VAT is the rest, as the summary stored
// and printed with the invoice has them: the rows' own taxable amounts, each kept to four decimals, may
// add up to a cent more or less than that.
void chiudiRiepilogo(RiepilogoIva& r, const AliquoteRiepilogo& aliquote,
                     const QHash<QString, Valuta>* lordiMemorizzati)
{
    apriSlotDegliOmaggi(r, aliquote);
    for (RiepilogoIva::SlotVendita& vendita : r.vendite) {
        Valuta imponibile = vendita.imponibileIva - vendita.scontoIva;
        if (vendita.codiceIva != RiepilogoIva::codiceLibero)
            for (const RiepilogoIva::SlotOmaggio& omaggio : r.omaggi)
                if (omaggio.codiceIvaOmaggio == vendita.codiceIva) imponibile -= omaggio.importoOmaggio;
        const auto aliquota = vendita.codiceIva.trimmed().isEmpty() ? std::nullopt : aliquote.trova(vendita.codiceIva);
        const double perce = aliquota ? aliquota->perce : 0;
        if (lordiMemorizzati && vendita.codiceIva != RiepilogoIva::codiceLibero) {
            const Valuta lordo = lordiMemorizzati->value(vendita.codiceIva.trimmed());
            const Valuta imponibileDelLordo = imponibileDaLordo(lordo, perce);
            vendita.imponibileIva = imponibileDelLordo - (vendita.imponibileIva - imponibile);
            vendita.importoIva = lordo - imponibileDelLordo;
            continue;
        }
        vendita.imponibileIva = imponibile;
        vendita.importoIva = imponibile.percentuale(perce);
    }
    for (RiepilogoIva::SlotVendita& vendita : r.vendite) {
        vendita.importoIva = centesimi(vendita.importoIva);
        vendita.imponibileIva = centesimi(vendita.imponibileIva);
        vendita.scontoIva = centesimi(vendita.scontoIva);
    }
    for (RiepilogoIva::SlotOmaggio& omaggio : r.omaggi) {
        omaggio.ivaOmaggio = centesimi(omaggio.ivaOmaggio);
        omaggio.importoOmaggio = centesimi(omaggio.importoOmaggio);
    }
}

// The totals of the finished summary; the document total is the rows' sum with stamp duty and
// expenses, which carry their own VAT.
void sommaTotali(TotaliFattura& t, Valuta sommaRighe, Valuta bolli, const TestataTotali& testata)
{
    for (const RiepilogoIva::SlotVendita& vendita : t.riepilogo.vendite) {
        t.imponibile += vendita.imponibileIva;
        t.iva += vendita.importoIva;
        t.sconti += vendita.scontoIva;
    }
    for (const RiepilogoIva::SlotOmaggio& omaggio : t.riepilogo.omaggi) {
        t.iva += omaggio.ivaOmaggio;
        t.omaggi += omaggio.importoOmaggio;
    }
    t.totale = sommaRighe + bolli;
    if (testata.spese && *testata.spese != Valuta()) {
        t.totale += *testata.spese + testata.ivaSpese;
        t.iva += testata.ivaSpese;
    }
    t.imponibileCalcolato = t.imponibile;
}

// The summary rows on screen: the first three sale rates, then the gifts in the rows left empty.
void righeSchermo(TotaliFattura& t)
{
    const RiepilogoIva& r = t.riepilogo;
    for (int n = 0; n < 3; ++n) {
        const RiepilogoIva::SlotVendita& vendita = r.vendite[n];
        if (vendita.imponibileIva != Valuta())
            t.righeSchermo[n] = RigaRiepilogoFattura{vendita.codiceIva, vendita.imponibileIva, vendita.importoIva,
                                                     vendita.descrizioneIva};
    }
    for (int riga = 0, g = 0; riga < TotaliFattura::righeRiepilogo && g < RiepilogoIva::numeroSlot; ++riga) {
        const RiepilogoIva::SlotOmaggio& omaggio = r.omaggi[g];
        if (omaggio.importoOmaggio == Valuta() || t.righeSchermo[riga]) continue;
        t.righeSchermo[riga] = RigaRiepilogoFattura{omaggio.codiceIvaOmaggio, omaggio.importoOmaggio,
                                                    omaggio.ivaOmaggio, omaggio.descrizioneOmaggio};
        ++g;
    }
}

// The invoices made from a receipt keep the total the customer paid: the difference goes into the
// first rate's taxable amount, to the cent; a total below the cent (a line total below the cent) keeps its
// fraction in the VAT, as the summary stored with it does, never in a taxable amount.
void tieniTotale(TotaliFattura& t, Valuta tenuto)
{
    RiepilogoIva::SlotVendita& primo = t.riepilogo.vendite[0];
    const Valuta differenza = centesimi(tenuto - (t.imponibile + t.iva));
    primo.imponibileIva += differenza;
    RigaRiepilogoFattura riga =
        t.righeSchermo[0].value_or(RigaRiepilogoFattura{primo.codiceIva, {}, primo.importoIva, primo.descrizioneIva});
    riga.imponibile = primo.imponibileIva;
    t.righeSchermo[0] = riga;
    t.imponibile += differenza;
    t.iva = tenuto - t.imponibile;
    t.totale = tenuto;
}

}  // namespace

QList<RigaMovimento> CalcoloTotaliFattura::leggiRighe(const ChiaveFattura& chiave, TotaliFattura& t)
{
    QSqlQuery& q = righe_.esegui(dati_, {chiave.codutente, chiave.numero, chiave.anno, chiave.tipoRighe()});
    QList<RigaMovimento> righe;
    QString tipoRiga = QStringLiteral("V");
    while (q.next()) {
        t.righePresenti = true;
        RigaMovimento r;
        r.bns = q.value(0).toInt();
        r.quantita = q.value(1).toDouble();
        r.totrig = Valuta::daDouble(q.value(2).toDouble());
        // A row without a kind keeps the kind of the row summed before it.
        if (r.totrig != Valuta() && !q.value(3).isNull()) tipoRiga = q.value(3).toString().trimmed();
        r.bflag1 = tipoRiga;
        r.iva = q.value(4).toString();
        r.prezzo = Valuta::daDouble(q.value(5).toDouble());
        // The kind of the receipt line it was made from; a row the editor added is goods.
        if (!q.value(6).isNull()) r.tiporecord = q.value(6).toInt();
        r.tiposconto = q.value(7).toString();
        t.quantita += r.quantita;
        t.prossimaRiga = r.bns + 1;
        righe << r;
    }
    q.finish();
    return righe;
}

CalcoloTotaliFattura::SommaRighe CalcoloTotaliFattura::sommaRighe(const QList<RigaMovimento>& righe,
                                                                  const AliquoteRiepilogo& aliquote, TotaliFattura& t)
{
    SommaRighe somma;
    for (const RigaMovimento& r : righe) somma.totale += r.totrig;
    const auto codice = [](const RigaMovimento& r) { return r.iva.trimmed(); };
    const ImportiPerCodice importi = importiPerCodice(righe, codice);
    // A discount on the total no goods can bear reaches no slot.
    if (importi.senzaCodice) t.righeFuoriRiepilogo << importi.senzaCodice->bns;
    for (const ImportoCodice& importo : importi.importi) {
        if (importo.lordo == Valuta() || !rigaNelRiepilogo(importo.riga->bflag1)) continue;
        if (aliquote.accumula(t.riepilogo, importo.codice, importo.riga->bflag1, importo.lordo)) {
            if (importo.riga->bflag1 == QLatin1String("V")) somma.lordiVendite[importo.codice] += importo.lordo;
        } else if (!t.righeFuoriRiepilogo.contains(importo.riga->bns)) {
            t.righeFuoriRiepilogo << importo.riga->bns;
        }
    }
    return somma;
}

std::optional<TestataTotali> CalcoloTotaliFattura::leggiTestata(const ChiaveFattura& chiave)
{
    QSqlQuery& q = testata_.esegui(dati_, {chiave.codutente, chiave.anno, chiave.numero, chiave.codtipdoc});
    if (!q.next()) {
        q.finish();
        return std::nullopt;
    }
    TestataTotali testata;
    if (!q.value(0).isNull()) testata.spese = Valuta::daDouble(q.value(0).toDouble());
    testata.ivaSpese = Valuta::daDouble(q.value(1).toDouble());
    testata.trasmessa = q.value(2).toString().trimmed() == QLatin1String("T");
    // The invoices made from a receipt (`regis` "R" or without value) keep their stored total.
    const QVariant regis = q.value(3);
    if ((regis.isNull() || regis.toString().trimmed() == QLatin1String("R")) && !q.value(4).isNull())
        testata.totaleTenuto = Valuta::daDouble(q.value(4).toDouble());
    q.finish();
    return testata;
}

void CalcoloTotaliFattura::scriviTestata(const ChiaveFattura& chiave, const TotaliFattura& t, Valuta bolli,
                                         bool conTotale)
{
    QVariantList valori;
    for (const RiepilogoIva::SlotVendita& vendita : t.riepilogo.vendite)
        valori << vendita.imponibileIva.toDouble() << vendita.importoIva.toDouble() << vendita.codiceIva;
    if (conTotale) valori << t.totale.toDouble();
    valori << t.imponibile.toDouble() << t.iva.toDouble() << bolli.toDouble() << QVariant() << 0.0;
    for (int n = 0; n < slotOmaggiMemorizzati; ++n) {
        const RiepilogoIva::SlotOmaggio& omaggio = t.riepilogo.omaggi[n];
        valori << omaggio.importoOmaggio.toDouble() << omaggio.ivaOmaggio.toDouble() << omaggio.codiceIvaOmaggio;
    }
    valori << chiave.codutente << chiave.anno << chiave.numero << chiave.codtipdoc;
    (conTotale ? scriviTestataETotale_ : scriviTestata_).esegui(dati_, valori);
}

std::optional<TotaliFattura> CalcoloTotaliFattura::caltot(const ChiaveFattura& chiave, const QString& bolli,
                                                          const NumeriCaricati& caricati)
{
    TotaliFattura t;
    t.bolli = bolli.trimmed().isEmpty() ? QStringLiteral("0") : bolli.trimmed();
    // Read as the stamp-duty box's check reads it: what the box refuses is never written.
    const LetturaCasella letti = caricati.leggi(casellaBolliFattura, regolaBolliFattura, t.bolli);
    if (!letti) return std::nullopt;
    const std::optional<Valuta> valoreBolli = letti->value_or(Valuta());

    // Every run starts from a clear summary, descriptions included, so no text of another invoice
    // is left on a free slot.
    const AliquoteRiepilogo aliquote(dati_);
    QList<RigaMovimento> righe = leggiRighe(chiave, t);
    QList<QString> codici;
    for (const RigaMovimento& r : righe)
        if (rigaNelRiepilogo(r.bflag1)) codici << r.iva;
    if ((t.aliquotaRifiutata = aliquote.primaFuoriTipo(codici))) return t;
    const std::optional<TestataTotali> testata = leggiTestata(chiave);
    const SommaRighe somma = sommaRighe(righe, aliquote, t);
    if (!testata) return t;
    t.testataTrovata = true;
    // The total kept for an invoice made from a receipt stands for its rows: once they are all gone
    // the header takes the computed figures.
    const bool tieni = testata->totaleTenuto && t.righePresenti;
    // An invoice whose last row is gone gets zero totals like any other: its header follows its rows.
    chiudiRiepilogo(t.riepilogo, aliquote, tieni ? &somma.lordiVendite : nullptr);
    sommaTotali(t, somma.totale, *valoreBolli, *testata);
    righeSchermo(t);
    if (testata->trasmessa) return t;
    if (tieni) tieniTotale(t, *testata->totaleTenuto);
    scriviTestata(chiave, t, *valoreBolli, !tieni);
    t.testataScritta = true;
    return t;
}
