#pragma once

#include "db/valuta.h"
#include "printing/righeFiscali.h"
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

// What the fiscal receipts of both XON/XOFF printers share beside the reading of their lines: the
// subtotal discounts, the footer and the card block.
namespace righeXonXoff {

// The subtotal discounts, percent ones first: every one reaches the printer.
QStringList scontiSubtotale(const DocumentoFiscale& documento);
// "OPERATORE: ", "CASSA NUM. ", "RIFERIMENTO NUM. " text lines, between two separators when asked.
QStringList piede(const ScontrinoXonXoff& scontrino, bool conSeparatori);
// The card block with its closing separator; nothing without a card or its customer. The receipt's
// points come from its points lines.
QStringList bloccoTessera(const ScontrinoXonXoff& scontrino, const DocumentoFiscale& documento);

}  // namespace righeXonXoff
