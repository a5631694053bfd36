#pragma once

#include "db/numeriDigitati.h"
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
    NumeriCaricati caricati;  // what the editor loaded into its number boxes, by box name
};

struct RifiutoReparto {
    enum class Casella { codice, iva, prezzo, prezzomax, marg } casella;
    QString messaggio;
};

// The number boxes of the department editor. A price has whole cents, as the device prints it; an
// empty price means none (the amount is typed at the sale).
inline const RegolaNumero regolaCodiceReparto{
    TipoNumero::intero, QStringLiteral("ATTENZIONE!!! Il codice reparto deve essere un numero da 1 a 32767..."), false,
    false, Valuta::daUnita(1), Valuta::daUnita(32767), {}};
inline const RegolaNumero regolaPrezzoReparto{
    TipoNumero::prezzo, QStringLiteral("ATTENZIONE!!! Il prezzo deve essere numerico..."), false, true, {}, {}, {}};
inline const RegolaNumero regolaMargineReparto{
    TipoNumero::importo, QStringLiteral("ATTENZIONE!!! Il margine deve essere numerico..."), false, true, {}, {}, {}};

// A price as its box reads it. None for an empty box; an error for text that is no price.
std::optional<std::optional<Valuta>> leggiPrezzoReparto(const QString& testo);

// The department the boxes describe, or the first refusal: a code that is a whole number 1 to 32767,
// a VAT code, amounts that read as such. A price or margin box left as loaded ("przw", "przmaxw",
// "margw") gives back the stored value, also from the disabled margin box.
std::variant<Reparto, RifiutoReparto> leggiCaselleReparto(const CaselleReparto& caselle);
