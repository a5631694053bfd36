#include "db/colonneCambiate.h"

#include "db/database.h"

#include <QSqlQuery>

namespace {

bool uguali(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a == b;
}

}  // namespace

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
