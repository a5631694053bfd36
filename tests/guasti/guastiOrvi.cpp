#include "guastiOrvi.h"

#include "letturaOrvi.h"
#include "rigaSullaCarta.h"
#include "support/simulatoreOrvi.h"

#include <algorithm>

namespace giroGuasti {

namespace {

// The frames of `comandi` the fault waits for: as the simulator strikes, those beginning with `inizio`.
qsizetype arrivati(const QStringList& comandi, const QString& inizio)
{
    return std::count_if(comandi.cbegin(), comandi.cend(), [&](const QString& c) { return c.startsWith(inizio); });
}

// A busy answer repeated this often outlasts the control's retries: the till gives up.
bool finoAllaResa(int volte) { return volte >= 1000; }

}  // namespace

GuastiOrvi::GuastiOrvi(SimulatoreOrvi& dispositivo)
    : dispositivo_(dispositivo)
{
    // Looked at on every pass of the event loop, which the control turns while it waits for a reply.
    sorveglianza_.setInterval(0);
    connect(&sorveglianza_, &QTimer::timeout, this, &GuastiOrvi::sorveglia);
}

void GuastiOrvi::arma(Guasto guasto, int, const QString& comando, int volte, bool eseguito)
{
    if (colpito_ && !primoPreso_) primoPreso_ = colpitoPreso();
    guasto_ = guasto;
    comando_ = comando;
    ricevutiPrima_ = arrivati(dispositivo_.comandi(), comando);
    eseguitiPrima_ = arrivati(dispositivo_.eseguiti(), comando);
    armato_ = true;
    colpito_ = false;
    acceso_ = false;
    presto_ = eseguito;
    volte_ = volte;
    segnoAlColpo_ = -1;
    SimulatoreOrvi::RispostaComando risposta;
    switch (guasto) {
    case Guasto::rifiuto:
        risposta.erroreDelComando = true;
        dispositivo_.rifiuta(comando, risposta, volte);
        break;
    case Guasto::occupato: dispositivo_.occupatoDa(comando, finoAllaResa(volte) ? -1 : volte); break;
    case Guasto::rispostaPersa: dispositivo_.perdiRispostaDa(comando, 1); break;
    case Guasto::silenzio:
    case Guasto::spentoEAcceso: dispositivo_.taciDa(comando, false); break;
    case Guasto::cassaUccisa: dispositivo_.taciDa(comando, eseguito); break;
    }
    sorveglianza_.start();
}

void GuastiOrvi::sorveglia()
{
    if (colpito_) {
        // Switched on while the control still calls it: the control's next ENQ finds it empty.
        if (dispositivo_.enqRicevuti() - enqAlColpo_ < 2) return;
        sorveglianza_.stop();
        spegniEAccendi();
        return;
    }
    if (!armato_ || arrivati(dispositivo_.comandi(), comando_) <= ricevutiPrima_) return;
    armato_ = false;
    colpito_ = true;
    enqAlColpo_ = dispositivo_.enqRicevuti();
    // Past the command struck, when the device took it: what comes from here on came after the stop.
    segnoAlColpo_ = int(dispositivo_.eseguiti().size());
    if (!primoColpo_) primoColpo_ = segnoAlColpo_ - (*colpitoPreso() ? 1 : 0);
    if (!(guasto_ == Guasto::spentoEAcceso && presto_)) sorveglianza_.stop();
    if (guasto_ == Guasto::cassaUccisa && allArrivo) allArrivo();
}

void GuastiOrvi::spegniEAccendi()
{
    if (guasto_ != Guasto::spentoEAcceso || !colpito_ || acceso_) return;
    acceso_ = true;
    spegnimenti_ << int(dispositivo_.eseguiti().size());
    dispositivo_.spegniEAccendi();
}

void GuastiOrvi::spegniEAccendiOra()
{
    spegnimenti_ << int(dispositivo_.eseguiti().size());
    dispositivo_.spegniEAccendi();
}

void GuastiOrvi::alPrimoMessaggio()
{
    if (guasto_ == Guasto::silenzio) dispositivo_.riaccendi();
    spegniEAccendi();
}

void GuastiOrvi::sana()
{
    armato_ = false;
    sorveglianza_.stop();
    spegniEAccendi();
    dispositivo_.riaccendi();
    dispositivo_.libera();
    dispositivo_.dimenticaRifiuti();
}

void GuastiOrvi::rifiutaTutto()
{
    dispositivo_.riaccendi();
    dispositivo_.libera();
    dispositivo_.dimenticaRifiuti();
    SimulatoreOrvi::RispostaComando rifiuto;
    rifiuto.erroreDelComando = true;
    dispositivo_.rifiuta(QString(), rifiuto);
}

std::optional<bool> GuastiOrvi::colpitoPreso() const
{
    if (primoPreso_) return primoPreso_;
    if (!colpito_) return std::nullopt;
    // Read where the fault struck: a retry may send the command again later.
    return arrivati(dispositivo_.eseguiti().mid(0, segnoAlColpo_), comando_) > eseguitiPrima_;
}

std::optional<int> GuastiOrvi::fermoIgnoto() const
{
    if (!colpito_ || guasto_ == Guasto::rifiuto || (guasto_ == Guasto::occupato && !finoAllaResa(volte_))) return std::nullopt;
    return segnoAlColpo_;
}

int GuastiOrvi::segno() const { return int(dispositivo_.eseguiti().size()); }

QList<DocumentoDelDispositivo> GuastiOrvi::documentiDa(int segno) const
{
    QList<DocumentoDelDispositivo> documenti;
    const Lettura lettura = leggiOrvi(dispositivo_.eseguiti(), spegnimenti_);
    for (const auto& [indice, documento] : lettura.finiti)
        if (indice >= segno) documenti << documento;
    return documenti;
}

bool GuastiOrvi::aperto() const
{
    return leggiOrvi(dispositivo_.eseguiti(), spegnimenti_).aperto() || dispositivo_.documento().aperto();
}

std::optional<bool> GuastiOrvi::rigaSullaCarta(const QString& riga) const
{
    const Lettura lettura = leggiOrvi(dispositivo_.eseguiti(), spegnimenti_);
    if (!lettura.aperto()) return std::nullopt;
    return rigaTraIComandi(riga, lettura.sullaCarta(), TipoStampante::orviControllo);
}

bool GuastiOrvi::ultimoTestoFinitoDa(int segno) const
{
    const auto [inizio, finito] = leggiOrvi(dispositivo_.eseguiti(), spegnimenti_).ultimoTesto();
    return inizio >= segno && finito;
}

int GuastiOrvi::segnoComandi() const { return int(dispositivo_.comandi().size()); }

ComandiInviati GuastiOrvi::comandiDa(int segno) const { return comandiOrvi(dispositivo_.comandi().mid(segno)); }

QStringList GuastiOrvi::rifiutiNonArmati() const { return dispositivo_.rifiutiDelDocumento(); }

QString GuastiOrvi::presiDa(int segno) const { return testoComandiOrvi(dispositivo_.eseguiti().mid(segno)); }

}  // namespace giroGuasti
