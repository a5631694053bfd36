/*
 * Runs the schema updater against temporary SQLite databases of two kinds, Dati and Caselle. Most
 * tests first damage a current database with plain SQL, then call aggiornaSchema on the open
 * connection or aggiornaStrutturaDatabase on file paths, and compare the catalogue and the list of
 * executed statements with what was expected. A further run on an updated database must execute
 * nothing. Failures come back in the result object with an error and its cause, and must leave the
 * database as it was.
 */
#include "db/aggiornamentoSchema.h"
#include "db/database.h"
#include "db/timbroRiga.h"
#include "support/baseTemporanea.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Trims and lowercases, so " Reparti " and "reparti" are the same name. It must follow the
// updater's own rule, or the tests would miss columns that it counts as present.
QString normalizzato(const QString& nome) { return nome.trimmed().toLower(); }

// Table -> columns, both compared the way the updater compares them.
QMap<QString, QStringList> catalogoNormalizzato(const QSqlDatabase& database)
{
    QMap<QString, QStringList> tabelle;
    // Kept in a variable because both iterators of the loop must belong to the same map.
    const QMap<QString, QStringList> grezzo = catalogo(database);
    for (auto it = grezzo.cbegin(); it != grezzo.cend(); ++it)
        for (const QString& colonna : it.value()) tabelle[normalizzato(it.key())] << normalizzato(colonna);
    return tabelle;
}

// Checks that each row of the updater's list has its column in the database. It returns void
// because ASSERT needs that, and a failed ASSERT ends only this helper, not the test that called
// it.
void verificaRighePresenti(const QSqlDatabase& database, db::TipoDatabase tipo)
{
    const QMap<QString, QStringList> tabelle = catalogoNormalizzato(database);
    for (const RigaSchema& riga : righeSchema(tipo)) {
        const QString tabella = normalizzato(riga.tabella);
        ASSERT_TRUE(tabelle.contains(tabella)) << riga.tabella;
        // Exactly one, not at least one: a column added again beside a differently spelt twin
        // would give 2.
        EXPECT_EQ(tabelle.value(tabella).count(normalizzato(riga.colonna)), 1) << riga.tabella << "." << riga.colonna;
    }
}

QString tipoDichiarato(const QSqlDatabase& database, const QString& tabella, const QString& colonna)
{
    QSqlQuery query = db::esegui(database, "SELECT type FROM pragma_table_info(?) WHERE name = ?", {tabella, colonna});
    return query.next() ? query.value(0).toString() : QString();
}

// Returns the four serial settings of the scanner row. An empty list means that the row itself is
// missing, as opposed to a row holding NULLs.
QVariantList rigaScanner(const QSqlDatabase& dati)
{
    QSqlQuery query = db::esegui(dati, "SELECT param6, param7, param8, param9 FROM comunicazioni WHERE codCom = 3");
    if (!query.next()) return {};
    return {query.value(0), query.value(1), query.value(2), query.value(3)};
}

// A till database as an older version left it: tables and columns missing, names spelt otherwise,
// a column of another type than the list's.
void invecchiaDati(const QSqlDatabase& dati)
{
    // Order matters: escludopunti is dropped before reparti is renamed, because the old name no
    // longer works afterwards. SQLite cannot change the type of a column in place, so punti is
    // dropped and added again as TEXT.
    for (const char* sql : {
             "DROP TABLE colori",
             "DROP TABLE qartlimite",
             "DROP TABLE totali",
             "ALTER TABLE utenti DROP COLUMN badge",
             "ALTER TABLE utenti RENAME COLUMN indirizzoserver TO \" IndirizzoSERVER \"",
             "ALTER TABLE codean DROP COLUMN bilancia",
             "ALTER TABLE movimenti DROP COLUMN tiposconto",
             "ALTER TABLE commessi DROP COLUMN preco",
             "ALTER TABLE fatte DROP COLUMN codpag",
             "ALTER TABLE funzioni DROP COLUMN punti",
             "ALTER TABLE funzioni ADD COLUMN punti TEXT",
             "ALTER TABLE reparti DROP COLUMN escludopunti",
             "ALTER TABLE reparti RENAME TO \" Reparti \"",
         })
        db::esegui(dati, sql);
}

}  // namespace

