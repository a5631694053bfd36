#pragma once

#include "printing/documentoMovimento.h"
#include "printing/esitoStampa.h"

#include <QSqlDatabase>
#include <QStringList>

struct ConfigurazioneCassa;

// The money-movement documents of the XON/XOFF printers, as pure builders and their senders.

// The Custom note (deposit, withdrawal, opening float, advance): "j", the shop header
// `intestazione`, the title, one amount line a line (the advance with its code line), the operator,
// till and reference block and the total, "J". The deposit, withdrawal and float print the operator's
// whole 30-character name; the advance cuts the block's texts to the line.
QStringList comandiMovimentoXONXOFFc(const DocumentoMovimento& documento, const QStringList& intestazione);

// The Dravenol money command, one output: "10M" (money in) or "11M" (withdrawal), each line's cents
// followed by "H1T", then "=". The opening float has no document on this printer: empty.
QString comandoMovimentoDravenol(const DocumentoMovimento& documento);

// The Custom note with the shop header of the till `codiceAzienda`: its commands in one port
// cycle; returns how far the printer took it. Throws db::ErroreDatabase when the shop's row
// cannot be read.
EsitoStampa stampaMovimentoXONXOFFc(const ConfigurazioneCassa& configurazione, const QSqlDatabase& dati,
                                    const DocumentoMovimento& documento);
// The Dravenol command in one port cycle; a document without a command counts as printed.
EsitoStampa stampaMovimentoDravenol(const ConfigurazioneCassa& configurazione, const DocumentoMovimento& documento);
