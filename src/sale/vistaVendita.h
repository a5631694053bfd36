#pragma once

#include "db/valuta.h"

#include <QString>

class QWidget;
struct RigaMovimento;

// What the line procedures (`movim`, `carica`, the department keys) ask of the sale screen: its
// controls. The procedures keep the rules and the data; the sale screen implements this, and tests
// put a recording screen in its place.
class VistaVendita {
public:
    virtual ~VistaVendita() = default;

    // The window that owns the messages, prompts and pickers.
    virtual QWidget* finestraVendita() = 0;

    // --- the entry box `eanw` ---
    virtual QString testoImmissione() const = 0;
    virtual void impostaTestoImmissione(const QString& testo) = 0;
    virtual void abilitaImmissione(bool abilita) = 0;
    // A refused entry: the box emptied, enabled and focused.
    virtual void riprendiImmissione() = 0;
    // The box enabled and focused, its text kept.
    virtual void attivaImmissione() = 0;
    // `M_X` of the quantity entry: "quantity X amount" in the box becomes the product, and the
    // quantity the quantity of the next line.
    virtual void M_X() = 0;

    // --- a line being written (`movim`) ---
    // The department keys off while the line is written; the pointer to the top-left corner.
    virtual void inizioScritturaRiga() = 0;
    // The line opened the receipt: the receipt total box is emptied.
    virtual void svuotaTotaleScontrino() = 0;
    // The grid on the lines of the window `StatoVendita::finestra`, refreshed and formatted.
    virtual void mostraRigheScontrino() = 0;
    // The grid on that window once the line was stored as the receipt's next line and nothing else of
    // the receipt changed: a screen that keeps the grid's rows adds the line to them; by default the
    // grid is refreshed.
    virtual void mostraRigaAggiunta(const RigaMovimento&) { mostraRigheScontrino(); }
    virtual void mostraSuSecondoVideo(const QString& descrizione, Valuta importo) = 0;
    virtual void aggiornaTotaliRiga(int quantita, Valuta importo, const QString& segnoOfferta) = 0;
    virtual void aggiornaScontoTotale() = 0;
    virtual void abilitaScontiArticolo() = 0;
    // Pending events run once; the entry box and the department keys back in use.
    virtual void fineScritturaRiga() = 0;

    // --- `carica` ---
    // The change box shows 0,00 and the payment and function keys are enabled.
    virtual void inizioCarica() = 0;
    // Void or goods-return mode ended: steady green indicator, keys released, blinking stopped.
    virtual void fineModoStorno() = 0;
    // `calcolaPuntiUsati` into the points of the receipt.
    virtual void aggiornaPuntiUsati() = 0;

    // --- department keys `rep(1)` to `rep(9)` ---
    virtual void abilitaTastoReparto(int tasto, bool abilita) = 0;
    // The PLU picker of the department `codiceCorrente`, modal: a list (`art06c`) or pictures
    // (`art06d`). It rings the chosen article up itself, through `carica`.
    virtual void apriSelettorePlu(bool immagini) = 0;
};
