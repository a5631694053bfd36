#include "db/istruzionePreparata.h"

#include "db/database.h"

#include <bit>

namespace {

// Whether a value binds NULL: a null text or byte array does, though it compares equal to an empty one.
bool legaNull(const QVariant& valore)
{
    switch (valore.metaType().id()) {
    case QMetaType::QString: return valore.toString().isNull();
    case QMetaType::QByteArray: return valore.toByteArray().isNull();
    default: return valore.isNull();
    }
}

// Whether `nuovo` binds exactly what `legato` bound: the same type, Null alike, and the same value, a
// real number to the bit (0.0 and -0.0 differ).
bool stessoValore(const QVariant& legato, const QVariant& nuovo)
{
    if (legato.metaType() != nuovo.metaType() || legaNull(legato) != legaNull(nuovo)) return false;
    if (nuovo.metaType().id() == QMetaType::Double)
        return std::bit_cast<quint64>(legato.toDouble()) == std::bit_cast<quint64>(nuovo.toDouble());
    return legato == nuovo;
}

}  // namespace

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
        legati_.clear();
    }
    if (legati_.size() != valori.size()) legati_ = QVariantList(valori.size());
    for (qsizetype i = 0; i < valori.size(); ++i) {
        if (!legati_[i].isValid() || !stessoValore(legati_[i], valori[i])) {
            query_->bindValue(int(i), valori[i]);
            legati_[i] = valori[i];
        }
    }
    if (!query_->exec()) throw db::erroreSql(dati, query_->lastError(), sql_);
    return *query_;
}
