#pragma once

#include "till/tabellaMovimenti.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class ControlloOrvi;
struct ConfigurazioneCassa;

// The withdrawal printouts: one withdrawal's lines with a signature line on the Orvi control or the
// Custom XON/XOFF printer, and the list of withdrawals on the Orvi control. Each builder takes the
// lines to print; "Tot." is the sum of the lines printed, and a document without lines is not
// printed at all.

struct DocumentoPrelievo {
    QList<RigaMovimento> righe;  // description, quantity, price and total of each line, in order
    QString nomeOperatore;       // 30 characters, padded
    int numeroCassa = 0;
    int numeroDocumento = 0;     // the withdrawal's number ("RIFERIMENTO NUM.")
    int larghezzaScontrino = 0;  // the Custom printer's line
};

// The Orvi lines of one withdrawal line: "pieces X price" when more than one piece, then the
// description without its leading "== " and the total, right-aligned in 32 characters.
QStringList comandiImportoPrelievoOrvi(const RigaMovimento& riga);

// "- - PRELIEVO - - ", the lines, operator, till, "Tot." and the signature, "m/". Empty without lines.
QStringList comandiPrelievoORVIZIR(const DocumentoPrelievo& documento);
// "- - PRELIEVI - - ", the lines, operator, till and the signature, "m/". Empty without lines.
QStringList comandiListaPrelieviORVIZIR(const DocumentoPrelievo& documento);
// "j", the shop header, "PRELIEVO CONTANTI", a "CONTANTI" line per line, operator, till, the
// withdrawal's number, "T O T A L E", "J". Empty without lines.
QStringList comandiPrelievoXONXOFFc(const DocumentoPrelievo& documento, const QStringList& intestazione);

// Through the control: link set up from the configuration, every command sent, link closed. True
// when there was nothing to print, or the link opened and the device took every command.
bool stampaPrelievoORVIZIR(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                           const DocumentoPrelievo& documento);
bool stampaListaPrelieviORVIZIR(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                                const DocumentoPrelievo& documento);
// On the printer's port in one port cycle; a failed write still ends the document and closes the
// port. Throws db::ErroreDatabase when the shop's row cannot be read.
bool stampaPrelievoXONXOFFc(const ConfigurazioneCassa& configurazione, const DocumentoPrelievo& documento);
