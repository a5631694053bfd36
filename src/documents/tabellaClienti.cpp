/*
 * Maps customers to and from the rows of `clienti`, and builds the queries behind the customer
 * list. One column list, `colonneScritte`, and one value list, `valoriRiga`, serve both the insert
 * and the update, so the two must keep the same order and length. Names pass through `colonna`
 * wherever the local and server copies differ. A row read by `leggi` carries its stamp, and
 * `aggiorna` takes that row back to tell what changed and whether the stored row is still the one
 * read. The list queries are only described here, for another class to run; `elencato` runs one
 * itself to test a single code.
 */
#include "documents/tabellaClienti.h"

#include "db/collazioneTesti.h"
#include "db/colonneCambiate.h"
#include "db/database.h"
#include "till/valoriCampo.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <limits>

namespace {

// The columns a save writes, in the order the record form writes them (local names).
const char* const colonneScritte[] = {"cognome",   "email",     "puntiaccum", "puntiutil", "nome",    "codfis",
                                      "piva",      "sconto",    "indirizzo",  "cap",       "citta",   "provincia",
                                      "telefono1", "telefono2", "fax",        "stato",     "tessera", "puntisal",
                                      "punticalc", "note",      "sel",        "dataagg",   "flagagg", "datanascita"};

// A NULL column reads as empty text, and so does a name the record lacks: QSqlRecord gives an
// invalid value for it instead of failing. That is why names that differ between the copies must
// go through `colonna`.
QString testoColonna(const QSqlRecord& riga, const QString& nome) { return riga.value(nome).toString(); }

double numeroColonna(const QSqlRecord& riga, const QString& nome) { return riga.value(nome).toDouble(); }

// Dates are kept as text; an empty, NULL or unreadable one becomes no date, and the time of day is
// dropped.
std::optional<QDate> dataColonna(const QSqlRecord& riga, const QString& nome)
{
    const QDateTime momento = db::dataDaTesto(riga.value(nome).toString());
    if (!momento.isValid()) return std::nullopt;
    return momento.date();
}

// No date is bound as a null string, so the column gets NULL and not empty text.
QVariant dataSql(const std::optional<QDate>& data)
{
    return data ? QVariant(db::testoData(*data)) : QVariant(QMetaType(QMetaType::QString));
}

// A whole number where the points hold one, so the INTEGER columns keep integers.
QVariant numeroSql(double valore)
{
    double intero = 0;
    // 12.0 is stored as the integer 12, while 12.5 stays a real. The bound keeps the cast within
    // 64 bits and leaves infinity, which also has a zero fraction, as a double.
    if (std::modf(valore, &intero) == 0 && std::abs(intero) < 1e15) return qint64(intero);
    return valore;
}

// Only "S" counts as suspended; a NULL, blank or other state shows as active.
QString statoElenco(const QVariant& stato)
{
    return stato.toString().trimmed() == QLatin1String("S") ? QStringLiteral("SOSPESO") : QStringLiteral("ATTIVO");
}

}  // namespace

TabellaClienti::TabellaClienti(QSqlDatabase database, CopiaClienti copia)
    : database_(std::move(database))
    , copia_(copia)
{}

// Names not listed here are the same in both copies and come back unchanged.
QString TabellaClienti::colonna(const QString& nomeLocale) const
{
    if (copia_ == CopiaClienti::locale) return nomeLocale;
    if (nomeLocale == QLatin1String("cognome")) return QStringLiteral("dsccliente");
    if (nomeLocale == QLatin1String("email")) return QStringLiteral("nazione");
    if (nomeLocale == QLatin1String("puntiaccum")) return QStringLiteral("punticum");
    if (nomeLocale == QLatin1String("puntiutil")) return QStringLiteral("puntisca");
    return nomeLocale;
}

