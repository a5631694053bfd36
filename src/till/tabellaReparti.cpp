#include "till/tabellaReparti.h"

#include "db/database.h"

#include <QSqlQuery>

QList<int> codiciReparti(const QSqlDatabase& dati)
{
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT reparto FROM reparti ORDER BY reparto"));
    QList<int> codici;
    while (q.next()) codici << q.value(0).toInt();
    return codici;
}

QList<TotaleReparto> totaliReparti(const QSqlDatabase& dati)
{
    QSqlQuery q = db::esegui(dati,
                             QStringLiteral("SELECT reparto, descrizione, iva, incasso, \"quantità\" FROM reparti "
                                            "WHERE incasso <> 0 ORDER BY reparto"));
    QList<TotaleReparto> totali;
    while (q.next())
        totali << TotaleReparto{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                                Valuta::daDouble(q.value(3).toDouble()), q.value(4).toDouble()};
    return totali;
}