TEST(AggiornamentoSchema, TypeWordsMapToTheEngineTypes)
{
    // Case is ignored in the type words, and dates are stored as text. An unknown word such as
    // "memo" gives an empty type.
    const std::pair<const char*, const char*> casi[] = {
        {"text", "TEXT"},    {"Text", "TEXT"},   {"date", "TEXT"},   {"int", "INTEGER"}, {"integer", "INTEGER"},
        {"long", "INTEGER"}, {"single", "REAL"}, {"double", "REAL"}, {"memo", ""},       {"", ""},
    };
    for (const auto& [parola, atteso] : casi) EXPECT_EQ(tipoColonna(parola), atteso) << parola;
    // Since an unknown word gives an empty type, this catches a misspelt type in the lists
    // themselves.
    for (const db::TipoDatabase tipo : {db::TipoDatabase::Dati, db::TipoDatabase::Caselle})
        for (const RigaSchema& riga : righeSchema(tipo)) EXPECT_FALSE(tipoColonna(riga.tipo).isEmpty()) << riga.colonna;
    // The sizes are fixed on purpose: adding or removing a listed column means changing the figure
    // here, so no row disappears unnoticed.
    EXPECT_EQ(righeSchema(db::TipoDatabase::Dati).size(), 133u);
    EXPECT_EQ(righeSchema(db::TipoDatabase::Caselle).size(), 10u);
}

TEST(AggiornamentoSchema, EmptyFolderGetsBothDatabasesWithEveryListedColumn)
{
    QTemporaryDir cartella;
    const QString dati = cartella.filePath("dati.mdb");
    const QString caselle = cartella.filePath("caselle.mdb");

    // Neither file exists yet, so this call has to create both databases as well as their tables.
    const RisultatoAggiornamento primo = aggiornaStrutturaDatabase(dati, caselle);
    ASSERT_TRUE(primo.riuscito) << primo.errore->testo().toStdString();
    verificaRighePresenti(db::apriDatabase(dati, db::Posizione::Locale), db::TipoDatabase::Dati);
    verificaRighePresenti(db::apriDatabase(caselle, db::Posizione::Locale), db::TipoDatabase::Caselle);

    const auto prima = catalogo(db::apriDatabase(dati, db::Posizione::Locale));
    const RisultatoAggiornamento secondo = aggiornaStrutturaDatabase(dati, caselle);
    EXPECT_TRUE(secondo.riuscito);
    // The file was there this time, so the result must not report a new database, and the
    // catalogue must equal the one taken before this run.
    EXPECT_FALSE(secondo.nuovo);
    EXPECT_TRUE(secondo.istruzioni.isEmpty());
    EXPECT_EQ(catalogo(db::apriDatabase(dati, db::Posizione::Locale)), prima);

    // The connections are closed before cartella goes out of scope and deletes the files under
    // them.
    db::chiudiDatabase(dati);
    db::chiudiDatabase(caselle);
}

