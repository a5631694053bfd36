#pragma once

#include <QSqlDatabase>

struct ConfigurazioneCassa;

// The till's three databases, each through its one named connection (opened on first use and kept
// open). Every function throws db::ErroreDatabase when the file cannot be opened.

// The till's own `dati.mdb` in the base folder.
QSqlDatabase datiCassa(const ConfigurazioneCassa& configurazione);
QSqlDatabase datiCassa();  // of the shared state's configuration

// `caselle.mdb`, the exchange database in the base folder.
QSqlDatabase caselleCassa(const ConfigurazioneCassa& configurazione);
QSqlDatabase caselleCassa();

// `dati.mdb` on the server share `indirizzoserver` (customers and invoices when they are kept there);
// throws db::ErroreDatabase when the share path is not a server share.
QSqlDatabase datiServer(const ConfigurazioneCassa& configurazione);
QSqlDatabase datiServer();
