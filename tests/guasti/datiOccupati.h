#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace giroGuasti {

// How long the open connections of this process to the file `percorso` wait for another's lock, from now on
// (the till's own wait would make every case with the database held spend seconds on each statement).
inline void impostaAttesaBlocco(const QString& percorso, int ms)
{
    for (const QString& nome : QSqlDatabase::connectionNames()) {
        const QSqlDatabase dati = QSqlDatabase::database(nome, false);
        if (dati.isOpen() && dati.databaseName() == percorso)
            QSqlQuery(dati).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms));
    }
}

// How long an open connection of this process to the file `percorso` waits for another's lock; none open: 0.
inline int attesaBlocco(const QString& percorso)
{
    for (const QString& nome : QSqlDatabase::connectionNames()) {
        const QSqlDatabase dati = QSqlDatabase::database(nome, false);
        if (!dati.isOpen() || dati.databaseName() != percorso) continue;
        QSqlQuery q(dati);
        if (q.exec(QStringLiteral("PRAGMA busy_timeout")) && q.next()) return q.value(0).toInt();
    }
    return 0;
}

// Another process holding the till's database in a write of its own, until it is let go. Meanwhile the
// till's connections to the file wait for it only briefly, then as long as before: nothing lets the file go
// while the till's one thread waits, so its own wait would only make each statement fail seconds later.
class DatiOccupati {
public:
    explicit DatiOccupati(const QString& percorso)
        : nome_(QStringLiteral("occupati-%1").arg(reinterpret_cast<quintptr>(this)))
        , percorso_(percorso)
        , attesaPrima_(attesaBlocco(percorso))
    {
        impostaAttesaBlocco(percorso_, attesaBreveMs);
        QSqlDatabase dati = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
        dati.setDatabaseName(percorso);
        dati.open();
        QSqlQuery(dati).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~DatiOccupati()
    {
        {
            QSqlDatabase dati = QSqlDatabase::database(nome_);
            QSqlQuery(dati).exec(QStringLiteral("ROLLBACK"));
            dati.close();
        }
        QSqlDatabase::removeDatabase(nome_);
        if (attesaPrima_ > 0) impostaAttesaBlocco(percorso_, attesaPrima_);
    }
    DatiOccupati(const DatiOccupati&) = delete;
    DatiOccupati& operator=(const DatiOccupati&) = delete;

private:
    static constexpr int attesaBreveMs = 20;

    QString nome_;
    QString percorso_;
    int attesaPrima_;
};

}  // namespace giroGuasti
