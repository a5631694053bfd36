#pragma once

#include "db/valuta.h"

#include <QString>

#include <optional>

class AppoggiRicerca;
class CompletamentoRiga;
class ScritturaRighe;
struct StatoCondiviso;
class QWidget;

// A scale ticket is a code "99" + one character + the four characters that name its scale receipt
// file + the ticket total in cents + a check digit. Its file "sco1NNNN.dat" in the folder bilance of
// the server share holds one fixed-column line per item (`RigaScontrinoBilancia`).

// One item of a scale receipt file.
struct RigaScontrinoBilancia {
    QString codiceBilancia;  // columns 19-24, compared with `codean.codbil`
    Valuta prezzo;           // the unit price of the line written
    double quantita = 0;
};

// Reads the columns of one line: 19-24 scale code, 25-32 unit price in cents, 33-37 quantity
// (00000: weighed on the scale, sold as one piece at its amount), 54 sign ("-": one piece taken back
// at its amount), 56-63 amount in cents. A blank number column reads as 0. None when the line is
// too short or a column the item uses holds anything but digits.
std::optional<RigaScontrinoBilancia> leggiRigaScontrinoBilancia(const QString& riga);

// "sco1" + characters 4-7 of the ticket code + ".dat", only when those are four digits: the name is
// made from a scanned code and must never name any other file.
std::optional<QString> nomeFileScontrinoBilancia(const QString& codice);

// The in-store code that sells a ticket that cannot be exploded as one line at its total: "2222330"
// followed by characters 8-13 of the ticket code.
QString codiceGenericoBilancia(const QString& codice);

// `esplodiScontrinoBilancia`: with the ticket code in `codiceCorrente`, writes one receipt line per
// item of its file (the article whose `codbil` is the item's scale code, else "9078524000005") and
// deletes the file. The lines of a file are stored together or not at all: a file with a line that
// cannot be read or written stays on the share, nothing of it is stored and the operator is told.
// True when the ticket is done with (exploded, or refused with a message). False when the server does
// not answer or the file is not there: `codiceCorrente` then holds the generic in-store code.
bool esplodiScontrinoBilancia(StatoCondiviso& condiviso, ScritturaRighe& scrittura, CompletamentoRiga& completamento,
                              AppoggiRicerca& appoggi, QWidget* finestra);
