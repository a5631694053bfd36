#pragma once

#include <QString>
#include <QStringList>

// Writes an Orvi command file for the Orvi driver program anew: one command a line, each ended by
// CR LF, in Windows-1252. The file is written under a temporary name and renamed when complete, so the
// driver program finds it whole or not at all, never the tail of an earlier file. False when the file
// cannot be written (its folder missing, say); an earlier file is then left as it was.
bool scriviFileComandiOrvi(const QString& percorso, const QStringList& righe);