TEST(AggiornamentoSchema, OlderTillDatabaseGainsWhatItLacksAndKeepsWhatItHas)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    invecchiaDati(dati);

    const RisultatoAggiornamento risultato = aggiornaSchema(dati, db::TipoDatabase::Dati);
    ASSERT_TRUE(risultato.riuscito) << risultato.errore->testo().toStdString();
    verificaRighePresenti(dati, db::TipoDatabase::Dati);

    // Names are read here as stored, not normalised, because the checks below depend on the exact
    // spelling.
    const QMap<QString, QStringList> tabelle = catalogo(dati);
    // Tables only the list knows are made from the list's columns alone.
    EXPECT_EQ(tabelle.value("colori"), QStringList({"codice", "descrizione"}));
    // The columns come in the order of the list, and the comparison is sensitive to it.
    EXPECT_EQ(tabelle.value("qartlimite"), QStringList({"ean", "tessera", "quantita"}));
    EXPECT_EQ(tabelle.value("totali"), QStringList({"saldoc"}));
    // The card counter then gets the key its upsert needs.
    EXPECT_TRUE(risultato.istruzioni.contains(
        "CREATE UNIQUE INDEX \"qartlimite_ean_tessera\" ON \"qartlimite\" (\"ean\", \"tessera\")"))
        << risultato.istruzioni.join('\n').toStdString();
    // Names differing in case or blanks count as present; an existing column keeps its type.
    EXPECT_FALSE(tabelle.contains("reparti"));
    // The missing column went into the table under the name it already had, blanks and capital
    // included; no second table was made.
    EXPECT_TRUE(tabelle.value(" Reparti ").contains("escludopunti"));
    // The filter ignores case and finds the name inside the blanks, so a freshly added
    // indirizzoserver beside the renamed one would make this 2.
    EXPECT_EQ(tabelle.value("utenti").filter("indirizzoserver", Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(tipoDichiarato(dati, "funzioni", "punti"), "TEXT");
    // These three columns were really missing, so they take the type given by the list, unlike
    // punti above.
    EXPECT_EQ(tipoDichiarato(dati, "utenti", "badge"), "TEXT");
    EXPECT_EQ(tipoDichiarato(dati, "codean", "bilancia"), "INTEGER");
    EXPECT_EQ(tipoDichiarato(dati, "fatte", "codpag"), "REAL");
    // The statement quotes the stored name; unquoted, the blanks would be lost and the table not
    // found.
    EXPECT_TRUE(risultato.istruzioni.contains("ALTER TABLE \" Reparti \" ADD COLUMN \"escludopunti\" INTEGER"));

    // Differences that the updater tolerates, such as the spelling of reparti or the TEXT type of
    // punti, must not make it try again at every start.
    const RisultatoAggiornamento secondo = aggiornaSchema(dati, db::TipoDatabase::Dati);
    EXPECT_TRUE(secondo.riuscito);
    EXPECT_TRUE(secondo.istruzioni.isEmpty()) << secondo.istruzioni.join('\n').toStdString();
    EXPECT_EQ(catalogo(dati), tabelle);
}

// A card counter table made without a key (by the list, or by hand) gets its key, its duplicate rows
// summed into one first.
TEST(AggiornamentoSchema, CardCounterTableGainsItsKeyWithDuplicatesMerged)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    db::esegui(dati, "DROP TABLE qartlimite");
    // Made without any key, so the duplicates inserted next are accepted.
    db::esegui(dati, "CREATE TABLE qartlimite (ean TEXT, tessera TEXT, quantita INTEGER)");
    db::esegui(dati,
               "INSERT INTO qartlimite VALUES ('A', 'T1', 2), ('A', 'T1', 3), ('A', 'T2', 1), ('B', 'T1', NULL), "
               "('B', 'T1', 4)");

    const RisultatoAggiornamento risultato = aggiornaSchema(dati, db::TipoDatabase::Dati);
    ASSERT_TRUE(risultato.riuscito) << risultato.errore->testo().toStdString();
    QSqlQuery righe = db::esegui(dati, "SELECT ean, tessera, quantita FROM qartlimite ORDER BY ean, tessera");
    QStringList lette;
    while (righe.next())
        lette << righe.value(0).toString() + righe.value(1).toString() + '=' + righe.value(2).toString();
    // A with T1 becomes 2 + 3 = 5. For B with T1 the NULL counts as nothing and the sum is 4, not
    // NULL.
    EXPECT_EQ(lette, QStringList({"AT1=5", "AT2=1", "BT1=4"}));
    // This pair is already in the table, so the insert must fail; that proves the unique index is
    // in force and not merely listed.
    EXPECT_THROW(db::esegui(dati, "INSERT INTO qartlimite VALUES ('A', 'T2', 1)"), db::ErroreDatabase);

    const RisultatoAggiornamento secondo = aggiornaSchema(dati, db::TipoDatabase::Dati);
    EXPECT_TRUE(secondo.riuscito);
    EXPECT_TRUE(secondo.istruzioni.isEmpty()) << secondo.istruzioni.join('\n').toStdString();
}

