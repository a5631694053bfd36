/*
 * Lists, reads and edits the VAT rates in `aliquote`. The list queries share one base and differ
 * in condition and order; they are only described here, not run. A rate read singly brings its
 * stamp along, and an edit hands that stamp and the loaded values back with the new ones. Adding
 * and deleting each check and write inside one transaction, and an early return leaves it
 * unconfirmed.
 */
#include "till/tabellaAliquote.h"

#include "db/collazioneTesti.h"
#include "db/colonneCambiate.h"
#include "db/database.h"
#include "db/numeriItaliani.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Shared by the list from a description on and by `elencoAliquote`, so both sort alike. The
// connection must know the collation TESTI, or SQLite refuses the statement.
const QString ordineDescrizione = QStringLiteral("dscaliquo COLLATE TESTI");

QueryElenco queryBase()
{
    QueryElenco q;
    // A missing percentage shows as empty, because 0 is a rate of its own.
    const auto intero = [](const QVariant& v) { return v.isNull() ? QString() : formattaIntero(v.toDouble()); };
    // "00": a code stored as "4" reads "04", as the rates are known everywhere else.
    const auto codice = [](const QVariant& v) {
        // Stays false for a text that is no number, which is then shown as stored: "N1" remains
        // "N1", while " 4 " becomes "04".
        bool numero = false;
        const int valore = v.toString().trimmed().toInt(&numero);
        return numero && valore >= 0 ? QStringLiteral("%1").arg(valore, 2, 10, QLatin1Char('0')) : v.toString();
    };
    q.colonne = {{QStringLiteral("codali"), QStringLiteral("Codice"), codice},
                 {QStringLiteral("dscaliquo"), QStringLiteral("Descrizione"), {}},
                 {QStringLiteral("dscbreve"), QStringLiteral("DescrizioneBreve"), {}},
                 {QStringLiteral("perce"), QStringLiteral("Percentuale"), intero}};
    q.origine = QStringLiteral("aliquote");
    q.ordine = QStringLiteral("codali");
    q.chiaveRiga = QStringLiteral("aliquote.rowid");
    return q;
}

std::optional<double> numeroNullabile(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// The way back: an empty QVariant is bound as Null, so a missing percentage is not stored as 0.
QVariant valorePerce(const std::optional<double>& perce) { return perce ? QVariant(*perce) : QVariant(); }

}  // namespace

QueryElenco queryElencoAliquote() { return queryBase(); }

QueryElenco queryAliquoteDaCodice(int codice)
{
    QueryElenco q = queryBase();
    // The CAST makes "4" and "04" both compare as 4. SQLite turns a text without leading digits
    // into 0, so such a code appears only when the list starts at 0 or below.
    q.condizione = QStringLiteral("CAST(codali AS INTEGER) >= ?");
    q.valori = {codice};
    return q;
}

QueryElenco queryAliquoteDaDescrizione(const QString& descrizione)
{
    QueryElenco q = queryBase();
    // The collation written after the parameter governs the comparison. It is the one the list is
    // ordered by, so the rows kept are those from the given description on in that order.
    q.condizione = QStringLiteral("dscaliquo >= ? COLLATE TESTI");
    q.valori = {descrizione};
    q.ordine = ordineDescrizione;
    return q;
}

QList<Aliquota> elencoAliquote(const QSqlDatabase& dati)
{
    QSqlQuery q = db::esegui(
        dati, QStringLiteral("SELECT codali, dscaliquo, dscbreve, perce FROM aliquote ORDER BY ") + ordineDescrizione);
    QList<Aliquota> aliquote;
    while (q.next())
        aliquote << Aliquota{
            q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), numeroNullabile(q.value(3)), {}};
    return aliquote;
}

std::optional<Aliquota> leggiAliquota(const QSqlDatabase& dati, const QString& codali)
{
    // All columns are asked for because naming `timbro` would make the statement fail on a table
    // without it, whereas a record gives an empty value for a name it does not hold.
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT * FROM aliquote WHERE codali = ?"), {codali});
    if (!q.next()) return std::nullopt;
    // By name: the server's rates, which the invoice reads and no editor saves, carry no stamp.
    const QSqlRecord r = q.record();
    return Aliquota{r.value(QStringLiteral("codali")).toString(), r.value(QStringLiteral("dscaliquo")).toString(),
                    r.value(QStringLiteral("dscbreve")).toString(), numeroNullabile(r.value(QStringLiteral("perce"))),
                    r.value(QStringLiteral("timbro"))};
}

bool inserisciAliquota(const QSqlDatabase& dati, const Aliquota& a)
{
    // The unique index on codali refuses a taken code; asking first keeps that out of the error path.
    db::Transazione transazione(dati, db::ModoTransazione::scrittura);
    // Leaves before anything is written, with the transaction unconfirmed.
    if (db::esegui(dati, QStringLiteral("SELECT 1 FROM aliquote WHERE codali = ?"), {a.codali}).next()) return false;
    db::esegui(dati, QStringLiteral("INSERT INTO aliquote (codali, dscaliquo, dscbreve, perce) VALUES (?, ?, ?, ?)"),
               {a.codali, a.dscaliquo, a.dscbreve, valorePerce(a.perce)});
    // The commit can fail even though the INSERT went through, so true is returned only after it.
    if (!transazione.conferma()) throw db::erroreSql(dati, dati.lastError());
    return true;
}

bool aggiornaAliquota(const QSqlDatabase& dati, const Aliquota& a, const std::optional<Aliquota>& caricata)
{
    // The values pair with the column names below by position. New and loaded rate both pass
    // through here, so they are compared in the same form.
    const auto valori = [](const Aliquota& aliquota) -> QVariantList {
        return {aliquota.dscaliquo, aliquota.dscbreve, valorePerce(aliquota.perce)};
    };
    // `codali` only selects the row and is not among the columns written, so an edit cannot change
    // the code of a rate.
    return aggiornaColonneCambiate(
        dati, QStringLiteral("aliquote"),
        colonneSalvate({QStringLiteral("dscaliquo"), QStringLiteral("dscbreve"), QStringLiteral("perce")}, valori(a),
                       caricata ? std::optional(valori(*caricata)) : std::nullopt),
        QStringLiteral("codali = ?"), {a.codali}, caricata ? std::optional(caricata->timbro) : std::nullopt);
}

UsiAliquota usiAliquota(const QSqlDatabase& dati, const QString& codali)
{
    UsiAliquota usi;
    QSqlQuery r = db::esegui(dati, QStringLiteral("SELECT COUNT(*) FROM reparti WHERE iva = ?"), {codali});
    if (r.next()) usi.reparti = r.value(0).toInt();
    bool numero = false;
    const int codice = codali.toInt(&numero);
    // Articles hold the rate as a number, so "04" is looked for as 4. For a code that is no number
    // the count is skipped and `articoli` stays 0.
    if (numero) {
        QSqlQuery a = db::esegui(dati, QStringLiteral("SELECT COUNT(*) FROM codean WHERE ivart = ?"), {codice});
        if (a.next()) usi.articoli = a.value(0).toInt();
    }
    return usi;
}

UsiAliquota eliminaAliquota(const QSqlDatabase& dati, const QString& codali)
{
    db::Transazione transazione(dati);
    const UsiAliquota usi = usiAliquota(dati, codali);
    if (usi.usata()) return usi;
    // A code that is not in the table is no error: the result then shows no uses, just as after a
    // real deletion.
    db::esegui(dati, QStringLiteral("DELETE FROM aliquote WHERE codali = ?"), {codali});
    if (!transazione.conferma()) throw db::erroreSql(dati, dati.lastError());
    return usi;
}
