#pragma once

#include "till/tabellaMovimenti.h"

#include <functional>
#include <optional>

class CancellazioneRiga;
class DisplayStampante;
class ScritturaRighe;
class VistaVendita;
struct StatoCondiviso;
struct StatoVendita;

// The discount keys of the entry panel: value (`scontoVal1`) and percent (`scontoPerc1`) discount on
// the receipt's last article, toggles that take their own line away again, and the voucher
// (`buonosco`). Each writes one line of kind 7 through `movim`. `autorizza` answers whether the
// operator may go on (the right, or else the supervisor's authorisation). Database failures are
// reported to the operator; a refused press writes nothing.
class ScontiArticolo {
public:
    ScontiArticolo(StatoCondiviso& condiviso, StatoVendita& vendita, ScritturaRighe& scrittura,
                   CancellazioneRiga& cancellazione, VistaVendita& vista);

    void scontoVal1(DisplayStampante& display, const std::function<bool()>& autorizza);
    void scontoPerc1(DisplayStampante& display, const std::function<bool()>& autorizza);
    void buonosco(const std::function<bool()>& autorizza);

    // `togliRigaSconto`: takes away line `bns` when it is still an article discount a key wrote;
    // anything else (a number of 1 or less, another line) is left alone.
    void togliRigaSconto(int bns, DisplayStampante& display);

private:
    bool iniziaPressione(bool& armato, int& riga, DisplayStampante& display, const std::function<bool()>& autorizza);
    std::optional<RigaCancellabile> ultimaRiga();
    void finePressione();

    StatoCondiviso& condiviso_;
    StatoVendita& vendita_;
    ScritturaRighe& scrittura_;
    CancellazioneRiga& cancellazione_;
    VistaVendita& vista_;
};
