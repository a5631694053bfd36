#pragma once

#include "db/numeriDigitati.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

struct ConfigurazioneCassa;

// The general settings of the general-data form: display and receipt widths (`comunicazioni` 4 and
// 5), the largest amount typed at the sale (6) and the last invoice number of the year (the local
// "FA" counter), and the head office's command queue in the exchange database.

struct PannelloImpostazioni {
    QString dimDisplayw = QStringLiteral("-");
    QString dimScontrw = QStringLiteral("-");
    QString importoMaxw = QStringLiteral("0");
    QString ultnumFattw = QStringLiteral("0");
    NumeriCaricati caricati;  // what the load showed, by box name
};

// The number boxes of the general data by name, with the rule the confirmation reads them by.
const std::vector<CasellaNumerica>& caselleNumericheImpostazioni();

struct RifiutoImpostazione {
    QString casella;
    QString messaggio;
};

// `leggoImpostazioni`: the stored values, "-", "-", "0,00" and "0" for missing rows.
void leggiImpostazioniGenerali(const QSqlDatabase& dati, int codiceAzienda, int anno, PannelloImpostazioni& pannello);

// "Conferma": checks the four values; stores them in one transaction and puts the widths and the
// amount into `condiviso` at once. A last invoice number below the highest "FA" invoice of the year
// in `fatte` is refused, since the next invoice would repeat a number. Throws db::ErroreDatabase.
std::optional<RifiutoImpostazione> confermaImpostazioniGenerali(const QSqlDatabase& dati, int codiceAzienda, int anno,
                                                                PannelloImpostazioni& pannello,
                                                                ConfigurazioneCassa& condiviso);

struct Comando {
    qint64 progressivo = 0;
    QString codice;
    QString descrizione;
    QString stato;
};

// The queue in its order. Throws db::ErroreDatabase.
QList<Comando> leggiComandi(const QSqlDatabase& caselle);

// Deletes exactly the rows listed, in one transaction; rows queued since stay.
void cancellaComandi(const QSqlDatabase& caselle, const QList<Comando>& elenco);
