/*
 * Checks the databases that BaseTemporanea creates against what the program's SQL expects of them:
 * tables, columns, indexes, starting rows and text codes that keep their zeros. It covers three
 * databases, reached by dati, caselle and server, and the splitter that cuts an SQL script into
 * statements. Most checks go through two helpers: riga runs a query and returns its first row, and
 * colonneMinuscole lists the columns of a table as catalogo reports them.
 */
#include "db/database.h"
#include "db/schemaBase.h"
#include "support/baseTemporanea.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// Returns the values of the first row and ignores later ones. With no row the list is empty, and
// at(0) on it would abort the test program or worse, so a caller whose row may be missing checks
// isEmpty() first.
QVariantList riga(const QSqlDatabase& database, const QString& sql, const QVariantList& valori = {})
{
    QSqlQuery query = db::esegui(database, sql, valori);
    QVariantList valoriRiga;
    if (query.next())
        for (int i = 0; i < query.record().count(); ++i) valoriRiga << query.value(i);
    return valoriRiga;
}

// SQLite ignores the case of column names but QStringList::contains does not, hence the lower
// case. An unknown table gives an empty list.
QStringList colonneMinuscole(const QSqlDatabase& database, const QString& tabella)
{
    QStringList colonne;
    for (const QString& colonna : catalogo(database).value(tabella)) colonne << colonna.toLower();
    return colonne;
}

}  // namespace

