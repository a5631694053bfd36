// The keys of the sale screen: line removal, void and return modes, the discount keys and the keys
// that act on a whole receipt, and the keys whose work belongs to the payment, printing and
// money-movement procedures. A key gated by a right asks for the supervisor's
// authorisation first when the operator lacks it; a key without its work then tells the operator
// that its function is not available, and does nothing else. The layout keys are in
// ven02aPannelli.cpp, the entry and department keys in ven02aCodici.cpp and ven02aRighe.cpp.
#include "platform/orologio.h"
#include "sale/cassetto.h"
#include "sale/modelloRigheScontrino.h"
#include "sale/ven02a.h"
#include "shell/Svideo.h"
#include "shell/formNonDisponibili.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/stampaInSospeso.h"
#include "widgets/pulsanteTouch.h"

#include <QCursor>
#include <QLineEdit>

void ven02a::avvisaNonDisponibile() { segnalaNonDisponibile(this); }

// A touched row of the grid (a header touch reaches no row: number 0, which no line has).
void ven02a::flex1_Click(const QModelIndex& indice)
{
    if (stato_.richiamoUltimoScontrino || inStampa()) return;
    StatoCondiviso& c = statoCondiviso();
    if (c.annoLavoro == 0) c.annoLavoro = orologio().oggi().year();
    const bool diritto = stato_.abilitazioni.cancellaRiga;
    if (diritto && (!indice.isValid() || righe_->rowCount() < 1)) {
        eanw_->setFocus();
        return;
    }
    if (autorizzaTasto(diritto)) {
        const int bns =
            indice.isValid() ? righe_->index(indice.row(), ModelloRigheScontrino::colonnaBns).data().toInt() : 0;
        cancellazione_.cancellaRiga(bns, *displayInUso_);
    }
    eanw_->setFocus();
}

void ven02a::svuotaSecondoVideo()
{
    Svideo* video = secondoVideo();
    if (!video) return;
    video->impostaArticolo({});
    video->impostaPrezzo(QStringLiteral("0"));
    video->impostaRighe(righe_);
    video->repaint();
}

void ven02a::abilitaCorniciScontrino()
{
    cornice(Cornice::rep1)->setEnabled(true);
    cornice(Cornice::Frame2)->setEnabled(true);
}

// Void and return modes share the blinking red indicator; the mode's own key shows it armed.
void ven02a::storno_Click()
{
    if (inStampa()) return;
    StatoCondiviso& c = statoCondiviso();
    eanw_->clear();
    if (c.modoStorno != 1 && !autorizzaTasto(stato_.abilitazioni.storno, storno_)) {
        QCursor::setPos(0, 0);
        return;
    }
    c.modoStorno = c.modoStorno == 1 ? 0 : 1;
    mostraIndicatoreModi(c.modoStorno == 1);
    storno_->setPremuto(c.modoStorno == 1);
    eanw_->setFocus();
    QCursor::setPos(0, 0);
}

void ven02a::resoMerce_Click()
{
    if (inStampa()) return;
    eanw_->clear();
    if (!stato_.modoReso && !autorizzaTasto(stato_.abilitazioni.resoMerce, resoMerce_)) {
        QCursor::setPos(0, 0);
        return;
    }
    stato_.modoReso = !stato_.modoReso;
    mostraIndicatoreModi(stato_.modoReso);
    resoMerce_->setPremuto(stato_.modoReso);
    eanw_->setFocus();
    QCursor::setPos(0, 0);
}

void ven02a::acconto_Click()
{
    if (inStampa()) return;
    movimentiCassa_.acconto([this] { return autorizzaTasto(stato_.abilitazioni.acconti); }, stampantiVendita());
}

void ven02a::scontoVal1_Click()
{
    if (inStampa()) return;
    scontiArticolo_.scontoVal1(*displayInUso_,
                               [this] { return autorizzaTasto(stato_.abilitazioni.scontoArticoli, scontoVal1_); });
    QCursor::setPos(0, 0);
}

void ven02a::scontoPerc1_Click()
{
    if (inStampa()) return;
    scontiArticolo_.scontoPerc1(*displayInUso_,
                                [this] { return autorizzaTasto(stato_.abilitazioni.scontoArticoli, scontoPerc1_); });
    QCursor::setPos(0, 0);
}

void ven02a::buonosco_Click()
{
    if (inStampa()) return;
    scontiArticolo_.buonosco([this] { return autorizzaTasto(stato_.abilitazioni.scontoArticoli); });
    QCursor::setPos(0, 0);
}

void ven02a::mostraScontoTotalePerc()
{
    scontoPerc2_->setPremuto(stato_.scontoTotalePercApplicato);
    scontoPerc2_->setEnabled(stato_.regole.scontoTotalePercAbilitato || stato_.scontoTotalePercApplicato);
}

void ven02a::mostraScontoTotaleVal()
{
    scontoVal2_->setPremuto(stato_.scontoTotaleValApplicato);
    scontoVal2_->setEnabled(stato_.regole.scontoTotaleValAbilitato || stato_.scontoTotaleValApplicato);
}

void ven02a::mostraScontiTotale()
{
    mostraScontoTotalePerc();
    mostraScontoTotaleVal();
}

