#pragma once

#include "db/valuta.h"
#include "sale/vistaPagamento.h"

#include <QString>

#include <functional>

struct StatoCondiviso;
struct StatoVendita;
class VistaVendita;

// The keys of the payment panel: amounts typed on the keypad (or the amount still due) set the
// fields of the payment kinds, tickets add up, the change follows. Nothing is written to the
// database here: the close books what the fields hold.
class TastiPagamento {
public:
    // `scontoAutomatico` runs at every entry into the panel; it answers whether the automatic
    // discount on the total is in force (its key is then off). Default: none.
    TastiPagamento(StatoCondiviso& condiviso, StatoVendita& vendita, VistaVendita& vista, VistaPagamento& pannello,
                   std::function<bool()> scontoAutomatico = {});

    // `pagam` once the printer answered: the automatic discount, then the check that there is
    // something to pay; false, after telling the operator, when the total is nothing. The panel's
    // "Differenza Ticket" is set for the opening.
    bool entraPagamento();
    // The check of the quick contanti key: false, after telling the operator, when the total is nothing.
    bool totaleDaPagare();

    // `pagCon`, `pagBan`, `pagCar`: the amount typed (cents without a comma) or, with an empty box,
    // the whole amount still due becomes the field's amount.
    void pagaImporto(CasellaPagamento casella);
    // `pagTic`: "count X value" adds to the tickets.
    void pagaTicket();
    // `annPag`: after the operator confirms, every payment back to 0,00.
    void annullaPagamenti();
    // Every amount of the panel back to nothing, unasked.
    void azzeraPagamenti();
    // `Command2`: false, after telling the operator, while a payment is entered.
    bool tornaAlloScontrino();

    // `calcolaResiduo`: the amount still due; the empty fields become 0 and the payments are
    // formatted again.
    Valuta calcolaResiduo();
    // What the field holds; empty or unreadable is 0.
    Valuta importo(CasellaPagamento casella) const;
    Valuta totaleConto() const;
    Valuta pagato() const;

private:
    void aggiornaResto();

    StatoCondiviso& condiviso_;
    StatoVendita& vendita_;
    VistaVendita& vista_;
    VistaPagamento& pannello_;
    std::function<bool()> scontoAutomatico_;
};