TEST(DividiIstruzioni, SplitsOnlyOutsideQuotesAndComments)
{
    struct Caso {
        QString script;
        QStringList attese;
    };
    // A semicolon ends a statement only outside quotes and comments, and a doubled '' does not
    // close its string. Comments are removed but the line break after them stays, so "SELECT 1 --
    // note\n, 2" keeps its two lines. Empty pieces are dropped, and a last statement needs no
    // semicolon.
    const Caso casi[] = {
        {"CREATE TABLE a (x);\nCREATE TABLE b (y);", {"CREATE TABLE a (x)", "CREATE TABLE b (y)"}},
        {"-- comment; with semicolon\nSELECT 1;", {"SELECT 1"}},
        {"INSERT INTO t VALUES ('a;b', 'it''s; -- not a comment');",
         {"INSERT INTO t VALUES ('a;b', 'it''s; -- not a comment')"}},
        {"CREATE TABLE \"x;y\" (\"società\" TEXT); -- trailing", {"CREATE TABLE \"x;y\" (\"società\" TEXT)"}},
        {"SELECT 1 -- note\n, 2;", {"SELECT 1 \n, 2"}},
        {";;\n  ;", {}},
        {"SELECT 3", {"SELECT 3"}},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(db::dividiIstruzioni(caso.script), caso.attese) << caso.script.toStdString();
}

TEST(SchemaBase, TillDatabaseHoldsEveryTableTheProgramUses)
{
    BaseTemporanea base;
    // These tables must be there, and others may be too; the check on caselle below is stricter.
    const QStringList tabelle = catalogo(base.dati()).keys();
    for (const char* tabella :
         {"aliquote", "anni",   "bolle",     "clienti", "codean",        "colori",  "commessi", "comunicazioni",
          "cremo",    "crete",  "fatmo",     "fatte",   "funzioni",      "info",    "listi01",  "locmo",
          "locte",    "movbil", "movimenti", "numeri",  "numtipo",       "offerte", "porte",    "qartlimite",
          "reparti",  "sedi",   "tipodoc",   "totali",  "trasportatori", "uprezzo", "utenti",   "venmo"})
        EXPECT_TRUE(tabelle.contains(tabella)) << tabella;
    // The whole list is compared, so a table added to caselle fails here too. QMap returns its
    // keys sorted, hence the alphabetical order.
    EXPECT_EQ(catalogo(base.caselle()).keys(),
              QStringList({"articoli", "comandi", "offerte", "reparti", "scontrini", "tessere"}));
}

TEST(SchemaBase, IndexesSoughtByNameExistAndAreUnique)
{
    BaseTemporanea base;
    struct Caso {
        const char* indice;
        const char* tabella;
        bool unico;
    };
    // The last two indexes must not be unique: codean may hold several rows with the same value
    // under codare, and listi01 under codafo.
    for (const Caso& caso :
         {Caso{"codali", "aliquote", true}, Caso{"keyean", "codean", true}, Caso{"codcommesso", "commessi", true},
          Caso{"codare", "codean", false}, Caso{"codafo", "listi01", false}}) {
        const QVariantList trovato =
            riga(base.dati(), "SELECT il.\"unique\" FROM pragma_index_list(?) AS il WHERE il.name = ?",
                 {caso.tabella, caso.indice});
        ASSERT_FALSE(trovato.isEmpty()) << caso.indice;
        EXPECT_EQ(trovato.at(0).toBool(), caso.unico) << caso.indice;
    }
    // Tries the rule itself and not just the flag: the second row with the same eanare must be
    // refused.
    db::esegui(base.dati(), "INSERT INTO codean (eanare) VALUES ('8001234567890')");
    EXPECT_THROW(db::esegui(base.dati(), "INSERT INTO codean (eanare) VALUES ('8001234567890')"), db::ErroreDatabase);
}

TEST(SchemaBase, StartingRowsOfANewTill)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    EXPECT_EQ(riga(dati, "SELECT codutente, nrcassa, codlis, statocassa, gescli FROM utenti"),
              QVariantList({1, 1, "01", "C", "L"}));
    EXPECT_EQ(riga(dati, "SELECT group_concat(codCom) FROM comunicazioni").at(0).toString(), "1,2,3,4,5,6,7");
    EXPECT_EQ(riga(dati, "SELECT param6, param7, param8, param9 FROM comunicazioni WHERE codCom = 3"),
              QVariantList({9600, 0, 8, 0}));
    EXPECT_EQ(riga(dati, "SELECT descom FROM comunicazioni WHERE codCom = 7").at(0).toString(),
              "porta seriale bilancia");
    // Eleven rows with lowest code 1 and highest 11: if the codes are distinct whole numbers, none
    // is skipped.
    EXPECT_EQ(riga(dati, "SELECT count(*), min(codInfo), max(codInfo) FROM info"), QVariantList({11, 1, 11}));
    EXPECT_EQ(riga(dati, "SELECT descrizione FROM colori WHERE codice = '&H000080FF'").at(0).toString(), "Arancione");
    EXPECT_EQ(riga(dati, "SELECT count(*) FROM colori").at(0).toInt(), 9);
    // The inner query sorts the rows before group_concat joins them; without it the order of the
    // list would depend on how SQLite walks the table.
    EXPECT_EQ(riga(dati, "SELECT group_concat(tipo) FROM (SELECT tipo FROM numtipo ORDER BY tipo)").at(0).toString(),
              "CR,FA,PG,RI");
    EXPECT_EQ(riga(dati, "SELECT descPorta FROM porte WHERE codPorta = 1").at(0).toString(), "COM1");
    EXPECT_EQ(riga(dati, "SELECT count(*) FROM anni WHERE anno = 2030").at(0).toInt(), 1);
    // Operator 1 is made at every start with the installation's password, so none ships.
    EXPECT_EQ(riga(dati, "SELECT count(*) FROM commessi").at(0).toInt(), 0);
}

TEST(SchemaBase, CodesKeepTheirLeadingZeros)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    // The codes are bound as text and must come back as text: a column with numeric affinity would
    // turn "04" into 4 and the barcode into 12345.
    db::esegui(dati, "INSERT INTO aliquote (codali, perce) VALUES (?, ?)", {"04", 4});
    db::esegui(dati, "INSERT INTO movimenti (bannoc, bnumer, bns, iva, eanrig) VALUES (2024, 1, 1, ?, ?)",
               {"04", "0000000012345"});
    // Works on the starting row with codutente 1; without that row the update would change nothing
    // and the last check would have no row to read.
    db::esegui(dati, "UPDATE utenti SET tessera = ? WHERE codutente = 1", {"0012345"});
    EXPECT_EQ(riga(dati, "SELECT codali FROM aliquote").at(0).toString(), "04");
    EXPECT_EQ(riga(dati, "SELECT iva, eanrig FROM movimenti"), QVariantList({"04", "0000000012345"}));
    EXPECT_EQ(riga(dati, "SELECT tessera FROM utenti").at(0).toString(), "0012345");
}

