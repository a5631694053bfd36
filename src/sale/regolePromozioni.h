#pragma once

#include "db/valuta.h"

#include <QDateTime>
#include <QSqlDatabase>

#include <array>
#include <optional>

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

enum CodiceRegola {
    regolaPunti = 1,
    regolaTotalePerc = 2,
    regolaTotaleVal = 3,
    regolaArticoloPerc = 4,
    regolaArticoloVal = 5,
    regolaTotaleScaglioni = 7
};

// A rule of the discounts on the total (2, 3 or 7) as a press of its key reads it. Null numbers count 0.
struct RegolaScontoTotale {
    double soglia = 0;  // rules 2 and 3: the fixed percent or value, 0 = tiers or typed
    bool escludiOfferte = false;
    std::array<double, 5> soglie{};  // rule 7: receipt totals of the tiers (0: tier unused)
    std::array<double, 5> sconti{};  // and their percents
    int scontoAutomatico = 0;        // rule 7: 1 = applied when the payment panel is entered
};

// Rule 1 is valid while `adesso` (date and time) lies between `data_in` and `data_fi`; the others
// are valid on every day from the date of `data_in` to the date of `data_fi`. A `data_fi` of rule 1
// without a time covers its whole last day. A Null date makes a rule invalid. Throws
// db::ErroreDatabase when the table cannot be read.
RegolePromozioni leggiRegolePromozioni(const QSqlDatabase& database, const QDateTime& adesso);

// The total-discount part of the rules again (keys usable, offers left out), as the reset of a
// receipt reads it. Throws db::ErroreDatabase.
void leggiRegoleScontoTotale(const QSqlDatabase& database, const QDate& oggi, RegolePromozioni& regole);

// Rule `codice` (2, 3 or 7) when it is valid `oggi`; none otherwise. Throws db::ErroreDatabase.
std::optional<RegolaScontoTotale> leggiRegolaScontoTotale(const QSqlDatabase& database, int codice, const QDate& oggi);