// The row is read by column name, so the table's column order does not matter. `codlis` and
// `timbro` are read here but are not among the columns a save writes.
std::optional<Cliente> TabellaClienti::leggi(int codice) const
{
    QSqlQuery query = db::esegui(database_, QStringLiteral("SELECT * FROM clienti WHERE codcliente = ?"), {codice});
    if (!query.next()) return std::nullopt;
    const QSqlRecord riga = query.record();
    Cliente c;
    c.codcliente = codice;
    c.cognome = testoColonna(riga, colonna(QStringLiteral("cognome")));
    c.email = testoColonna(riga, colonna(QStringLiteral("email")));
    c.puntiaccum = numeroColonna(riga, colonna(QStringLiteral("puntiaccum")));
    c.puntiutil = numeroColonna(riga, colonna(QStringLiteral("puntiutil")));
    c.nome = testoColonna(riga, QStringLiteral("nome"));
    c.codfis = testoColonna(riga, QStringLiteral("codfis"));
    c.piva = testoColonna(riga, QStringLiteral("piva"));
    c.sconto = numeroColonna(riga, QStringLiteral("sconto"));
    c.indirizzo = testoColonna(riga, QStringLiteral("indirizzo"));
    c.cap = testoColonna(riga, QStringLiteral("cap"));
    c.citta = testoColonna(riga, QStringLiteral("citta"));
    c.provincia = testoColonna(riga, QStringLiteral("provincia"));
    c.telefono1 = testoColonna(riga, QStringLiteral("telefono1"));
    c.telefono2 = testoColonna(riga, QStringLiteral("telefono2"));
    c.fax = testoColonna(riga, QStringLiteral("fax"));
    c.stato = testoColonna(riga, QStringLiteral("stato"));
    c.tessera = testoColonna(riga, QStringLiteral("tessera"));
    c.puntisal = numeroColonna(riga, QStringLiteral("puntisal"));
    c.punticalc = numeroColonna(riga, QStringLiteral("punticalc"));
    c.note = testoColonna(riga, QStringLiteral("note"));
    c.sel = testoColonna(riga, QStringLiteral("sel"));
    c.codlis = testoColonna(riga, QStringLiteral("codlis"));
    c.datanascita = dataColonna(riga, QStringLiteral("datanascita"));
    c.dataagg = dataColonna(riga, QStringLiteral("dataagg"));
    c.flagagg = testoColonna(riga, QStringLiteral("flagagg"));
    c.timbro = riga.value(QStringLiteral("timbro"));
    return c;
}

// Only a proposal: `inserisci` looks for the code again when the customer is stored, so another
// till may have taken this one by then.
std::optional<int> TabellaClienti::codiceNuovo() const
{
    // Nothing proposed of its own: the next after the highest, as a new customer always took.
    const std::optional<qint64> codice =
        numeroLibero(database_, QStringLiteral("clienti"), QStringLiteral("codcliente"), 0, codiceClienteMassimo);
    if (!codice) return std::nullopt;
    return int(*codice);
}

// The values pair by position with `colonneScritte`; a column added to one must be added at the
// same place in the other. Only the surname is cut, to 30 characters, and the points go through
// `numeroSql` while the discount stays a real.
QVariantList TabellaClienti::valoriRiga(const Cliente& c) const
{
    return {c.cognome.left(30),
            c.email,
            numeroSql(c.puntiaccum),
            numeroSql(c.puntiutil),
            c.nome,
            c.codfis,
            c.piva,
            c.sconto,
            c.indirizzo,
            c.cap,
            c.citta,
            c.provincia,
            c.telefono1,
            c.telefono2,
            c.fax,
            c.stato,
            c.tessera,
            numeroSql(c.puntisal),
            numeroSql(c.punticalc),
            c.note,
            c.sel,
            dataSql(c.dataagg),
            c.flagagg,
            dataSql(c.datanascita)};
}

QStringList TabellaClienti::colonneRiga() const
{
    QStringList colonne;
    for (const char* nome : colonneScritte) colonne << colonna(QString::fromLatin1(nome));
    return colonne;
}

// The free code is looked for inside the write transaction, starting from the proposed one, so the
// search and the insert stand together. A result with code 0 means nothing was inserted.
ClienteInserito TabellaClienti::inserisci(const Cliente& cliente, bool tesseraDelCodice) const
{
    const QStringList colonne = colonneRiga();
    db::Transazione transazione(database_, db::ModoTransazione::scrittura);
    const std::optional<qint64> libero = numeroLibero(
        database_, QStringLiteral("clienti"), QStringLiteral("codcliente"), cliente.codcliente, codiceClienteMassimo);
    if (!libero) return {};
    const int codice = int(*libero);
    Cliente riga = cliente;
    // A card made from the proposed code would be wrong once the code moves: proposed 42 but
    // stored as 43, the card becomes "0000000000043". When the code holds, the card stays as the
    // caller gave it.
    if (tesseraDelCodice && codice != cliente.codcliente) riga.tessera = tesseraPredefinita(codice);
    QVariantList valori{codice};
    valori << valoriRiga(riga);
    // The first placeholder is the code's; the repeated part adds one for each column of
    // `colonneRiga`, matching the order of `valori`.
    db::esegui(database_,
               QStringLiteral("INSERT INTO clienti (codcliente, %1) VALUES (?%2)")
                   .arg(colonne.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(colonne.size())),
               valori);
    const QVariant timbro = timbroInserito(database_, QStringLiteral("clienti"));
    // A failed commit throws, so the caller does not receive a code for a row that was not stored.
    if (!transazione.conferma()) throw db::erroreSql(database_, database_.lastError(), QStringLiteral("COMMIT"));
    return {codice, codice != cliente.codcliente, timbro};
}

