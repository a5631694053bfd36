#pragma once

#include <QString>

class DriverDitron;

// The amount fields of the payment panel, as the payment keys and the close read and write them.
enum class CasellaPagamento { bancomat, carta, ticket, contanti, totale, resto };

// What the payment keys and the close ask of the sale screen beside its entry box (VistaVendita):
// the payment panel's fields and the frames a close disables. Tests put a recording screen in its place.
class VistaPagamento {
public:
    virtual ~VistaPagamento() = default;

    // A field's text: an amount under the Italian settings, or empty.
    virtual QString casellaPagamento(CasellaPagamento casella) const = 0;
    virtual void impostaCasellaPagamento(CasellaPagamento casella, const QString& testo) = 0;
    // The home panel's receipt total `totcow` and the total of the articles on offer `tpromow`.
    virtual QString totaleConto() const = 0;
    virtual QString totalePromozioni() const = 0;
    // "Differenza Ticket" `tpagtkw`.
    virtual void impostaDifferenzaTicket(const QString& testo) = 0;
    // The change of the last receipt `restolsw`.
    virtual void impostaRestoUltimo(const QString& testo) = 0;
    // The caption of the Totali panel.
    virtual void impostaTitoloTotali(const QString& testo) = 0;
    // The suspend key shown pressed: the way back to the receipt is through cancelling the payments.
    virtual void premiSospensione() = 0;
    // The automatic discount on the total is in force: its key is off.
    virtual void disabilitaScontoTotale() = 0;

    // --- the close ---
    // The department keys, the home key bar and the payment panel, off while a receipt prints.
    virtual void abilitaChiusura(bool abilita) = 0;
    // The customer display window reloaded empty, the focus back on the entry box.
    virtual void ricaricaVideoCliente() = 0;
    // The screen's Ditron driver, null on other printers.
    virtual DriverDitron* driverDitron() = 0;
    virtual void lasciaEventi() = 0;
};
