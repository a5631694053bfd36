#pragma once

#include "db/numeriDigitati.h"
#include "till/tabellaAliquote.h"

#include <QString>

#include <variant>

// The checks of the VAT rate editor on its boxes, before anything is stored.

struct CaselleAliquota {
    QString codice;
    QString descrizione;
    QString breve;
    QString percentuale;
};

struct RifiutoAliquota {
    enum class Casella { codice, descrizione, percentuale } casella;
    QString messaggio;
};

// The rate's percentage: 0 to 100 ("10,5", "10.5").
extern const RegolaNumero regolaPercentualeAliquota;

// The rate the boxes describe, or the first refusal: a code of exactly two digits, a description, a
// percentage by its rule.
std::variant<Aliquota, RifiutoAliquota> leggiCaselleAliquota(const CaselleAliquota& caselle);

// The percentage as the box shows it: comma decimals, no trailing zeros (22, 7,5); empty for none.
QString testoPercentuale(const std::optional<double>& perce);
