/*
 * Faults are handed to the simulator by command prefix, and a timer then watches the received
 * frames to notice when one has struck. This needs a running event loop. What the device did is
 * not tracked step by step: the queries read its journal of executed commands again, together with
 * the positions where it was switched off. Marks are positions in that journal, except those for
 * commands sent, which count received frames.
 */
#include "guastiOrvi.h"

#include "letturaOrvi.h"
#include "rigaSullaCarta.h"

#include "printing/controlloOrvi.h"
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
    // Asked while comando_, segnoAlColpo_ and eseguitiPrima_ still describe the earlier fault; the
    // lines below overwrite them.
    if (colpito_ && !primoPreso_) primoPreso_ = colpitoPreso();
    guasto_ = guasto;
    comando_ = comando;
    // Counts taken before the fault is set, so earlier commands with the same beginning are not
    // mistaken for the strike. With three already received, the fourth is the one struck.
    ricevutiPrima_ = arrivati(dispositivo_.comandi(), comando);
    eseguitiPrima_ = arrivati(dispositivo_.eseguiti(), comando);
    armato_ = true;
    colpito_ = false;
    acceso_ = false;
    // For a printer switched off and on, this picks whether power returns while the control still
    // calls or only at the operator's first message.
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
    // Silence and switching off start alike, with a device that stops answering. They part in
    // alPrimoMessaggio, which either lets it speak again or cycles its power.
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
    // colpitoPreso has a value here only because colpito_ and segnoAlColpo_ were set just above.
    // If the struck command was run as the eighth, segnoAlColpo_ is 8 and the first strike is 7;
    // if it was not run, both are the same.
    if (!primoColpo_) primoColpo_ = segnoAlColpo_ - (*colpitoPreso() ? 1 : 0);
    // The timer goes on only when power must return by itself; otherwise its work ends with the
    // strike.
    if (!(guasto_ == Guasto::spentoEAcceso && presto_)) sorveglianza_.stop();
    // Called last, when the strike is fully recorded, so the callback can already query it.
    if (guasto_ == Guasto::cassaUccisa && allArrivo) allArrivo();
}

void GuastiOrvi::spegniEAccendi()
{
    // Several paths lead here: the timer, the first message and sana. The first to arrive does the
    // work and acceso_ turns the others away.
    if (guasto_ != Guasto::spentoEAcceso || !colpito_ || acceso_) return;
    acceso_ = true;
    spegnimenti_ << int(dispositivo_.eseguiti().size());
    dispositivo_.spegniEAccendi();
}

void GuastiOrvi::spegniEAccendiOra()
{
    // Unlike spegniEAccendi this depends on no fault and leaves acceso_ alone, so a pending power
    // return still takes place.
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
    // A power return still owed is carried out and noted in spegnimenti_ before the device is
    // freed, so the journal is read with that loss in it.
    armato_ = false;
    sorveglianza_.stop();
    spegniEAccendi();
    dispositivo_.riaccendi();
    dispositivo_.libera();
    dispositivo_.dimenticaRifiuti();
}

void GuastiOrvi::rifiutaTutto()
{
    // Silence, busy state and older refusals are cleared first, so the refusal set at the end is
    // the one that stands.
    dispositivo_.riaccendi();
    dispositivo_.libera();
    dispositivo_.dimenticaRifiuti();
    SimulatoreOrvi::RispostaComando rifiuto;
    rifiuto.erroreDelComando = true;
    dispositivo_.rifiuta(QString(), rifiuto);
}

std::optional<bool> GuastiOrvi::colpitoPreso() const
{
    // Without a kept answer, the commands like the one struck are counted up to the strike and
    // compared with the count at arming: 2 before and 3 at the strike means it was taken.
    if (primoPreso_) return primoPreso_;
    if (!colpito_) return std::nullopt;
    // Read where the fault struck: a retry may send the command again later.
    return arrivati(dispositivo_.eseguiti().mid(0, segnoAlColpo_), comando_) > eseguitiPrima_;
}

std::optional<int> GuastiOrvi::fermoIgnoto() const
{
    // No value where the outcome is known: a plain refusal or a busy answer that ends. Otherwise
    // the position is just past the struck command if the device ran it.
    if (!colpito_ || guasto_ == Guasto::rifiuto || (guasto_ == Guasto::occupato && !finoAllaResa(volte_))) return std::nullopt;
    return segnoAlColpo_;
}

int GuastiOrvi::segno() const { return int(dispositivo_.eseguiti().size()); }

QList<DocumentoDelDispositivo> GuastiOrvi::documentiDa(int segno) const
{
    QList<DocumentoDelDispositivo> documenti;
    const Lettura lettura = leggiOrvi(dispositivo_.eseguiti(), spegnimenti_);
    // The index is that of a command and the mark is a count, so equality belongs to the new part:
    // after a mark of 5, the next command has index 5.
    for (const auto& [indice, documento] : lettura.finiti)
        if (indice >= segno) documenti << documento;
    return documenti;
}

