#include "db/istruzionePreparata.h"

#include "db/database.h"

QSqlQuery& IstruzionePreparata::esegui(const QSqlDatabase& dati, const QVariantList& valori)
{
    if (!query_ || !query_->driver() || connessione_ != dati.connectionName()) {
        query_.emplace(dati);
        query_->setForwardOnly(true);
        if (!query_->prepare(sql_)) {
            const db::ErroreDatabase fallito = db::erroreSql(dati, query_->lastError(), sql_);
            query_.reset();
            throw fallito;
        }
        connessione_ = dati.connectionName();
    }
    for (qsizetype i = 0; i < valori.size(); ++i) query_->bindValue(int(i), valori[i]);
    if (!query_->exec()) throw db::erroreSql(dati, query_->lastError(), sql_);
    return *query_;
}
