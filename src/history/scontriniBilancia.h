#pragma once

#include "db/valuta.h"
#include "platform/pinger.h"
#include "till/modelloElenco.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The scale receipt files of the server share's folder "bilance": which are there, what one holds
// (kept in the work table `movbil` for the grid) and their deletion. Only names "sco1" + four digits +
// ".dat" (any letter case) are ever opened or deleted.

bool eNomeScontrinoBilancia(const QString& nome);

// The scale folder on the mounted share, after the one check that the server answers; none when it
// does not answer or the path is no share path.
std::optional<QString> cartellaBilance(const QString& percorsoServer, Pinger& pinger = pingerDiSistema());

// The scale receipt files of the folder, by name.
QStringList elencoScontriniBilancia(const QString& cartella);

// One line of a scale receipt file as the window shows it.
struct RigaFileBilancia {
    QString bnumer;  // columns 1-6 as they stand
    int numcassa = 0;
    QString eanrig;  // "0000" + columns 16-24
    Valuta totrig;   // signed
    QDate data;
    QString bora;
    QString descrizione;  // columns 93-115
};

// None when the amount (columns 55-63) or the date (82-87) does not read.
std::optional<RigaFileBilancia> leggiRigaFileBilancia(const QString& riga);

struct FileBilancia {
    QList<RigaFileBilancia> righe;
    QList<int> righeIllegibili;  // line numbers from 1, not stored
    Valuta totale;
};

// Every line of the file; blank lines are skipped. None when the file cannot be read.
std::optional<FileBilancia> leggiScontrinoBilancia(const QString& percorso);

// `movbil` emptied and filled with the lines, in one transaction. Throws db::ErroreDatabase.
void ricostruisciMovbil(const QSqlDatabase& dati, int codiceAzienda, const QList<RigaFileBilancia>& righe);

// The grid: Bil, NumSco, Data, Ora, Codice, Descrizione, Importo by year, receipt number and time.
QueryElenco queryMovbil();

// Deletes one file of the folder; false for a name of another form or a file that could not go.
bool eliminaScontrinoBilancia(const QString& cartella, const QString& nome);
// Deletes every scale receipt file of the folder; the names that could not go.
QStringList eliminaScontriniBilancia(const QString& cartella);
