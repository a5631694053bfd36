#pragma once

#include "support/coppiaPty.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

// A serial scale on a pty pair: a thread of its own answers every request "W" + carriage return with
// the reply it was given (none when empty), and records every byte the till sent. Bytes the scale
// sends unasked are written with `inviaNonRichiesto`.
class BilanciaSimulata {
public:
    explicit BilanciaSimulata(QByteArray risposta);
    ~BilanciaSimulata();
    BilanciaSimulata(const BilanciaSimulata&) = delete;
    BilanciaSimulata& operator=(const BilanciaSimulata&) = delete;

    QString percorso() const { return pty_.percorso(); }
    QByteArray ricevuti() const;
    void inviaNonRichiesto(const QByteArray& dati);

private:
    void ascolta();

    CoppiaPty pty_;
    const QByteArray risposta_;
    mutable std::mutex mutex_;
    QByteArray ricevuti_;
    std::atomic<bool> fine_{false};
    std::thread filo_;
};
