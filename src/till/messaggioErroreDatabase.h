#pragma once

#include "db/database.h"

#include <QString>

// What the operator is told of a database error: the system's own opening (`premessa`, the
// "ATTENZIONE!!! ..." text each place words for itself) followed by the file and a plain cause a
// technician can act on. The technical text (file, statement, driver's reason) is written to the
// log instead; it never reaches the screen.
QString messaggioErroreDatabase(const db::ErroreDatabase& errore,
                                const QString& premessa = QStringLiteral("ATTENZIONE!!! "));
