#include "db/istruzionePreparata.h"

#include "db/database.h"

#include <QSqlError>

namespace {

db::ErroreDatabase errore(const QSqlDatabase& dati, const QSqlQuery& query, const QString& sql)
{
    return db::ErroreDatabase(dati.databaseName() + QStringLiteral(": ") + query.lastError().text()
                              + QStringLiteral(" [") + sql + QLatin1Char(']'));
}

}  // namespace

QSqlQuery& IstruzionePreparata::esegui(const QSqlDatabase& dati, const QVariantList& valori)
{
    if (!query_ || !query_->driver() || connessione_ != dati.connectionName()) {
        query_.emplace(dati);
        query_->setForwardOnly(true);
        if (!query_->prepare(sql_)) {
            const db::ErroreDatabase fallito = errore(dati, *query_, sql_);
            query_.reset();
            throw fallito;
        }
        connessione_ = dati.connectionName();
    }
    for (qsizetype i = 0; i < valori.size(); ++i) query_->bindValue(int(i), valori[i]);
    if (!query_->exec()) throw errore(dati, *query_, sql_);
    return *query_;
}
