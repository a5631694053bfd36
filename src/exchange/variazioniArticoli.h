#pragma once

#include "db/database.h"
#include "till/tabellaArticoli.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

// One line of the joined change file (`RigaVariazioneArticolo`): at least 25 fields split at ";",
// of which the description (1), the code (3), the VAT code (5), the price of list 01 (15), the
// department (18), the price of list 02 (23) and the article type (24) are read. None when the line
// has too few fields, no code, or a number field that is not a number. With price list "02" the
// public price is the list 02 price.
std::optional<VariazioneArticolo> leggiRigaVariazione(const QString& riga, bool listino02, const QDate& oggi);

struct EsitoVariazioni {
    int applicate = 0;
    QList<int> righeScartate;  // line numbers from 1
    bool confermato = false;   // false: nothing applied (`errore` says why)
    QString errore;
    std::optional<db::ErroreDatabase> erroreDati;  // the database refused the apply
};

// Applies the joined change file to the articles in one transaction: malformed lines are skipped and
// reported by number, the rest applied in file order (a later line for the same code wins). Reading
// stops at a character 26. `aOgniRiga` is called after each line with its number and the change,
// or none for a skipped line.
class ApplicazioneVariazioni {
public:
    ApplicazioneVariazioni(const QSqlDatabase& dati, TabellaArticoli& articoli);

    using AvanzamentoRiga = std::function<void(int numero, int totale, const VariazioneArticolo* variazione)>;
    EsitoVariazioni applica(const QString& file, bool listino02, const QDate& oggi,
                            const AvanzamentoRiga& aOgniRiga = {});

private:
    QSqlDatabase dati_;
    TabellaArticoli& articoli_;
};

// The lines of a change file, CRLF or LF, Windows-1252, up to a character 26; none when unreadable.
std::optional<QStringList> leggiRigheFile(const QString& file);
