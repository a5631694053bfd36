/*
 * Reads the promotion rules of `funzioni` and decides which of them hold at a given moment. The
 * full reading starts from a fresh structure, so a rule that is missing or out of its dates leaves
 * its defaults, that is, switched off. The total-discount part can be run again alone on an
 * existing structure, and therefore overwrites its own flags each time. Rule 1 is checked to the
 * moment, the others by calendar day.
 */
#include "sale/regolePromozioni.h"

#include "db/database.h"

#include <QSqlRecord>

#include <cmath>
#include <optional>

namespace {

// Column of `funzioni` that marks doubled points on a weekday (Qt: 1 Monday ... 7 Sunday).
QString colonnaGiorno(int giornoSettimana)
{
    static const char* const colonne[] = {"lun", "mar", "mer", "gio", "ven", "sab", "dom"};
    // Monday (1) gives index 0, "lun"; Sunday (7) gives index 6, "dom".
    return QString::fromLatin1(colonne[(giornoSettimana - 1) % 7]);
}

// Assignments of a single to a whole-number variable round halves to even.
int interoAlPari(double valore) { return static_cast<int>(std::nearbyint(valore)); }

// The columns the total discount rules are read by: they are read again at every receipt, and a
// statement's columns are set up anew at each run.
const QString colonneScontoTotale = QStringLiteral("data_in, data_fi, esclusoofferte");

// Only one row of the code is looked at, with no order asked for: if the code is repeated, a valid
// second row is not tried. `colonne` goes into the SQL text as it is, so it must be a fixed list,
// while the code is bound.
std::optional<QSqlRecord> primaRiga(const QSqlDatabase& database, int codice,
                                    const QString& colonne = QStringLiteral("*"))
{
    QSqlQuery query =
        db::esegui(database, QStringLiteral("SELECT %1 FROM funzioni WHERE codice = ?").arg(colonne), {codice});
    if (!query.next()) return std::nullopt;
    return query.record();
}

bool validaOggi(const QSqlRecord& riga, const QDate& oggi)
{
    const QDateTime inizio = db::dataDaTesto(riga.value(QStringLiteral("data_in")).toString());
    const QDateTime fine = db::dataDaTesto(riga.value(QStringLiteral("data_fi")).toString());
    // Times are dropped and both ends count: a rule ending on the 31st at 10:00 still holds at
    // 20:00 that day.
    return inizio.isValid() && fine.isValid() && inizio.date() <= oggi && fine.date() >= oggi;
}

// A last day given without a time is a whole day: the rule runs to its end.
bool regolaPuntiValida(const QSqlRecord& riga, const QDateTime& adesso)
{
    const QDateTime inizio = db::dataDaTesto(riga.value(QStringLiteral("data_in")).toString());
    QDateTime fine = db::dataDaTesto(riga.value(QStringLiteral("data_fi")).toString());
    if (!inizio.isValid() || !fine.isValid()) return false;
    if (fine.time() == QTime(0, 0)) fine = QDateTime(fine.date(), QTime(23, 59, 59, 999));
    // Here the time counts: a start at 15:00 leaves the rule off at 14:59 of the same day.
    return inizio <= adesso && adesso <= fine;
}

// Unlike the other rules, every row of the code is tried until one is valid. A Null number leaves
// the field as the caller passed it.
void leggiRegolaPunti(const QSqlDatabase& database, const QDateTime& adesso, RegolePromozioni& regole)
{
    QSqlQuery query = db::esegui(database, QStringLiteral("SELECT * FROM funzioni WHERE codice = ?"),
                                 {static_cast<int>(regolaPunti)});
    while (query.next()) {
        const QSqlRecord riga = query.record();
        if (!regolaPuntiValida(riga, adesso)) continue;
        // Halves go to the even neighbour: 2.5 is stored as 2, 3.5 as 4.
        if (!riga.isNull(QStringLiteral("soglia")))
            regole.importoSogliaPunti = interoAlPari(riga.value(QStringLiteral("soglia")).toDouble());
        if (!riga.isNull(QStringLiteral("sogliam")))
            regole.sogliaMinimaPunti = riga.value(QStringLiteral("sogliam")).toDouble();
        if (!riga.isNull(QStringLiteral("punti")))
            regole.puntiSoglia = interoAlPari(riga.value(QStringLiteral("punti")).toDouble());
        regole.puntiDoppiOggi =
            riga.value(colonnaGiorno(adesso.date().dayOfWeek())).toString().trimmed() == QLatin1String("P");
        // The first valid row wins; its values are not mixed with those of later rows.
        return;
    }
}

// Rule 2, or the tiered rule 7 when 2 is not valid, enables the percent discount on the total.
void leggiScontoTotalePerc(const QSqlDatabase& database, const QDate& oggi, RegolePromozioni& regole)
{
    // Cleared first because the structure may still hold the flags of an earlier reading.
    regole.scontoTotalePercAbilitato = false;
    // The order is the precedence: rule 7 is read only when rule 2 is missing or out of its dates.
    for (const int codice : {regolaTotalePerc, regolaTotaleScaglioni}) {
        regole.offerteEscluseDaSconto = false;
        const auto riga = primaRiga(database, codice, colonneScontoTotale);
        if (!riga || !validaOggi(*riga, oggi)) continue;
        regole.scontoTotalePercAbilitato = true;
        if (!riga->isNull(QStringLiteral("esclusoofferte")))
            regole.offerteEscluseDaSconto = riga->value(QStringLiteral("esclusoofferte")).toBool();
        return;
    }
}

}  // namespace

