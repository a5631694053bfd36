#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The commands of the test document for each printer language, as pure values: the test print only
// carries them to the printer.

// XON/XOFF non-fiscal document, one write on the printer's port (Windows-1252 bytes).
QByteArray comandoProvaCustom();
QByteArray comandoProvaDravenol();

// Ditron command file, one command a line (the file adds CR LF to each).
QStringList righeProvaDitron();

// Orvi command lines, sent one by one; the second one tells whether the device printed.
QStringList righeProvaOrvi();

// TEST STAMPA's probe of an Orvi device: "CONTROLLO STAMPANTE" on its customer display, cut to the
// display's width.
QString rigaSondaOrvi(int larghezzaDisplay);