TEST(SchemaBase, ClosingCopiesItsColumnsFromMovimentiToVenmo)
{
    BaseTemporanea base;
    // A copy by column name needs each of these in both tables. Only the names are compared;
    // either table may have further columns.
    const QStringList copiate = {"codutente", "tiporecord", "numcassa",    "bannoc",   "bnumer",   "bns",
                                 "bdator",    "bora",       "prezzo",      "quantita", "bflag1",   "bflag2",
                                 "bflag3",    "operatore",  "descrizione", "totrig",   "eanrig",   "sconto",
                                 "codrep",    "desrep",     "codofferta",  "desoff",   "tessera",  "progressivo",
                                 "iva",       "codcam",     "descam",      "turno",    "valorenom"};
    const QStringList movimenti = colonneMinuscole(base.dati(), "movimenti");
    const QStringList venmo = colonneMinuscole(base.dati(), "venmo");
    for (const QString& colonna : copiate) {
        EXPECT_TRUE(movimenti.contains(colonna)) << colonna.toStdString();
        EXPECT_TRUE(venmo.contains(colonna)) << colonna.toStdString();
    }
}

TEST(SchemaBase, EveryOtherOperatorColumnIsOneOfTheFortyOneRights)
{
    BaseTemporanea base;
    QStringList diritti;
    // Takes away the totals, the columns with commesso in their name and the password; whatever is
    // left counts as a right. A new column of another sort in commessi therefore breaks the count
    // of 41, and the failure message lists the names found.
    for (const QString& colonna : colonneMinuscole(base.dati(), "commessi"))
        if (!colonna.contains("tot_") && !colonna.contains("commesso") && colonna != "password") diritti << colonna;
    EXPECT_EQ(diritti.size(), 41) << diritti.join(',').toStdString();
    EXPECT_TRUE(diritti.contains(QString::fromUtf8("società_gestione")));
}

TEST(SchemaBase, ServerNamesFourCustomerColumnsOtherwise)
{
    BaseTemporanea base;
    const QMap<QString, QStringList> server = catalogo(base.server());
    const QStringList clienti = server.value("clienti");
    for (const char* colonna : {"dsccliente", "nazione", "punticum", "puntisca"})
        EXPECT_TRUE(clienti.contains(colonna)) << colonna;
    // The names in this loop must be missing on the server, so SQL that uses one of them cannot
    // run against its clienti table.
    for (const char* colonna : {"cognome", "email", "puntiaccum", "puntiutil"})
        EXPECT_FALSE(clienti.contains(colonna)) << colonna;
    // The invoice tables are the till's own layout, with the columns the start-up only adds locally; the
    // identity stamp is the local editor's alone (no form saves into the server's invoice rows).
    QStringList fatmoLocale = catalogo(base.dati()).value("fatmo");
    // removeAll returns how many entries it removed: 1 proves that the local table has timbro, and
    // the rest must then match the server's columns, order included.
    EXPECT_EQ(fatmoLocale.removeAll("timbro"), 1);
    EXPECT_EQ(server.value("fatmo"), fatmoLocale);
    EXPECT_TRUE(server.value("fatte").contains("codpag"));
    EXPECT_FALSE(server.contains("utenti"));
    EXPECT_FALSE(server.contains("movimenti"));
    // The server file must stay on the rollback journal. WAL relies on memory shared by all its
    // users and does not work over a network file system.
    EXPECT_EQ(riga(base.server(), "PRAGMA journal_mode").at(0).toString(), "delete");
}
