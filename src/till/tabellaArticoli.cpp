/*
 * Runs the till's reads and writes on the articles in `codean`, with one look at the VAT rates for
 * advances. The constructor fixes the SQL of the kept statements, and the methods pass the
 * connection and the values in the order of the `?` marks. The kept statements are used again and
 * again, so a query is finished once its row has been copied out; an unfinished SELECT would keep
 * its read open. Lookups of in-store codes work on a range of codes sharing a prefix, and the
 * private helpers turn rows into articles by column position.
 */
#include "till/tabellaArticoli.h"

#include "db/database.h"


namespace {

constexpr qsizetype lunghezzaCodice = 13;
// The part of an in-store code that tells the article; the characters after it may differ between
// two codes of the same article.
constexpr qsizetype lunghezzaPrefisso = 7;
constexpr int articoloAPeso = 5;
constexpr int articoloRegalo = 2;

// `articoloDaRiga` reads these columns by position, 0 to 13, so a change here needs the same
// change there. The blank at the end lets a WHERE be appended directly.
const QString selezione = QStringLiteral(
    "SELECT eanare, desart, przpub, prezzo2, prezzo3, numpro, codrep, qlimite, ivart, tipart, escludopunti, "
    "bilancia, valore_app, codrepsolopunti FROM codean ");

// The codes as a JSON array of strings, for json_each: read at every close with a card, where Qt's
// document classes would build a tree only to write it out again.
QString elencoJson(const QStringList& codici)
{
    // An empty list becomes "[]", for which json_each yields no row.
    QString elenco = QStringLiteral("[");
    for (const QString& codice : codici) {
        // More than one character means that a code already follows the bracket, so a comma is
        // due.
        if (elenco.size() > 1) elenco += QLatin1Char(',');
        elenco += QLatin1Char('"');
        for (const QChar c : codice) {
            if (c.unicode() < 0x20) {
                elenco += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
                continue;
            }
            // Unescaped, a quote would end the string early and a backslash would change the
            // meaning of the next character.
            if (c == QLatin1Char('"') || c == QLatin1Char('\\')) elenco += QLatin1Char('\\');
            elenco += c;
        }
        elenco += QLatin1Char('"');
    }
    return elenco + QLatin1Char(']');
}

// Keeps Null apart from 0 or an empty text, which the plain conversion would merge.
template <typename T>
std::optional<T> valoreOpzionale(const QVariant& valore)
{
    if (valore.isNull()) return std::nullopt;
    return valore.value<T>();
}

// The article of the row the query stands on.
Articolo articoloDaRiga(const QSqlQuery& query)
{
    Articolo a;
    a.eanare = query.value(0).toString();
    a.desart = valoreOpzionale<QString>(query.value(1));
    // A Null public price stays none, whereas the two list prices below turn Null into 0.
    if (!query.value(2).isNull()) a.przpub = Valuta::daDouble(query.value(2).toDouble());
    a.prezzo2 = Valuta::daDouble(query.value(3).toDouble());
    a.prezzo3 = Valuta::daDouble(query.value(4).toDouble());
    a.numpro = valoreOpzionale<int>(query.value(5));
    a.codrep = valoreOpzionale<int>(query.value(6));
    a.qlimite = valoreOpzionale<qint64>(query.value(7));
    a.ivart = query.value(8);
    a.tipart = valoreOpzionale<int>(query.value(9));
    a.escludopunti = query.value(10).toInt();
    a.aPeso = query.value(11).toInt() == 1;
    a.valoreApp = query.value(12).toDouble();
    a.codrepSoloPunti = query.value(13).toInt();
    return a;
}

std::optional<Articolo> leggiArticolo(QSqlQuery& query)
{
    if (!query.next()) return std::nullopt;
    // Copied before finish, after which the row's values can no longer be read.
    Articolo a = articoloDaRiga(query);
    query.finish();
    return a;
}

bool trovata(QSqlQuery& query)
{
    // Kept in a variable because finish gives up the row the query stands on.
    const bool riga = query.next();
    query.finish();
    return riga;
}

}  // namespace

