/*
 * Sums document rows into sale and gift slots by VAT code, taking the VAT out of a sale's gross
 * and computing it on top of a gift's value. accumulaRiepilogoIva queries the rate for each row,
 * while AliquoteRiepilogo looks it up in a table loaded by its constructor; both end in sommaRiga,
 * so equal rates give equal sums. Changes made to `aliquote` after that constructor are not seen
 * by the object. Amounts only accumulate, so a new document needs a cleared RiepilogoIva.
 */
#include "till/riepilogoIva.h"

#include "db/database.h"
#include "till/aliquotaNelTipo.h"

#include <cmath>
#include <optional>

namespace {

constexpr int lunghezzaCodice = 2;
constexpr int lunghezzaDescrizione = 15;
const QString descrizioneOmaggio = QStringLiteral(" Omaggio ");

using Aliquota = AliquoteRiepilogo::Aliquota;

// Whole-number rate, halves to even (the default rounding mode of nearbyint).
int percentualeIntera(const QVariant& perce) { return static_cast<int>(std::nearbyint(perce.toDouble())); }

Aliquota aliquotaLetta(const QVariant& perce, const QString& descrizione)
{
    // The sums use the whole-number rate, but the check of the kind looks at the stored one, so
    // rounding cannot bring a rate back within its kind.
    return {percentualeIntera(perce), descrizione, perce.toDouble(), aliquotaNelTipo(perce.toDouble()).has_value()};
}

// Lookups use at most two characters without outer blanks, so "4 " and "4" find the same rate. The
// keys of AliquoteRiepilogo are trimmed to match.
QString codiceCercato(const QString& codiceIva) { return codiceIva.left(lunghezzaCodice).trimmed(); }

// A fixed-length text: cut to its length or padded with blanks.
QString testoFisso(const QString& testo, int lunghezza)
{
    return testo.left(lunghezza).leftJustified(lunghezza, QLatin1Char(' '));
}

std::optional<Aliquota> leggiAliquota(const QSqlDatabase& dati, const QString& codiceIva)
{
    QSqlQuery query = db::esegui(dati, QStringLiteral("SELECT perce, dscaliquo FROM aliquote WHERE codali = ?"),
                                 {codiceCercato(codiceIva)});
    if (!query.next()) return std::nullopt;
    return aliquotaLetta(query.value(0), query.value(1).toString());
}

// Adds an amount and its VAT to the slot holding `codice`, else opens the first free slot with them;
// false when all slots hold other codes.
template <typename Slot>
bool sommaNelloSlot(std::array<Slot, RiepilogoIva::numeroSlot>& slot, QString Slot::*codiceSlot,
                    QString Slot::*descrizioneSlot, Valuta Slot::*importoSlot, Valuta Slot::*ivaSlot,
                    const QString& codice, const QString& descrizione, Valuta importo, Valuta iva)
{
    // All slots are searched for the code before a free one is opened, so that a code already
    // present does not get a second slot. The member pointers let one routine serve both slot
    // types, whose fields have different names.
    for (Slot& s : slot) {
        if (s.*codiceSlot == codice) {
            s.*importoSlot += importo;
            s.*ivaSlot += iva;
            return true;
        }
    }
    for (Slot& s : slot) {
        if (s.*codiceSlot == RiepilogoIva::codiceLibero) {
            s.*codiceSlot = codice;
            s.*descrizioneSlot = descrizione;
            // Opening a slot assigns instead of adding, so amounts left in a free slot are
            // dropped.
            s.*importoSlot = importo;
            s.*ivaSlot = iva;
            return true;
        }
    }
    return false;
}

}  // namespace

bool rigaNelRiepilogo(const QString& tipoRiga)
{
    return tipoRiga == QLatin1String("V") || tipoRiga == QLatin1String("O");
}

bool verificaCodiceIva(const QSqlDatabase& dati, const QString& codiceIva)
{
    return leggiAliquota(dati, codiceIva).has_value();
}

bool aliquotaApplicabile(const QSqlDatabase& dati, const QString& codiceIva)
{
    const std::optional<Aliquota> aliquota = leggiAliquota(dati, codiceIva);
    return !aliquota || aliquota->nelTipo;
}