TEST(AggiornamentoSchema, ScannerRowGetsOnlyItsMissingSerialSettings)
{
    struct Caso {
        const char* preparazione;
        QVariantList attesa;
    };
    // The defaults are 9600, 0, 8, 0, and each applies only where its own column is NULL: the
    // first case keeps 4800 and gets the other three, the second gets only 9600. With the row
    // deleted nothing is inserted, hence the empty list.
    const Caso casi[] = {
        {"UPDATE comunicazioni SET param6 = 4800, param7 = NULL, param8 = NULL, param9 = NULL WHERE codCom = 3",
         {4800, 0, 8, 0}},
        {"UPDATE comunicazioni SET param6 = NULL, param7 = 2, param8 = 7, param9 = 1 WHERE codCom = 3",
         {9600, 2, 7, 1}},
        {"UPDATE comunicazioni SET param6 = 19200, param7 = 1, param8 = 7, param9 = 2 WHERE codCom = 3",
         {19200, 1, 7, 2}},
        {"DELETE FROM comunicazioni WHERE codCom = 3", {}},
    };
    for (const Caso& caso : casi) {
        // A new database for each case, so that the settings left by one do not reach the next.
        BaseTemporanea base;
        db::esegui(base.dati(), caso.preparazione);
        ASSERT_TRUE(aggiornaSchema(base.dati(), db::TipoDatabase::Dati).riuscito) << caso.preparazione;
        EXPECT_EQ(rigaScanner(base.dati()), caso.attesa) << caso.preparazione;
        // The scale row shares the columns but not the defaults.
        db::esegui(base.dati(), "UPDATE comunicazioni SET param6 = NULL WHERE codCom = 7");
        // The earlier update in this loop has already set up the schema, so the NULL just written
        // is the only thing this run could act on.
        aggiornaSchema(base.dati(), db::TipoDatabase::Dati);
        QSqlQuery bilancia = db::esegui(base.dati(), "SELECT param6 FROM comunicazioni WHERE codCom = 7");
        ASSERT_TRUE(bilancia.next());
        EXPECT_TRUE(bilancia.value(0).isNull());
    }
}

TEST(AggiornamentoSchema, ExchangeDatabaseOnlyGainsColumns)
{
    BaseTemporanea base;
    const QSqlDatabase caselle = base.caselle();
    // One whole table is removed and three others lose one column each, to show that the two kinds
    // of loss are treated differently.
    for (const char* sql : {"DROP TABLE scontrini", "ALTER TABLE tessere DROP COLUMN codlis",
                            "ALTER TABLE articoli DROP COLUMN bilancia", "ALTER TABLE offerte DROP COLUMN datapro"})
        db::esegui(caselle, sql);

    const RisultatoAggiornamento risultato = aggiornaSchema(caselle, db::TipoDatabase::Caselle);
    ASSERT_TRUE(risultato.riuscito) << risultato.errore->testo().toStdString();
    const QMap<QString, QStringList> tabelle = catalogo(caselle);
    // In the exchange database a missing table is left missing, whereas the till database gets its
    // missing tables created.
    EXPECT_FALSE(tabelle.contains("scontrini"));
    EXPECT_TRUE(tabelle.value("tessere").contains("codlis"));
    EXPECT_TRUE(tabelle.value("articoli").contains("bilancia"));
    EXPECT_TRUE(tabelle.value("offerte").contains("datapro"));
    // One statement for each dropped column; a fourth would mean that something was done about
    // scontrini.
    EXPECT_EQ(risultato.istruzioni.size(), 3);
}

