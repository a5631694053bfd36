/*
 * Finds the article of a typed or scanned code in `codean`, first by the exact code and then, if
 * there is none, by the article an in-store code names. The free function and the class share the
 * row reader and the fallback; they differ only in how the exact query is run.
 */
#include "sale/articoloVendita.h"

#include "db/database.h"
#include "sale/codiceInterno.h"

namespace {

// The column order is fixed: `leggiArticolo` reads the values by position, 0 to 7.
const QString selezione =
    QStringLiteral("SELECT eanare, desart, codrep, numpro, tipart, przpub, prezzo2, prezzo3 FROM codean ");
// Built from `selezione`, so it must stay defined after it.
const QString sqlEsatto = selezione + QStringLiteral("WHERE eanare = ?");

template <typename T>
std::optional<T> valoreOpzionale(const QVariant& valore)
{
    // Keeps a Null apart from a real 0 or empty text, which a plain conversion would merge.
    if (valore.isNull()) return std::nullopt;
    return valore.value<T>();
}

std::optional<ArticoloVendita> leggiArticolo(QSqlQuery& query)
{
    if (!query.next()) return std::nullopt;
    ArticoloVendita a;
    a.eanare = query.value(0).toString();
    a.desart = valoreOpzionale<QString>(query.value(1));
    a.codrep = valoreOpzionale<int>(query.value(2));
    a.numpro = valoreOpzionale<int>(query.value(3));
    a.tipart = query.value(4).toInt();
    a.przpub = Valuta::daDouble(query.value(5).toDouble());
    a.prezzo2 = Valuta::daDouble(query.value(6).toDouble());
    a.prezzo3 = Valuta::daDouble(query.value(7).toDouble());
    // The values are copied out by now; finishing frees the result, so a prepared statement can be
    // run again.
    query.finish();
    return a;
}

// An in-store code that is no article itself: the weighed-price article it names.
std::optional<ArticoloVendita> cercaPerPrefisso(const QSqlDatabase& dati, const QString& codice)
{
    const auto interno = codiceArticoloInterno(dati, codice);
    if (!interno) return std::nullopt;
    QSqlQuery query = db::esegui(dati, sqlEsatto, {*interno});
    return leggiArticolo(query);
}

}  // namespace

std::optional<ArticoloVendita> cercaArticoloVendita(const QSqlDatabase& dati, const QString& codice)
{
    QSqlQuery esatto = db::esegui(dati, sqlEsatto, {codice});
    if (auto articolo = leggiArticolo(esatto)) return articolo;
    return cercaPerPrefisso(dati, codice);
}

ArticoliVendita::ArticoliVendita()
    : esatto_(sqlEsatto)
{}

std::optional<ArticoloVendita> ArticoliVendita::cerca(const QSqlDatabase& dati, const QString& codice)
{
    // Only this first lookup uses the prepared statement; the fallback runs its query anew each
    // time.
    if (auto articolo = leggiArticolo(esatto_.esegui(dati, {codice}))) return articolo;
    return cercaPerPrefisso(dati, codice);
}
