#pragma once

#include "casoGuasto.h"
#include "guasti.h"

#include "support/msgBoxScriptata.h"

#include <QStringList>

#include <optional>

namespace giroGuasti {

struct EsitoCaso {
    bool saltato = false;  // the device could not be started: the test was skipped or failed with the reason
    // Each invariant the case broke, with what the device and the journal held.
    QStringList violati;
    // The document run: the seed's own, or the next the seed draws where its own prints nothing on the type.
    Documento documento = Documento::scontrinoCartaEContanti;
    bool secondoColpito = false;  // a second fault struck one of the door's sends
    bool tipoCambiato = false;    // the printer type was changed while the document was held
    bool sbagliata = false;       // the operator gave his wrong answer
    bool spentoAlMessaggio = false;  // the device was switched off and on at the first box
    bool altroAperto = false;     // a document of another kind stood open on the device after the first box
};

// The case run to its end: the document prepared, the fault armed at its command, the key pressed and
// every box answered as the case says, the answer's own step, then the few presses an operator makes to
// end what the till holds (the panel's retry, the forced close, the sale's key); and the invariants.
EsitoCaso eseguiCaso(const CasoGuasto& caso);

// The operator's true answer when `r` asks whether a line the till names is on the paper: the line the
// fault struck, as the device took it or not, or else the line as the document the device holds shows it.
// None for any other box, or where the device cannot tell.
std::optional<int> rigaVera(const RichiestaMsgBox& r, const Guasti& guasti);

class CassaGuasti;
// The invoice of the sale in progress to VERDI: its form opened from the payment panel unless it is open,
// the customer touched, CONFERMA.
void fatturaDellaVendita(CassaGuasti& cassa);

}  // namespace giroGuasti
