#pragma once

#include "db/valuta.h"

#include <QDateTime>
#include <QSqlDatabase>

// The promotion and discount rules of `funzioni` that the sale screen reads once when it opens.
// Rule 1 points, 2 percent on the total (7 tiered percent when 2 is not valid), 3 value on the
// total, 4 percent on an article, 5 value on an article.
struct RegolePromozioni {
    // rule 1
    int importoSogliaPunti = 0;
    double sogliaMinimaPunti = 0;
    int puntiSoglia = 0;
    bool puntiDoppiOggi = false;
    // rules 4 and 5
    bool scontoArticoloPercAttivo = false;
    double scontoArticoloPerc = 0;
    bool scontoArticoloValAttivo = false;
    Valuta scontoArticoloVal;
    // rules 2 / 7 and 3: whether the total discount keys are usable
    bool scontoTotalePercAbilitato = false;
    bool offerteEscluseDaSconto = false;
    bool scontoTotaleValAbilitato = false;
};

// Rule 1 is valid while `adesso` (date and time) lies between `data_in` and `data_fi`; the others
// are valid on every day from the date of `data_in` to the date of `data_fi`. A Null date makes a
// rule invalid. Throws db::ErroreDatabase when the table cannot be read.
RegolePromozioni leggiRegolePromozioni(const QSqlDatabase& database, const QDateTime& adesso);
