#include "documents/totaliFattura.h"

#include "db/database.h"
#include "db/numeriItaliani.h"

#include <QStringList>
#include <QVariantList>

namespace {

constexpr int slotOmaggiMemorizzati = 3;

struct Aliquota {
    double percentuale = 0;
    QString descrizione;
};

std::optional<Aliquota> leggiAliquota(const QSqlDatabase& dati, const QString& codice)
{
    if (codice.trimmed().isEmpty()) return std::nullopt;
    QSqlQuery q =
        db::esegui(dati, QStringLiteral("SELECT perce, dscaliquo FROM aliquote WHERE codali = ?"), {codice.trimmed()});
    if (!q.next()) return std::nullopt;
    return Aliquota{q.value(0).toDouble(), q.value(1).toString()};
}

Valuta centesimi(Valuta valore) { return valore.arrotondataAiCentesimi(Arrotondamento::metaLontanoDaZero); }

QString numeroSlot(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

CalcoloTotaliFattura::CalcoloTotaliFattura(QSqlDatabase dati)
    : dati_(std::move(dati))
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
    QSqlQuery righe = db::esegui(dati_,
                                 QStringLiteral("SELECT bns, quantita, totrig, bflag1, iva FROM fatmo WHERE codute = ? "
                                                "AND bnumer = ? AND bannoc = ? AND codtipdoc = ? "
                                                "ORDER BY bannoc, bnumer, bns"),
                                 {chiave.codutente, chiave.numero, chiave.anno, chiave.tipoRighe()});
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
        const bool conSlot = tipoRiga == QLatin1String("V") || tipoRiga == QLatin1String("O");
        if (conSlot && !accumulaRiepilogoIva(dati_, r, righe.value(4).toString(), tipoRiga, importo))
            t.righeFuoriRiepilogo << bns;
    }
    if (!t.righePresenti) return t;

    QSqlQuery testata = db::esegui(dati_,
                                   QStringLiteral("SELECT spese, imspes, fl1ts, regis, totale FROM fatte WHERE "
                                                  "codutente = ? AND anno = ? AND numero = ? AND codtipdoc = ?"),
                                   {chiave.codutente, chiave.anno, chiave.numero, chiave.codtipdoc});
    if (!testata.next()) return t;
    t.testataTrovata = true;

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
            if (const auto aliquota = leggiAliquota(dati_, omaggio.codiceIvaOmaggio))
                vendita.descrizioneIva = aliquota->descrizione.left(15).leftJustified(15);
            break;
        }
    }
    for (RiepilogoIva::SlotVendita& vendita : r.vendite) {
        Valuta imponibile = vendita.imponibileIva - vendita.scontoIva;
        if (vendita.codiceIva != RiepilogoIva::codiceLibero)
            for (const RiepilogoIva::SlotOmaggio& omaggio : r.omaggi)
                if (omaggio.codiceIvaOmaggio == vendita.codiceIva) imponibile -= omaggio.importoOmaggio;
        const auto aliquota = leggiAliquota(dati_, vendita.codiceIva);
        vendita.imponibileIva = imponibile;
        // The VAT of a rate is computed on its taxable amount before that is rounded.
        vendita.importoIva = imponibile.percentuale(aliquota ? aliquota->percentuale : 0);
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
    if (const QVariant spese = testata.value(0); !spese.isNull() && spese.toDouble() != 0) {
        const Valuta ivaSpese = Valuta::daDouble(testata.value(1).toDouble());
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

    const QString fl1ts = testata.value(2).toString().trimmed();
    if (fl1ts == QLatin1String("T")) return t;

    // The invoices made from a receipt keep the total the customer paid.
    const QVariant regis = testata.value(3);
    const QVariant totaleMemorizzato = testata.value(4);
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

    QStringList colonne;
    QVariantList valori;
    const auto imposta = [&](const QString& colonna, const QVariant& valore) {
        colonne << colonna + QStringLiteral(" = ?");
        valori << valore;
    };
    for (int n = 0; n < RiepilogoIva::numeroSlot; ++n) {
        const RiepilogoIva::SlotVendita& vendita = r.vendite[n];
        imposta(QStringLiteral("imp") + numeroSlot(n + 1), vendita.imponibileIva.toDouble());
        imposta(QStringLiteral("ims") + numeroSlot(n + 1), vendita.importoIva.toDouble());
        imposta(QStringLiteral("iva") + numeroSlot(n + 1), vendita.codiceIva);
    }
    if (!totaleTenuto) imposta(QStringLiteral("totale"), t.totale.toDouble());
    imposta(QStringLiteral("totimp"), t.imponibile.toDouble());
    imposta(QStringLiteral("totiva"), t.iva.toDouble());
    imposta(QStringLiteral("bolli"), *valoreBolli);
    imposta(QStringLiteral("ivabol"), QVariant());
    imposta(QStringLiteral("imsbol"), 0.0);
    for (int n = 0; n < slotOmaggiMemorizzati; ++n) {
        const RiepilogoIva::SlotOmaggio& omaggio = r.omaggi[n];
        const QString suffisso = QString::number(n + 1);
        imposta(QStringLiteral("impom") + suffisso, omaggio.importoOmaggio.toDouble());
        imposta(QStringLiteral("imsm") + suffisso, omaggio.ivaOmaggio.toDouble());
        imposta(QStringLiteral("ivam") + suffisso, omaggio.codiceIvaOmaggio);
    }
    valori << chiave.codutente << chiave.anno << chiave.numero << chiave.codtipdoc;
    db::esegui(dati_,
               QStringLiteral("UPDATE fatte SET ") + colonne.join(QStringLiteral(", "))
                   + QStringLiteral(" WHERE codutente = ? AND anno = ? AND numero = ? AND codtipdoc = ?"),
               valori);
    t.testataScritta = true;
    return t;
}
