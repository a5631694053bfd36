/*
 * Builds the SELECT text, and the values to bind to it, for listing the lines of one promotion.
 * `queryRevisione` starts from the promotion's number and year, then its switch adds the chosen
 * search's condition, value and order; `sql()` joins these to the column list of
 * `colonneRevisione`. Typed text stays out of the statement and travels in `valori`, so whoever
 * runs the query must bind that list in order.
 */
#include "exchange/elencoRevisione.h"

#include "db/collazioneTesti.h"
#include "db/database.h"

const QList<ColonnaRevisione>& colonneRevisione()
{
    // Built at the first call and shared by later callers. `sql()` selects in this order, so a
    // column's place here is also its index in the result.
    static const QList<ColonnaRevisione> colonne = {
        {"sel", "Sel", 300, false},       {"articoli", "Cod_Int", 800, false},
        {"eanrig", "Ean", 1500, false},   {"descrizione", "Descrizione", 3500, false},
        {"unitam", "UM", 400, false},     {"imballo", "Imballo", 600, false},
        {"costof", "Costo", 800, true},   {"iva", "Iva", 400, false},
        {"przpro", "PrzPro", 800, true},  {"marg", "Marg", 600, true},
        {"cosmp", "CosVen", 800, true},   {"przpub", "PrzVen", 800, true},
        {"ric", "MargVen", 800, true},    {"codafo", "CodFor", 600, false},
        {"taglia", "T_Off", 1800, false}, {"codrep", "codrep", 0, false},
        {"codfor", "codfor", 0, false},   {"desgru", "desgru", 0, false},
        {"bns", "bns", 0, false},         {"data1", "data1", 0, false},
        {"data2", "data2", 0, false},
    };
    return colonne;
}

QString QueryRevisione::sql() const
{
    QStringList elenco;
    for (const ColonnaRevisione& c : colonneRevisione())
        elenco.append(QStringLiteral("%1 AS \"%2\"").arg(QLatin1String(c.colonna), QLatin1String(c.titolo)));
    return QStringLiteral("SELECT ") + elenco.join(QStringLiteral(", ")) + QStringLiteral(" FROM locmo WHERE ")
        + condizione + QStringLiteral(" ORDER BY ") + ordine;
}

QueryRevisione queryRevisione(int numero, int anno, const RicercaRevisione& ricerca)
{
    using Campo = RicercaRevisione::Campo;
    QueryRevisione q;
    q.condizione = QStringLiteral("bnumer = ? AND bannoc = ?");
    // These follow the order of the "?" markers: a case that adds a marker must append its value
    // in the same step.
    q.valori = {numero, anno};
    // The till's one text match: accents and case do not count.
    const auto contiene = [&](const char* colonna) {
        q.condizione += QStringLiteral(" AND ") + db::condizioneContieneTesti(QLatin1String(colonna));
        q.valori.append(ricerca.testo);
    };
    // Every order ends with `bns`, so that lines with equal text keep a fixed sequence.
    switch (ricerca.campo) {
    case Campo::nessuna: q.ordine = QStringLiteral("bnumer, bns"); break;
    case Campo::descrizione:
        contiene("descrizione");
        q.ordine = QStringLiteral("descrizione, bns");
        break;
    case Campo::descrizioneDa:
        q.condizione += QStringLiteral(" AND descrizione >= ?");
        q.valori.append(ricerca.testo);
        q.ordine = QStringLiteral("descrizione, bns");
        break;
    case Campo::ean:
        contiene("eanrig");
        q.ordine = QStringLiteral("eanrig, bns");
        break;
    case Campo::codiceFornitore:
        contiene("codafo");
        q.ordine = QStringLiteral("codafo, bns");
        break;
    case Campo::gruppo:
        contiene("desgru");
        q.ordine = QStringLiteral("desgru, descrizione, bns");
        break;
    case Campo::codice:
        // An empty box shows every line in code order.
        if (!ricerca.testo.trimmed().isEmpty()) {
            // The code is compared without outer blanks, so " 123 " finds 123; the other searches
            // bind the text as typed.
            q.condizione += QStringLiteral(" AND articoli = ?");
            q.valori.append(ricerca.testo.trimmed());
        }
        q.ordine = QStringLiteral("articoli, bns");
        break;
    case Campo::marcate:
        // Two literals and no marker: `valori` keeps just the number and the year.
        q.condizione += QStringLiteral(" AND sel = 'X' AND eanrig <> '0000000000000'");
        q.ordine = QStringLiteral("descrizione, bns");
        break;
    case Campo::perDescrizione: q.ordine = QStringLiteral("descrizione, bns"); break;
    }
    return q;
}
