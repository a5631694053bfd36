#pragma once

#include <QLocalServer>

// The closing program's sign of life: while a run goes on it holds the local socket named
// "chiusura", so that a second run started meanwhile finds it and stops before touching anything.
class SegnaleChiusura {
public:
    // False when another run holds the socket.
    bool prendi();

private:
    QLocalServer server_;
};
