#pragma once

#include "db/valuta.h"

#include <QString>

// What the procedures of the receipt in progress (`ScontrinoVendita`) ask of the sale screen. The
// sale screen implements this, and tests put a recording screen in its place.
class VistaScontrino {
public:
    virtual ~VistaScontrino() = default;

    // A receipt with suspended lines waits: its key is shown latched.
    virtual void segnalaScontrinoSospeso() = 0;
    // A receipt left open in another year, or by no till, now has a number of the working year.
    virtual void avvisaScontrinoRiportato(const QString& testo) = 0;
    // A line counted into the receipt's running totals, which are shown.
    virtual void aggiornaTotaliRiga(int quantita, Valuta importo, const QString& segnoOfferta) = 0;
    // The grid on the lines of the window `StatoVendita::finestra`, refreshed and formatted.
    virtual void mostraRigheScontrino() = 0;
    // The receipt's loyalty card attached again after a reload.
    virtual void associaTessera(const QString& tessera) = 0;
    // The keys of the discounts on the total follow the lines in force after a reload.
    virtual void mostraScontiTotale() = 0;
};
