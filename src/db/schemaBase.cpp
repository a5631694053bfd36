/*
 * Builds an empty database by joining the SQL texts of its kind, cutting the script into single
 * statements and running them one after another. `creaSchemaBase` asks `istruzioniSchemaBase` for
 * the list, which passes the text chosen by `testoSchema` through `dividiIstruzioni`. The order of
 * the script is kept throughout, because indexes and starting rows need the tables created before
 * them.
 */
#include "db/schemaBase.h"

#include "db/database.h"
#include "db/schemaTesti.h"

namespace db {

namespace {

// The till's file and the server's file share `comune` and differ in their `clienti` table.
// Exactly one of the two customer texts may go into a script, since both create a table and an
// index of the same names. The texts are decoded as UTF-8 because some column names carry accents,
// such as "località".
QString testoSchema(TipoDatabase tipo)
{
    using namespace testiSchema;
    switch (tipo) {
    case TipoDatabase::Dati:
        return QString::fromUtf8(comune) + QString::fromUtf8(clientiCassa) + QString::fromUtf8(soloCassa);
    case TipoDatabase::Server: return QString::fromUtf8(comune) + QString::fromUtf8(clientiServer);
    case TipoDatabase::Caselle: return QString::fromUtf8(caselle);
    }
    // Reached only by a value outside the enumeration; the empty text then yields no statements.
    return {};
}

// The buffer is cleared even when it held only blanks, so the next statement starts from nothing.
// Two semicolons in a row therefore add no empty entry.
void aggiungiIstruzione(QStringList& istruzioni, QString& corrente)
{
    const QString pulita = corrente.trimmed();
    if (!pulita.isEmpty()) istruzioni << pulita;
    corrente.clear();
}

}  // namespace

// One pass over the characters, with the open quote as its only state. For example, "A; -- x;y"
// followed by a new line and "B" gives "A" and "B", as the semicolon in the comment is skipped.
// Every semicolon outside quotes and comments ends a statement, so a script must not hold
// statements with inner ones, such as a trigger body.
QStringList dividiIstruzioni(const QString& script)
{
    QStringList istruzioni;
    QString corrente;
    QChar virgolette;  // the quote character we are inside of, or null
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        // Quoted text is tested first, so semicolons and "--" inside it are kept as they are. Only
        // the character that opened the quote closes it: an apostrophe within double quotes
        // changes nothing.
        if (!virgolette.isNull()) {
            corrente += c;
            if (c == virgolette) virgolette = QChar();  // a doubled quote reopens at once
        } else if (c == u'\'' || c == u'"') {
            corrente += c;
            virgolette = c;
        } else if (c == u'-' && i + 1 < script.size() && script.at(i + 1) == u'-') {
            while (i < script.size() && script.at(i) != u'\n') ++i;
            // The skip stops on the line end, which the outer loop then steps over. Putting a line
            // break back keeps the words on either side of the comment apart. Apostrophes in the
            // comment are skipped too, so they open no quote.
            corrente += u'\n';
        } else if (c == u';') {
            aggiungiIstruzione(istruzioni, corrente);
        } else {
            corrente += c;
        }
    }
    // Picks up a last statement that has no closing semicolon. After a final semicolon only blanks
    // remain, and they add nothing.
    aggiungiIstruzione(istruzioni, corrente);
    return istruzioni;
}

QStringList istruzioniSchemaBase(TipoDatabase tipo) { return dividiIstruzioni(testoSchema(tipo)); }

void creaSchemaBase(const QSqlDatabase& database, TipoDatabase tipo)
{
    // An exception from `esegui` leaves the loop at once, with the earlier statements already run.
    // Undoing them is up to the caller's transaction.
    for (const QString& istruzione : istruzioniSchemaBase(tipo)) esegui(database, istruzione);
}

}  // namespace db