// Only sets the texts; the order of the `?` marks is the order of the values in the methods below.
// SQLite computes the right sides of an UPDATE from the row as it was, so `uscita_` adds the
// quantity a second time for `giacenza`: with 10 in, 3 out and 2 sold, `qtaUscita` becomes 5 and
// `giacenza` 10 - (3 + 2) = 5. The two ON CONFLICT statements need a unique index on `eanare`.
TabellaArticoli::TabellaArticoli()
    : esatto_(selezione + QStringLiteral("WHERE eanare = ?"))
    // The codes come as one JSON array: one statement for any number of them.
    // Each code of the list looked up in the codes' index: an IN list would be gathered into a
    // temporary table first.
    , perPunti_(QStringLiteral("SELECT c.eanare, c.numpro, c.tipart, c.escludopunti, c.valore_app "
                               "FROM json_each(?) AS j JOIN codean AS c ON c.eanare = j.value"))
    , perBilancia_(selezione + QStringLiteral("WHERE codbil = ? ORDER BY eanare LIMIT 1"))
    , esistenza_(QStringLiteral("SELECT 1 FROM codean WHERE eanare = ?"))
    , codiciEan_(QStringLiteral("SELECT eanare, codare, colare, tagliare FROM codean WHERE eanare = ?"))
    , codiciCodare_(QStringLiteral(
          "SELECT eanare, codare, colare, tagliare FROM codean WHERE codare = ? ORDER BY eanare LIMIT 1"))
    // A range over the code index: no character of the scanned code acts as a pattern.
    , interno_(QStringLiteral("SELECT eanare FROM codean WHERE eanare >= ? AND eanare < ? "
                              "AND length(eanare) = ? AND tipart = ? ORDER BY eanare LIMIT 1"))
    , prefissoInterno_(selezione
                       + QStringLiteral("WHERE eanare >= ? AND eanare < ? AND COALESCE(tipart, 0) <> ? "
                                        "ORDER BY eanare LIMIT 1"))
    , prefissoDocumento_(selezione + QStringLiteral("WHERE eanare >= ? AND eanare < ? ORDER BY eanare LIMIT 1"))
    // One statement, so the two counters never part even with another till writing.
    , giacenza_(QStringLiteral(
          "UPDATE codean SET even = COALESCE(even, 0) + ?, egia = COALESCE(egia, 0) - ? WHERE eanare = ?"))
    , uscita_(QStringLiteral("UPDATE codean SET qtaUscita = COALESCE(qtaUscita, 0) + ?, "
                             "giacenza = COALESCE(qtaEntrata, 0) - (COALESCE(qtaUscita, 0) + ?) WHERE eanare = ?"))
    , ivaAcconto_(QStringLiteral("SELECT codali FROM aliquote WHERE lower(dscaliquo) LIKE '%acconto%' "
                                 "AND perce = 0 ORDER BY codali LIMIT 1"))
    , inserimentoAcconto_(QStringLiteral(
          "INSERT INTO codean (eanare, desart, przpub, ivart, codrep, numpro, codpro, valore_app, pezzi_app, "
          "qtaentrata, qtauscita, giacenza, tipart) VALUES (?, ?, ?, ?, 1, 0, 0, NULL, NULL, 1, 0, 1, 3)"))
    , variazione_(QStringLiteral(
          "INSERT INTO codean (eanare, desart, przpub, prezzo2, ivart, codrep, tipart, dataAgg, valore_app, "
          "pezzi_app, qtaEntrata, qtaUscita, giacenza, prezzo3, numpro, codpro) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0) ON CONFLICT (eanare) DO UPDATE SET "
          "desart = excluded.desart, przpub = excluded.przpub, prezzo2 = excluded.prezzo2, ivart = excluded.ivart, "
          "codrep = excluded.codrep, tipart = excluded.tipart, dataAgg = excluded.dataAgg"))
    , offertaSede_(QStringLiteral(
          "INSERT INTO codean (eanare, desart, ivart, codrep, numpro, przpub, dataAgg, flagAgg, codpro, tipart, "
          "prezzo2, prezzo3, valore_app, pezzi_app, qtaEntrata, qtaUscita, giacenza) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, 'A', 1, 1, 0, 0, 0, 0, 0, 0, 0) ON CONFLICT (eanare) DO UPDATE SET "
          "desart = excluded.desart, ivart = excluded.ivart, codrep = excluded.codrep, numpro = excluded.numpro, "
          "przpub = excluded.przpub, dataAgg = excluded.dataAgg, flagAgg = excluded.flagAgg"))
{}

