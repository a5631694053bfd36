// Numbering, reload and running boxes of the receipt in progress.
#include "db/database.h"
#include "db/numeriItaliani.h"
#include "platform/driverDitron.h"
#include "platform/orologio.h"
#include "sale/modelloRigheScontrino.h"
#include "sale/ven02a.h"
#include "shell/Svideo.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

// The key handlers that change the receipt ask this first and return at once on true, leaving
// modes, totals and the entry field as they were.
bool ven02a::inStampa() { return scontrinoInStampa(statoCondiviso(), this); }

void ven02a::calcolo_numero()
{
    // Writing a line disables rep1, so the frames are enabled again here, before the numbering: a
    // database error thrown there still leaves them usable.
    for (const Cornice c : {Cornice::rep1, Cornice::Frame2, Cornice::pagamento}) cornice(c)->setEnabled(true);
    scontrino_.calcolaNumero();
    // The title takes the number from the shared state, so it is set only after the numbering.
    mostraNumeroNelTitolo();
}

void ven02a::mostraNumeroNelTitolo()
{
    const StatoCondiviso& c = statoCondiviso();
    // The number fills %1 first; date and operator then go in together, in one pass, so a percent
    // sequence inside the operator's name is not taken for a placeholder.
    setWindowTitle(QStringLiteral("Gestione Vendite - Num. %1 del %2 - Oper.: %3")
                       .arg(c.numeroDocumento)
                       .arg(orologio().oggi().toString(QStringLiteral("dd/MM/yyyy")), c.nomeOperatore.trimmed()));
}

void ven02a::segnalaScontrinoSospeso() { sosSco_->setPremuto(true); }

void ven02a::avvisaScontrinoRiportato(const QString& testo) { ShowMsg(testo, stileMsg::informazione, this); }

// The grid on the lines of the window (every line of a receipt of up to ten).
void ven02a::mostraRigheGriglia()
{
    const StatoCondiviso& c = statoCondiviso();
    righe_->mostraRighe(dati(), c.annoLavoro, c.numeroDocumento, stato_.finestra.primaRigaMostrata());
}

// The scroll keys show the moved window; a database that cannot be read is reported, not fatal.
void ven02a::scorriGriglia()
{
    try {
        mostraRigheScontrino();
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(
                    errore, QStringLiteral("ATTENZIONE!!! Impossibile leggere le righe dello scontrino.\n")),
                stileMsg::errore, this);
    }
}

void ven02a::aggiornaTotaliRiga(int quantita, Valuta importo, const QString& segnoOfferta)
{
    // The totals must be updated first: the boxes and the second display below only show the texts
    // computed from them.
    stato_.totali.aggiornaTotaliRiga(quantita, importo, segnoOfferta);
    tot2w_->setCaption(stato_.totali.testoTotale());
    mostraTotaliScontrino();
    if (Svideo* video = secondoVideo()) {
        video->impostaTotale(stato_.totali.testoTotale());
        video->repaint();
    }
    formattaGrigliaRighe();
}

// Fills the three boxes from the running totals but not tot2w_, which callers set or clear
// themselves.
void ven02a::mostraTotaliScontrino()
{
    quantiw_->setText(stato_.totali.testoPezzi());
    totcow_->setText(stato_.totali.testoTotale());
    tpromow_->setText(stato_.totali.testoPromozioni());
}

// The leading :: reaches the free function; the bare name would find this member, which takes no
// argument.
void ven02a::formattaGrigliaRighe() { ::formattaGrigliaRighe(*flex1_); }

void ven02a::suw_Click()
{
    if (stato_.finestra.sali()) scorriGriglia();
    // While the last receipt is recalled for viewing, scrolling does not give the focus back to
    // the entry field.
    if (!stato_.richiamoUltimoScontrino) eanw_->setFocus();
}

void ven02a::giuw_Click()
{
    if (stato_.finestra.scendi(statoCondiviso().numeroRiga)) scorriGriglia();
    if (!stato_.richiamoUltimoScontrino) eanw_->setFocus();
}

void ven02a::azzeraVendita()
{
    scontrino_.azzera();
    // A reference, not a copy: the resets below act on the line writer's own state.
    StatoRighe& righe = scrittura_.stato();
    righe.quantitaRigaBilancia = 0;
    righe.prezzoRigaBilancia = {};
    righe.rigaSenzaQuantita = false;
    for (PulsanteTouch* casella : pagamentiCaselle_) casella->setCaption({});
    tot2w_->setCaption({});
    restow_->setCaption({});
    mostraTotaliScontrino();
    // This resets only the indicator and the two mode keys, not the mode flags themselves.
    fineModoStorno();
    for (PulsanteTouch* tasto :
         {scontoVal1_, scontoPerc1_, scontoVal2_, scontoPerc2_, acconto_, ultSco_, prelievo_, versamento_, fondo_})
        tasto->setPremuto(false);
    // The total discount keys follow their rules as they are today.
    mostraScontiTotale();

    const StatoCondiviso& c = statoCondiviso();
    DispositivoFiscale::cassa().orvi().ricomincia();
    if (CoEcrCom1_) CoEcrCom1_->ecrApriPorta(DriverDitron::testoPorta(c.portaStampante));
    mostraNumeroNelTitolo();
}

void ven02a::abilitaScontiArticolo()
{
    const RegolePromozioni& r = stato_.regole;
    // An armed discount keeps its key enabled whatever the line allows. With the rule active and a
    // line that cannot be discounted, the key is enabled and pressed if armed, disabled and
    // released if not.
    scontoPerc1_->setEnabled((r.scontoArticoloPercAttivo && stato_.rigaScontabile) || stato_.scontoArticoloPercArmato);
    scontoPerc1_->setPremuto(stato_.scontoArticoloPercArmato);
    scontoVal1_->setEnabled((r.scontoArticoloValAttivo && stato_.rigaScontabile) || stato_.scontoArticoloValArmato);
    scontoVal1_->setPremuto(stato_.scontoArticoloValArmato);
}
