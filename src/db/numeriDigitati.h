#pragma once

#include "db/numeriItaliani.h"
#include "db/valuta.h"

#include <QString>

#include <optional>

// What one box that takes a number accepts: its kind (decimals, and 0 to 100 for a percent), whether
// it takes a negative, whether a blank box means "no value" (never a number read), its range, fewer
// decimals than its kind where the column keeps fewer, and the message shown when a text is refused.
struct RegolaNumero {
    TipoNumero tipo = TipoNumero::importo;
    QString messaggio;
    bool conSegno = false;
    bool vuotaAmmessa = false;
    std::optional<Valuta> minimo;
    std::optional<Valuta> massimo;
    std::optional<int> decimali;
};

// A box by its name with its rule, for forms whose checks name the boxes.
struct CasellaNumerica {
    const char* nome;
    RegolaNumero regola;
};

// What a box's text means under its rule: refused (nullopt), blank where blank is allowed (a value
// that holds nothing), or the number.
using LetturaCasella = std::optional<std::optional<Valuta>>;
LetturaCasella leggiCasella(const RegolaNumero& regola, const QString& testo);
