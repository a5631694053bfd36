#pragma once

#include <QString>

// While it lives, the open connections of this process to the database file `percorso` wait only `ms` for
// another's lock, then as long as before. For a test that holds the file from another connection while the
// till, in the same thread, works on it: nothing lets the file go while the till waits, so the till's own
// wait would only make each statement fail seconds later.
class AttesaBloccoBreve {
public:
    explicit AttesaBloccoBreve(const QString& percorso, int ms = 20);
    ~AttesaBloccoBreve();
    AttesaBloccoBreve(const AttesaBloccoBreve&) = delete;
    AttesaBloccoBreve& operator=(const AttesaBloccoBreve&) = delete;

private:
    QString percorso_;
    int prima_;  // ms; 0: no connection was open
};
