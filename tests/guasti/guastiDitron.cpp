/*
 * Faults are injected into a simulated line printer through two hooks: one runs before a line and
 * may dictate its outcome, the other runs after it and notes documents that ended. Arming sets a
 * phase that goes from armed to struck to finished, and the hooks move it on. Marks are counts
 * into two different lists: lines the printer took, and lines tried. The queries read back from
 * those lists, so a mark must go to the query of its own kind.
 */
#include "guastiDitron.h"

#include "support/stampanteDitronSimulata.h"

#include <cmath>

namespace giroGuasti {

namespace {

using Esito = StampanteDitronSimulata::Esito;

// A busy answer repeated this often outlasts every try: the till gives up.
bool finoAllaResa(int volte) { return volte >= 1000; }

// A money document prints as a non-fiscal text whose first line after its "EURO" heading names it.
bool movimento(const QStringList& righe)
{
    if (righe.size() < 2 || righe.first().trimmed() != u"EURO") return false;
    for (const char* voce : {"VERSAMENTO", "PRELIEVO", "FONDO CASSA", "ACCONTO"})
        if (righe.at(1).startsWith(QLatin1String(voce))) return true;
    return false;
}

// A money document's amount: its total line, "TOTALE €  12,50".
qint64 totaleDelMovimento(const QStringList& righe)
{
    // Searched from the end, so the last total line wins. "TOTALE €  12,50" gives the field
    // "12,50", then 12.50, then 1250 cents; rounding absorbs the error of the floating product.
    // Without a total line the amount is 0.
    for (auto riga = righe.crbegin(); riga != righe.crend(); ++riga)
        if (riga->startsWith(u"TOTALE"))
            return std::llround(riga->section(u' ', -1, -1, QString::SectionSkipEmpty).replace(u',', u'.').toDouble() * 100);
    return 0;
}

DocumentoDelDispositivo documento(const DocumentoDitronSimulato::Finito& f, int fine)
{
    using Tipo = DocumentoDitronSimulato::Finito::Tipo;
    DocumentoDelDispositivo d;
    d.totale = f.totale;
    d.righe = f.righe;
    d.fine = fine;
    switch (f.tipo) {
    case Tipo::scontrino: d.tipo = DocumentoDelDispositivo::Tipo::fiscale; break;
    case Tipo::fattura: d.tipo = DocumentoDelDispositivo::Tipo::fattura; break;
    case Tipo::nonFiscale:
        d.tipo = movimento(f.righe) ? DocumentoDelDispositivo::Tipo::movimento : DocumentoDelDispositivo::Tipo::nonFiscale;
        // The total copied from the simulator is replaced by the one printed in the text, for
        // money documents only.
        if (d.tipo == DocumentoDelDispositivo::Tipo::movimento) d.totale = totaleDelMovimento(f.righe);
        d.chiusoDaFineTesto = true;
        break;
    }
    return d;
}

}  // namespace

GuastiDitron::GuastiDitron(StampanteDitronSimulata& stampante)
    : stampante_(stampante)
{
    // The number returned by the method is an Esito cast to int; an empty result means that no
    // fault decides this line.
    stampante_.primaDellaRiga = [this](const QString& riga) -> std::optional<Esito> {
        const std::optional<int> esito = primaDellaRiga(riga);
        return esito ? std::optional<Esito>(Esito(*esito)) : std::nullopt;
    };
    stampante_.dopoLaRiga = [this](const QString&) { dopoLaRiga(); };
}

GuastiDitron::~GuastiDitron()
{
    // Both hooks capture this object, so they are emptied before it goes; a line sent later would
    // otherwise call into a destroyed object.
    stampante_.primaDellaRiga = {};
    stampante_.dopoLaRiga = {};
}

void GuastiDitron::arma(Guasto guasto, int, const QString& comando, int volte, bool eseguito)
{
    // Must come before the fields below are overwritten: colpitoPreso compares the line struck
    // with comando_ at segnoAlColpo_, and both belong to the earlier fault until here.
    if (colpito_ && !primoPreso_) primoPreso_ = colpitoPreso();
    guasto_ = guasto;
    comando_ = comando;
    volte_ = volte;
    eseguito_ = eseguito;
    fase_ = Fase::armato;
    colpito_ = false;
    daSaltare_ = -1;
}

void GuastiDitron::armaSecondo(Guasto guasto, const QString&, int passo, bool eseguito)
{
    // The order matters, since arma sets daSaltare_ back to -1. With passo 0 the next line is
    // struck; with passo 2 two lines go by and the third is struck, display lines not counted.
    arma(guasto, 0, QString(), 1, eseguito);
    daSaltare_ = passo;
}

std::optional<int> GuastiDitron::primaDellaRiga(const QString& riga)
{
    // Recorded before any outcome is chosen, so lines refused or left unanswered count as tried
    // too.
    tentate_ << riga;
    if (sorda_ || muta_) return int(Esito::muta);
    // The customer display is no send of a document.
    const bool alPasso = daSaltare_ >= 0 && !riga.startsWith(u"VIS ") && daSaltare_-- == 0;
    if (fase_ == Fase::armato && (riga == comando_ || alPasso)) {
        // The line met by count becomes the command struck, so that its retries and colpitoPreso
        // can recognise it.
        if (alPasso) comando_ = riga;
        fase_ = Fase::colpito;
        colpito_ = true;
        // The number of lines taken so far is also the index the struck line will have if the
        // printer takes it.
        segnoAlColpo_ = int(stampante_.presi().size());
        if (!primoColpo_) primoColpo_ = segnoAlColpo_;
        switch (guasto_) {
        case Guasto::rifiuto:
        case Guasto::occupato: break;
        case Guasto::rispostaPersa:
            fase_ = Fase::finito;
            return int(Esito::rispostaPersa);
        // The phase stays at struck; later lines are stopped by muta_ at the top until
        // alPrimoMessaggio clears it.
        case Guasto::silenzio: muta_ = true; return int(Esito::muta);
        case Guasto::spentoEAcceso:
            fase_ = Fase::finito;
            stampante_.spegni();
            spenta_ = true;
            // Switched on again while the till still tries: the line on its way is lost all the same.
            if (eseguito_) {
                stampante_.accendi();
                spenta_ = false;
            }
            return int(Esito::muta);
        case Guasto::cassaUccisa:
            if (eseguito_) return std::nullopt;  // killed once the printer took it
            fase_ = Fase::finito;
            if (allArrivo) allArrivo();
            return int(Esito::muta);
        }
    }
    // A refusal or busy answer for this many tries of the line, the first one included.
    if (fase_ == Fase::colpito && (guasto_ == Guasto::rifiuto || guasto_ == Guasto::occupato) && riga == comando_) {
        // With volte 2 the first two tries are refused, counting 2, 1, 0, and the third goes
        // through. From 1000 up the count is not lowered, so the refusal lasts and fermoIgnoto
        // still sees the same number.
        if (!finoAllaResa(volte_) && volte_-- <= 0) {
            fase_ = Fase::finito;
            return std::nullopt;
        }
        return int(Esito::rifiutata);
    }
    return std::nullopt;
}

void GuastiDitron::dopoLaRiga()
{
    const int finiti = int(stampante_.documento().finiti().size());
    // Keeps fini_ parallel to the simulator's list of ended documents: each entry is the count of
    // lines taken when that document was first seen ended.
    for (; finitiVisti_ < finiti; ++finitiVisti_) fini_ << int(stampante_.presi().size());
    // Reached when the till is to be killed after the line was taken. The phase changes before the
    // callback, so a line sent from within it cannot set it off again.
    if (fase_ == Fase::colpito && guasto_ == Guasto::cassaUccisa) {
        fase_ = Fase::finito;
        if (allArrivo) allArrivo();
    }
}

void GuastiDitron::alPrimoMessaggio()
{
    muta_ = false;
    if (spenta_) stampante_.accendi();
    spenta_ = false;
}

void GuastiDitron::sana()
{
    // An armed fault can no longer strike, but colpito_ and the marks stay, so questions about a
    // past strike still get their answer.
    fase_ = Fase::nessuna;
    alPrimoMessaggio();
    sorda_ = false;
}

void GuastiDitron::rifiutaTutto() { sorda_ = true; }

std::optional<int> GuastiDitron::fermoIgnoto() const
{
    // A refusal, or a busy answer for a limited number of tries, leaves no doubt about where the
    // run stopped and gives no value.
    if (!colpito_ || guasto_ == Guasto::rifiuto || (guasto_ == Guasto::occupato && !finoAllaResa(volte_))) return std::nullopt;
    return segnoAlColpo_;
}

std::optional<bool> GuastiDitron::colpitoPreso() const
{
    // The answer kept from the first fault takes precedence over whatever a second one struck.
    if (primoPreso_) return primoPreso_;
    if (!colpito_) return std::nullopt;
    // The line struck, taken, is the next the printer took after the lines it held when the fault struck.
    const QStringList presi = stampante_.presi();
    return presi.size() > segnoAlColpo_ && presi.at(segnoAlColpo_) == comando_;
}

int GuastiDitron::segno() const { return int(stampante_.presi().size()); }

QList<DocumentoDelDispositivo> GuastiDitron::documentiDa(int segno) const
{
    QList<DocumentoDelDispositivo> documenti;
    const QList<DocumentoDitronSimulato::Finito> finiti = stampante_.documento().finiti();
    for (qsizetype i = 0; i < finiti.size() && i < fini_.size(); ++i)
        if (fini_[i] > segno) documenti << documento(finiti[i], fini_[i] - 1);
    return documenti;
}

bool GuastiDitron::aperto() const { return stampante_.documento().aperto(); }

ComandiInviati GuastiDitron::comandiDa(int segno) const
{
    // The mark here counts lines tried, as segnoComandi gives it. Each point is -1 because arma
    // ignores its number on this printer and finds the line by its text.
    ComandiInviati c;
    for (const QString& riga : tentate_.mid(segno)) {
        // The customer display is no command of a document.
        if (riga.startsWith(u"VIS ")) continue;
        c.testi << riga;
        c.punti << -1;
    }
    return c;
}

QString GuastiDitron::presiDa(int segno) const { return stampante_.presi().mid(segno).join(QStringLiteral(" | ")); }

}  // namespace giroGuasti