std::optional<Articolo> TabellaArticoli::cerca(const QSqlDatabase& dati, const QString& codice)
{
    // The exact code comes first, so an in-store code stored as an article of its own is not
    // replaced by the weighed-price article of its prefix.
    if (auto articolo = cercaEsatto(dati, codice)) return articolo;
    const auto interno = codiceInterno(dati, codice);
    if (!interno) return std::nullopt;
    return cercaEsatto(dati, *interno);
}

std::optional<Articolo> TabellaArticoli::cercaEsatto(const QSqlDatabase& dati, const QString& codice)
{
    return leggiArticolo(esatto_.esegui(dati, {codice}));
}

QHash<QString, Articolo> TabellaArticoli::cercaPerPunti(const QSqlDatabase& dati, const QStringList& codici)
{
    QSqlQuery& query = perPunti_.esegui(dati, {elencoJson(codici)});
    QHash<QString, Articolo> trovati;
    while (query.next()) {
        // Only the five fields set below come from the table; the others keep their defaults and
        // say nothing about the stored article.
        Articolo articolo;
        articolo.eanare = query.value(0).toString();
        articolo.numpro = valoreOpzionale<int>(query.value(1));
        articolo.tipart = valoreOpzionale<int>(query.value(2));
        articolo.escludopunti = query.value(3).toInt();
        articolo.valoreApp = query.value(4).toDouble();
        // A code given twice finds the same article twice, and the second simply replaces the
        // first.
        trovati.insert(articolo.eanare, std::move(articolo));
    }
    query.finish();
    return trovati;
}

std::optional<Articolo> TabellaArticoli::cercaPerCodiceBilancia(const QSqlDatabase& dati, const QString& codiceBilancia)
{
    return leggiArticolo(perBilancia_.esegui(dati, {codiceBilancia}));
}

bool TabellaArticoli::esiste(const QSqlDatabase& dati, const QString& codice)
{
    return trovata(esistenza_.esegui(dati, {codice}));
}

std::optional<qint64> TabellaArticoli::codiceArticolo(const QSqlDatabase& dati, const QString& codice)
{
    // A local query and not a kept statement: it ends with the function and needs no finish.
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT codare FROM codean WHERE eanare = ?"), {codice});
    if (!q.next()) return std::nullopt;
    return q.value(0).toLongLong();
}

std::optional<Articolo> TabellaArticoli::cercaPerPrefissoInterno(const QSqlDatabase& dati, const QString& codice)
{
    // A shorter code has no complete prefix to search by.
    if (codice.size() < lunghezzaPrefisso) return std::nullopt;
    const QString prefisso = codice.left(lunghezzaPrefisso);
    QString oltre = prefisso;
    // The excluded upper end of the range is the prefix with its last character raised by one:
    // 2001234 searches from "2001234" up to, but without, "2001235". After a 9 comes ":", which
    // sorts right behind it, so that case works as well.
    oltre.back() = QChar(char16_t(oltre.back().unicode() + 1));
    // The statement counts a missing `tipart` as 0, since comparing Null with <> would drop those
    // articles.
    return leggiArticolo(prefissoInterno_.esegui(dati, {prefisso, oltre, articoloRegalo}));
}

std::optional<Articolo> TabellaArticoli::cercaPerDocumento(const QSqlDatabase& dati, const QString& codice)
{
    constexpr int prefissoDocumento = 6;
    // Past this test the code has at least one character, which back() below needs. A code shorter
    // than six characters serves whole as its own prefix.
    if (!codice.startsWith(QLatin1Char('2'))) return cercaEsatto(dati, codice);
    const QString prefisso = codice.left(prefissoDocumento);
    QString oltre = prefisso;
    oltre.back() = QChar(char16_t(oltre.back().unicode() + 1));
    // Unlike the other two prefix searches, this one accepts an article of any kind.
    return leggiArticolo(prefissoDocumento_.esegui(dati, {prefisso, oltre}));
}

