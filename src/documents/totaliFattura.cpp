#include "documents/totaliFattura.h"

#include "db/database.h"
#include "db/numeriItaliani.h"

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
    , righe_(QStringLiteral("SELECT bns, quantita, totrig, bflag1, iva FROM fatmo WHERE codute = ? AND bnumer = ? "
                            "AND bannoc = ? AND codtipdoc = ? ORDER BY bannoc, bnumer, bns"))
    , testata_(QStringLiteral("SELECT spese, imspes, fl1ts, regis, totale FROM fatte WHERE codutente = ? AND "
                              "anno = ? AND numero = ? AND codtipdoc = ?"))
    , scriviTestata_(sqlScritturaTestata(false))
    , scriviTestataETotale_(sqlScritturaTestata(true))
{}

std::optional<TotaliFattura> CalcoloTotaliFattura::caltot(const ChiaveFattura& chiave, const QString& bolli)
{
    TotaliFattura t;
    t.bolli = bolli.trimmed().isEmpty() ? QStringLiteral("0") : bolli.trimmed();
    const std::optional<double> valoreBolli = leggiNumero(t.bolli);
    if (!valoreBolli) return std::nullopt;

    // Every run starts from a clear summary, descriptions included, so no text of another invoice
    // is left on a free slot.
    RiepilogoIva& r = t.riepilogo;
    const AliquoteRiepilogo aliquote(dati_);
    QSqlQuery& righe = righe_.esegui(dati_, {chiave.codutente, chiave.numero, chiave.anno, chiave.tipoRighe()});
    Valuta somma;
    QString tipoRiga = QStringLiteral("V");
    while (righe.next()) {
        t.righePresenti = true;
        const int bns = righe.value(0).toInt();
        t.quantita += righe.value(1).toDouble();
        const Valuta importo = Valuta::daDouble(righe.value(2).toDouble());
        somma += importo;
        t.prossimaRiga = bns + 1;
        if (importo == Valuta()) continue;
        // A row without a kind keeps the kind of the row summed before it.
        if (!righe.value(3).isNull()) tipoRiga = righe.value(3).toString().trimmed();
        const bool conSlot = rigaNelRiepilogo(tipoRiga);
        if (conSlot && !aliquote.accumula(r, righe.value(4).toString(), tipoRiga, importo))
            t.righeFuoriRiepilogo << bns;
    }
    righe.finish();
    if (!t.righePresenti) return t;

    QSqlQuery& letta = testata_.esegui(dati_, {chiave.codutente, chiave.anno, chiave.numero, chiave.codtipdoc});
    if (!letta.next()) {
        letta.finish();
        return t;
    }
    t.testataTrovata = true;
    QVariantList testata;
    for (int i = 0; i < 5; ++i) testata << letta.value(i);
    letta.finish();

    // A gift comes out of the taxable amount of its own rate: a rate given only as a gift gets a sale
    // slot of its own, whose taxable amount goes below zero.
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
    for (RiepilogoIva::SlotVendita& vendita : r.vendite) {
        Valuta imponibile = vendita.imponibileIva - vendita.scontoIva;
        if (vendita.codiceIva != RiepilogoIva::codiceLibero)
            for (const RiepilogoIva::SlotOmaggio& omaggio : r.omaggi)
                if (omaggio.codiceIvaOmaggio == vendita.codiceIva) imponibile -= omaggio.importoOmaggio;
        const auto aliquota = vendita.codiceIva.trimmed().isEmpty() ? std::nullopt : aliquote.trova(vendita.codiceIva);
        vendita.imponibileIva = imponibile;
        // The VAT of a rate is computed on its taxable amount before that is rounded.
        vendita.importoIva = imponibile.percentuale(aliquota ? aliquota->perce : 0);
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

    for (const RiepilogoIva::SlotVendita& vendita : r.vendite) {
        t.imponibile += vendita.imponibileIva;
        t.iva += vendita.importoIva;
        t.sconti += vendita.scontoIva;
    }
    for (const RiepilogoIva::SlotOmaggio& omaggio : r.omaggi) {
        t.iva += omaggio.ivaOmaggio;
        t.omaggi += omaggio.importoOmaggio;
    }
    t.totale = somma + Valuta::daDouble(*valoreBolli);
    // Expenses carry their own VAT, which the header keeps beside them.
    if (const QVariant spese = testata.at(0); !spese.isNull() && spese.toDouble() != 0) {
        const Valuta ivaSpese = Valuta::daDouble(testata.at(1).toDouble());
        t.totale += Valuta::daDouble(spese.toDouble()) + ivaSpese;
        t.iva += ivaSpese;
    }
    t.imponibileCalcolato = t.imponibile;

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

    const QString fl1ts = testata.at(2).toString().trimmed();
    if (fl1ts == QLatin1String("T")) return t;

    // The invoices made from a receipt keep the total the customer paid.
    const QVariant regis = testata.at(3);
    const QVariant totaleMemorizzato = testata.at(4);
    const bool totaleTenuto =
        (regis.isNull() || regis.toString().trimmed() == QLatin1String("R")) && !totaleMemorizzato.isNull();
    if (totaleTenuto) {
        const Valuta tenuto = Valuta::daDouble(totaleMemorizzato.toDouble());
        RiepilogoIva::SlotVendita& primo = r.vendite[0];
        primo.imponibileIva += tenuto - (t.imponibile + t.iva);
        RigaRiepilogoFattura riga = t.righeSchermo[0].value_or(
            RigaRiepilogoFattura{primo.codiceIva, {}, primo.importoIva, primo.descrizioneIva});
        riga.imponibile = primo.imponibileIva;
        t.righeSchermo[0] = riga;
        t.imponibile = tenuto - t.iva;
        t.totale = tenuto;
    }

    QVariantList valori;
    for (const RiepilogoIva::SlotVendita& vendita : r.vendite)
        valori << vendita.imponibileIva.toDouble() << vendita.importoIva.toDouble() << vendita.codiceIva;
    if (!totaleTenuto) valori << t.totale.toDouble();
    valori << t.imponibile.toDouble() << t.iva.toDouble() << *valoreBolli << QVariant() << 0.0;
    for (int n = 0; n < slotOmaggiMemorizzati; ++n) {
        const RiepilogoIva::SlotOmaggio& omaggio = r.omaggi[n];
        valori << omaggio.importoOmaggio.toDouble() << omaggio.ivaOmaggio.toDouble() << omaggio.codiceIvaOmaggio;
    }
    valori << chiave.codutente << chiave.anno << chiave.numero << chiave.codtipdoc;
    (totaleTenuto ? scriviTestata_ : scriviTestataETotale_).esegui(dati_, valori);
    t.testataScritta = true;
    return t;
}
