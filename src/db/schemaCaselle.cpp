// Base schema of caselle.mdb: the exchange tables between the back-office server and the till.
// The companion import program fills them; a row waiting to be taken over has flag 1. The till
// only counts the waiting rows and works the command queue, so each table holds the columns the
// till and the schema updater name.

#include "db/schemaTesti.h"

namespace db::testiSchema {

const char caselle[] = R"sql(
-- Articles sent by the back office.
CREATE TABLE articoli (
    flag     INTEGER,
    prezzo2  REAL,
    prezzo3  REAL,
    codbil   TEXT,
    datapro  TEXT,
    bilancia INTEGER
);

-- Offers sent by the back office.
CREATE TABLE offerte (
    flag        INTEGER,
    soloclienti TEXT,
    datapro     TEXT
);

-- Departments sent by the back office.
CREATE TABLE reparti (
    flag INTEGER
);

-- Loyalty cards sent by the back office.
CREATE TABLE tessere (
    flag   INTEGER,
    codlis TEXT
);

-- Receipt lines exchanged with the back office.
CREATE TABLE scontrini (
    flag             INTEGER,
    aggiornogiacenza TEXT,
    codart           INTEGER
);

-- Commands queued by the server for this till, in order.
CREATE TABLE comandi (
    progressivo INTEGER PRIMARY KEY,
    Codice      TEXT,
    Descrizione TEXT,
    flag        INTEGER
);
)sql";

}  // namespace db::testiSchema
