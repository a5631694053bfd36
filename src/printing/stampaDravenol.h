#pragma once

#include "db/valuta.h"
#include "printing/scontrinoXonXoff.h"

#include <QStringList>

#include <optional>

struct ConfigurazioneCassa;

// The Dravenol XON/XOFF printer keeps its fiscal receipt open while selling: each stored line is
// printed as it is written (or deleted), and the payment sends only the closing part.

// Whether a stored line goes to the printer while selling: sales, voids, returns, article discounts
// and offer lines.
bool rigaStampataInDiretta(const RigaMovimento& riga);

// The live line: "K", then the command of line `numeroRiga` of `righe` (the receipt's stored lines):
// a sale, an item discount, or a void ("0M", also for a deletion) or return ("9M") without
// description. Only "K" when there is no such line or it does not print while selling. None when the
// printer cannot take it back: a deleted line that is no sale (the language has no command to
// cancel a discount).
std::optional<QStringList> comandiRigaDRAVENOL(const QList<RigaMovimento>& righe, int numeroRiga, bool rigaCancellata,
                                               int larghezzaDescrizione);

// The closing part at payment: subtotal discounts, footer, card block and payments. Contanti go as
// `importoContanti` when the quick contanti key gave one, else as the total less the tickets when
// tickets were paid, else as the rest ("1T").
QStringList comandiDRAVENOL(const ScontrinoXonXoff& scontrino, Valuta importoContanti);

// Builds the closing part and sends it in one port cycle; returns whether the printer took it.
bool stampaDRAVENOL(const ConfigurazioneCassa& configurazione, const ScontrinoXonXoff& scontrino,
                    Valuta importoContanti);

// Prints line `numeroRiga` of the stored lines `righe` in one port cycle; returns whether the
// printer took it.
bool stampaRigaDRAVENOL(const ConfigurazioneCassa& configurazione, const QList<RigaMovimento>& righe, int numeroRiga,
                        bool rigaCancellata);
