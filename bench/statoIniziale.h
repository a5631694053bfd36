#pragma once

// The state every repetition of a ratio benchmark starts from: the till's database as filled, kept
// aside once, and laid back over the till's file (its WAL gone) before each repetition, outside the
// timing. No case then meets what another, or an earlier repetition of its own, left behind: rows and
// counters, free pages, a WAL grown by its writes, statements kept on the connection.
#include "db/database.h"
#include "support/baseTemporanea.h"

#include <QFile>

#include <stdexcept>

#include <unistd.h>

class StatoIniziale {
public:
    explicit StatoIniziale(const BaseTemporanea& base)
        : percorso_(base.percorsoDati())
        , copia_(base.unita() + QStringLiteral("/iniziale.mdb"))
    {
        db::esegui(base.dati(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        db::chiudiDatabase(percorso_);
        copia(percorso_, copia_);
    }

    // Call with no handle of the till's connection left: the connection is closed and opens again on
    // its next use.
    void ripristina() const
    {
        db::chiudiDatabase(percorso_);
        for (const char* coda : {"-wal", "-shm"}) QFile::remove(percorso_ + QLatin1String(coda));
        copia(copia_, percorso_);
    }

private:
    // The copy reaches the disk here, so that no write-back of it falls into the timing.
    static void copia(const QString& da, const QString& a)
    {
        QFile::remove(a);
        QFile copiato(a);
        if (!QFile::copy(da, a) || !copiato.open(QIODevice::ReadWrite) || ::fsync(copiato.handle()) != 0)
            throw std::runtime_error("cannot copy the filled database");
    }

    QString percorso_;
    QString copia_;
};
