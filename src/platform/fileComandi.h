#pragma once

#include <QString>
#include <QStringList>

// Writes a command file for a device driver program anew: one command a line, each ended by CR LF,
// in Windows-1252. The file is written under a temporary name and renamed when complete, so the
// driver finds it whole or not at all, never the tail of an earlier file. False when the file cannot
// be written (its folder missing, say); an earlier file is then left as it was.
bool scriviFileComandi(const QString& percorso, const QStringList& righe);
