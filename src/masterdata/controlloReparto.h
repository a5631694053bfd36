#pragma once

#include "till/tabellaReparti.h"

#include <QString>

#include <optional>
#include <variant>

// The checks of the department editor on its boxes, before anything is stored.

struct CaselleReparto {
    QString codice;
    QString descrizione;
    QString iva;  // the chosen rate's code; empty: none chosen
    QString prezzo;
    QString prezzomax;
    bool margineFisso = true;  // "SI"
    QString marg;
    QString note;
    QString colore;
    bool attivo = true;
    int posizione = 0;
    bool icone = false;
    bool escludopunti = false;
};

struct RifiutoReparto {
    enum class Casella { codice, iva, prezzo, prezzomax, marg } casella;
    QString messaggio;
};

// An amount as every box reads one ("1.234,50", "12,5", "12.5"). None for an empty box; an error for
// text that is no amount.
std::optional<std::optional<Valuta>> leggiPrezzoReparto(const QString& testo);

// The department the boxes describe, or the first refusal: a code that is a whole number 1 to 32767,
// a VAT code, amounts that read as such.
std::variant<Reparto, RifiutoReparto> leggiCaselleReparto(const CaselleReparto& caselle);
