#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <optional>

// A statement that a receipt line runs every time, prepared once on its connection and run again with
// new values: preparing such a statement costs more than running it. It is prepared again when it is
// run on another connection or its connection was closed meanwhile. The owner must not outlive the
// sale screen's use of the database.
class IstruzionePreparata {
public:
    explicit IstruzionePreparata(QString sql)
        : sql_(std::move(sql))
    {}

    // Runs the statement with `valori` bound in order and returns it, positioned before its first row;
    // a reader calls `finish()` once it has read what it needs. Throws db::ErroreDatabase on failure.
    QSqlQuery& esegui(const QSqlDatabase& dati, const QVariantList& valori);

private:
    QString sql_;
    QString connessione_;
    std::optional<QSqlQuery> query_;
    // The values bound at the previous run: a bound value stays with the statement, and binding one
    // costs more than the statement's step, so only those that differ are bound again.
    QVariantList legati_;
};
