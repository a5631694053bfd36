#pragma once

#include "db/valuta.h"
#include "printing/esitoStampa.h"
#include "printing/scontrinoTagliato.h"
#include "printing/scontrinoXonXoff.h"
#include "till/stampaInSospeso.h"

#include <QList>
#include <QStringList>

#include <optional>

struct ConfigurazioneCassa;
class QWidget;

// The Dravenol XON/XOFF printer keeps its fiscal receipt open while selling: each stored line is
// printed as it is written (or deleted), and the payment sends only the closing part.

// The lines `numeri` of one entry (line numbers of `righe`, the receipt's stored lines) that go to the
// printer while selling, in the order the reading prints them: an offer's reversal before the void
// it follows. Sales, voids, returns, article discounts and offer lines print while selling; the lines
// on the total go with the closing part.
QList<int> righeInDirettaDRAVENOL(const QList<RigaMovimento>& righe, const QList<int>& numeri);

// The live line: "K", then the command of line `numeroRiga` of `righe` (the receipt's stored lines):
// a sale, an item discount, a void ("0M") or return ("9M") without description, or with
// `rigaCancellata` the command that takes the line back (see comandiRimozioneDRAVENOL). Only "K"
// when there is no such line or it does not print while selling.
QStringList comandiRigaDRAVENOL(const QList<RigaMovimento>& righe, int numeroRiga, bool rigaCancellata,
                                int larghezzaDescrizione);

// The removal of lines `tolte` (line numbers of `righe`, the receipt's stored lines before the
// removal): "K", then for each one printed while selling the command that takes it back. A sale is
// voided as it was sold; a line that took money off (an article or offer discount, a void, a return)
// is given back as a sale of its amount with its description, the language having no command that
// cancels it: the printer's running total follows the stored one. What took money off is given back
// first (a sale's discount before the sale's void), so that the running total never dips on the way.
QStringList comandiRimozioneDRAVENOL(const QList<RigaMovimento>& righe, const QList<int>& tolte,
                                     int larghezzaDescrizione);
// The same commands but the clear, each with the stored line it takes back.
QList<ComandoRimozione> rimozioneDRAVENOL(const QList<RigaMovimento>& righe, const QList<int>& tolte,
                                          int larghezzaDescrizione);

// The closing part at payment: what the total gives back (as sales), subtotal discounts, footer, card
// block and payments. Contanti go as `importoContanti` when the quick contanti key gave one, else as
// the total less the tickets when tickets were paid, else as the rest ("1T").
QStringList comandiDRAVENOL(const ScontrinoXonXoff& scontrino, Valuta importoContanti);

// The live lines of the stored receipt `righe` as the printer holds them once it took them all: what
// goes anew, before the closing part, when the printer lost the receipt.
QStringList comandiInDirettaDRAVENOL(const QList<RigaMovimento>& righe, int larghezzaDescrizione);

// Whether the held receipt `tenuto` waits for its payment to compose its closing part, which no key
// or retry can send before: the printer took its live lines and holds it open, nothing of it left to
// send; or the operator said the printer lost it, and it waits whole with a whole of its live lines
// alone, which no payment ends.
bool chiusuraDaComporreDRAVENOL(const StampaInSospeso& tenuto);
// Whether `tenuto` is a Dravenol receipt whose whole kept is its live lines alone, with no closing part.
bool senzaChiusuraDRAVENOL(const StampaInSospeso& tenuto);
// Whether every live line of an amount the journal holds of the Dravenol receipt `tenuto` is a line the
// receipt stores, in its order: no removal is on its way or stored in part, so a line in doubt is a stored
// line the operator can be asked about. False when the receipt's lines cannot be read.
bool righeInDirettaMemorizzateDRAVENOL(const ConfigurazioneCassa& configurazione, const StampaInSospeso& tenuto);
// Whether `tenuto` is a Dravenol receipt whose live lines stopped at a known command (a removal the printer
// took in part): the rest of them goes before the closing part its payment composes.
bool righeDaFinireDRAVENOL(const StampaInSospeso& tenuto);

// The receipt of `righe` (its stored lines) that a forced close ended on its live lines, before any closing
// part went: the printer took the rest in cash at the total of those lines, so what the closing part alone
// prints (what the total gives back, the discounts on the subtotal) is not on the paper.
ScontrinoTagliato chiusoSenzaChiusuraDRAVENOL(const QList<RigaMovimento>& righe);

// Builds the closing part and sends its commands in one port cycle; returns how far the printer took
// it. A receipt the journal holds since a live line the printer did not take goes on as the door's
// retry: the operator says whether the printer still holds it (the closing part goes) or not (the
// receipt goes anew, whole); one the operator already said the printer lost goes anew, whole, unasked.
EsitoStampa stampaDRAVENOL(const ConfigurazioneCassa& configurazione, const ScontrinoXonXoff& scontrino,
                           Valuta importoContanti);

// Prints line `numeroRiga` of the stored lines `righe` in one port cycle; returns whether the
// printer took it.
bool stampaRigaDRAVENOL(const ConfigurazioneCassa& configurazione, const QList<RigaMovimento>& righe, int numeroRiga,
                        bool rigaCancellata);

// How much of a removal the printer took.
enum class RimozioneDRAVENOL {
    presa,    // all of it
    inParte,  // part of it: its journal row keeps the rest, which goes before the closing part
    nulla,    // nothing past the clear: the printer's receipt, and its journal row, are as they were
};

// Prints the removal of lines `tolte` of `righe` in one port cycle, outside any transaction of the caller
// (the door journals it on its own); returns how much of it the printer took.
RimozioneDRAVENOL stampaRimozioneDRAVENOL(const ConfigurazioneCassa& configurazione, const QList<RigaMovimento>& righe,
                                          const QList<int>& tolte);

// What the printer took of the removal journaled with `tenuto` (its `rimozione`, which the store has not
// followed yet): the lines whose commands it took, numbered as stored before the removal, and the journal row
// once the store follows them, which keeps the commands left (they may still go). A receipt the printer
// ended takes nothing more: the lines of what it never took stay on it, and those commands leave the ones it
// was ended without. None without a removal or while where the printer stopped is unknown (the door asks
// first).
struct RimozionePresaDRAVENOL {
    QList<int> righe;
    StampaInSospeso diario;
};
std::optional<RimozionePresaDRAVENOL> rimozionePresaDRAVENOL(const StampaInSospeso& tenuto);
// Whether the printer stopped at a known command of the removal journaled with `tenuto`, the rest of which
// has to go before anything else of the receipt.
bool restoDellaRimozioneDRAVENOL(const StampaInSospeso& tenuto);
// Sends the rest of the removal journaled with `tenuto` in one port cycle; returns whether the printer took
// it all.
bool finisciRimozioneDRAVENOL(const ConfigurazioneCassa& configurazione, const StampaInSospeso& tenuto);

// Whether the Dravenol printer of the configuration holds the receipt of `righe` (its stored lines)
// open: a line of it went there while selling.
bool scontrinoApertoInDirettaDRAVENOL(const ConfigurazioneCassa& configurazione, const QList<RigaMovimento>& righe);

// Before a document of the stored receipt `anno`/`numero` that is not its fiscal receipt (a pre-bill, a
// non-fiscal receipt, an invoice): whether the printer holds that receipt open, told to the operator
// (then nothing may be sent or stored). A table that cannot be read throws db::ErroreDatabase.
bool rifiutatoConScontrinoInDiretta(const ConfigurazioneCassa& configurazione, int anno, int numero,
                                    QWidget* proprietario);

