#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

// The till's status rows `info` (1 last fiscal closing, 2 last program update, 3 to 11 the items of
// the last import from the server) and the rows waiting in the exchange database.

struct RigaInfo {
    QString descrizione;
    QDateTime dataOra;  // invalid when the row holds none
    qint64 par1 = 0;
};

// The title the general-data form gives a row it adds ("CHIUSURA FISCALE" ... "COMANDI").
QString titoloInfo(int codice);

// The rows with a code from `primo` to `ultimo`, by code. Throws db::ErroreDatabase.
std::map<int, RigaInfo> leggiInfo(const QSqlDatabase& dati, int primo, int ultimo);

// `scriviInfo`: adds a status row, its date and time as ISO text as the closing program writes it.
void scriviInfo(const QSqlDatabase& dati, int codice, const QString& titolo, const QDateTime& dataOra, int par1);

// Adds the rows 3 to 11 that are missing, each with its title, `adesso` and count 0, in one
// transaction. Throws db::ErroreDatabase.
void inserisciInfoServerMancanti(const QSqlDatabase& dati, const QDateTime& adesso);

// What the server panel shows: one count box per code 3 to 11 (index 0 is code 3) and the date and
// time of the last import.
struct PannelloAggiornamenti {
    QStringList conteggi = QStringList(9, QString());
    QString data;
    QString ora;
    bool righeMancanti = false;  // "Inserisci" is offered
};

// `leggoAggiornamenti` on the boxes as they are: a missing row shows "0"; a row with a count shows it
// ("#,###,##0") and its date; a row without a count leaves its box. The date is that of the highest
// code with a count; a date or time box still empty then shows `adesso`.
void aggiornaPannelloAggiornamenti(PannelloAggiornamenti& pannello, const std::map<int, RigaInfo>& righe,
                                   const QDateTime& adesso);

// The rows waiting to be taken over (`flag` 1) in the exchange tables.
struct RigheInAttesa {
    qint64 articoli = 0;
    qint64 offerte = 0;
    qint64 reparti = 0;
    qint64 tessere = 0;
};
RigheInAttesa contaRigheInAttesa(const QSqlDatabase& caselle);
