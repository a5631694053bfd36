#pragma once

#include "printing/esitoStampa.h"

#include <QString>
#include <QStringList>

// The command file of the Orvi driver program (`fileScontrinoOrvi`), the one way every Orvi document of
// printer type "3" reaches the device. It holds one document at a time.

// Writes one whole document into the driver's command file. False when the file cannot be written (its
// folder missing, say); whatever the file held before is then left as it was.
bool scriviFileScontrinoOrvi(const QString& fileScontrinoOrvi, const QStringList& righe);

// A receipt or non-fiscal document of the till: like `scriviFileScontrinoOrvi`, but never over a
// document the driver has not taken yet, which would then never print. False in that case: the
// caller offers the retry, which succeeds once the driver has taken the file.
bool scriviDocumentoOrvi(const QString& fileScontrinoOrvi, const QStringList& righe);

// A document of the till handed to the driver: printed once the file stands complete; nothing of it
// is written when the file cannot be written or still holds a document the driver has not taken
// (left to the driver, neither replaced nor joined), and the retry writes it whole. The driver takes
// a document whole, so a document is never held in part here.
EsitoStampa consegnaDocumentoOrvi(const QString& fileScontrinoOrvi, const QStringList& righe);

// Whether the command file holds a document the driver program has not taken yet. The driver takes a
// document by removing the file; a customer display ("7/0/" first) is no document to keep.
bool documentoOrviInAttesa(const QString& fileScontrinoOrvi);

// The customer display through the command file. Never replaces a document the driver has not
// taken: then the display is not written and the answer is false.
bool scriviDisplayFileOrvi(const QString& fileScontrinoOrvi, const QStringList& righe);
