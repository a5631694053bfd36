#include "db/aggiornamentoSchema.h"

#include "db/database.h"
#include "db/timbroRiga.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>

#include <initializer_list>

namespace {

// dati.mdb: every column this version added to the shipped database, in the order they came.
constexpr RigaSchema righeDati[] = {
    {"utenti", "chius", "text", "(1)"},
    {"utenti", "stat_t", "text", "(1)"},
    {"aliquote", "stat_t", "text", "(1)"},
    {"reparti", "flagAttiv", "text", "(1)"},
    {"commessi", "visualizza_totali", "int", ""},
    {"commessi", "iva", "int", ""},
    {"commessi", "dati", "int", ""},
    {"utenti", "auto", "text", "(1)"},
    {"utenti", "abilitacontrolloscontrino", "text", "(1)"},
    {"clienti", "codlis", "text", "(2)"},
    {"codean", "prezzo2", "single", ""},
    {"codean", "prezzo3", "single", ""},
    {"commessi", "dati_impost", "int", ""},
    {"movimenti", "aggiornogiacenza", "text", "(1)"},
    {"utenti", "badge", "text", "(1)"},
    {"comunicazioni", "param6", "int", ""},
    {"comunicazioni", "param7", "int", ""},
    {"comunicazioni", "param8", "int", ""},
    {"comunicazioni", "param9", "int", ""},
    {"utenti", "prepv", "int", ""},
    {"utenti", "codpv", "int", ""},
    {"venmo", "aggiornogiacenza", "text", "(1)"},
    {"funzioni", "punti", "int", ""},
    {"commessi", "iva_gestione", "text", "(1)"},
    {"commessi", "dati_totale", "text", "(1)"},
    {"commessi", "dati_articolo", "text", "(1)"},
    {"commessi", "dati_punti", "text", "(1)"},
    {"reparti", "colore", "text", "(20)"},
    {"reparti", "icona", "text", "(150)"},
    {"utenti", "tipoMonitor", "int", ""},
    {"colori", "codice", "text", "(20)"},
    {"colori", "descrizione", "text", "(20)"},
    {"utenti", "tipoallarme", "int", ""},
    {"reparti", "posizione", "int", ""},
    {"codean", "escludopunti", "int", ""},
    {"movimenti", "escludopunti", "single", ""},
    {"codean", "dataAgg", "date", ""},
    {"codean", "flagAgg", "text", "(1)"},
    {"clienti", "sconto", "single", ""},
    {"fatmo", "codrep", "int", ""},
    {"clienti", "dataAgg", "date", ""},
    {"clienti", "flagAgg", "text", "(1)"},
    {"utenti", "indirizzoServer", "text", "(50)"},
    {"movimenti", "iva", "text", "(2)"},
    {"movimenti", "tipart", "int", ""},
    {"fatmo", "codute", "int", ""},
    {"utenti", "fondocassa", "single", ""},
    {"utenti", "esplosione", "text", "(1)"},
    {"codean", "codbil", "text", "(6)"},
    {"utenti", "tipoorvi", "text", "(1)"},
    {"venmo", "iva", "text", "(2)"},
    {"offerte", "soloclienti", "text", "(1)"},
    {"offerte", "sommavaloresoglia", "single", ""},
    {"funzioni", "esclusoofferte", "int", ""},
    {"fatmo", "totaleivato", "single", ""},
    {"movimenti", "valorenom", "single", ""},
    {"venmo", "valorenom", "single", ""},
    {"reparti", "nostampafisca", "text", "(1)"},
    {"reparti", "prezzomax", "single", ""},
    {"venmo", "codcam", "int", ""},
    {"movimenti", "codcam", "int", ""},
    {"venmo", "descam", "text", "(25)"},
    {"movimenti", "descam", "text", "(25)"},
    {"movimenti", "turno", "int", ""},
    {"venmo", "turno", "int", ""},
    {"codean", "datapro", "date", ""},
    {"codean", "qlimite", "long", ""},
    {"qartlimite", "ean", "text", "(13)"},
    {"qartlimite", "tessera", "text", "(13)"},
    {"qartlimite", "quantita", "long", ""},
    {"utenti", "ditroniva", "text", "(1)"},
    {"utenti", "doveiva", "text", "(1)"},
    {"utenti", "cassetto", "int", ""},
    {"utenti", "lscontri", "text", "(1)"},
    {"utenti", "modellobilancia", "text", "(10)"},
    {"reparti", "icone", "int", ""},
    {"codean", "immagine", "text", "(50)"},
    {"codean", "posimage", "int", ""},
    {"utenti", "gescli", "text", "(1)"},
    {"funzioni", "sconto1", "single", ""},
    {"funzioni", "sconto2", "single", ""},
    {"funzioni", "sconto3", "single", ""},
    {"funzioni", "sconto4", "single", ""},
    {"funzioni", "sconto5", "single", ""},
    {"funzioni", "soglia1", "single", ""},
    {"funzioni", "soglia2", "single", ""},
    {"funzioni", "soglia3", "single", ""},
    {"funzioni", "soglia4", "single", ""},
    {"funzioni", "soglia5", "single", ""},
    {"funzioni", "scontoautomatico", "int", ""},
    {"commessi", "nofisca", "text", "(1)"},
    {"commessi", "preco", "text", "(1)"},
    {"utenti", "prefoff", "text", "(2)"},
    {"utenti", "faaa", "int", ""},
    {"locmo", "data1", "date", ""},
    {"locmo", "data2", "date", ""},
    {"utenti", "interfacciaporta", "text", "(10)"},
    {"utenti", "ipporta", "text", "(15)"},
    {"funzioni", "sogliam", "single", ""},
    {"codean", "bilancia", "integer", ""},
    {"utenti", "esenz", "int", ""},
    {"utenti", "Ytop", "long", ""},
    {"utenti", "Xleft", "long", ""},
    {"utenti", "altezza", "long", ""},
    {"utenti", "larghezza", "long", ""},
    {"utenti", "video2", "int", ""},
    {"reparti", "escludopunti", "int", ""},
    {"codean", "codrepsolopunti", "integer", ""},
    {"codean", "unico", "integer", ""},
    {"totali", "saldoc", "single", ""},
    {"fatte", "codpag", "single", ""},
    {"utenti", "escludid", "Text", "(1)"},
    {"offerte", "sogliav", "single", ""},
    {"utenti", "percorsologo", "Text", "(100)"},
    {"movimenti", "tiposconto", "Text", "(2)"},
    // The keyed lookup value of an operator's badge (hex), beside the slow hash of the password.
    {"commessi", "badgecommesso", "Text", "(64)"},
    // Receipts the printer holds in part (their retry point).
    {"stampeinsospeso", "bannoc", "long", ""},
    {"stampeinsospeso", "bnumer", "long", ""},
    {"stampeinsospeso", "primocomando", "long", ""},
    {"stampeinsospeso", "statoriga", "text", "(1)"},
    {"stampeinsospeso", "importocontanti", "double", ""},
    {"stampeinsospeso", "documento", "text", "(2)"},
    {"stampeinsospeso", "comandi", "text", ""},
    {"stampeinsospeso", "intero", "text", ""},
    {"stampeinsospeso", "tipostampante", "text", "(1)"},
    {"stampeinsospeso", "annovendita", "long", ""},
    {"stampeinsospeso", "numerovendita", "long", ""},
    {"stampeinsospeso", "tagliati", "text", ""},
    {"stampeinsospeso", "rimozione", "text", ""},
    {"stampeinsospeso", "sonda", "text", ""},
    // The percent a percent-on-total discount line was written at, as typed (its description rounds it).
    {"movimenti", "percsconto", "double", ""},
    // The kind of the receipt line an invoice row was made from: whether it is a discount on the total.
    {"fatmo", "tiporecord", "int", ""},
    {"fatmo", "tiposconto", "Text", "(2)"},
};

// caselle.mdb: columns added to the exchange tables. Tables are never created there.
constexpr RigaSchema righeCaselle[] = {
    {"tessere", "codlis", "text", "(2)"},      {"articoli", "prezzo2", "single", ""},
    {"articoli", "prezzo3", "single", ""},     {"scontrini", "aggiornogiacenza", "text", "(1)"},
    {"scontrini", "codart", "int", ""},        {"articoli", "codbil", "text", "(6)"},
    {"offerte", "soloclienti", "text", "(1)"}, {"offerte", "datapro", "date", ""},
    {"articoli", "datapro", "date", ""},       {"articoli", "bilancia", "integer", ""},
};

// Unique keys that lookups and upserts rely on. A table the list creates has none, and an older
// database may hold the same key twice: such rows are merged into one, summing `somma`, before the
// key is added.
struct ChiaveUnica {
    const char* tabella;
    std::initializer_list<const char*> colonne;
    const char* somma;
};

const ChiaveUnica chiaviDati[] = {
    {"qartlimite", {"ean", "tessera"}, "quantita"},  // one count per article and card
};

// Indexes that keep a frequent read off the whole table, added by name where missing, with the
// collation their columns are read in (none: the column's own).
struct IndiceDati {
    const char* nome;
    const char* tabella;
    std::initializer_list<const char*> colonne;
    const char* collazione = nullptr;
};

const IndiceDati indiciDati[] = {
    // the till totals after every receipt, over a day of lines
    {"movimenti_operatore", "movimenti", {"operatore", "tiporecord", "bflag1", "totrig"}},
    // the article lists page through 200,000 articles in description order
    {"codean_descrizione", "codean", {"desart"}, "TESTI"},
    // the customer list's searches position it by surname, VAT number or address, on the till and on
    // the server (whose surname column is dsccliente)
    {"clienti_cognome", "clienti", {"cognome"}, "TESTI"},
    {"clienti_dsccliente", "clienti", {"dsccliente"}, "TESTI"},
    {"clienti_piva", "clienti", {"piva"}, "TESTI"},
    {"clienti_indirizzo", "clienti", {"indirizzo"}, "TESTI"},
};

// The scanner row gets 9600 baud, parity code 0, 8 data bits and stop-bits code 0 where a value is
// missing. Rows already complete are left alone, so an up-to-date database is not written to.
const QString sqlDefaultScanner =
    QStringLiteral("UPDATE comunicazioni SET param6 = coalesce(param6, 9600), param7 = coalesce(param7, 0), "
                   "param8 = coalesce(param8, 8), param9 = coalesce(param9, 0) "
                   "WHERE codCom = 3 AND (param6 IS NULL OR param7 IS NULL OR param8 IS NULL OR param9 IS NULL)");

const QString sqlCatalogo =
    QStringLiteral("SELECT m.name, p.name FROM sqlite_master AS m JOIN pragma_table_info(m.name) AS p "
                   "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");

QString normalizza(const QString& nome) { return nome.trimmed().toLower(); }

QString nomeSql(const QString& nome)
{
    QString quotato = nome;
    quotato.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quotato + u'"';
}

// Tables and columns as the database names them, found by their normalised names.
class Catalogo {
public:
    explicit Catalogo(const QSqlDatabase& database)
    {
        QSqlQuery query = db::esegui(database, sqlCatalogo);
        while (query.next()) aggiungi(query.value(0).toString(), query.value(1).toString());
    }

