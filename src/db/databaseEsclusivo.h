#pragma once

#include <QSqlDatabase>
#include <QString>

// A database file held for a whole-file operation (a copy, a compaction), so that the file copied or
// replaced is complete and nobody writes to it meanwhile.
//
// The till's own connection to the file is closed first (and opened again by the destructor). A
// private connection then leaves WAL for a rollback journal, which folds the WAL into the file and is
// refused while any other connection has the database open; the exclusive locking mode then keeps
// new connections out until the hold ends.
class DatabaseEsclusivo {
public:
    explicit DatabaseEsclusivo(const QString& percorso);
    ~DatabaseEsclusivo();
    DatabaseEsclusivo(const DatabaseEsclusivo&) = delete;
    DatabaseEsclusivo& operator=(const DatabaseEsclusivo&) = delete;

    // False when the file is missing or another connection holds it: nothing else may be done then.
    bool ottenuto() const { return ottenuto_; }

    // Byte copy of the whole file to `destinazione` (its folder must exist). The copy goes to a
    // temporary file first, so a failed copy leaves a file already at `destinazione` as it was.
    bool copiaIn(const QString& destinazione) const;

    // Writes a compacted copy to `percorsoTemporaneo` (removed first when left over) and puts it in
    // place of the database in one atomic rename. On failure the database is unchanged and the
    // temporary file gone.
    bool compatta() const;

    // The private connection, for statements that must run under the same hold (valid while held).
    QSqlDatabase connessione() const;

    // The compacted copy's name: "~" and the database's file name, beside it.
    static QString percorsoTemporaneo(const QString& percorso);

private:
    QString percorso_;
    QString nomeConnessione_;
    bool ottenuto_ = false;
};
