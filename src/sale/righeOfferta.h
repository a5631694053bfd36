#pragma once

#include "db/valuta.h"

#include <QString>

#include <optional>

struct Offerta;

// The offer line that follows a sale line of an offer article: free pieces, a group brought to the
// offer price, or a percent or an amount off. Written as a line of kind 4 without quantity.
struct RigaOfferta {
    QString descrizione;
    Valuta importo;  // unit amount
    double quantita = 0;
    QString tipoSconto;  // "AV", "AP" or blank for a reversal
};

// One step of an offer for one sale line: the line to write, if any, and the offer's counters of the
// receipt afterwards.
struct PassoOfferta {
    std::optional<RigaOfferta> riga;
    bool contatori = false;  // the counters below are to be saved
    double pezziApp = 0;
    std::optional<Valuta> sommaValoreSoglia;
};

// The step for a sale line of `quantita` pieces (negative for a void or a goods return) at the unit
// amount `importo`, by the offer's kind:
// - free pieces (`soglia` and `omaggio` above 0): every completed group gives `omaggio` pieces at
//   `importo` off; a void that takes back pieces of a rewarded group gives them back;
// - group price (`soglia` above 0, no free pieces): every completed group costs the offer price. The
//   pieces and the value counted toward the next group carry over between entries; an entry that
//   completes groups and leaves pieces over keeps those pieces and their value counted;
// - otherwise the percent `sconto` or the amount `scoval` off each piece (reversed with "STORNO " in
//   void mode, `storno`).
PassoOfferta calcolaRigaOfferta(const Offerta& offerta, double quantita, Valuta importo, bool storno);
