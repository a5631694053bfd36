#pragma once

#include <QString>

// Tills share one database: a save never lands on a record another till stored or deleted meanwhile.

// A save whose record another till deleted while its form was open: nothing is stored and the form
// keeps what was typed, so that the operator can decide what to do with it.
inline const QString messaggioEliminatoAltrove = QStringLiteral(
    "ATTENZIONE!!! Il record è stato eliminato da un'altra postazione: i dati non sono stati salvati...");
