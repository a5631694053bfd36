/*
 * Reads and writes the `reparti` table for the till: whole rows, takings per row, the listings an
 * elenco shows, and the colours offered for a key. Listings start from one base query that the
 * code and name searches narrow; the same QueryElenco then drives the functions that read full
 * rows or totals, so these follow its filter and order. Rows are read by column position, which
 * ties each SELECT list to the function that unpacks it. Writing goes through one column list and
 * one value list kept in the same order. Steps that check before they write run in a transaction,
 * and a refused commit is thrown as an error.
 */
#include "till/tabellaReparti.h"

#include "db/colonneCambiate.h"
#include "db/database.h"
#include "db/numeriItaliani.h"

#include <QSqlQuery>

namespace {

// The order is a contract with `repartoDa`, which reads by index: 0 is `reparto`, 13 is `timbro`.
// A column inserted in the middle shifts every index after it.
const QString colonneReparto = QStringLiteral(
    "reparto, descrizione, iva, prezzo, prezzomax, FMarg, Marg, note, colore, flagAttiv, posizione, icone, "
    "escludopunti, timbro");

// Keeps Null apart from zero or empty text, which a plain `toInt` or `toString` would merge. Types
// other than Valuta, int and QString are read as double.
template <typename T>
std::optional<T> nullabile(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    if constexpr (std::is_same_v<T, Valuta>)
        return Valuta::daDouble(v.toDouble());
    else if constexpr (std::is_same_v<T, int>)
        return v.toInt();
    else if constexpr (std::is_same_v<T, QString>)
        return v.toString();
    else
        return v.toDouble();
}

// The query must stand on a row and select `colonneReparto`. Fields read without `nullabile` lose
// the difference: a Null `descrizione` becomes empty text, a Null `icone` becomes 0.
Reparto repartoDa(const QSqlQuery& q)
{
    Reparto r;
    r.reparto = q.value(0).toInt();
    r.descrizione = q.value(1).toString();
    r.iva = q.value(2).toString();
    r.prezzo = nullabile<Valuta>(q.value(3));
    r.prezzomax = nullabile<Valuta>(q.value(4));
    r.fmarg = q.value(5).toString();
    r.marg = nullabile<double>(q.value(6));
    r.note = q.value(7).toString();
    r.colore = q.value(8).toString();
    r.flagAttiv = nullabile<QString>(q.value(9));
    r.posizione = nullabile<int>(q.value(10));
    r.icone = q.value(11).toInt();
    r.escludopunti = q.value(12).toInt();
    // Kept as the raw QVariant, with no conversion.
    r.timbro = q.value(13);
    return r;
}

// The inverse of `nullabile`: no value gives an invalid QVariant, which Qt binds as Null. Money
// goes back to double, the form it was read in.
template <typename T>
QVariant valore(const std::optional<T>& v)
{
    if (!v) return {};
    if constexpr (std::is_same_v<T, Valuta>)
        return v->toDouble();
    else
        return *v;
}

// The rows of a query of reparto, descrizione, iva, incasso and quantità.
QList<TotaleReparto> totaliDa(QSqlQuery& q)
{
    QList<TotaleReparto> totali;
    while (q.next())
        totali << TotaleReparto{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                                nullabile<Valuta>(q.value(3)), nullabile<double>(q.value(4))};
    return totali;
}

// The columns the editor writes, and their values.
const QStringList colonneScritte = {
    QStringLiteral("descrizione"), QStringLiteral("note"),      QStringLiteral("iva"),
    QStringLiteral("colore"),      QStringLiteral("Marg"),      QStringLiteral("FMarg"),
    QStringLiteral("prezzo"),      QStringLiteral("prezzomax"), QStringLiteral("flagAttiv"),
    QStringLiteral("posizione"),   QStringLiteral("icone"),     QStringLiteral("escludopunti"),
};

// One value for each entry of `colonneScritte`, in the same order, since the two are matched by
// position. `reparto` and `timbro` are in neither list: the code is bound separately and is not
// changed by an edit.
QVariantList valoriScritti(const Reparto& r)
{
    return {r.descrizione,
            r.note,
            r.iva,
            r.colore,
            valore(r.marg),
            r.fmarg,
            valore(r.prezzo),
            valore(r.prezzomax),
            valore(r.flagAttiv),
            valore(r.posizione),
            r.icone,
            r.escludopunti};
}

QueryElenco queryBase()
{
    // Null shows as an empty cell, while a stored 0 is formatted as a number.
    const auto importo = [](const QVariant& v) { return v.isNull() ? QString() : formattaImporto(v.toDouble()); };
    const auto intero = [](const QVariant& v) { return v.isNull() ? QString() : formattaIntero(v.toDouble()); };
    QueryElenco q;
    q.colonne = {{QStringLiteral("reparto"), QStringLiteral("Codice"), {}},
                 {QStringLiteral("descrizione"), QStringLiteral("Descrizione"), {}},
                 {QStringLiteral("iva"), QStringLiteral("Iva"), {}},
                 {QStringLiteral("prezzo"), QStringLiteral("Prezzo"), importo},
                 {QStringLiteral("FMarg"), QStringLiteral("FMarg"), {}},
                 {QStringLiteral("Marg"), QStringLiteral("Marg"), importo},
                 {QStringLiteral("incasso"), QStringLiteral("Incasso"), importo},
                 {QStringLiteral("\"quantità\""), QStringLiteral("Quantità"), intero},
                 {QStringLiteral("prezzomax"), QStringLiteral("Prezzomax"), {}},
                 {QStringLiteral("posizione"), QStringLiteral("Posizione"), {}}};
    q.origine = QStringLiteral("reparti");
    q.ordine = QStringLiteral("reparto");
    // The table's key, appended to every ordering by `sqlElencati`, so rows with equal names still
    // come in a fixed order.
    q.chiaveRiga = QStringLiteral("reparti.reparto");
    return q;
}

// Builds the text only: the caller binds `query.valori` to the placeholders in the condition. For
// `queryRepartiDaCodice(5)` it ends in "WHERE reparto >= ? ORDER BY reparto, reparti.reparto".
QString sqlElencati(const QString& colonne, const QueryElenco& query)
{
    QString sql = QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM ") + query.origine;
    if (!query.condizione.isEmpty()) sql += QStringLiteral(" WHERE ") + query.condizione;
    sql += QStringLiteral(" ORDER BY ");
    if (!query.ordine.isEmpty()) sql += query.ordine + QStringLiteral(", ");
    return sql + query.chiaveRiga;
}

}  // namespace

QList<int> codiciReparti(const QSqlDatabase& dati)
{
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT reparto FROM reparti ORDER BY reparto"));
    QList<int> codici;
    while (q.next()) codici << q.value(0).toInt();
    return codici;
}

// `incasso <> 0` also leaves out rows whose `incasso` is Null, because a comparison with Null is
// not true. Negative takings stay in.
QList<TotaleReparto> totaliReparti(const QSqlDatabase& dati)
{
    QSqlQuery q = db::esegui(dati,
                             QStringLiteral("SELECT reparto, descrizione, iva, incasso, \"quantità\" FROM reparti "
                                            "WHERE incasso <> 0 ORDER BY reparto"));
    return totaliDa(q);
}

QString testoIncasso(const TotaleReparto& totale)
{
    return totale.incasso ? formattaImporto(*totale.incasso) : QString();
}

QString testoQuantita(const TotaleReparto& totale)
{
    return totale.quantita ? formattaIntero(*totale.quantita) : QString();
}

QueryElenco queryElencoReparti() { return queryBase(); }

// A starting point, not an exact match: with codes 2, 5 and 9, asking for 4 lists 5 and 9.
QueryElenco queryRepartiDaCodice(int codice)
{
    QueryElenco q = queryBase();
    q.condizione = QStringLiteral("reparto >= ?");
    q.valori = {codice};
    return q;
}

// The condition and the order use the same collation, so the list starts at the first name not
// below `nome` and runs on to the end. With different collations, names could be missing from the
// middle of the sequence.
QueryElenco queryRepartiDaNome(const QString& nome)
{
    QueryElenco q = queryBase();
    q.condizione = QStringLiteral("descrizione >= ? COLLATE TESTI");
    q.valori = {nome};
    q.ordine = QStringLiteral("descrizione COLLATE TESTI");
    return q;
}

// Swaps the grid's columns for `colonneReparto` but keeps the condition, values and order of the
// listing.
QList<Reparto> repartiElencati(const QSqlDatabase& dati, const QueryElenco& query)
{
    QSqlQuery q = db::esegui(dati, sqlElencati(colonneReparto, query), query.valori);
    QList<Reparto> reparti;
    while (q.next()) reparti << repartoDa(q);
    return reparti;
}

QList<TotaleReparto> totaliElencati(const QSqlDatabase& dati, const QueryElenco& query)
{
    QSqlQuery q = db::esegui(
        dati, sqlElencati(QStringLiteral("reparto, descrizione, iva, incasso, \"quantità\""), query), query.valori);
    return totaliDa(q);
}

std::optional<Reparto> leggiReparto(const QSqlDatabase& dati, int reparto)
{
    QSqlQuery q =
        db::esegui(dati, QStringLiteral("SELECT ") + colonneReparto + QStringLiteral(" FROM reparti WHERE reparto = ?"),
                   {reparto});
    if (!q.next()) return std::nullopt;
    return repartoDa(q);
}

int prossimoCodiceReparto(const QSqlDatabase& dati)
{
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT MAX(reparto) FROM reparti"));
    // MAX over an empty table still returns one row, holding Null, hence the second test and the
    // start at 1. Gaps are not filled: codes 1, 2 and 7 give 8.
    return q.next() && !q.value(0).isNull() ? q.value(0).toInt() + 1 : 1;
}

bool inserisciReparto(const QSqlDatabase& dati, const Reparto& r)
{
    // Opened in write mode before the check, so that the test for a free code and the insert
    // belong to one transaction. A code already taken returns false with nothing written.
    db::Transazione transazione(dati, db::ModoTransazione::scrittura);
    if (db::esegui(dati, QStringLiteral("SELECT 1 FROM reparti WHERE reparto = ?"), {r.reparto}).next()) return false;
    // `%2` expands to one "?, " for each of the 12 written columns and the literal "?" after it
    // takes `r.reparto`, so the code must be the last value appended. The other four columns start
    // at 0.
    db::esegui(
        dati,
        QStringLiteral("INSERT INTO reparti (%1, reparto, codalt, gruppo, incasso, \"quantità\") "
                       "VALUES (%2?, 0, 0, 0, 0)")
            .arg(colonneScritte.join(QStringLiteral(", ")), QStringLiteral("?, ").repeated(colonneScritte.size())),
        valoriScritti(r) << r.reparto);
    if (!transazione.conferma()) throw db::erroreSql(dati, dati.lastError());
    return true;
}

bool aggiornaReparto(const QSqlDatabase& dati, const Reparto& r, const std::optional<QVariant>& timbro)
{
    QList<ColonnaSalvata> colonne = colonneSalvate(colonneScritte, valoriScritti(r), std::nullopt);
    // Besides the edited columns, `codalt` and `gruppo` are given 0, the same values a new row
    // gets.
    colonne << ColonnaSalvata{QStringLiteral("codalt"), std::nullopt, 0}
            << ColonnaSalvata{QStringLiteral("gruppo"), std::nullopt, 0};
    return aggiornaColonneCambiate(dati, QStringLiteral("reparti"), colonne, QStringLiteral("reparto = ?"), {r.reparto},
                                   timbro);
}

