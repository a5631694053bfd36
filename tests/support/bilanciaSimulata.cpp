/*
 * Plays the scale on a thread that reads the pty and answers until the destructor sets `fine_` and
 * joins it. `ricevuti_` is shared with the caller's thread under `mutex_`.
 */
#include "support/bilanciaSimulata.h"

#include <utility>

namespace {

const QByteArray richiesta = QByteArrayLiteral("W\r");
constexpr int pausaLetturaMs = 5;

}  // namespace

// `filo_` is declared last, so the thread starts when all it uses is built.
BilanciaSimulata::BilanciaSimulata(QByteArray risposta)
    : risposta_(std::move(risposta))
    , filo_([this] { ascolta(); })
{}

BilanciaSimulata::~BilanciaSimulata()
{
    fine_ = true;
    filo_.join();
}

QByteArray BilanciaSimulata::ricevuti() const
{
    const std::lock_guard blocco(mutex_);
    return ricevuti_;
}

void BilanciaSimulata::inviaNonRichiesto(const QByteArray& dati) { pty_.scrivi(dati); }

void BilanciaSimulata::ascolta()
{
    QByteArray inAttesa;
    while (!fine_) {
        const QByteArray arrivati = pty_.leggi(pausaLetturaMs);
        if (arrivati.isEmpty()) continue;
        {
            const std::lock_guard blocco(mutex_);
            ricevuti_ += arrivati;
        }
        // A request may come in two reads: a "W" waits here for its "\r".
        inAttesa += arrivati;
        qsizetype posizione = 0;
        while ((posizione = inAttesa.indexOf(richiesta)) >= 0) {
            inAttesa.remove(0, posizione + richiesta.size());
            if (!risposta_.isEmpty()) pty_.scrivi(risposta_);
        }
    }
}
