#pragma once

#include "db/numeriItaliani.h"
#include "db/valuta.h"

#include <QHash>
#include <QString>

#include <optional>

// What one box that takes a number accepts: its kind (decimals, and 0 to 100 for a percent), whether
// it takes a negative, whether it may be left blank, its range, fewer decimals than its kind where the
// column keeps fewer, the message shown when a text is refused, and what a blank box stands for.
struct RegolaNumero {
    TipoNumero tipo = TipoNumero::importo;
    QString messaggio;
    bool conSegno = false;
    bool vuotaAmmessa = false;
    std::optional<Valuta> minimo;
    std::optional<Valuta> massimo;
    std::optional<int> decimali;
    // Where blank is allowed, the number a blank box states (a cash float of 0); none: a blank box is no
    // value (the column left empty, nothing counted). Where blank is not allowed it is refused.
    std::optional<Valuta> seVuota = {};
};

// A box by its name with its rule, for forms whose checks name the boxes.
struct CasellaNumerica {
    const char* nome;
    RegolaNumero regola;
};

// What a box's text means under its rule: refused (nullopt), blank where blank is allowed (the number
// the rule states for it, or a value that holds nothing), or the number.
using LetturaCasella = std::optional<std::optional<Valuta>>;
LetturaCasella leggiCasella(const RegolaNumero& regola, const QString& testo);

// A stored number a computation uses (a discount rule, an offer's percent or price, a customer's
// discount), held to the rule of the box that stores it where it is used: its sign, its range, 0 to
// 100 for a percent, no fraction for a whole number. Its decimals are not held to the box's, since
// other paths store more (a head-office price in thousandths) and the computation rounds as before.
// None: outside its kind, never to be applied.
std::optional<Valuta> valoreNelTipo(const RegolaNumero& regola, double memorizzato);

// A box's whole number by its rule, as a column of 32 bits takes it: a blank box where blank is
// allowed is 0; none when the rule refuses the text or the number is beyond 32 bits.
std::optional<int> leggiInteroCasella(const RegolaNumero& regola, const QString& testo);

// The numbers a form loaded into its boxes, by box name, with the text each box showed. While a box
// still shows that text, the form stores the loaded value again as it was, whatever its kind or the
// path that wrote it (a stock the sale moved by 0,125 kg, a margin kept with three decimals): a form
// saved unchanged leaves the database as it was, and a locked or derived box is never refused for
// what the database holds. A box loaded from no value (Null) is read by its rule.
class NumeriCaricati {
public:
    void carica(const QString& casella, const QString& testo, Valuta valore);
    void dimentica(const QString& casella) { caricati_.remove(casella); }

    // The box's value for the save: the loaded value while it shows the loaded text, else its rule's
    // reading (refused: nullopt).
    LetturaCasella leggi(const QString& casella, const RegolaNumero& regola, const QString& testo) const;
    // Whether the box shows what the form loaded into it.
    bool invariata(const QString& casella, const QString& testo) const;
    // Whether the number to store differs from the one the box was loaded with (a box loaded with none
    // always differs): a column whose number is as loaded is not written, so that what another path
    // moved while the form was open (a counter, a total) stands.
    bool cambiato(const QString& casella, Valuta valore) const;

    void unisci(const NumeriCaricati& altri);

private:
    struct Caricato {
        QString testo;
        Valuta valore;
    };
    QHash<QString, Caricato> caricati_;
};
