#pragma once

#include "db/istruzionePreparata.h"

#include <QDate>
#include <QSqlDatabase>

class TabellaArticoli;

// `creo_off`: the marked lines of one promotion (never a line whose code is thirteen zeros) become
// till offers, numbered on from the highest offer in the order of their descriptions, and articles
// linked to them; the lines and then the promotion's header leave the promotion tables. All in one
// transaction: nothing changes when it fails. Throws db::ErroreDatabase.
class ConfermaOfferte {
public:
    ConfermaOfferte(const QSqlDatabase& dati, TabellaArticoli& articoli);

    // The lines confirmed; 0 when none is marked (nothing changes).
    int conferma(int numero, int anno, const QDate& oggi);

    // Whether the promotion has a line to confirm.
    static bool ciSonoMarcate(const QSqlDatabase& dati, int numero, int anno);

private:
    QSqlDatabase dati_;
    TabellaArticoli& articoli_;
    IstruzionePreparata esisteOfferta_;
    IstruzionePreparata nuovaOfferta_;
    IstruzionePreparata cancellaRiga_;
};
