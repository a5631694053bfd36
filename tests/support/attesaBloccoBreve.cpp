/*
 * Shortens SQLite's busy timeout on the open connections to one file, then puts it back: the
 * constructor reads the old value before it writes the new one, the destructor restores it. The
 * connections are looked up by path each time, none is kept.
 */
#include "support/attesaBloccoBreve.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

QList<QSqlDatabase> connessioniAperte(const QString& percorso)
{
    QList<QSqlDatabase> aperte;
    for (const QString& nome : QSqlDatabase::connectionNames()) {
        // `false` keeps the lookup from opening a connection that is closed.
        const QSqlDatabase dati = QSqlDatabase::database(nome, false);
        if (dati.isOpen() && dati.databaseName() == percorso) aperte << dati;
    }
    return aperte;
}

void impostaAttesa(const QString& percorso, int ms)
{
    for (const QSqlDatabase& dati : connessioniAperte(percorso))
        QSqlQuery(dati).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms));
}

int attesa(const QString& percorso)
{
    for (const QSqlDatabase& dati : connessioniAperte(percorso)) {
        QSqlQuery q(dati);
        if (q.exec(QStringLiteral("PRAGMA busy_timeout")) && q.next()) return q.value(0).toInt();
    }
    return 0;
}

}  // namespace

AttesaBloccoBreve::AttesaBloccoBreve(const QString& percorso, int ms)
    : percorso_(percorso)
    , prima_(attesa(percorso))
{
    impostaAttesa(percorso_, ms);
}

AttesaBloccoBreve::~AttesaBloccoBreve()
{
    if (prima_ > 0) impostaAttesa(percorso_, prima_);
}
