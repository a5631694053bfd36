#pragma once

#include "db/valuta.h"

#include <QString>

class QWidget;
struct TotaliCassa;

// What the removal of a receipt line and the end of a receipt ask of the sale screen. The sale
// screen implements this, and tests put a recording screen in its place.
class VistaCancellazione {
public:
    virtual ~VistaCancellazione() = default;

    virtual QWidget* finestraVendita() = 0;
    // A line counted into (or, negative, out of) the receipt's running totals, which are shown.
    virtual void aggiornaTotaliRiga(int quantita, Valuta importo, const QString& segnoOfferta) = 0;
    // The percent-on-total line recomputed on the new total, and the grid shown again.
    virtual void aggiornaScontoTotale() = 0;
    // The grid on the lines of the window `StatoVendita::finestra`, refreshed and formatted.
    virtual void mostraRigheScontrino() = 0;
    virtual void abilitaScontiArticolo() = 0;
    // The customer display window shows no article and a price of "0", and its lines again.
    virtual void svuotaSecondoVideo() = 0;
    // A receipt without lines: the department keys and the payment and exit keys in use again.
    virtual void abilitaCorniciScontrino() = 0;
};

// What the end of a receipt and the suspend, resume and recall keys ask of the sale screen.
class VistaFineScontrino {
public:
    virtual ~VistaFineScontrino() = default;

    virtual QWidget* finestraVendita() = 0;
    // `calcolo_numero`: the frames of a new receipt enabled and its number reserved.
    virtual void calcolo_numero() = 0;
    virtual void azzeraVendita() = 0;
    virtual void abilitaScontiArticolo() = 0;
    // The receipt total box emptied before a receipt is loaded into it.
    virtual void svuotaTotaleScontrino() = 0;
    // The home panel, the keypad's Enter key in use and the focus in the entry box.
    virtual void mostraHomeVendita() = 0;
    // The till totals the end of the receipt stored, shown in the Totali panel.
    virtual void mostraSaldo(const TotaliCassa& totali) = 0;
};
