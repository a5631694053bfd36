#include "till/riepilogoIva.h"

#include "db/database.h"

#include <cmath>
#include <optional>

namespace {

constexpr int lunghezzaCodice = 2;
constexpr int lunghezzaDescrizione = 15;
const QString descrizioneOmaggio = QStringLiteral(" Omaggio ");

struct Aliquota {
    int percentuale = 0;
    QString descrizione;
};

// A fixed-length text: cut to its length or padded with blanks.
QString testoFisso(const QString& testo, int lunghezza)
{
    return testo.left(lunghezza).leftJustified(lunghezza, QLatin1Char(' '));
}

std::optional<Aliquota> leggiAliquota(const QSqlDatabase& dati, const QString& codiceIva)
{
    QSqlQuery query = db::esegui(dati, QStringLiteral("SELECT perce, dscaliquo FROM aliquote WHERE codali = ?"),
                                 {codiceIva.left(lunghezzaCodice).trimmed()});
    if (!query.next()) return std::nullopt;
    // Whole-number rate, halves to even (the default rounding mode of nearbyint).
    return Aliquota{static_cast<int>(std::nearbyint(query.value(0).toDouble())), query.value(1).toString()};
}

// Adds an amount and its VAT to the slot holding `codice`, else opens the first free slot with them;
// false when all slots hold other codes.
template <typename Slot>
bool sommaNelloSlot(std::array<Slot, RiepilogoIva::numeroSlot>& slot, QString Slot::*codiceSlot,
                    QString Slot::*descrizioneSlot, Valuta Slot::*importoSlot, Valuta Slot::*ivaSlot,
                    const QString& codice, const QString& descrizione, Valuta importo, Valuta iva)
{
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
            s.*importoSlot = importo;
            s.*ivaSlot = iva;
            return true;
        }
    }
    return false;
}

}  // namespace

bool verificaCodiceIva(const QSqlDatabase& dati, const QString& codiceIva)
{
    return leggiAliquota(dati, codiceIva).has_value();
}

bool accumulaRiepilogoIva(const QSqlDatabase& dati, RiepilogoIva& riepilogo, const QString& codiceIva,
                          const QString& tipoRiga, Valuta importo)
{
    if (tipoRiga != QLatin1String("V") && tipoRiga != QLatin1String("O")) return false;
    const auto aliquota = leggiAliquota(dati, codiceIva);
    if (!aliquota) return false;
    const QString codice = testoFisso(codiceIva, lunghezzaCodice);
    const int p = aliquota->percentuale;
    using Vendita = RiepilogoIva::SlotVendita;
    using Omaggio = RiepilogoIva::SlotOmaggio;

    if (tipoRiga == QLatin1String("V")) {
        const Valuta imponibile = importo.proporzione(100, 100 + p);
        return sommaNelloSlot(riepilogo.vendite, &Vendita::codiceIva, &Vendita::descrizioneIva, &Vendita::imponibileIva,
                              &Vendita::importoIva, codice, testoFisso(aliquota->descrizione, lunghezzaDescrizione),
                              imponibile, imponibile.proporzione(p, 100));
    }
    return sommaNelloSlot(riepilogo.omaggi, &Omaggio::codiceIvaOmaggio, &Omaggio::descrizioneOmaggio,
                          &Omaggio::importoOmaggio, &Omaggio::ivaOmaggio, codice, descrizioneOmaggio, importo,
                          importo.proporzione(p, 100));
}
