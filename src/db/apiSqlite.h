#pragma once

// SQLite's interface for the code that the till and its loadable extension share. The till calls the
// library it links; the extension, built from the same sources, calls through the routines of the
// program that loads it, which may hold a copy of SQLite of its own.
#ifdef VESK_ESTENSIONE_SQLITE
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif
