/*
 * Builds the queries behind the operator list and tests whether one operator belongs to such a
 * query. `queryOperatori` gives the columns, source and code order; the two variants start from it
 * and add a lower bound, so all three show the same columns. `operatoreElencato` reuses a query's
 * source, condition and values without its order.
 */
#include "masterdata/elencoOperatori.h"

#include "db/collazioneTesti.h"
#include "db/database.h"
#include "db/numeriItaliani.h"
#include "till/abilitazioni.h"

#include <limits>

namespace {

// Serves as both filter and sort key, so the bound and the order follow one collation; with two
// different ones a list starting at a typed name could leave out names that sort after it.
const QString ordineNome = QStringLiteral("commessi.dsccommesso COLLATE %1").arg(QLatin1String(db::collazioneTesti));

}  // namespace

QString testoDiritto(const QVariant& valore)
{
    return dirittoConcesso(valore) ? QStringLiteral("SI") : QStringLiteral("NO");
}

QueryElenco queryOperatori()
{
    QueryElenco q;
    q.colonne = {
        {QStringLiteral("commessi.codcommesso"), QStringLiteral("Codice"), {}},
        {QStringLiteral("commessi.dsccommesso"), QStringLiteral("Operatore"), {}},
        {QStringLiteral("commessi.archivi"), QStringLiteral("Archivi"), testoDiritto},
        {QStringLiteral("commessi.test_cassa"), QStringLiteral("Test_Cassa"), testoDiritto},
        {QStringLiteral("commessi.chiusura_fiscale"), QStringLiteral("Chiusura_Fiscale"), testoDiritto},
        {QStringLiteral("commessi.vendita"), QStringLiteral("Vendita"), testoDiritto},
    };
    q.origine = QStringLiteral("commessi");
    q.ordine = QStringLiteral("commessi.codcommesso");
    q.chiaveRiga = QStringLiteral("commessi.rowid");
    return q;
}

QueryElenco queryOperatoriDaCodice(const QString& testo)
{
    QueryElenco q = queryOperatori();
    q.condizione = QStringLiteral("commessi.codcommesso >= ?");
    // A code that is no whole number lists from the first operator, as an empty box does.
    q.valori = {leggiInteroDigitato(testo).value_or(std::numeric_limits<qint64>::min())};
    return q;
}

QueryElenco queryOperatoriDaNome(const QString& testo)
{
    QueryElenco q = queryOperatori();
    q.condizione = ordineNome + QStringLiteral(" >= ?");
    q.valori = {testo};
    // Replaces the code order inherited from `queryOperatori`, so the first row is the nearest
    // name at or after the text.
    q.ordine = ordineNome;
    return q;
}

bool operatoreElencato(const QSqlDatabase& dati, const QueryElenco& query, int codice)
{
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE commessi.codcommesso = ?").arg(query.origine);
    // The parentheses keep the whole list condition under the AND, even if it contains an OR.
    if (!query.condizione.isEmpty()) sql += QStringLiteral(" AND (") + query.condizione + u')';
    // The code's placeholder comes first in the SQL, so its value must precede those of the query.
    QVariantList valori{codice};
    valori << query.valori;
    return db::esegui(dati, sql, valori).next();
}
