#include "sale/articoloVendita.h"

#include "db/database.h"

namespace {

constexpr int lunghezzaCodice = 13;
constexpr int lunghezzaPrefissoInterno = 7;

const QString selezione =
    QStringLiteral("SELECT eanare, desart, codrep, numpro, tipart, przpub, prezzo2, prezzo3 FROM codean ");
const QString sqlEsatto = selezione + QStringLiteral("WHERE eanare = ?");

template <typename T>
std::optional<T> valoreOpzionale(const QVariant& valore)
{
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
    query.finish();
    return a;
}

// A GLOB pattern matching the text literally: the wildcard characters stand for themselves.
QString globLetterale(const QString& testo)
{
    QString pattern;
    for (const QChar carattere : testo) {
        if (carattere == QLatin1Char('*') || carattere == QLatin1Char('?') || carattere == QLatin1Char('['))
            pattern += QLatin1Char('[') + carattere + QLatin1Char(']');
        else
            pattern += carattere;
    }
    return pattern;
}

// An in-store code (its price or weight written in it) that is no article itself: the first article,
// in code order, whose code has 13 characters and the same first 7.
std::optional<ArticoloVendita> cercaPerPrefisso(const QSqlDatabase& dati, const QString& codice)
{
    if (!codice.startsWith(QLatin1Char('2')) || codice.size() < lunghezzaPrefissoInterno) return std::nullopt;
    // GLOB with a literal prefix is served by the code index; "?" takes exactly one character.
    const QString pattern = globLetterale(codice.left(lunghezzaPrefissoInterno))
                            + QString(lunghezzaCodice - lunghezzaPrefissoInterno, QLatin1Char('?'));
    QSqlQuery prefisso =
        db::esegui(dati, selezione + QStringLiteral("WHERE eanare GLOB ? ORDER BY eanare LIMIT 1"), {pattern});
    return leggiArticolo(prefisso);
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
{
}

std::optional<ArticoloVendita> ArticoliVendita::cerca(const QSqlDatabase& dati, const QString& codice)
{
    if (auto articolo = leggiArticolo(esatto_.esegui(dati, {codice}))) return articolo;
    return cercaPerPrefisso(dati, codice);
}
