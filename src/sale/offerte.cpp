/*
 * Reads an offer from its table row, judges whether it runs at a given moment and may apply to a
 * receipt, and keeps its running counters. Reading only converts the columns; the three checks are
 * separate, so a caller combines those it needs before using the price or the points. The counters
 * live in the offer's own row, saved as the receipt goes on and cleared together for all offers.
 */
#include "sale/offerte.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "sale/valoriMemorizzati.h"

#include <QSqlRecord>

namespace {

// An empty column gives an invalid date, which `offertaValida` refuses.
QDate leggiGiorno(const QVariant& valore) { return db::dataDaTesto(valore.toString()).date(); }

// A time is stored like every date ("1899-12-30 08:00:00"); a bare "08:00:00" or "08:00" is read too.
std::optional<QTime> leggiOra(const QVariant& valore)
{
    const QString testo = valore.toString().trimmed();
    if (testo.isEmpty()) return std::nullopt;
    // The full form is tried first because its date part must be dropped; only then the bare
    // forms, the longer one before the shorter.
    if (const QDateTime momento = db::dataDaTesto(testo); momento.isValid()) return momento.time();
    for (const QString& formato : {QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm")}) {
        if (const QTime ora = QTime::fromString(testo, formato); ora.isValid()) return ora;
    }
    return std::nullopt;
}

// A null column reads as 0; columns where null has its own meaning are tested with `isNull` before
// this is called.
double numero(const QSqlRecord& riga, const char* colonna)
{
    return riga.value(QString::fromLatin1(colonna)).toDouble();
}

}  // namespace

std::optional<Offerta> leggiOfferta(const QSqlDatabase& dati, int codice)
{
    QSqlQuery q =
        db::esegui(dati,
                   QStringLiteral("SELECT offerta, descrizione, data_inizio, data_fine, ora_inizio, ora_fine, "
                                  "prezzo, soglia, omaggio, sconto, scoval, sogliav, soloclienti, pezzi_app, "
                                  "sommavaloresoglia, puntif FROM offerte WHERE offerta = ?"),
                   {codice});
    if (!q.next()) return std::nullopt;
    const QSqlRecord r = q.record();
    Offerta o;
    o.offerta = r.value(QStringLiteral("offerta")).toInt();
    o.descrizione = r.value(QStringLiteral("descrizione")).toString();
    o.dataInizio = leggiGiorno(r.value(QStringLiteral("data_inizio")));
    o.dataFine = leggiGiorno(r.value(QStringLiteral("data_fine")));
    o.oraInizio = leggiOra(r.value(QStringLiteral("ora_inizio")));
    o.oraFine = leggiOra(r.value(QStringLiteral("ora_fine")));
    o.prezzo = Valuta::daDouble(numero(r, "prezzo"));
    o.soglia = numero(r, "soglia");
    o.omaggio = numero(r, "omaggio");
    o.sconto = numero(r, "sconto");
    o.scoval = Valuta::daDouble(numero(r, "scoval"));
    // Left without a value when null, so that "no threshold" stays distinct from a threshold of 0.
    if (!r.isNull(QStringLiteral("sogliav"))) o.sogliav = numero(r, "sogliav");
    o.soloclienti = r.value(QStringLiteral("soloclienti")).toString();
    o.pezziApp = numero(r, "pezzi_app");
    if (!r.isNull(QStringLiteral("sommavaloresoglia")))
        o.sommaValoreSoglia = Valuta::daDouble(numero(r, "sommavaloresoglia"));
    o.puntif = numero(r, "puntif");
    return o;
}

bool offertaValida(const Offerta& o, const QDateTime& momento)
{
    const QDate giorno = momento.date();
    const QTime ora = momento.time();
    // With both dates present, the comparisons below need no further test for validity.
    if (!o.dataInizio.isValid() || !o.dataFine.isValid()) return false;
    if (giorno < o.dataInizio || giorno > o.dataFine) return false;
    // The times bound only the first and last day. An offer from the 1st at 08:00 to the 3rd at
    // 20:00 holds on the 2nd at 23:00, but not on the 1st at 07:59 nor on the 3rd at 20:01. A
    // one-day offer passes both tests.
    if (giorno == o.dataInizio && (!o.oraInizio || ora < *o.oraInizio)) return false;
    if (giorno == o.dataFine && (!o.oraFine || ora > *o.oraFine)) return false;
    return true;
}

bool offertaApplicabile(const Offerta& o, const QString& listino, const QString& tessera)
{
    if (listino != QLatin1String("01")) return false;
    const bool soloTessera = leggiNumero(o.soloclienti).value_or(0) == 1;
    // A card number of blanks counts as no card.
    return !(soloTessera && tessera.trimmed().isEmpty());
}

void salvaContatoriOfferta(const QSqlDatabase& dati, int offerta, double pezziApp,
                           const std::optional<Valuta>& sommaValoreSoglia)
{
    // A missing sum is bound as null, not 0, so `leggiOfferta` reads it back as missing.
    db::esegui(dati, QStringLiteral("UPDATE offerte SET pezzi_app = ?, sommavaloresoglia = ? WHERE offerta = ?"),
               {pezziApp, sommaValoreSoglia ? QVariant(sommaValoreSoglia->toDouble()) : QVariant(), offerta});
}

void azzeraContatoriOfferte(const QSqlDatabase& dati)
{
    db::esegui(dati, QStringLiteral("UPDATE offerte SET valore_app = 0, pezzi_app = 0, sommavaloresoglia = 0"));
}

bool numeriOffertaApplicabili(const Offerta& o, bool avvisa)
{
    // The chain stops at the first number refused, so at most one of them is told to the operator.
    return applicabile(regolaPrezzoOffertaVendita, o.prezzo.toDouble(), nullptr, avvisa)
        && applicabile(regolaPercentualeOffertaVendita, o.sconto, nullptr, avvisa)
        && applicabile(regolaValoreOffertaVendita, o.scoval.toDouble(), nullptr, avvisa)
        && applicabile(regolaPezziOffertaVendita, o.soglia, nullptr, avvisa)
        && applicabile(regolaPezziOffertaVendita, o.omaggio, nullptr, avvisa);
}
