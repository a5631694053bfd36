/*
 * Adds one line at a time to a VAT summary owned by the caller. `accumulaRiepilogoIva` looks up
 * the code's rate in `aliquote`, works out the tax by line type and books it among the sales or
 * the gifts, in the slot already holding the code or in a free one. It returns false, with the
 * summary unchanged, for another line type, an unknown code or when no slot is left.
 */
#include "shell/riepilogoIva.h"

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
    if (!query.next())
        return std::nullopt;
    // Whole-number rate, halves to even (the default rounding mode of nearbyint).
    return Aliquota{static_cast<int>(std::nearbyint(query.value(0).toDouble())), query.value(1).toString()};
}

// The slot holding `codice`, else the first free one, else none.
template <typename Slot, typename Codice>
Slot* slotPerCodice(std::array<Slot, RiepilogoIva::numeroSlot>& slot, const QString& codice, Codice codiceDi)
{
    // The whole array is searched for the code before a free slot is considered; otherwise a free
    // slot standing earlier would give the same code a second entry.
    for (Slot& s : slot) {
        if (codiceDi(s) == codice)
            return &s;
    }
    for (Slot& s : slot) {
        if (codiceDi(s) == RiepilogoIva::codiceLibero)
            return &s;
    }
    return nullptr;
}

}  // namespace

bool verificaCodiceIva(const QSqlDatabase& dati, const QString& codiceIva)
{
    return leggiAliquota(dati, codiceIva).has_value();
}

bool accumulaRiepilogoIva(const QSqlDatabase& dati, RiepilogoIva& riepilogo, const QString& codiceIva,
                          const QString& tipoRiga, Valuta importo)
{
    if (tipoRiga != QLatin1String("V") && tipoRiga != QLatin1String("O"))
        return false;
    const auto aliquota = leggiAliquota(dati, codiceIva);
    if (!aliquota)
        return false;
    // Slots store the padded code, so the comparison needs the same form: "4" becomes "4" plus one
    // blank.
    const QString codice = testoFisso(codiceIva, lunghezzaCodice);
    const int p = aliquota->percentuale;

    if (tipoRiga == QLatin1String("V")) {
        // A sale amount includes its tax. At 22 percent, 122.00 splits into 122.00 * 100 / 122 =
        // 100.00 taxable and 22.00 tax.
        const Valuta imponibile = importo.proporzione(100, 100 + p);
        const Valuta iva = imponibile.proporzione(p, 100);
        auto* slot = slotPerCodice(riepilogo.vendite, codice, [](const auto& s) { return s.codiceIva; });
        if (!slot)
            return false;
        // The slot either holds this code already, and the amounts add up, or is free and is
        // filled in whole.
        if (slot->codiceIva == codice) {
            slot->imponibileIva += imponibile;
            slot->importoIva += iva;
        } else {
            slot->codiceIva = codice;
            slot->descrizioneIva = testoFisso(aliquota->descrizione, lunghezzaDescrizione);
            slot->imponibileIva = imponibile;
            slot->importoIva = iva;
        }
        return true;
    }

    // A gift's amount is taken without tax: at 22 percent, 100.00 stays 100.00 and its tax is
    // 22.00.
    const Valuta iva = importo.proporzione(p, 100);
    auto* slot = slotPerCodice(riepilogo.omaggi, codice, [](const auto& s) { return s.codiceIvaOmaggio; });
    if (!slot)
        return false;
    if (slot->codiceIvaOmaggio == codice) {
        slot->importoOmaggio += importo;
        slot->ivaOmaggio += iva;
    } else {
        slot->codiceIvaOmaggio = codice;
        slot->descrizioneOmaggio = descrizioneOmaggio;
        slot->importoOmaggio = importo;
        slot->ivaOmaggio = iva;
    }
    return true;
}
