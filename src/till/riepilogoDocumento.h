#pragma once

#include "db/valuta.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

// The seven VAT slots of a document made from a sale (an invoice, a customer credit), apart from
// the document editor's `RiepilogoIva`. A slot whose code is "00" is free. Each row's VAT-included
// amount goes to the highest slot that already holds its code, else to the lowest free slot, which
// takes the code; a row of code "00" thus lands in the highest free slot and leaves it free.
class RiepilogoDocumento {
public:
    static constexpr int numeroSlot = 7;
    static inline const QString codiceLibero = QStringLiteral("00");

    struct Slot {
        QString codice = codiceLibero;
        Valuta lordo;       // VAT included
        Valuta imponibile;  // after `calcola`
        Valuta iva;         // after `calcola`: gross less taxable
    };

    // Adds a row's gross to the slot of its code. False, adding nothing, for an eighth code: there is
    // no slot for it.
    bool aggiungi(const QString& codice, Valuta lordo);
    // Taxable part and VAT of every slot, `aliquota` giving the rate of a code in percent (none: 0).
    void calcola(const std::function<std::optional<double>(const QString& codice)>& aliquota);

    const std::array<Slot, numeroSlot>& slot() const { return slot_; }
    Valuta totaleImponibile() const;
    Valuta totaleLordo() const;

private:
    std::array<Slot, numeroSlot> slot_;
};

// The taxable part of a VAT-included gross at `aliquota` percent, in cents rounded halves away from
// zero (10.00 at 22 gives 8.20); a gross of 0 or less has no taxable part.
Valuta imponibileDaLordo(Valuta lordo, double aliquota);

// The net (VAT excluded) value of a VAT-included amount at `aliquota` percent, to the ten-thousandth.
Valuta nettoDaLordo(Valuta lordo, double aliquota);

// The VAT code of a receipt row in a document: the row's own code (`iva`, read as a number) written
// with two digits when it is not 0; a row without a code ("Null") is "10"; a code of 0 takes the
// article's `ivart` (none: "10").
QString codiceIvaDocumento(const QString& ivaRiga, const std::optional<double>& ivaArticolo);
