/*
 * Saves a form's row by writing only the columns whose value changed since loading, and picks
 * numbers for new rows. The loaded and saved values are paired column by column, and the pairs
 * that differ become one UPDATE limited by key and, when given, by stamp. Every statement goes
 * through db::esegui, whose exceptions pass on to the caller.
 */
#include "db/colonneCambiate.h"

#include "db/database.h"
#include "db/timbroRiga.h"
#include "db/valuta.h"

#include <QSqlQuery>

namespace {

bool numerico(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return true;
    default: return false;
    }
}

bool uguali(const QVariant& a, const QVariant& b)
{
    // A null equals only another null, so replacing null with 0 counts as a change.
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    if (numerico(a) && numerico(b)) return stessoNumeroSalvato(a.toDouble(), b.toDouble());
    return a == b;
}

}  // namespace

bool stessoNumeroSalvato(double caricato, double salvato)
{
    return Valuta::daDouble(caricato) == Valuta::daDouble(salvato);
}

QList<ColonnaSalvata> colonneSalvate(const QStringList& nomi, const QVariantList& salvati,
                                     const std::optional<QVariantList>& caricati)
{
    QList<ColonnaSalvata> colonne;
    // Both value lists must be at least as long as nomi, since one index reads all three.
    for (qsizetype k = 0; k < nomi.size(); ++k)
        colonne.append({nomi.at(k), caricati ? std::optional(caricati->at(k)) : std::nullopt, salvati.at(k)});
    return colonne;
}

bool aggiornaColonneCambiate(const QSqlDatabase& dati, const QString& tabella, const QList<ColonnaSalvata>& colonne,
                             const QString& condizione, const QVariantList& chiave,
                             const std::optional<QVariant>& timbro)
{
    QString riga = condizione;
    QVariantList valoriRiga = chiave;
    if (timbro) {
        // IS lets a null stamp match a null one, which = never would; the brackets keep an OR
        // inside condizione under the stamp test.
        riga = QStringLiteral("(%1) AND %2 IS ?").arg(condizione, db::colonnaTimbro(tabella));
        valoriRiga << *timbro;
    }
    QStringList assegnazioni;
    QVariantList valori;
    for (const ColonnaSalvata& c : colonne) {
        if (c.caricato && uguali(*c.caricato, c.salvato)) continue;
        assegnazioni << c.nome + QStringLiteral(" = ") + c.assegnazione;
        valori << c.salvato;
    }
    // With nothing to write, a SELECT still tells whether the row exists under that key and stamp.
    if (assegnazioni.isEmpty())
        return db::esegui(dati, QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(tabella, riga), valoriRiga).next();
    // The placeholders of SET precede those of WHERE, so the row's values are bound last.
    valori << valoriRiga;
    const QSqlQuery query = db::esegui(
        dati, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(tabella, assegnazioni.join(QStringLiteral(", ")), riga),
        valori);
    return query.numRowsAffected() > 0;
}

QVariant timbroInserito(const QSqlDatabase& dati, const QString& tabella)
{
    // last_insert_rowid belongs to the connection: another insert on dati in between would make
    // this look up the wrong row.
    QSqlQuery q = db::esegui(
        dati,
        QStringLiteral("SELECT %2 FROM %1 WHERE rowid = last_insert_rowid()").arg(tabella, db::colonnaTimbro(tabella)));
    return q.next() ? q.value(0) : QVariant();
}

std::optional<qint64> numeroLibero(const QSqlDatabase& dati, const QString& tabella, const QString& colonna,
                                   qint64 proposto, qint64 massimo)
{
    const auto libero = [&](qint64 numero) {
        return !db::esegui(dati, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(tabella, colonna), {numero})
                    .next();
    };
    if (proposto >= 1 && proposto <= massimo && libero(proposto)) return proposto;
    QSqlQuery piuAlto = db::esegui(dati, QStringLiteral("SELECT max(%2) FROM %1").arg(tabella, colonna));
    const qint64 alto = piuAlto.next() && !piuAlto.value(0).isNull() ? piuAlto.value(0).toLongLong() : 0;
    if (alto < 1) return 1;
    if (alto < massimo) return alto + 1;
    // The query below looks only after numbers in use, so 1 is tested apart; with 1, 2 and 5 taken
    // and massimo 5 it gives 3.
    if (libero(1)) return 1;
    // The first number in use whose next one is free: the lowest gap.
    QSqlQuery varco = db::esegui(dati,
                                 QStringLiteral("SELECT min(a.%2) + 1 FROM %1 AS a WHERE a.%2 >= 1 AND a.%2 < ? AND "
                                                "NOT EXISTS (SELECT 1 FROM %1 AS b WHERE b.%2 = a.%2 + 1)")
                                     .arg(tabella, colonna),
                                 {massimo});
    // With no gap, min still returns one row, holding null.
    if (varco.next() && !varco.value(0).isNull()) return varco.value(0).toLongLong();
    return std::nullopt;
}
