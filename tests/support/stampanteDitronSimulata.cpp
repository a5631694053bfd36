/*
 * Runs each driver line past the test's fault, the power state and the simulated document, in that
 * order.
 */
#include "support/stampanteDitronSimulata.h"

StampanteDitronSimulata::Esito StampanteDitronSimulata::riga(const QString& riga)
{
    const std::optional<Esito> guasto = primaDellaRiga ? primaDellaRiga(riga) : std::nullopt;
    // A lost reply goes on: the document must still take the line, and the loss is returned last.
    if (guasto && *guasto != Esito::rispostaPersa) return *guasto;
    if (spenta_) return Esito::muta;
    if (!documento_.ricevi(riga)) return Esito::rifiutata;
    presi_ << riga;
    if (dopoLaRiga) dopoLaRiga(riga);
    return guasto.value_or(Esito::presa);
}

void StampanteDitronSimulata::haGiaRicevuto(const QStringList& righe)
{
    for (const QString& r : righe) documento_.ricevi(r);
}

void StampanteDitronSimulata::spegni()
{
    spenta_ = true;
    documento_.spegni();
}

void StampanteDitronSimulata::accendi() { spenta_ = false; }

QStringList StampanteDitronSimulata::rifiutiNuovi()
{
    const QStringList tutti = documento_.rifiuti();
    // With three refusals and two already seen, mid(2) returns just the third.
    const QStringList nuovi = tutti.mid(rifiutiVisti_);
    rifiutiVisti_ = tutti.size();
    return nuovi;
}
