#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace giroGuasti {

// Another process holding the till's database in a write of its own, until it is let go.
class DatiOccupati {
public:
    explicit DatiOccupati(const QString& percorso)
        : nome_(QStringLiteral("occupati-%1").arg(reinterpret_cast<quintptr>(this)))
    {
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
    }
    DatiOccupati(const DatiOccupati&) = delete;
    DatiOccupati& operator=(const DatiOccupati&) = delete;

private:
    QString nome_;
};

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

}  // namespace giroGuasti