TEST(AggiornamentoSchema, FailureHalfWayLeavesTheDatabaseAsItWas)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    // colori comes early in the list and would be created; fatte comes last and cannot be created
    // because a view holds its name.
    db::esegui(dati, "DROP TABLE colori");
    db::esegui(dati, "DROP TABLE fatte");
    db::esegui(dati, "CREATE VIEW fatte AS SELECT 1 AS numero");
    // Gives the updater a row value to fill in as well, so the test covers data and not just
    // tables and columns.
    db::esegui(dati, "UPDATE comunicazioni SET param6 = NULL WHERE codCom = 3");
    const auto prima = catalogo(dati);

    const RisultatoAggiornamento risultato = aggiornaSchema(dati, db::TipoDatabase::Dati);
    EXPECT_FALSE(risultato.riuscito);
    EXPECT_TRUE(risultato.errore->testo().contains("fatte")) << risultato.errore->testo().toStdString();
    // The list is empty although statements may have run before the failure: what was undone is
    // not reported as done.
    EXPECT_TRUE(risultato.istruzioni.isEmpty());
    EXPECT_EQ(catalogo(dati), prima);
    // The scanner default must not survive either, so param6 is still NULL.
    EXPECT_TRUE(rigaScanner(dati).at(0).isNull());
}

TEST(AggiornamentoSchema, LockedDatabaseFailsCleanly)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    invecchiaDati(dati);
    const auto prima = catalogo(dati);
    db::esegui(dati, "PRAGMA busy_timeout = 50");  // do not wait the full start-up time-out here

    {
        // The lock has to come from a second connection, since a connection is not blocked by its
        // own transaction. The inner block ends the life of blocco before removeDatabase, which
        // warns of a connection still in use while a QSqlDatabase object refers to it.
        QSqlDatabase blocco = QSqlDatabase::addDatabase("QSQLITE", "blocco");
        blocco.setDatabaseName(base.percorsoDati());
        ASSERT_TRUE(blocco.open());
        db::esegui(blocco, "BEGIN EXCLUSIVE");

        const RisultatoAggiornamento risultato = aggiornaSchema(dati, db::TipoDatabase::Dati);
        EXPECT_FALSE(risultato.riuscito);
        // The cause tells a busy database, where trying again later can help, from a lasting
        // fault.
        EXPECT_EQ(risultato.errore->causa(), db::CausaErrore::bloccato);

        db::esegui(blocco, "ROLLBACK");
        blocco.close();
    }
    QSqlDatabase::removeDatabase("blocco");
    EXPECT_EQ(catalogo(dati), prima);
    // With the lock gone the same upgrade goes through, so the failed attempt left nothing behind
    // that stands in its way.
    EXPECT_TRUE(aggiornaSchema(dati, db::TipoDatabase::Dati).riuscito);
}

TEST(AggiornamentoSchema, UnusableFilesStopTheStartAndAreNotTouched)
{
    QTemporaryDir cartella;
    const QString dati = cartella.filePath("dati.mdb");
    const QString caselle = cartella.filePath("caselle.mdb");
    // The explicit length of 16 keeps the zero byte at the end, and 256 repeats give 4096 bytes,
    // so the file is refused for its content and not for being empty.
    const QByteArray estraneo = QByteArray("Standard Jet DB\0", 16).repeated(256);
    {
        // The inner block closes the file, so its content is written out before the updater opens
        // it.
        QFile file(dati);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(estraneo);
    }
    const RisultatoAggiornamento risultato = aggiornaStrutturaDatabase(dati, caselle);
    EXPECT_FALSE(risultato.riuscito);
    // The result names the file at fault by its absolute path, which is how one can tell which of
    // the two databases stopped the start.
    EXPECT_EQ(risultato.percorso, QFileInfo(dati).absoluteFilePath());
    EXPECT_EQ(risultato.errore->causa(), db::CausaErrore::nonDatabase);
    EXPECT_FALSE(QFile::exists(caselle));  // the start stopped at the first database
    QFile file(dati);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A byte-for-byte comparison: a file that is not a database must be neither converted nor
    // overwritten.
    EXPECT_EQ(file.readAll(), estraneo);

    const QString senzaCartella = cartella.filePath("manca/dati.mdb");
    const RisultatoAggiornamento mancante = preparaDatabase(senzaCartella, db::TipoDatabase::Dati);
    EXPECT_FALSE(mancante.riuscito);
    // The updater does not create the missing folder; it reports the folder as the cause and
    // leaves no file.
    EXPECT_EQ(mancante.errore->causa(), db::CausaErrore::cartellaNonScrivibile);
    EXPECT_FALSE(QFile::exists(senzaCartella));
}

