#include "guastiXonXoff.h"
#include "rigaSullaCarta.h"

#include "printing/linguaggioStampante.h"

#include "support/stampanteXonXoffSimulata.h"


#include <algorithm>
#include <chrono>

namespace giroGuasti {

namespace {

// What the till has written reaches the printer through the pty in a moment: at a pause, before a strike and
// before its record is read, the printer first takes every byte the till wrote. The till writes from this
// thread alone, so no silence is waited for beyond that.
constexpr int quiete = 0;
// A printer switched on while the till still tries comes back this long after it went off: well within
// the write time-out the run's till waits.
constexpr auto riaccensione = std::chrono::milliseconds(30);

DocumentoDelDispositivo documento(const DocumentoXonXoffSimulato::Finito& f)
{
    using Tipo = DocumentoXonXoffSimulato::Finito::Tipo;
    DocumentoDelDispositivo d;
    d.totale = f.totale;
    d.righe = f.righe;
    switch (f.tipo) {
    case Tipo::scontrino: d.tipo = DocumentoDelDispositivo::Tipo::fiscale; break;
    case Tipo::movimento: d.tipo = DocumentoDelDispositivo::Tipo::movimento; break;
    case Tipo::nonFiscale:
        d.tipo = f.righe.join(QLatin1Char('\n')).contains(QStringLiteral("S U B T O T A L E"))
            ? DocumentoDelDispositivo::Tipo::elencoEsenti
            : DocumentoDelDispositivo::Tipo::nonFiscale;
        break;
    }
    return d;
}

}  // namespace

GuastiXonXoff::GuastiXonXoff(StampanteXonXoffSimulata& stampante)
    : stampante_(stampante)
{
    stampante_.allaPausa([this] { pausa(); });
}

GuastiXonXoff::~GuastiXonXoff()
{
    stampante_.allaPausa({});
    if (accensione_.joinable()) accensione_.join();
}

void GuastiXonXoff::arma(Guasto guasto, int punto, const QString&, int, bool eseguito)
{
    guasto_ = guasto;
    punto_ = punto;
    eseguito_ = eseguito;
    pause_ = 0;
    armatoMai_ = true;
    colpito_ = false;
    accendiAllaPausa_ = false;
    dopoLaScrittura_.clear();
    if (!primoColpo_) finitiPrima_ = int(stampante_.stato(quiete).finiti().size());
    if (punto_ == 0) colpisci();
}

void GuastiXonXoff::armaSecondo(Guasto guasto, const QString& inizio, int passo, bool eseguito)
{
    arma(guasto, inizio.isEmpty() ? passo + 1 : -1, QString(), 1, eseguito);
    dopoLaScrittura_ = inizio.toLatin1();
    stampante_.attendiLineaLetta();
    presiAllArmo_ = int(stampante_.presi().size());
}

DocumentoXonXoffSimulato GuastiXonXoff::stato() const
{
    return stampante_.stato(quiete);
}

void GuastiXonXoff::pausa()
{
    if (!armatoMai_) {
        stampante_.attendiQuiete(quiete);
        confini_ << int(stampante_.presi().size());
        return;
    }
    if (accendiAllaPausa_) {
        accendiAllaPausa_ = false;
        accendiTraPoco();
    }
    if (colpito_) return;
    if (!dopoLaScrittura_.isEmpty()) {
        // Writes that follow each other closely may reach the printer in one go: what it took is read whole.
        stampante_.attendiLineaLetta();
        if (stampante_.presi().mid(presiAllArmo_).endsWith(dopoLaScrittura_)) colpisci();
        return;
    }
    // The documents ended before the last write ahead of the strike: the one that write ended is the one
    // in doubt.
    if (++pause_ == punto_ - 1 && !primoColpo_) {
        stampante_.attendiQuiete(quiete);
        finitiPrima_ = int(stampante_.stato(0).finiti().size());
    }
    if (pause_ != punto_) return;
    stampante_.attendiQuiete(quiete);
    colpisci();
}

void GuastiXonXoff::accendiTraPoco()
{
    accensione_ = std::thread([this] {
        std::this_thread::sleep_for(riaccensione);
        stampante_.accendi();
    });
}

void GuastiXonXoff::colpisci()
{
    colpito_ = true;
    if (!primoColpo_) primoColpo_ = finitiPrima_;
    switch (guasto_) {
    case Guasto::silenzio: stampante_.fermaLinea(); break;
    case Guasto::spentoEAcceso:
        stampante_.spegni();
        spento_ = true;
        // Struck at arming, the till has not tried yet: on again only once it has, or the printer would
        // go off and on while the till was idle, which no till can see on a printer that answers nothing.
        if (eseguito_ && punto_ == 0)
            accendiAllaPausa_ = true;
        else if (eseguito_)
            accendiTraPoco();
        break;
    case Guasto::cassaUccisa:
        if (allArrivo) allArrivo();
        break;
    default: break;
    }
}

void GuastiXonXoff::accendi()
{
    accendiAllaPausa_ = false;
    if (accensione_.joinable()) accensione_.join();
    if (spento_) stampante_.accendi();
    spento_ = false;
}

void GuastiXonXoff::alPrimoMessaggio()
{
    if (guasto_ == Guasto::silenzio) stampante_.riprendiLinea();
    accendi();
}

void GuastiXonXoff::sana()
{
    punto_ = -1;
    dopoLaScrittura_.clear();
    accendi();
    stampante_.sorda(false);
    stampante_.riprendiLinea();
}

void GuastiXonXoff::rifiutaTutto() { stampante_.sorda(true); }

int GuastiXonXoff::segno() const
{
    const int finiti = int(stato().finiti().size());
    presiAlSegno_ = int(stampante_.presi().size());
    return finiti;
}

QList<DocumentoDelDispositivo> GuastiXonXoff::documentiDa(int segno) const
{
    QList<DocumentoDelDispositivo> documenti;
    for (const DocumentoXonXoffSimulato::Finito& f : stato().finiti().mid(segno)) documenti << documento(f);
    return documenti;
}

bool GuastiXonXoff::aperto() const { return stato().aperto(); }

std::optional<bool> GuastiXonXoff::rigaSullaCarta(const QString& riga) const
{
    return rigaTraIComandi(riga, stato().importiAperti(), TipoStampante::xonXoffCustom);
}

int GuastiXonXoff::segnoComandi() const
{
    stato();
    pauseAlSegno_ = int(confini_.size());
    return int(stampante_.presi().size());
}

bool GuastiXonXoff::rigaDiImporto(const QString& comando) const
{
    const LinguaggioDocumento l = linguaggioDocumento(TipoStampante::xonXoffCustom, DocumentoBloccato::fiscale);
    return l.importo(comando) && !l.finale(comando);
}

ComandiInviati GuastiXonXoff::comandiDa(int segno) const
{
    stato();
    const QByteArray presi = stampante_.presi();
    ComandiInviati c;
    if (presi.size() <= segno) return c;
    // One place a pause: the fault is armed by the pause's number, which the run repeats exactly; what
    // the printer took up to the next pause names it (a pause where nothing more was written, a port
    // opened and closed, names nothing).
    const QList<int> dopoIlSegno = confini_.mid(pauseAlSegno_);
    int inizio = segno;
    for (int punto = 0; punto <= dopoIlSegno.size(); ++punto) {
        const int fine = punto < dopoIlSegno.size() ? dopoIlSegno[punto] : int(presi.size());
        c.testi << QString::fromLatin1(presi.mid(inizio, std::max(0, fine - inizio)));
        c.punti << punto;
        inizio = std::max(inizio, fine);
    }
    return c;
}

QString GuastiXonXoff::presiDa(int) const { return QString::fromLatin1(stampante_.presi().mid(presiAlSegno_)); }

}  // namespace giroGuasti
