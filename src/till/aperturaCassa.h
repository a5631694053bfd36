#pragma once

#include "till/configurazioneCassa.h"

#include <QSqlDatabase>
#include <QSqlRecord>

#include <optional>

// The main menu's opening and closing of the till, without the form: the configuration read from
// the till's `utenti` row and the `comunicazioni` rows, the open and closed marks, and the companion
// programs ended and started again.

// Reads the till's row and the `comunicazioni` rows into the configuration and returns the row (none
// when it is missing and nothing was read from it). The fields the load always sets are reset first;
// the rest keep their values where the column is Null or the row is missing.
std::optional<QSqlRecord> caricaConfigurazioneCassa(ConfigurazioneCassa& configurazione, const QSqlDatabase& dati);

// `segnaCassaAperta`: the till is marked open ("A") with the logged operator; returns the new
// `statoApertura`, "A".
QString segnaCassaAperta(const ConfigurazioneCassa& configurazione, const QSqlDatabase& dati, int codOperatore);

// The closed mark ("C", no operator) written when the main menu unloads.
void segnaCassaChiusa(const ConfigurazioneCassa& configurazione, const QSqlDatabase& dati);

// Ends the companion server-import program and the printer driver programs by image name.
void terminaProgrammiCompagni(const ConfigurazioneCassa& configurazione);

// The load's restart of the companion programs: the Ditron driver for printer type "6", the
// auxiliary scanner programs and the server-import program. Programs whose file is missing are
// skipped and a program that does not start is ignored.
void avviaProgrammiCompagni(const ConfigurazioneCassa& configurazione);

// With option "aaa" set and no receipt open, the auxiliary program Mastrigo6 is started again.
void riavviaMastrigo6(const ConfigurazioneCassa& configurazione, const QString& statoScontrinoCorrente);

// Ends a program by image name and starts its file again when the file exists.
void riavviaProgramma(const QString& nomeImmagine, const QString& percorsoFile);