void ven02a::scontoPerc2_Click()
{
    if (inStampa()) return;
    scontoTotale_.scontoPerc2(*displayInUso_,
                              [this] { return autorizzaTasto(stato_.abilitazioni.scontoTotale, scontoPerc2_); });
    mostraScontoTotalePerc();
}

void ven02a::scontoVal2_Click()
{
    if (inStampa()) return;
    scontoTotale_.scontoVal2(*displayInUso_,
                             [this] { return autorizzaTasto(stato_.abilitazioni.scontoTotale, scontoVal2_); });
    mostraScontoTotaleVal();
}

bool ven02a::scontoAutomatico()
{
    // The receipt the printer holds in part is printed as it stands.
    if (chiusura_.stampaInSospeso()) return false;
    const bool automatico = scontoTotale_.applicaScontoAutomatico(
        [this] { return autorizzaTasto(stato_.abilitazioni.scontoTotale, scontoPerc2_); });
    scontoPerc2_->setPremuto(stato_.scontoTotalePercApplicato);
    if (automatico) disabilitaScontoTotale();
    return automatico;
}

void ven02a::annSco_Click()
{
    if (inStampa()) return;
    if (!fine_.annullabile() || !autorizzaTasto(stato_.abilitazioni.annullaScontrino)) return;
    // The printer cannot void a receipt it holds open with its lines: only its payment ends it.
    if (chiusura_.scontrinoInDiretta()) return;
    fine_.annullaScontrino();
}

// Suspends the receipt in progress, or resumes the suspended one; the key stays pressed while a
// receipt is suspended.
void ven02a::sosSco_Click()
{
    if (inStampa()) return;
    if (stato_.scontrinoSospesoPresente)
        sospensione_.riprendi();
    else if (sospensione_.sospendibile() && autorizzaTasto(stato_.abilitazioni.sospendiScontrino))
        sospensione_.sospendi();
    sosSco_->setPremuto(stato_.scontrinoSospesoPresente);
}

void ven02a::ultSco_Click()
{
    const bool richiamo = stato_.richiamoUltimoScontrino;
    const SospensioneScontrino::Richiamo esito = sospensione_.richiamaUltimoScontrino();
    // The keys follow the view, also where the database refused the reload after the view changed.
    if (esito != SospensioneScontrino::Richiamo::rifiutato || richiamo != stato_.richiamoUltimoScontrino)
        abilitaTastiFunzione(!stato_.richiamoUltimoScontrino, ultSco_);
    ultSco_->setPremuto(stato_.richiamoUltimoScontrino);
    if (!stato_.richiamoUltimoScontrino) eanw_->setFocus();
}

void ven02a::chiudi_scontrino()
{
    try {
        fine_.chiudi_scontrino();
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile chiudere lo scontrino.\n")),
                stileMsg::errore, this);
    }
}

void ven02a::mostraHomeVendita()
{
    mostraHome();
    ci_->setEnabled(true);
    eanw_->setFocus();
}

StampantiVendita ven02a::stampantiVendita() { return {CoEcrCom1_.get(), this}; }

// Deposit, withdrawal and opening float: the first press opens the movement, with only its own key
// and the keypad in use, the second ends it.
void ven02a::movimento_Click(TipoMovimento tipo, PulsanteTouch* tasto, bool diritto)
{
    try {
        if (movimentiCassa_.inCorso(tipo)) {
            movimentiCassa_.termina(tipo, stampantiVendita());
            abilitaTastiFunzione(true, tasto);
            cornice(Cornice::numeri)->setEnabled(true);
        } else if (!movimentiCassa_.iniziabile() || !autorizzaTasto(diritto, tasto)) {
            tasto->setPremuto(false);
            return;
        } else {
            movimentiCassa_.inizia(tipo);
            abilitaTastiFunzione(false, tasto);
            cornice(Cornice::numeri)->setEnabled(true);
        }
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile registrare il movimento.\n")),
                stileMsg::errore, this);
    }
    tasto->setPremuto(movimentiCassa_.inCorso(tipo));
    eanw_->setFocus();
}

void ven02a::prelievo_Click() { movimento_Click(TipoMovimento::prelievo, prelievo_, stato_.abilitazioni.prelievo); }

void ven02a::versamento_Click()
{
    movimento_Click(TipoMovimento::versamento, versamento_, stato_.abilitazioni.versamento);
}

void ven02a::fondo_Click() { movimento_Click(TipoMovimento::fondo, fondo_, stato_.abilitazioni.fondoCassa); }

void ven02a::apri_Click()
{
    if (autorizzaTasto(stato_.abilitazioni.apriCassetto) && !stampanteOccupata(statoCondiviso(), this))
        apriCassetto(statoCondiviso(), stampantiVendita());
    eanw_->setFocus();
}

// "Stampa" of the Totali panel: the shift-change report of the figures the panel shows.
void ven02a::Command8_Click() { rapporti_.stampaCambioTurno(); }

// "Controllo Reparti": the takings the Orvi device has counted per department.
void ven02a::MyButton8_Click() { rapporti_.controlloReparti(); }
