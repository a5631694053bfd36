#pragma once

#include "sale/repartiVendita.h"
#include "till/tabellaArticoli.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

class CompletamentoRiga;
struct StatoCondiviso;
class ScritturaRighe;
struct StatoVendita;
class VistaVendita;

// What the article lookup asks of the sale screen besides its entry box and the line procedures.
class AppoggiRicerca {
public:
    virtual ~AppoggiRicerca() = default;

    // `controllo_eth`: pings the server of a share path into `statoPing` of the shared state.
    virtual void controllo_eth(const QString& percorso) = 0;
    // `leggiPesoBilancia`: the weight on the scale in kg; none when the scale gave none.
    virtual std::optional<double> leggiPesoBilancia() = 0;
    // The scanner is kept quiet while the weighing prompt is shown, and listens again afterwards.
    virtual void sospendiScanner() = 0;
    virtual void riprendiScanner() = 0;
    // The mouse pointer to the top-left corner of the screen.
    virtual void riportaPuntatore() = 0;
};

// The entry text handed to the lookup: quantity, "X", code.
struct VoceImmessa {
    std::optional<double> quantita;  // the part before the first "X" read as a typed quantity; none when it is none
    QString codice;       // the part after it, up to a further "X", written with 13 digits when a number
};

// Splits an entry text at its first "X" (either case). A text without one is all quantity.
VoceImmessa leggiVoceImmessa(const QString& testo);

// The article's VAT code as its line takes it: `ivart` with two digits, blank when it has none.
QString codiceIvaArticolo(const QVariant& ivart);

// The VAT code of a department for a line: its `iva`, "10" when it is Null or there is no such
// department. A blank code stays blank, for the caller to refuse.
QString codiceIvaDelReparto(const std::optional<RepartoVendita>& reparto);

// `cercaArticolo`: the gate between an entered code and a receipt line. It checks the entry text
// `testoImmesso` (quantity, "X", code; its callers always put an "X" in it), finds the article (an in-store price code
// "2..." through its seven-character prefix), explodes a scale ticket "99..." into its lines, applies the loyalty
// card's quantity limit and gift checks, the department, VAT and printer checks, weighs an article sold by weight, and
// hands the line to `carica`. Every refusal is a message through the sale screen's message box, most after the error
// signal; nothing of a refused entry is written.
class RicercaArticolo {
public:
    RicercaArticolo(StatoCondiviso& condiviso, StatoVendita& vendita, VistaVendita& vista, ScritturaRighe& scrittura,
                    CompletamentoRiga& completamento, AppoggiRicerca& appoggi);

    void cercaArticolo(const QString& testoImmesso);

private:
    void cercaEScrivi(const QSqlDatabase& dati);
    bool controllaTessera(const QSqlDatabase& dati, const Articolo& articolo);
    bool controllaRepartoEIva(const QSqlDatabase& dati);
    void pesaEScrivi(const QSqlDatabase& dati, const Articolo& articolo);
    void scriviRiga(const Articolo& articolo);

    StatoCondiviso& condiviso_;
    StatoVendita& vendita_;
    VistaVendita& vista_;
    ScritturaRighe& scrittura_;
    CompletamentoRiga& completamento_;
    AppoggiRicerca& appoggi_;
    bool aliquotaEsiste(const QSqlDatabase& dati, const QString& codali);

    TabellaArticoli articoli_;
    RicercaReparto reparti_;
    IstruzionePreparata aliquota_;
    bool limiteSuperato_ = false;  // the card's limit refused the quantity: no line
    qint64 limiteQuantitaArticolo_ = 0;
};
