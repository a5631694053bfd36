#include "sale/regolePromozioni.h"

#include "db/database.h"

#include <QSqlRecord>

#include <cmath>
#include <optional>

namespace {

enum CodiceRegola {
    regolaPunti = 1,
    regolaTotalePerc = 2,
    regolaTotaleVal = 3,
    regolaArticoloPerc = 4,
    regolaArticoloVal = 5,
    regolaTotaleScaglioni = 7
};

// Column of `funzioni` that marks doubled points on a weekday (Qt: 1 Monday ... 7 Sunday).
QString colonnaGiorno(int giornoSettimana)
{
    static const char* const colonne[] = {"lun", "mar", "mer", "gio", "ven", "sab", "dom"};
    return QString::fromLatin1(colonne[(giornoSettimana - 1) % 7]);
}

// Assignments of a single to a whole-number variable round halves to even.
int interoAlPari(double valore) { return static_cast<int>(std::nearbyint(valore)); }

std::optional<QSqlRecord> primaRiga(const QSqlDatabase& database, int codice)
{
    QSqlQuery query = db::esegui(database, QStringLiteral("SELECT * FROM funzioni WHERE codice = ?"), {codice});
    if (!query.next()) return std::nullopt;
    return query.record();
}

bool validaOggi(const QSqlRecord& riga, const QDate& oggi)
{
    const QDateTime inizio = db::dataDaTesto(riga.value(QStringLiteral("data_in")).toString());
    const QDateTime fine = db::dataDaTesto(riga.value(QStringLiteral("data_fi")).toString());
    return inizio.isValid() && fine.isValid() && inizio.date() <= oggi && fine.date() >= oggi;
}

void leggiRegolaPunti(const QSqlDatabase& database, const QDateTime& adesso, RegolePromozioni& regole)
{
    const QString momento = db::testoData(adesso);
    QSqlQuery query = db::esegui(
        database, QStringLiteral("SELECT * FROM funzioni WHERE codice = ? AND data_in <= ? AND data_fi >= ?"),
        {static_cast<int>(regolaPunti), momento, momento});
    if (!query.next()) return;
    const QSqlRecord riga = query.record();
    if (!riga.isNull(QStringLiteral("soglia")))
        regole.importoSogliaPunti = interoAlPari(riga.value(QStringLiteral("soglia")).toDouble());
    if (!riga.isNull(QStringLiteral("sogliam")))
        regole.sogliaMinimaPunti = riga.value(QStringLiteral("sogliam")).toDouble();
    if (!riga.isNull(QStringLiteral("punti")))
        regole.puntiSoglia = interoAlPari(riga.value(QStringLiteral("punti")).toDouble());
    regole.puntiDoppiOggi =
        riga.value(colonnaGiorno(adesso.date().dayOfWeek())).toString().trimmed() == QLatin1String("P");
}

// Rule 2, or the tiered rule 7 when 2 is not valid, enables the percent discount on the total.
void leggiScontoTotalePerc(const QSqlDatabase& database, const QDate& oggi, RegolePromozioni& regole)
{
    for (const int codice : {regolaTotalePerc, regolaTotaleScaglioni}) {
        regole.offerteEscluseDaSconto = false;
        const auto riga = primaRiga(database, codice);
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
        regole.scontoArticoloPerc = riga->value(QStringLiteral("soglia")).toDouble();
    }
    if (const auto riga = primaRiga(database, regolaArticoloVal); riga && validaOggi(*riga, oggi)) {
        regole.scontoArticoloValAttivo = true;
        regole.scontoArticoloVal = Valuta::daDouble(riga->value(QStringLiteral("soglia")).toDouble());
    }
    leggiScontoTotalePerc(database, oggi, regole);
    if (const auto riga = primaRiga(database, regolaTotaleVal); riga && validaOggi(*riga, oggi))
        regole.scontoTotaleValAbilitato = true;
    return regole;
}
