#pragma once

// The SQL texts of the base schema, one per group of tables (used by schemaBase.cpp only).
namespace db::testiSchema {

extern const char comune[];         // tables that the till's dati.mdb and the server's dati.mdb both hold
extern const char clientiCassa[];   // the customer register as the till names its columns
extern const char clientiServer[];  // the customer register as the server names its columns
extern const char soloCassa[];      // tables and starting rows of the till's dati.mdb alone
extern const char caselle[];        // caselle.mdb

}  // namespace db::testiSchema
