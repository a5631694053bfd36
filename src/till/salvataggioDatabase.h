#pragma once

#include <QString>

class QWidget;
struct ConfigurazioneCassa;

// Backup copy and compaction of the till's two databases, run by CONTROLLO SERVER.
//
// For each database: the backup "Backup di <name>" in the folder bck of the base folder (overwritten
// by every run, replaced only once the new copy is complete), then a compacted copy "~<name>" beside
// the database that replaces it in one atomic rename. Nothing runs while another connection holds the
// file; a failure leaves the database as it was, under its own name.

// The file names of one database's run.
struct FileSalvataggio {
    QString database;
    QString copia;  // bck/Backup di <name>
};

FileSalvataggio fileSalvataggio(const QString& percorsoDatabase, const QString& cartellaBase);

// Backup and compaction of one database. The till's own connection to it is closed first and opened
// again afterwards. On failure returns false and puts the operator's message in `errore`.
bool salvaECompattaFile(const FileSalvataggio& file, QString& errore);

// Both databases, the main one first; the exchange database is not touched when the main one fails.
bool salvaECompattaDatabase(const ConfigurazioneCassa& configurazione, QString& errore);

// CONTROLLO SERVER's step: the run above, with a failure shown to the operator over `proprietario`.
void salvaECompattaDatabase(const ConfigurazioneCassa& configurazione, QWidget* proprietario);
