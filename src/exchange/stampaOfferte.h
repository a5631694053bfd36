#pragma once

#include "exchange/elencoRevisione.h"
#include "exchange/impaginazioneOfferte.h"

#include <QImage>
#include <QSqlDatabase>

class QPagedPaintDevice;

// The offer list printout painted: on the default printer, a PDF writer or an image.

// The lines a review query shows, in its order, each with the `listi01` values of its own article:
// by the internal code `articoli`, or by the supplier's code `codafo` when the line has none.
// Throws db::ErroreDatabase when `locmo` or `listi01` cannot be read.
std::vector<RigaElencoOfferte> righeElencoOfferte(const QSqlDatabase& dati, const QueryRevisione& query);

// Every page on a printer or PDF writer, one document. False when the device refused it.
bool dipingiOfferte(QPagedPaintDevice& dispositivo, const ElencoOfferte& elenco);

// One page (from 1) on a white image of the given size; a null image when the list has no such page.
QImage immagineOfferte(const ElencoOfferte& elenco, int pagina, QSize dimensione);

// On the system's default printer. False when there is none or it refused the document.
bool stampaOfferteSuStampantePredefinita(const ElencoOfferte& elenco);