    // Every stored table name that matches (several only when names differ by case or blanks).
    QStringList tabelle(const QString& nome) const { return tabelle_.value(normalizza(nome)); }

    bool haColonna(const QString& tabella, const QString& colonna) const
    {
        const auto colonne = colonne_.constFind(tabella);
        return colonne != colonne_.cend() && colonne->contains(normalizza(colonna));
    }

    void aggiungi(const QString& tabella, const QString& colonna)
    {
        QStringList& nomi = tabelle_[normalizza(tabella)];
        if (!nomi.contains(tabella)) nomi << tabella;
        colonne_[tabella].insert(normalizza(colonna));
    }

private:
    QHash<QString, QStringList> tabelle_;
    QHash<QString, QSet<QString>> colonne_;
};

QString definizioneColonna(const RigaSchema& riga)
{
    const QString tipo = tipoColonna(QString::fromLatin1(riga.tipo));
    if (tipo.isEmpty()) throw db::ErroreDatabase(QStringLiteral("unknown type word: ") + riga.tipo);
    return nomeSql(QString::fromUtf8(riga.colonna)) + u' ' + tipo;
}

// First pass: a table the database lacks is created from the row that first names it.
void creaTabelleMancanti(const QSqlDatabase& database, std::span<const RigaSchema> righe, Catalogo& catalogo,
                         QStringList& istruzioni)
{
    for (const RigaSchema& riga : righe) {
        const QString tabella = QString::fromUtf8(riga.tabella);
        if (!catalogo.tabelle(tabella).isEmpty()) continue;
        const QString sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(nomeSql(tabella), definizioneColonna(riga));
        db::esegui(database, sql);
        istruzioni << sql;
        catalogo.aggiungi(tabella, QString::fromUtf8(riga.colonna));
    }
}

// Second pass: every matching table gains the row's column when it has none of that name.
void aggiungiColonneMancanti(const QSqlDatabase& database, std::span<const RigaSchema> righe, Catalogo& catalogo,
                             QStringList& istruzioni)
{
    for (const RigaSchema& riga : righe) {
        const QString colonna = QString::fromUtf8(riga.colonna);
        for (const QString& tabella : catalogo.tabelle(QString::fromUtf8(riga.tabella))) {
            if (catalogo.haColonna(tabella, colonna)) continue;
            const QString sql =
                QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(nomeSql(tabella), definizioneColonna(riga));
            db::esegui(database, sql);
            istruzioni << sql;
            catalogo.aggiungi(tabella, colonna);
        }
    }
}

QSet<QString> colonneNormalizzate(std::initializer_list<const char*> colonne)
{
    QSet<QString> nomi;
    for (const char* colonna : colonne) nomi.insert(normalizza(QString::fromUtf8(colonna)));
    return nomi;
}

bool haChiaveUnica(const QSqlDatabase& database, const QString& tabella, const QSet<QString>& colonne)
{
    QSqlQuery indici =
        db::esegui(database, QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 1"), {tabella});
    while (indici.next()) {
        QSet<QString> chiave;
        QSqlQuery info =
            db::esegui(database, QStringLiteral("SELECT name FROM pragma_index_info(?)"), {indici.value(0)});
        while (info.next()) chiave.insert(normalizza(info.value(0).toString()));
        if (chiave == colonne) return true;
    }
    return false;
}

void aggiungiChiaveUnica(const QSqlDatabase& database, const QString& tabella, const ChiaveUnica& chiave,
                         QStringList& istruzioni)
{
    QStringList nomi;
    QStringList colonne;
    QStringList uguali;
    for (const char* colonna : chiave.colonne) {
        nomi << QString::fromUtf8(colonna);
        colonne << nomeSql(nomi.last());
        uguali << QStringLiteral("d.%1 IS t.%1").arg(colonne.last());
    }
    const QString t = nomeSql(tabella);
    const QString gruppo = colonne.join(QStringLiteral(", "));
    const QString somma = nomeSql(QString::fromUtf8(chiave.somma));
    const QString indice = nomeSql(tabella.trimmed() + u'_' + nomi.join(u'_'));
    const QStringList sql = {
        QStringLiteral("UPDATE %1 AS t SET %2 = (SELECT sum(d.%2) FROM %1 AS d WHERE %3) "
                       "WHERE rowid IN (SELECT min(rowid) FROM %1 GROUP BY %4 HAVING count(*) > 1)")
            .arg(t, somma, uguali.join(QStringLiteral(" AND ")), gruppo),
        QStringLiteral("DELETE FROM %1 WHERE rowid NOT IN (SELECT min(rowid) FROM %1 GROUP BY %2)").arg(t, gruppo),
        QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)").arg(indice, t, gruppo),
    };
    for (const QString& istruzione : sql) db::esegui(database, istruzione);
    istruzioni << sql;
}

// Third pass: the keys the lookups need, on every matching table that lacks them.
void aggiungiChiaviMancanti(const QSqlDatabase& database, const Catalogo& catalogo, QStringList& istruzioni)
{
    for (const ChiaveUnica& chiave : chiaviDati) {
        const QSet<QString> colonne = colonneNormalizzate(chiave.colonne);
        for (const QString& tabella : catalogo.tabelle(QString::fromUtf8(chiave.tabella)))
            if (!haChiaveUnica(database, tabella, colonne)) aggiungiChiaveUnica(database, tabella, chiave, istruzioni);
    }
}

// Fourth pass: the indexes a database made before them lacks.
// A table without one of the columns gets no index.
void aggiungiIndiciMancanti(const QSqlDatabase& database, const Catalogo& catalogo, QStringList& istruzioni)
{
    for (const IndiceDati& indice : indiciDati) {
        QSqlQuery esiste =
            db::esegui(database, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"),
                       {QString::fromLatin1(indice.nome)});
        if (esiste.next()) continue;
        for (const QString& tabella : catalogo.tabelle(QString::fromLatin1(indice.tabella))) {
            QStringList colonne;
            for (const char* colonna : indice.colonne)
                if (catalogo.haColonna(tabella, QString::fromLatin1(colonna)))
                    colonne << nomeSql(QString::fromLatin1(colonna))
                            + (indice.collazione ? QStringLiteral(" COLLATE ") + QLatin1String(indice.collazione)
                                                 : QString());
            if (colonne.size() != int(indice.colonne.size())) continue;
            const QString sql =
                QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                    .arg(QString::fromLatin1(indice.nome), nomeSql(tabella), colonne.join(QStringLiteral(", ")));
            db::esegui(database, sql);
            istruzioni << sql;
            break;
        }
    }
}

// Fifth pass: the journal of printed documents was keyed by year and number alone, so that a receipt
// and an invoice of one number shared a row; it is keyed by the document's kind too.
void chiaveStampeInSospeso(const QSqlDatabase& database, const Catalogo& catalogo, QStringList& istruzioni)
{
    if (!catalogo.haColonna(QStringLiteral("stampeinsospeso"), QStringLiteral("documento"))) return;
    QSqlQuery esiste = db::esegui(
        database, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = 'stampeinsospeso_documento'"));
    if (esiste.next()) return;
    const QStringList sql = {
        QStringLiteral("UPDATE stampeinsospeso SET documento = 'S' WHERE documento IS NULL"),
        QStringLiteral("DROP INDEX IF EXISTS stampeinsospeso_scontrino"),
        QStringLiteral("CREATE UNIQUE INDEX stampeinsospeso_documento ON stampeinsospeso (documento, bannoc, bnumer)"),
    };
    for (const QString& istruzione : sql) db::esegui(database, istruzione);
    istruzioni << sql;
}

// Sixth pass: the identity stamps of the tables forms edit. A table without its trigger gets the
// column when it lacks it, the trigger that stamps every row inserted without a stamp, and a stamp for
// every row it holds; from then on no row is stored without one.
void aggiungiTimbri(const QSqlDatabase& database, db::TipoDatabase tipo, Catalogo& catalogo, QStringList& istruzioni)
{
    for (const db::TabellaConTimbro& t : db::tabelleConTimbro(tipo)) {
        const QString colonna = QString::fromLatin1(t.colonna);
        for (const QString& tabella : catalogo.tabelle(QString::fromLatin1(t.tabella))) {
            const QString trigger = tabella.trimmed() + u'_' + colonna;
            // Names are one whatever their case (the trigger of a table renamed so keeps its own).
            if (db::esegui(
                    database,
                    QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = ? COLLATE NOCASE"),
                    {trigger})
                    .next())
                continue;
            const QString nomeTabella = nomeSql(tabella);
            const QString nomeColonna = nomeSql(colonna);
            QStringList sql;
            if (!catalogo.haColonna(tabella, colonna)) {
                sql << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER").arg(nomeTabella, nomeColonna);
                catalogo.aggiungi(tabella, colonna);
            }
            sql << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 FOR EACH ROW WHEN NEW.%3 IS NULL "
                                  "BEGIN UPDATE %2 SET %3 = random() WHERE rowid = NEW.rowid; END")
                       .arg(nomeSql(trigger), nomeTabella, nomeColonna)
                << QStringLiteral("UPDATE %1 SET %2 = random() WHERE %2 IS NULL").arg(nomeTabella, nomeColonna);
            for (const QString& istruzione : sql) db::esegui(database, istruzione);
            istruzioni << sql;
        }
    }
}

// The whole update of one database; the caller holds the transaction.
QStringList applicaAggiornamento(const QSqlDatabase& database, db::TipoDatabase tipo)
{
    QStringList istruzioni;
    const std::span<const RigaSchema> righe = righeSchema(tipo);
    Catalogo catalogo(database);
    if (tipo == db::TipoDatabase::Dati) creaTabelleMancanti(database, righe, catalogo, istruzioni);
    aggiungiColonneMancanti(database, righe, catalogo, istruzioni);
    if (tipo == db::TipoDatabase::Dati) {
        aggiungiChiaviMancanti(database, catalogo, istruzioni);
        aggiungiIndiciMancanti(database, catalogo, istruzioni);
        chiaveStampeInSospeso(database, Catalogo(database), istruzioni);
        db::esegui(database, sqlDefaultScanner);
    }
    // The server's customers are listed like the till's.
    if (tipo == db::TipoDatabase::Server) aggiungiIndiciMancanti(database, catalogo, istruzioni);
    aggiungiTimbri(database, tipo, catalogo, istruzioni);
    return istruzioni;
}

bool senzaTabelle(const QSqlDatabase& database)
{
    QSqlQuery query = db::esegui(database, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"));
    return query.next() && query.value(0).toInt() == 0;
}

void creaFileVuoto(const QString& percorsoFile)
{
    QFile file(percorsoFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        const QString percorso = QFileInfo(percorsoFile).absoluteFilePath();
        throw db::ErroreDatabase(percorso + QStringLiteral(": cannot create the database: ") + file.errorString(),
                                 percorso, db::causaDaFile(percorso));
    }
}

// Everything in one transaction, so a failure leaves the file as it was. Throws ErroreDatabase.
RisultatoAggiornamento aggiornaInTransazione(const QSqlDatabase& database, db::TipoDatabase tipo,
                                             bool costruisciSeVuoto)
{
    RisultatoAggiornamento risultato;
    risultato.percorso = database.databaseName();
    db::Transazione transazione(database);
    risultato.nuovo = costruisciSeVuoto && senzaTabelle(database);
    if (risultato.nuovo) db::creaSchemaBase(database, tipo);
    risultato.istruzioni = applicaAggiornamento(database, tipo);
    if (!transazione.conferma()) throw db::erroreSql(database, database.lastError(), QStringLiteral("COMMIT"));
    return risultato;
}

RisultatoAggiornamento fallimento(const QString& percorso, const db::ErroreDatabase& errore)
{
    RisultatoAggiornamento risultato;
    risultato.riuscito = false;
    risultato.percorso = percorso;
    risultato.errore = errore;
    return risultato;
}

}  // namespace

std::span<const RigaSchema> righeSchema(db::TipoDatabase tipo)
{
    switch (tipo) {
    case db::TipoDatabase::Dati: return righeDati;
    case db::TipoDatabase::Caselle: return righeCaselle;
    case db::TipoDatabase::Server: break;
    }
    return {};
}

QString tipoColonna(const QString& parolaTipo)
{
    static const QHash<QString, QString> tipi = {
        {QStringLiteral("text"), QStringLiteral("TEXT")},    {QStringLiteral("date"), QStringLiteral("TEXT")},
        {QStringLiteral("int"), QStringLiteral("INTEGER")},  {QStringLiteral("integer"), QStringLiteral("INTEGER")},
        {QStringLiteral("long"), QStringLiteral("INTEGER")}, {QStringLiteral("single"), QStringLiteral("REAL")},
        {QStringLiteral("double"), QStringLiteral("REAL")},
    };
    return tipi.value(parolaTipo.trimmed().toLower());
}

RisultatoAggiornamento aggiornaSchema(const QSqlDatabase& database, db::TipoDatabase tipo)
{
    try {
        return aggiornaInTransazione(database, tipo, false);
    } catch (const db::ErroreDatabase& errore) {
        return fallimento(database.databaseName(), errore);
    }
}

RisultatoAggiornamento preparaDatabase(const QString& percorsoFile, db::TipoDatabase tipo)
{
    try {
        if (!QFileInfo::exists(percorsoFile)) creaFileVuoto(percorsoFile);
        const auto posizione = tipo == db::TipoDatabase::Server ? db::Posizione::Condivisa : db::Posizione::Locale;
        return aggiornaInTransazione(db::apriDatabase(percorsoFile, posizione), tipo, true);
    } catch (const db::ErroreDatabase& errore) {
        return fallimento(QFileInfo(percorsoFile).absoluteFilePath(), errore);
    }
}

void aggiungiTimbriServer(const QSqlDatabase& server)
{
    db::Transazione transazione(server);
    Catalogo catalogo(server);
    QStringList istruzioni;
    aggiungiTimbri(server, db::TipoDatabase::Server, catalogo, istruzioni);
    if (!transazione.conferma()) throw db::erroreSql(server, server.lastError(), QStringLiteral("COMMIT"));
}

RisultatoAggiornamento aggiornaStrutturaDatabase(const QString& percorsoDati, const QString& percorsoCaselle)
{
    RisultatoAggiornamento dati = preparaDatabase(percorsoDati, db::TipoDatabase::Dati);
    if (!dati.riuscito) return dati;
    return preparaDatabase(percorsoCaselle, db::TipoDatabase::Caselle);
}