std::optional<QString> TabellaArticoli::codiceInterno(const QSqlDatabase& dati, const QString& codice)
{
    if (!codice.startsWith(QLatin1Char('2')) || codice.size() < lunghezzaPrefisso) return std::nullopt;
    const QString prefisso = codice.left(lunghezzaPrefisso);
    QString oltre = prefisso;
    oltre.back() = QChar(char16_t(oltre.back().unicode() + 1));
    // For 2001234005998 the prefix is 2001234, and a stored 2001234000000 of kind 5 matches.
    // Length and kind are tested in the statement, so a shorter code or another kind within the
    // range does not hide a match further on.
    QSqlQuery& query = interno_.esegui(dati, {prefisso, oltre, lunghezzaCodice, articoloAPeso});
    std::optional<QString> trovato;
    if (query.next()) trovato = query.value(0).toString();
    query.finish();
    return trovato;
}

bool TabellaArticoli::scaricaGiacenza(const QSqlDatabase& dati, const QString& codice, int quantita)
{
    // The quantity is bound twice, once for each counter. SQLite counts a matched row even when
    // its values stay the same, so a quantity of 0 still returns true for an existing article.
    return giacenza_.esegui(dati, {quantita, quantita, codice}).numRowsAffected() > 0;
}

void TabellaArticoli::applicaVariazione(const QSqlDatabase& dati, const VariazioneArticolo& v)
{
    // These eight values fill the `?` marks of the INSERT; for a code already stored, the update
    // takes the same values from `excluded`.
    variazione_.esegui(dati,
                       {v.eanare, v.desart, v.przpub.toDouble(), v.prezzo2.toDouble(), v.ivart, v.codrep, v.tipart,
                        db::testoData(v.dataagg)});
}

void TabellaArticoli::applicaOffertaSede(const QSqlDatabase& dati, const ArticoloInOfferta& a)
{
    // The order differs from that of `applicaVariazione`: here VAT code, department and offer come
    // before the price.
    offertaSede_.esegui(
        dati, {a.eanare, a.desart, a.ivart, a.codrep, a.numpro, a.przpub.toDouble(), db::testoData(a.dataagg)});
}

bool TabellaArticoli::registraUscita(const QSqlDatabase& dati, const QString& codice, double quantita)
{
    // The quantity goes in twice, for the new `qtaUscita` and for the stock computed from it.
    return uscita_.esegui(dati, {quantita, quantita, codice}).numRowsAffected() > 0;
}

int TabellaArticoli::codiceIvaAcconto(const QSqlDatabase& dati)
{
    constexpr int ivaPredefinita = 4;
    QSqlQuery& query = ivaAcconto_.esegui(dati, {});
    // "04" becomes 4. The default stands in only when no row is found; a code that is no number
    // gives 0.
    const int codice = query.next() ? query.value(0).toString().trimmed().toInt() : ivaPredefinita;
    query.finish();
    return codice;
}

void TabellaArticoli::inserisciAcconto(const QSqlDatabase& dati, const QString& codice, const QString& descrizione,
                                       Valuta importo, int codiceIva)
{
    // The sign is turned here, so the advance is passed as a positive amount: 50 is stored as -50.
    // Unlike the two statements with ON CONFLICT, this is a plain INSERT, so a code already taken
    // raises an error instead of changing that article.
    inserimentoAcconto_.esegui(dati, {codice, descrizione, (-importo).toDouble(), codiceIva});
}

namespace {

// Serves both code lookups, which therefore must select the same four columns in the same order.
// The statement is finished on either path, and a Null `codare` reads 0.
std::optional<CodiciArticolo> codiciDa(QSqlQuery& q)
{
    if (!q.next()) {
        q.finish();
        return std::nullopt;
    }
    CodiciArticolo c{q.value(0).toString(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString()};
    q.finish();
    return c;
}

}  // namespace

std::optional<CodiciArticolo> TabellaArticoli::codiciPerEan(const QSqlDatabase& dati, const QString& codice)
{
    return codiciDa(codiciEan_.esegui(dati, {codice}));
}

std::optional<CodiciArticolo> TabellaArticoli::codiciPerCodare(const QSqlDatabase& dati, int codare)
{
    return codiciDa(codiciCodare_.esegui(dati, {codare}));
}
