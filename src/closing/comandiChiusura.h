#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The lines of the daily fiscal (Z) closing in each printer language.

// XON/XOFF printers (Custom and Dravenol): the whole closing in one command.
QByteArray comandoChiusuraXonXoff();

// Ditron: the closing key, the daily closing of the kind `tipoRapportoChiusura` selects ("M" 3,
// "L" 1, anything else 2; compared exactly), the register key.
QStringList righeChiusuraDitron(const QString& tipoRapportoChiusura);

// Orvi: the daily fiscal closing.
QString comandoChiusuraOrvi();

// Orvi: the footer that ends the closing, with the first 20 characters of the operator's name and
// the till number; a "/" or a control character in them is dropped, as every Orvi text is.
QString rigaOperatoreOrvi(const QString& nomeOperatore, const QString& numeroCassa);
