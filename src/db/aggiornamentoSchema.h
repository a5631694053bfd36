#pragma once

#include "db/database.h"
#include "db/schemaBase.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

// The schema updater run at every start, before the login: it brings dati.mdb and caselle.mdb up to
// the tables and columns this version uses, adding what an older database lacks and never dropping,
// renaming or retyping anything.

// One row of the updater's fixed lists: a column this version uses, with the list's type word and
// size ("text" "(1)", "int" "", ...). The type word is mapped to the engine's type when the column
// is added; the size documents the width the program gives the column.
struct RigaSchema {
    const char* tabella;
    const char* colonna;
    const char* tipo;
    const char* dimensione;
};

// The fixed list of a database kind, in the order it is worked through (empty for the server).
std::span<const RigaSchema> righeSchema(db::TipoDatabase tipo);

// The engine type of a list type word: text and date are TEXT, int, integer and long INTEGER,
// single and double REAL (case ignored). An unknown word gives an empty string.
QString tipoColonna(const QString& parolaTipo);

struct RisultatoAggiornamento {
    bool riuscito = true;
    QString percorso;                          // the database file concerned
    std::optional<db::ErroreDatabase> errore;  // the failure; the caller words the operator's message
    bool nuovo = false;                        // the file had no tables and was built from the base schema
    QStringList istruzioni;                    // the statements that extended the schema; none when it was up to date
};

// Extends the schema of an open database by the list of its kind, in one transaction: first pass
// creates the tables the database lacks (from the row that first names them), second pass adds the
// missing columns; names are compared ignoring case and surrounding blanks. For caselle.mdb only
// the second pass runs. For dati.mdb the unique keys the lookups need are then added where missing
// (rows that would break one are merged first), then the list indexes, and the scanner row (comunicazioni 3) then gets
// its default serial settings where they are empty. Last, the tables forms edit get their identity stamps
// (db/timbroRiga.h), on the server's file too. On failure everything is rolled back.
RisultatoAggiornamento aggiornaSchema(const QSqlDatabase& database, db::TipoDatabase tipo);

// Opens a database file for its kind (the server's as a shared file), creates it when missing, builds
// the base schema when it holds no table, then extends it as aggiornaSchema does, all in one
// transaction. The base folder must exist.
RisultatoAggiornamento preparaDatabase(const QString& percorsoFile, db::TipoDatabase tipo);

// The identity stamps of the server's customers (db/timbroRiga.h) where its file lacks them, in a
// transaction of their own: the server's dati.mdb is the back office's file, which the till opens as it
// finds it and to which it adds nothing else. Only read when they are there. Throws db::ErroreDatabase.
void aggiungiTimbriServer(const QSqlDatabase& server);

// The start-up step: prepares dati.mdb, then caselle.mdb. The first failure is returned at once; the
// start must not go on to the login after a failure.
RisultatoAggiornamento aggiornaStrutturaDatabase(const QString& percorsoDati, const QString& percorsoCaselle);
