#pragma once

#include "exchange/rigaOffertaSede.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

class TabellaArticoli;

// How an import of the joined promotion file ended.
struct EsitoImportazione {
    enum class Stato {
        importato,     // the tables hold exactly the file's promotions
        rigaErrata,    // a line does not fit: nothing changed (`riga`, `errore`)
        nonLeggibile,  // the file cannot be read: nothing changed
        erroreDati,    // the database refused: nothing changed (`errore`)
    };
    Stato stato = Stato::importato;
    int righe = 0;             // lines stored
    int riga = 0;              // the refused line, from 1
    int numero = 0, anno = 0;  // the promotion of the last line stored
    QString errore;            // for the log
};

// `importa_offerte`: reads the whole file and checks every line first, then replaces the headers
// and the lines of the promotion tables in one transaction. Lines of one promotion are numbered
// 1, 2, 3 ... in file order even when other promotions' lines come between them.
class ImportazioneOfferte {
public:
    ImportazioneOfferte(const QSqlDatabase& dati, TabellaArticoli& articoli);

    // Called just before the transaction opens, with the number of lines to store.
    void impostaInizio(std::function<void(int totale)> inizio) { inizio_ = std::move(inizio); }
    // Called after each stored line, with the count so far.
    void impostaRigaScritta(std::function<void(int fatte, const RigaOffertaSede& riga)> avanzamento)
    {
        rigaScritta_ = std::move(avanzamento);
    }

    EsitoImportazione importa(const QString& file);

private:
    QSqlDatabase dati_;
    TabellaArticoli& articoli_;
    std::function<void(int)> inizio_;
    std::function<void(int, const RigaOffertaSede&)> rigaScritta_;
};

// The mark of a line whose article the till does not know.
inline const QString marcaNuovoEan = QStringLiteral("* NUOVO EAN *");