TEST(AggiornamentoSchema, ReadOnlyDatabaseThatNeedsAnUpgradeFailsCleanly)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    invecchiaDati(dati);
    const auto prima = catalogo(dati);
    // Refuses every write the way a read-only file does, also for a user that file modes do not stop.
    db::esegui(dati, "PRAGMA query_only = ON");

    // The database has been aged first, so there is something to write; an up-to-date one would
    // not put the refusal to the test.
    const RisultatoAggiornamento risultato = aggiornaSchema(dati, db::TipoDatabase::Dati);
    EXPECT_FALSE(risultato.riuscito);
    // The text must still contain SQLite's own wording, while the cause is what a program can act
    // on.
    EXPECT_TRUE(risultato.errore->testo().contains("readonly")) << risultato.errore->testo().toStdString();
    EXPECT_EQ(risultato.errore->causa(), db::CausaErrore::solaLettura);
    db::esegui(dati, "PRAGMA query_only = OFF");
    EXPECT_EQ(catalogo(dati), prima);
}

TEST(AggiornamentoSchema, OlderDatabaseGetsTheArticleDescriptionIndex)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    db::esegui(dati, "DROP INDEX codean_descrizione");
    const RisultatoAggiornamento risultato = aggiornaSchema(dati, db::TipoDatabase::Dati);
    ASSERT_TRUE(risultato.riuscito) << risultato.errore->testo().toStdString();
    // The whole list is compared, so the index must be the only thing the updater found missing.
    EXPECT_EQ(risultato.istruzioni,
              QStringList{"CREATE INDEX codean_descrizione ON \"codean\" (\"desart\" COLLATE TESTI)"});
    // SQLite can use an index for sorting only if the collation matches, so the query repeats
    // COLLATE TESTI. Without a match the plan would scan the table and sort, and the index name
    // would not appear.
    QSqlQuery piano = db::esegui(dati,
                                 "EXPLAIN QUERY PLAN SELECT eanare FROM codean ORDER BY desart COLLATE TESTI, "
                                 "rowid LIMIT 13");
    ASSERT_TRUE(piano.next());
    // Column 3 of the query plan is its description text, which names the index used.
    EXPECT_TRUE(piano.value(3).toString().contains("codean_descrizione")) << piano.value(3).toString().toStdString();
}