namespace {

bool sommaRiga(RiepilogoIva& riepilogo, const QString& codiceIva, const std::optional<Aliquota>& aliquota,
               const QString& tipoRiga, Valuta importo)
{
    // Every refusal comes before the first write, so a false result leaves the summary unchanged.
    // The rate's presence is tested before its nelTipo is read.
    if (!rigaNelRiepilogo(tipoRiga) || !aliquota || !aliquota->nelTipo) return false;
    const QString codice = testoFisso(codiceIva, lunghezzaCodice);
    const int p = aliquota->percentuale;
    using Vendita = RiepilogoIva::SlotVendita;
    using Omaggio = RiepilogoIva::SlotOmaggio;

    if (tipoRiga == QLatin1String("V")) {
        // 122.00 at 22 gives 122.00 * 100 / 122 = 100.00 taxable and 22.00 VAT. As each part is
        // rounded on its own, their sum can miss the gross by a ten-thousandth.
        const Valuta imponibile = importo.proporzione(100, 100 + p);
        return sommaNelloSlot(riepilogo.vendite, &Vendita::codiceIva, &Vendita::descrizioneIva, &Vendita::imponibileIva,
                              &Vendita::importoIva, codice, testoFisso(aliquota->descrizione, lunghezzaDescrizione),
                              imponibile, imponibile.proporzione(p, 100));
    }
    // Only "O" gets this far. The gift's value is stored whole and its VAT is computed on it:
    // 50.00 at 22 keeps 50.00 and adds 11.00 VAT.
    return sommaNelloSlot(riepilogo.omaggi, &Omaggio::codiceIvaOmaggio, &Omaggio::descrizioneOmaggio,
                          &Omaggio::importoOmaggio, &Omaggio::ivaOmaggio, codice, descrizioneOmaggio, importo,
                          importo.proporzione(p, 100));
}

}  // namespace

bool accumulaRiepilogoIva(const QSqlDatabase& dati, RiepilogoIva& riepilogo, const QString& codiceIva,
                          const QString& tipoRiga, Valuta importo)
{
    // Another kind needs no rate: nothing is read for it.
    if (!rigaNelRiepilogo(tipoRiga)) return false;
    return sommaRiga(riepilogo, codiceIva, leggiAliquota(dati, codiceIva), tipoRiga, importo);
}

AliquoteRiepilogo::AliquoteRiepilogo(const QSqlDatabase& dati)
{
    // Codes that become equal once trimmed share one entry, and the row read last replaces the
    // earlier one.
    QSqlQuery query = db::esegui(dati, QStringLiteral("SELECT codali, perce, dscaliquo FROM aliquote"));
    while (query.next())
        aliquote_.insert(query.value(0).toString().trimmed(), aliquotaLetta(query.value(1), query.value(2).toString()));
}

std::optional<AliquoteRiepilogo::Aliquota> AliquoteRiepilogo::trova(const QString& codiceIva) const
{
    const auto trovata = aliquote_.constFind(codiceCercato(codiceIva));
    // The caller gets a copy, so the result does not depend on the life of the hash.
    return trovata == aliquote_.cend() ? std::nullopt : std::optional<Aliquota>(*trovata);
}

bool AliquoteRiepilogo::accumula(RiepilogoIva& riepilogo, const QString& codiceIva, const QString& tipoRiga,
                                 Valuta importo) const
{
    // The rate is looked up for any kind of row, as this costs no query; sommaRiga turns away the
    // kinds that do not count.
    return sommaRiga(riepilogo, codiceIva, trova(codiceIva), tipoRiga, importo);
}

std::optional<QString> AliquoteRiepilogo::primaFuoriTipo(const QList<QString>& codici) const
{
    // A code with no stored rate is passed over, since missing is not the same as outside its
    // kind. The code comes back as the caller wrote it.
    for (const QString& codice : codici)
        if (const std::optional<Aliquota> aliquota = trova(codice); aliquota && !aliquota->nelTipo) return codice;
    return std::nullopt;
}
