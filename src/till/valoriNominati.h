#pragma once

#include <QString>

// Named values for the codes the till stores and compares as numbers or texts: the printer type of
// the configuration, the state of a receipt and the kinds of receipt line.

// `utenti.tipoporta`: which printer the till drives, read once with the configuration.
enum class TipoStampante {
    nessuna,          // blank or a code not known: nothing is printed
    xonXoffCustom,    // "1"
    senzaStampa,      // "2": receipts are closed without printing
    orviDriver,       // "3": Orvi through its outside driver program (command file)
    xonXoffDravenol,  // "4"
    ditron,           // "6"
    orviControllo,    // "7": Orvi through `orviCTL`
};

// The type of a stored code ("1".."7", blanks ignored).
TipoStampante tipoStampanteDaCodice(const QString& codice);
// The stored code of a type, "" for `nessuna`.
QString codiceTipoStampante(TipoStampante tipo);

// `ScontrinoCorrente::statoScontrinoCorrente`: "A" while the receipt has lines not closed, "C" once it
// is closed (and before the first line).
namespace statoScontrino {
inline const QString aperto = QStringLiteral("A");
inline const QString chiuso = QStringLiteral("C");
}  // namespace statoScontrino

// `movimenti.tiporecord`: the kind of a receipt line.
namespace tipoRecord {
constexpr int reparto = 2;             // a department sale
constexpr int articolo = 3;            // an article sale
constexpr int scontoTotalePerc = 4;    // percent discount on the total; the line an offer writes
constexpr int scontoTotaleValore = 5;  // value discount on the total, negative gift article
constexpr int rigaCollegata = 6;       // tied to the line before it, removed with it
constexpr int scontoArticolo = 7;      // discount on the last article, voucher
constexpr int totale = 13;             // the receipt total
constexpr int ticket = 14;             // payment in tickets
constexpr int carta = 15;              // payment by credit card
constexpr int bancomat = 16;           // payment by bancomat
constexpr int contanti = 17;           // payment in cash
constexpr int resto = 18;              // the change
constexpr int prelievo = 19;           // withdrawal
constexpr int versamento = 20;         // deposit
constexpr int acconto = 21;            // advance payment
constexpr int fondoCassa = 22;         // opening float
constexpr int puntiCalcolati = 23;     // loyalty points earned
constexpr int puntiUtilizzati = 24;    // loyalty points spent
}  // namespace tipoRecord
