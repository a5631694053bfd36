#pragma once

#include "db/valuta.h"
#include "till/tabellaMovimenti.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The loyalty card's customer as the receipt prints it.
struct ClienteScontrino {
    QString cognome;
    QString nome;
    qint64 puntisal = 0;  // the balance, this receipt's points already included
};

// A receipt as the XON/XOFF writers print it: its stored lines and what the footer and the card block
// need. Filled by the caller from the receipt in progress (or the receipt recalled).
struct ScontrinoXonXoff {
    QList<RigaMovimento> righe;  // in line order
    int larghezzaScontrino = 0;
    int larghezzaDescrizione = 0;
    QString nomeOperatore;  // 30 characters, padded on the right
    int numeroCassa = 0;
    int numeroDocumento = 0;
    QString tesseraScontrino;  // blank: no card
    bool stampaNomeCliente = false;
    std::optional<ClienteScontrino> cliente;  // the card's customer; none: no card block
};

// What the fiscal receipts of both XON/XOFF printers share: which line prints how, the footer, the
// card block and the subtotal discounts. Every discount reaches the printer: total discounts ("TP",
// "TV", and the value discounts of kind 5) on the subtotal, offer lines in their place.
namespace righeXonXoff {

// A discount on the subtotal, sent after the sale lines.
bool scontoSubtotale(const RigaMovimento& riga);
// An offer line (kind 4 that is no total discount): a discount on the sale before it, or a sale of its
// amount when positive (the reversal of a voided offer).
bool rigaOfferta(const RigaMovimento& riga);
// A line printed in its place: sales, voids, returns, article discounts and offer lines.
bool stampataInPosto(const RigaMovimento& riga);

// How a line printed in its place goes to the printer.
enum class Forma { vendita, sconto, stornoOReso };
Forma forma(const RigaMovimento& riga);
// The quantity of a sale: an offer line sells its amount once.
double quantitaVendita(const RigaMovimento& riga);
// A negative line is a void only when an earlier line of the receipt sells the same code of the same
// kind at the same price with a positive quantity; otherwise it is a return.
bool storno(const QList<RigaMovimento>& righe, const RigaMovimento& riga);

// The first line of that kind, none when the receipt has none.
const RigaMovimento* primaRiga(const QList<RigaMovimento>& righe, int tiporecord);

// The subtotal discounts in line order.
QStringList scontiSubtotale(const QList<RigaMovimento>& righe);
// "OPERATORE: ", "CASSA NUM. ", "RIFERIMENTO NUM. " text lines, between two separators when asked.
QStringList piede(const ScontrinoXonXoff& scontrino, bool conSeparatori);
// The card block with its closing separator; nothing without a card or its customer. The receipt's
// points come from its lines of kinds 23 (earned) and 24 (used).
QStringList bloccoTessera(const ScontrinoXonXoff& scontrino);

}  // namespace righeXonXoff
