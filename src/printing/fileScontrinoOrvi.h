#pragma once

#include "printing/esitoStampa.h"

#include <QString>
#include <QStringList>

struct ConfigurazioneCassa;

// The command file of the Orvi driver program (`fileScontrinoOrvi`), the one way every Orvi document of
// printer type "3" reaches the device. It holds one document at a time.

// Writes one whole document into the driver's command file. False when the file cannot be written (its
// folder missing, say); whatever the file held before is then left as it was. Only the closing program
// writes the file this way.
bool scriviFileScontrinoOrvi(const QString& fileScontrinoOrvi, const QStringList& righe);

// The same, never over a document the driver has not taken yet (false then, the file left as it was):
// the door's own sends (the forced close).
bool scriviDocumentoOrvi(const QString& fileScontrinoOrvi, const QStringList& righe);

// A document of the till handed to the driver through the till's door: journaled before the file is
// written, and nothing written while the device holds another document. Printed once the file stands
// complete; nothing of it is written when the file cannot be written or still holds a document the
// driver has not taken (left to the driver, neither replaced nor joined, which would then never print),
// and the retry writes it whole once the driver has taken the file. The driver takes a document whole,
// so a document is never held in part here.
EsitoStampa consegnaDocumentoOrvi(const ConfigurazioneCassa& configurazione, const QStringList& righe);

// Whether the command file holds a document the driver program has not taken yet. The driver takes a
// document by removing the file; a customer display ("7/0/" first) is no document to keep.
bool documentoOrviInAttesa(const QString& fileScontrinoOrvi);

// The customer display through the command file. Never replaces a document the driver has not
// taken: then the display is not written and the answer is false.
bool scriviDisplayFileOrvi(const QString& fileScontrinoOrvi, const QStringList& righe);
