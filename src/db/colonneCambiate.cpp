#include "db/colonneCambiate.h"

#include "db/database.h"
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
    for (qsizetype k = 0; k < nomi.size(); ++k)
        colonne.append({nomi.at(k), caricati ? std::optional(caricati->at(k)) : std::nullopt, salvati.at(k)});
    return colonne;
}

bool aggiornaColonneCambiate(const QSqlDatabase& dati, const QString& tabella, const QList<ColonnaSalvata>& colonne,
                             const QString& condizione, const QVariantList& chiave)
{
    QStringList assegnazioni;
    QVariantList valori;
    for (const ColonnaSalvata& c : colonne) {
        if (c.caricato && uguali(*c.caricato, c.salvato)) continue;
        assegnazioni << c.nome + QStringLiteral(" = ") + c.assegnazione;
        valori << c.salvato;
    }
    if (assegnazioni.isEmpty())
        return db::esegui(dati, QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(tabella, condizione), chiave).next();
    valori << chiave;
    const QSqlQuery query = db::esegui(
        dati, QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(tabella, assegnazioni.join(QStringLiteral(", ")), condizione),
        valori);
    return query.numRowsAffected() > 0;
}

qint64 numeroLibero(const QSqlDatabase& dati, const QString& tabella, const QString& colonna, qint64 proposto)
{
    if (!db::esegui(dati, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(tabella, colonna), {proposto}).next())
        return proposto;
    QSqlQuery massimo = db::esegui(dati, QStringLiteral("SELECT max(%2) FROM %1").arg(tabella, colonna));
    return massimo.next() ? massimo.value(0).toLongLong() + 1 : proposto;
}
