#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

struct ConfigurazioneCassa;
struct RigaCorrente;
class VistaVendita;

// What `M_X` makes of an entry "quantity X code or price" (the sign "X" in either case).
struct LetturaQuantita {
    bool accettata = true;           // false: the text is no quantity and value; nothing changes
    QString testo;                   // what the entry box receives
    std::optional<double> quantita;  // the quantity of the next line; none: left as it was
    std::optional<bool> eanValido;   // whether the box holds a valid EAN-13 code; none: not checked
};

// Reads "quantity X value". A text of fewer than 3 characters, or one that begins or ends with the
// sign, only loses its signs. Otherwise the first sign within the first 20 characters splits it: a
// value of digits that is a valid EAN-13 code once padded to 13 digits (in a text of at least 8
// characters) stays as that code; any other value is a price read as every typed amount is, in cents
// when it is digits alone and the text has no comma, and the box receives quantity x price
// ("###,###,##0.00"). A quantity or value that is not a number, or no sign within the first 20
// characters, is refused.
LetturaQuantita leggiQuantitaPerValore(const QString& testo);

// `M_X` on the sale screen's entry box: the box and the line's `quantitaCorrente` take what the reading gives;
// a refused text sounds the error signal, is reported and leaves the box empty. Returns `eanValido`
// when the value was checked as a code.
std::optional<bool> M_X(VistaVendita& vista, RigaCorrente& riga, const ConfigurazioneCassa& configurazione,
                        bool& allarmeAttivo);

// What the PLU key does with the entry text: a loyalty card of this shop that a customer holds, or
// the text for the article look-up.
struct VocePlu {
    QString tessera;        // the card to attach; empty: the entry is an article
    QString testoArticolo;  // quantity, "X", code for `cercaArticolo`
};

// The PLU key's reading of `testo`: a text whose first 4 characters are the first 4 digits of the
// card prefix (written with 7 digits) is tried as a card, with every "A" made "0" and a card of 12
// characters given back its leading "0"; a card that no customer holds, and any other text, goes to
// the article look-up, with quantity 1 unless a quantity was typed. Throws db::ErroreDatabase when
// `clienti` cannot be read.
VocePlu leggiVocePlu(const QSqlDatabase& dati, const QString& testo, qint32 prefissoTessera);