int articoliDelReparto(const QSqlDatabase& dati, int reparto)
{
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT COUNT(*) FROM codean WHERE codrep = ?"), {reparto});
    return q.next() ? q.value(0).toInt() : 0;
}

void eliminaReparto(const QSqlDatabase& dati, int reparto)
{
    // A code without a row deletes nothing and raises no error. Articles are not consulted here;
    // `articoliDelReparto` gives their count.
    db::esegui(dati, QStringLiteral("DELETE FROM reparti WHERE reparto = ?"), {reparto});
}

// Numbers continue after the highest in use and existing positions stay put. If the highest is 5,
// department 9 with Null and department 4 with 0 get 6 and 7 in that order.
void assegnaPosizioniMancanti(const QSqlDatabase& dati)
{
    db::Transazione transazione(dati);
    // Null sorts first, then 0, then the positions in use: the last one is the highest.
    QSqlQuery ultima = db::esegui(dati,
                                  QStringLiteral("SELECT posizione FROM reparti WHERE posizione IS NOT NULL AND "
                                                 "posizione <> 0 ORDER BY posizione DESC, reparto DESC LIMIT 1"));
    int posizione = ultima.next() ? ultima.value(0).toInt() : 0;
    QSqlQuery libere = db::esegui(dati,
                                  QStringLiteral("SELECT reparto FROM reparti WHERE posizione IS NULL OR posizione = 0 "
                                                 "ORDER BY posizione, reparto"));
    // The codes are collected first because the updates change `posizione`, the very column the
    // SELECT filters and sorts on.
    QList<int> reparti;
    while (libere.next()) reparti << libere.value(0).toInt();
    for (const int reparto : reparti)
        db::esegui(dati, QStringLiteral("UPDATE reparti SET posizione = ? WHERE reparto = ?"), {++posizione, reparto});
    if (!transazione.conferma()) throw db::erroreSql(dati, dati.lastError());
}

// Adds the standard colours whose code is absent, then returns the whole table by name, including
// colours added elsewhere. A code already present keeps its stored description.
QList<ColoreTasto> inseriscoColori(const QSqlDatabase& dati)
{
    // Red sits in the lowest byte and blue in the third: 000000FF is Rosso, 00FF0000 is Blu. The
    // text is compared as a key, so its spelling must stay the same or a second row appears.
    static const ColoreTasto standard[] = {{QStringLiteral("&H00000000"), QStringLiteral("Nero")},
                                           {QStringLiteral("&H000000FF"), QStringLiteral("Rosso")},
                                           {QStringLiteral("&H0000FF00"), QStringLiteral("Verde")},
                                           {QStringLiteral("&H00FF0000"), QStringLiteral("Blu")},
                                           {QStringLiteral("&H0000FFFF"), QStringLiteral("Giallo")},
                                           {QStringLiteral("&H000080FF"), QStringLiteral("Arancione")},
                                           {QStringLiteral("&H00FFFF00"), QStringLiteral("Celeste")},
                                           {QStringLiteral("&H00FF00FF"), QStringLiteral("Viola")},
                                           {QStringLiteral("&H00C0C0C0"), QStringLiteral("Grigio")}};
    {
        // The block ends the transaction object's life before the list is read.
        db::Transazione transazione(dati);
        for (const ColoreTasto& c : standard)
            if (!db::esegui(dati, QStringLiteral("SELECT 1 FROM colori WHERE codice = ?"), {c.codice}).next())
                db::esegui(dati, QStringLiteral("INSERT INTO colori (codice, descrizione) VALUES (?, ?)"),
                           {c.codice, c.descrizione});
        if (!transazione.conferma()) throw db::erroreSql(dati, dati.lastError());
    }
    QSqlQuery q =
        db::esegui(dati, QStringLiteral("SELECT codice, descrizione FROM colori ORDER BY descrizione COLLATE TESTI"));
    QList<ColoreTasto> colori;
    while (q.next()) colori << ColoreTasto{q.value(0).toString(), q.value(1).toString()};
    return colori;
}