// Both the new and the loaded customer go through `valoriRiga`, so they are compared in the form
// in which they are stored: a surname cut to 30 characters or points turned into an integer do not
// count as a change by themselves. Dropping the loaded value of the date and flag makes them count
// as changed.
bool TabellaClienti::aggiorna(const Cliente& cliente, const std::optional<Cliente>& caricato) const
{
    QList<ColonnaSalvata> colonne = colonneSalvate(colonneRiga(), valoriRiga(cliente),
                                                   caricato ? std::optional(valoriRiga(*caricato)) : std::nullopt);
    // The save's own marks are always written.
    for (ColonnaSalvata& c : colonne)
        if (c.nome == colonna(QStringLiteral("dataagg")) || c.nome == colonna(QStringLiteral("flagagg")))
            c.caricato.reset();
    return aggiornaColonneCambiate(database_, QStringLiteral("clienti"), colonne, QStringLiteral("codcliente = ?"),
                                   {cliente.codcliente}, caricato ? std::optional(caricato->timbro) : std::nullopt);
}

// Deletes by code alone, looking at neither the stamp nor open credits; a code without a row
// deletes nothing.
void TabellaClienti::elimina(int codice) const
{
    db::esegui(database_, QStringLiteral("DELETE FROM clienti WHERE codcliente = ?"), {codice});
}

bool TabellaClienti::elencato(const QueryElenco& query, int codice) const
{
    // The parentheses keep an OR within the list's condition from escaping the test on the code
    // that follows.
    const QString condizione =
        query.condizione.isEmpty() ? QString() : QStringLiteral("(%1) AND ").arg(query.condizione);
    QVariantList valori = query.valori;
    // The code's placeholder comes last in the statement, so its value must follow those of the
    // condition.
    valori << codice;
    QSqlQuery esiste = db::esegui(
        database_, QStringLiteral("SELECT 1 FROM %1 WHERE %2codcliente = ?").arg(query.origine, condizione), valori);
    return esiste.next();
}

QList<ColonnaElenco> TabellaClienti::colonneElenco() const
{
    return {{QStringLiteral("codcliente"), QStringLiteral("Codice"), {}},
            {colonna(QStringLiteral("cognome")), QStringLiteral("Cognome"), {}},
            {QStringLiteral("nome"), QStringLiteral("Nome"), {}},
            {QStringLiteral("indirizzo"), QStringLiteral("Indirizzo"), {}},
            {QStringLiteral("cap"), QStringLiteral("Cap"), {}},
            {QStringLiteral("citta"), QStringLiteral("Città"), {}},
            {QStringLiteral("provincia"), QStringLiteral("PR"), {}},
            {QStringLiteral("piva"), QStringLiteral("P_Iva"), {}},
            {QStringLiteral("telefono1"), QStringLiteral("Telefono"), {}},
            {QStringLiteral("stato"), QStringLiteral("Stato"), statoElenco}};
}

QueryElenco TabellaClienti::queryElenco(const QString& filtro) const
{
    QueryElenco query;
    query.colonne = colonneElenco();
    query.origine = QStringLiteral("clienti");
    query.chiaveRiga = QStringLiteral("codcliente");
    // A blank filter leaves the condition empty, which lists every state.
    if (!filtro.trimmed().isEmpty()) {
        query.condizione = QStringLiteral("stato = ?");
        query.valori = {filtro.trimmed()};
    }
    return query;
}

// Starts from the unfiltered list, so suspended customers are found too. A text search compares
// and sorts with the same collation; if the two differed, the rows from the typed text onward
// would not be one run of the sorted list.
QueryElenco TabellaClienti::queryElenco(const RicercaClienti& ricerca) const
{
    using Campo = RicercaClienti::Campo;
    QueryElenco query = queryElenco(QString());
    const QString testi = QStringLiteral(" COLLATE ") + QLatin1String(db::collazioneTesti);
    QString campo;
    switch (ricerca.campo) {
    case Campo::nessuna: return query;
    case Campo::cognome: campo = colonna(QStringLiteral("cognome")); break;
    case Campo::piva: campo = QStringLiteral("piva"); break;
    case Campo::indirizzo: campo = QStringLiteral("indirizzo"); break;
    case Campo::codice: {
        // The code box positions the list from the number it begins with; beyond the codes' range
        // it holds at the bound.
        const double numero = std::round(numeroIniziale(ricerca.testo));
        const double limite = double(std::numeric_limits<int>::max());
        query.condizione = QStringLiteral("codcliente >= ?");
        // Typing 99999999999 searches from 2147483647; clamping while still a double keeps the
        // conversion to an integer in range.
        query.valori = {qint64(std::clamp(numero, -limite, limite))};
        return query;
    }
    }
    query.condizione = campo + testi + QStringLiteral(" >= ?");
    query.valori = {ricerca.testo};
    query.ordine = campo + testi;
    return query;
}

// The width is a minimum, but an int has at most ten digits, so the highest code still fits:
// 2147483647 gives "0002147483647".
QString tesseraPredefinita(int codice) { return QStringLiteral("%1").arg(codice, 13, 10, QLatin1Char('0')); }

// One matching row is enough, so the credits are not counted.
bool haCreditiAperti(const QSqlDatabase& datiLocali, int codice)
{
    QSqlQuery query =
        db::esegui(datiLocali, QStringLiteral("SELECT 1 FROM crete WHERE cliente = ? AND fl1ts = 'N'"), {codice});
    return query.next();
}
