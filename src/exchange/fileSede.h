#pragma once

#include <QString>
#include <QStringList>

// What the exchange forms share about the head office's files.

// The shop's six-character code: `prepv` and `codpv` of the till's row, three digits each.
QString codicePuntoVendita(int prepv, int codpv);

// A name from the server's listing that may become a local file name: no folder part, no "." or "..",
// no control character.
bool nomeSemplice(const QString& nome);

// Joins the files into `destinazione` in name order, each read up to a character 26, and each file's
// last line ended, so that two files never glue into one line. Written under a temporary name and
// renamed when whole. False (and the reason in `errore`) when a file cannot be read or written.
bool unisciFile(const QStringList& file, const QString& destinazione, QString* errore = nullptr);

// A folder of the base folder (`variazioni`, `vendite`), made when missing.
QString cartellaScambio(const QString& cartellaBase, const QString& nome);
