#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// The closing program's run record: filled once at the start of a run from the till's database and
// read by the Z closing and the period transfer.
struct ConfigurazioneChiusura {
    QString cartellaBase;  // the till's base folder, with a trailing separator
    QString percorsoDati;
    QString fileScontrinoOrvi;
    QString fileComandiDitron;
    QString fileLogDitron;
    QString numeroCassa;            // `utenti.nrcassa` as text; empty without a till row or with Null
    QVariant codOperatore;          // `utenti.codcommesso` as stored; empty text without a till row
    QString nomeOperatore;          // `commessi.dsccommesso` of that operator; empty when not found
    QVariant stampanteConfigurata;  // `utenti.tipoporta` as stored: Null or a missing row selects no step
    QString tipoRapportoChiusura;   // one character of `utenti.lscontri`, "C" when Null
    QString interfacciaStampante;   // "USB" when Null
    QString ipStampante;
    qint16 portaStampante = 0;     // the number `comunicazioni.param2` of row 1 begins with
    int portaUdpStampante = 9101;  // the Orvi UDP port, fixed for devices (tests move it)
};

// The paths under `cartellaBase` and the values read from `dati`, with each column's rule for Null.
// Throws db::ErroreDatabase when the tables cannot be read.
ConfigurazioneChiusura leggiConfigurazioneChiusura(const QString& cartellaBase, const QSqlDatabase& dati);
