#pragma once

#include "printing/esitoStampa.h"
#include "printing/scontrinoXonXoff.h"

#include <QString>
#include <QStringList>

struct ConfigurazioneCassa;

// The non-fiscal receipt and the pre-bill on the Custom XON/XOFF printer: a non-fiscal document with
// the title block, each sale line with its total right-aligned, the footer, the totals and payments,
// and the piece count `pezzi` as the sale screen shows it. The reprint of a stored receipt has an empty
// line after the heading's "EURO" and its footer values whole. `nomeOperatore` is printed as given.
enum class IntestazioneNonFiscale { vendita, ristampa };
QStringList comandiNonFiscaleXONXOFFc(const ScontrinoXonXoff& scontrino, const QString& pezzi,
                                      IntestazioneNonFiscale intestazione = IntestazioneNonFiscale::vendita);

// Builds the document and sends its commands in one port cycle; returns how far the printer took it.
EsitoStampa stampaNonFiscaleXONXOFFc(const ConfigurazioneCassa& configurazione, const ScontrinoXonXoff& scontrino,
                                     const QString& pezzi);
