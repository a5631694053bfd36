#pragma once

// The Orvi device simulator in a thread of its own, as the benchmarks of the Orvi link use it.

#include "support/simulatoreOrvi.h"

#include <QThread>

#include <memory>

// The device answers from its own thread, as a real one does while the till sleeps between polls.
class DispositivoInFilo {
public:
    DispositivoInFilo()
    {
        filo.start();
        QMetaObject::invokeMethod(
            &contesto,
            [this] {
                simulatore = std::make_unique<SimulatoreOrvi>();
                avviato = simulatore->avviaUdp(QHostAddress(QStringLiteral("127.0.0.2")));
                porta = simulatore->porta();
            },
            Qt::BlockingQueuedConnection);
    }
    ~DispositivoInFilo()
    {
        QMetaObject::invokeMethod(
            &contesto, [this] { simulatore.reset(); }, Qt::BlockingQueuedConnection);
        filo.quit();
        filo.wait();
    }
    qsizetype comandiRicevuti()
    {
        qsizetype quanti = 0;
        QMetaObject::invokeMethod(
            &contesto, [&] { quanti = simulatore->comandi().size(); }, Qt::BlockingQueuedConnection);
        return quanti;
    }

    bool avviato = false;
    quint16 porta = 0;

private:
    struct Contesto : QObject {
        explicit Contesto(QThread& filo) { moveToThread(&filo); }
    };
    QThread filo;
    Contesto contesto{filo};
    std::unique_ptr<SimulatoreOrvi> simulatore;
};