RegolePromozioni leggiRegolePromozioni(const QSqlDatabase& database, const QDateTime& adesso)
{
    RegolePromozioni regole;
    const QDate oggi = adesso.date();
    leggiRegolaPunti(database, adesso, regole);

    if (const auto riga = primaRiga(database, regolaArticoloPerc); riga && validaOggi(*riga, oggi)) {
        regole.scontoArticoloPercAttivo = true;
        // A Null `soglia` reads as 0 here, with the discount still marked active.
        regole.scontoArticoloPerc = riga->value(QStringLiteral("soglia")).toDouble();
    }
    if (const auto riga = primaRiga(database, regolaArticoloVal); riga && validaOggi(*riga, oggi)) {
        regole.scontoArticoloValAttivo = true;
        regole.scontoArticoloVal = Valuta::daDouble(riga->value(QStringLiteral("soglia")).toDouble());
    }
    leggiRegoleScontoTotale(database, oggi, regole);
    return regole;
}

// The points and article fields are left untouched, so only the total-discount keys can change
// between receipts.
void leggiRegoleScontoTotale(const QSqlDatabase& database, const QDate& oggi, RegolePromozioni& regole)
{
    leggiScontoTotalePerc(database, oggi, regole);
    const auto riga = primaRiga(database, regolaTotaleVal, colonneScontoTotale);
    regole.scontoTotaleValAbilitato = riga && validaOggi(*riga, oggi);
}

std::optional<RegolaScontoTotale> leggiRegolaScontoTotale(const QSqlDatabase& database, int codice, const QDate& oggi)
{
    // All the columns are read, as the tiers need more than the short list used for the flags.
    const auto riga = primaRiga(database, codice);
    if (!riga || !validaOggi(*riga, oggi)) return std::nullopt;
    const auto numero = [&](const QString& colonna) { return riga->value(colonna).toDouble(); };
    RegolaScontoTotale regola;
    regola.soglia = numero(QStringLiteral("soglia"));
    regola.escludiOfferte = riga->value(QStringLiteral("esclusoofferte")).toBool();
    // For rules 2 and 3 the tiers and `scontoAutomatico` keep their zeros.
    if (codice == regolaTotaleScaglioni) {
        for (size_t k = 0; k < regola.soglie.size(); ++k) {
            // Columns are numbered from 1: index 0 takes `soglia1` and `sconto1`, index 4 takes
            // `soglia5` and `sconto5`. Both arrays must keep the same length, since one index
            // walks them together.
            regola.soglie[k] = numero(QStringLiteral("soglia%1").arg(k + 1));
            regola.sconti[k] = numero(QStringLiteral("sconto%1").arg(k + 1));
        }
        regola.scontoAutomatico = riga->value(QStringLiteral("scontoautomatico")).toInt();
    }
    return regola;
}