// The tables forms edit give every row an identity stamp that only an insert sets: an older database's
// rows get one each, any insert (here plain SQL, as another program would write) gets one of its own,
// an update keeps it, and a row deleted and stored again under the same key has another.
TEST(AggiornamentoSchema, EditedTablesStampEveryRowAnInsertMakes)
{
    BaseTemporanea base;
    const QSqlDatabase dati = base.dati();
    // Stored before the stamps are removed, so these rows stand for existing data that the upgrade
    // must stamp by itself.
    db::esegui(dati, "INSERT INTO offerte (offerta, descrizione) VALUES (5, 'PANE')");
    db::esegui(dati, "INSERT INTO commessi (codcommesso, dsccommesso) VALUES (2, 'ANNA')");
    // As a version without the stamps left them.
    for (const db::TabellaConTimbro& t : db::tabelleConTimbro(db::TipoDatabase::Dati)) {
        // The trigger goes first, because SQLite refuses to drop a column that a trigger still
        // uses.
        db::esegui(dati, QStringLiteral("DROP TRIGGER %1_%2").arg(t.tabella, t.colonna));
        db::esegui(dati, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(t.tabella, t.colonna));
    }
    // The spelling with blanks checks that the stamp column and its trigger also work on a table
    // whose name needs quoting.
    db::esegui(dati, "ALTER TABLE reparti RENAME TO \" Reparti \"");

    const RisultatoAggiornamento risultato = aggiornaSchema(dati, db::TipoDatabase::Dati);
    ASSERT_TRUE(risultato.riuscito) << risultato.errore->testo().toStdString();
    EXPECT_TRUE(risultato.istruzioni.contains("ALTER TABLE \"commessi\" ADD COLUMN \"timbrocommesso\" INTEGER"))
        << risultato.istruzioni.join('\n').toStdString();
    // Gives the first value of the query, or an invalid QVariant when there is no row. That also
    // counts as null, so a missing row cannot pass for a stamped one.
    const auto timbro = [&dati](const char* sql) {
        QSqlQuery q = db::esegui(dati, sql);
        return q.next() ? q.value(0) : QVariant();
    };
    for (const db::TabellaConTimbro& t : db::tabelleConTimbro(db::TipoDatabase::Dati)) {
        // The list of stamped tables says reparti, but this database now has it under the renamed
        // form, which must be quoted in the SQL.
        const QString tabella = QString::fromLatin1(t.tabella) == "reparti" ? "\" Reparti \"" : t.tabella;
        EXPECT_EQ(timbro(qPrintable(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL").arg(tabella, t.colonna)))
                      .toInt(),
                  0)
            << t.tabella;
    }
    const QVariant anna = timbro("SELECT timbrocommesso FROM commessi WHERE codcommesso = 2");
    EXPECT_FALSE(anna.isNull());

    const QVariant pane = timbro("SELECT timbro FROM offerte WHERE offerta = 5");
    // The insert does not mention the stamp, so the value must come from the database itself.
    db::esegui(dati, "INSERT INTO offerte (offerta, descrizione) VALUES (6, 'LATTE')");
    db::esegui(dati, "INSERT INTO \" Reparti \" (reparto, descrizione) VALUES (4, 'PANE')");
    const QVariant latte = timbro("SELECT timbro FROM offerte WHERE offerta = 6");
    EXPECT_FALSE(latte.isNull());
    EXPECT_NE(latte, pane);
    EXPECT_FALSE(timbro("SELECT timbro FROM \" Reparti \" WHERE reparto = 4").isNull());
    // Sets the key as well, to its present value: even an update that touches the key column must
    // leave the stamp alone.
    db::esegui(dati, "UPDATE offerte SET descrizione = 'PANE NERO', offerta = 5 WHERE offerta = 5");
    EXPECT_EQ(timbro("SELECT timbro FROM offerte WHERE offerta = 5"), pane);
    db::esegui(dati, "DELETE FROM offerte WHERE offerta = 5");
    db::esegui(dati, "INSERT INTO offerte (offerta, descrizione) VALUES (5, 'PANE NERO')");
    // Key and description match the deleted row, so the stamp is the only sign that this is
    // another one. A form that kept the old stamp can tell that its row is gone.
    EXPECT_NE(timbro("SELECT timbro FROM offerte WHERE offerta = 5"), pane);

    // Stamps, triggers and the renamed table must all be recognised as present, otherwise each
    // start would change the database again.
    const RisultatoAggiornamento secondo = aggiornaSchema(dati, db::TipoDatabase::Dati);
    EXPECT_TRUE(secondo.riuscito);
    EXPECT_TRUE(secondo.istruzioni.isEmpty()) << secondo.istruzioni.join('\n').toStdString();
}
