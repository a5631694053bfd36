#pragma once

#include "support/attesaBloccoBreve.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace giroGuasti {

// Another process holding the till's database in a write of its own, until it is let go; meanwhile the
// till's connections to it wait for it only briefly.
class DatiOccupati {
public:
    explicit DatiOccupati(const QString& percorso)
        : nome_(QStringLiteral("occupati-%1").arg(reinterpret_cast<quintptr>(this)))
        , attesaBreve_(percorso)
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
    AttesaBloccoBreve attesaBreve_;
};

}  // namespace giroGuasti