bool GuastiOrvi::aperto() const
{
    // Either view is enough: the document rebuilt from the journal or the one the simulator itself
    // holds.
    return leggiOrvi(dispositivo_.eseguiti(), spegnimenti_).aperto() || dispositivo_.documento().aperto();
}

std::optional<bool> GuastiOrvi::rigaSullaCarta(const QString& riga) const
{
    const Lettura lettura = leggiOrvi(dispositivo_.eseguiti(), spegnimenti_);
    // No answer, rather than false, when the journal shows no open document to look in.
    if (!lettura.aperto()) return std::nullopt;
    return rigaTraIComandi(riga, lettura.sullaCarta(), TipoStampante::orviControllo);
}

bool GuastiOrvi::ultimoTestoFinitoDa(int segno) const
{
    const auto [inizio, finito] = leggiOrvi(dispositivo_.eseguiti(), spegnimenti_).ultimoTesto();
    return inizio >= segno && finito;
}

int GuastiOrvi::segnoComandi() const { return int(dispositivo_.comandi().size()); }

bool GuastiOrvi::rigaDiImporto(const QString& comando) const { return rigaOrviDiImporto(comando); }

// Cut from the frames received, so the mark must come from segnoComandi and not from segno.
ComandiInviati GuastiOrvi::comandiDa(int segno) const { return comandiOrvi(dispositivo_.comandi().mid(segno)); }

QStringList GuastiOrvi::rifiutiNonArmati() const
{
    QStringList rifiuti = dispositivo_.rifiutiDelDocumento();
    // Refusals met while the other document stood open are taken out. With 7 in all, opened at 2
    // and gone at 5, three are removed and four remain; if it is still open, all from 2 on go.
    if (altro_) rifiuti.remove(altro_->rifiuti, altro_->rifiutiFine.value_or(rifiuti.size()) - altro_->rifiuti);
    return rifiuti;
}

bool GuastiOrvi::apriAltroDocumento(AperturaOrvi tenuto)
{
    if (dispositivo_.documento().aperto()) return false;
    const QStringList altro = tenuto == AperturaOrvi::fiscale
        ? QStringList{QStringLiteral("6/0"), QStringLiteral("5/1/20////")}
        : QStringList{QStringLiteral("W/"), QStringLiteral("3/S/ALTRO//1/2.00/1/22/")};
    for (const QString& comando : altro) dispositivo_.daTastiera(comando);
    // The marks are read after the keyboard commands, so whatever those added falls before the
    // range examined.
    altro_ = Altro{dispositivo_.comandi().size(), dispositivo_.rifiutiDelDocumento().size(), {}, {}};
    return true;
}

void GuastiOrvi::togliAltroDocumento()
{
    // Only the first call closes the range; a repeat would move its end and switch the device off
    // again.
    if (!altro_ || altro_->comandiFine) return;
    altro_->comandiFine = dispositivo_.comandi().size();
    altro_->rifiutiFine = dispositivo_.rifiutiDelDocumento().size();
    spegniEAccendiOra();
}

QStringList GuastiOrvi::mandatiNellAltro() const
{
    if (!altro_) return {};
    const QStringList comandi = dispositivo_.comandi();
    QStringList mandati;
    // The range runs to the last frame received as long as the other document has not been
    // removed.
    for (const QString& c : comandi.mid(altro_->comandi, altro_->comandiFine.value_or(comandi.size()) - altro_->comandi)) {
        // Asking, the customer display and the drawer put nothing in a document; an opening and a text's end
        // are refused while another document stands open.
        static const QStringList innocui{QStringLiteral("?/"), QStringLiteral("7/0/"), QStringLiteral("q/"),
                                         QStringLiteral("W/"), QStringLiteral("-/"), QStringLiteral("6/"),
                                         QStringLiteral("3/F/"), QStringLiteral("m/")};
        // Matched by beginning: "3/F/" is left out while a sale such as "3/S/ALTRO" is reported.
        if (std::none_of(innocui.cbegin(), innocui.cend(), [&c](const QString& i) { return c.startsWith(i); }))
            mandati << c;
    }
    return mandati;
}

// The cancel command is matched whole, not by its beginning, and among the commands run rather
// than those merely received.
bool GuastiOrvi::annullatoDa(int segno) const { return dispositivo_.eseguiti().mid(segno).contains(comandoAnnullaOrvi); }

QString GuastiOrvi::presiDa(int segno) const { return testoComandiOrvi(dispositivo_.eseguiti().mid(segno)); }

}  // namespace giroGuasti
