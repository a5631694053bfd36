#pragma once

#include "db/valuta.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>

// The VAT summary of a document: seven sale slots and seven gift slots (slot 1 is element 0). A slot
// whose code is two blanks is free. The document editor clears it before a document, adds each row
// with accumulaRiepilogoIva and reads the totals from it.
struct RiepilogoIva {
    static constexpr int numeroSlot = 7;
    static inline const QString codiceLibero = QStringLiteral("  ");

    struct SlotVendita {
        QString codiceIva = codiceLibero;  // 2 characters
        QString descrizioneIva;            // 15 characters
        Valuta imponibileIva;
        Valuta importoIva;
        Valuta scontoIva;  // written and read only by the document editor's total
    };
    struct SlotOmaggio {
        QString codiceIvaOmaggio = codiceLibero;
        QString descrizioneOmaggio;  // " Omaggio "
        Valuta importoOmaggio;
        Valuta ivaOmaggio;
    };

    std::array<SlotVendita, numeroSlot> vendite;
    std::array<SlotOmaggio, numeroSlot> omaggi;
};

// `verificaCodiceIva`: whether the VAT code is in `aliquote`. The caller sets its `ivaMancante` to
// "S" when it is not.
bool verificaCodiceIva(const QSqlDatabase& dati, const QString& codiceIva);

// Whether the VAT code's stored rate may be applied: it is missing (the check above tells that) or
// lies within its kind.
bool aliquotaApplicabile(const QSqlDatabase& dati, const QString& codiceIva);

// Whether a row of this kind goes into the summary: "V" a sale, "O" a gift.
bool rigaNelRiepilogo(const QString& tipoRiga);

// `accumulaRiepilogoIva`: adds one document row to the summary. `tipoRiga` "V" is a sale row whose
// `importo` includes VAT, "O" a gift row whose `importo` is the gift's value; any other kind adds
// nothing. The rate is `aliquote.perce` rounded to a whole number; taxable part and VAT are each
// rounded to four decimals, the VAT computed from the rounded taxable part. A code that is not in
// `aliquote`, whose rate is outside its kind, or an eighth distinct code of the same kind, adds
// nothing: false is returned.
bool accumulaRiepilogoIva(const QSqlDatabase& dati, RiepilogoIva& riepilogo, const QString& codiceIva,
                          const QString& tipoRiga, Valuta importo);

// The same over the rates of `aliquote` read once, for a caller that sums many rows.
class AliquoteRiepilogo {
public:
    explicit AliquoteRiepilogo(const QSqlDatabase& dati);  // throws db::ErroreDatabase

    bool accumula(RiepilogoIva& riepilogo, const QString& codiceIva, const QString& tipoRiga, Valuta importo) const;

    struct Aliquota {
        int percentuale = 0;  // `perce` rounded to a whole number
        QString descrizione;
        double perce = 0;     // as stored
        bool nelTipo = true;  // `perce` within its kind: otherwise never applied
    };
    std::optional<Aliquota> trova(const QString& codiceIva) const;
    // The first of the codes whose stored rate is outside its kind; none when every one may be applied.
    std::optional<QString> primaFuoriTipo(const QList<QString>& codici) const;

private:
    QHash<QString, Aliquota> aliquote_;  // by code
};
