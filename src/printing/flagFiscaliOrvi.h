#pragma once

#include "printing/tabellaRipresa.h"

#include <QStringView>

#include <optional>

// The kinds of document the status names open: a fiscal one (receipt, invoice, credit note), money in, money out.
enum class AperturaOrvi { fiscale, entrata, uscita };

// The fiscal status of an Orvi reply (its characters 7-8) as the device writes it: two hexadecimal
// digits of flags. Read as a decimal number, the pair loses the open transaction whenever the receipt
// is in payment or a money document is open ("16" is a receipt in payment on a day open).
struct FlagFiscaliOrvi {
    bool euro = false;          // bit 0
    bool giornataAperta = false;  // bit 1: documents since the last daily closing
    bool trOpen = false;        // bit 2: a fiscal receipt, invoice or credit note open
    bool payM = false;          // bit 4: the receipt open is in payment
    bool cIn = false;           // bit 5: a money-in document open
    bool cOut = false;          // bit 6: a money-out document open
    bool memoriaPiena = false;  // bit 7: the fiscal memory is full

    // A document the device can void or end is open: a fiscal one or a money one.
    bool documentoAperto() const { return trOpen || cIn || cOut; }
    // Which kind is open; none when none is.
    std::optional<AperturaOrvi> aperto() const
    {
        if (trOpen) return AperturaOrvi::fiscale;
        if (cIn) return AperturaOrvi::entrata;
        if (cOut) return AperturaOrvi::uscita;
        return std::nullopt;
    }
};

// What the status `stato` says the device holds of a document of the kind `atteso`: one of another kind open is
// another document, never this one; none (no status) is no answer.
RispostaDispositivo tieneSecondoLoStato(const std::optional<FlagFiscaliOrvi>& stato, AperturaOrvi atteso);

// None when the pair is not two hexadecimal digits.
std::optional<FlagFiscaliOrvi> leggiFlagFiscaliOrvi(QStringView coppia);
