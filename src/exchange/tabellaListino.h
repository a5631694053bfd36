#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

// One row of the supplier price list `listi01`. Columns without a value are none.
struct VoceListino {
    qint64 codart = 0;
    std::optional<QString> desart;
    std::optional<QString> desgru;
    std::optional<QString> desfor;
    std::optional<QString> umart;
    std::optional<QString> ivart;
    std::optional<double> imbart;
    std::optional<double> cofart;
    std::optional<double> cosmp;
    std::optional<double> ricart;
};

// The SQL of `listi01`; every function throws db::ErroreDatabase when the table cannot be read.
class TabellaListino {
public:
    // By the internal article code (index `primary`).
    static std::optional<VoceListino> perCodice(const QSqlDatabase& dati, qint64 codart);
    // By the supplier's article code (index `codafo`): the first row in internal code order.
    static std::optional<VoceListino> perCodiceFornitore(const QSqlDatabase& dati, const QString& codafo);
};
