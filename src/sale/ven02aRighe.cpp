// The receipt lines on the sale screen: the line writer, the completion of an entry, the amount
// check and the department keys, with what those procedures ask of the screen's controls.
#include "db/numeriItaliani.h"
#include "sale/modelloRigheScontrino.h"
#include "sale/repartiVendita.h"
#include "sale/ven02a.h"
#include "sale/venditaReparto.h"
#include "shell/Svideo.h"
#include "shell/autorizza01.h"
#include "shell/formNonDisponibili.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"
#include "widgets/pulsanteTouch.h"

#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

void ven02a::movim() { scrittura_.movim(stato_.riga); }

void ven02a::carica() { completamento_.carica(); }

void ven02a::rep_Click(int tasto)
{
    if (inStampa()) return;
    premiTastoReparto(statoCondiviso(), tasto, stato_.paginaReparti, *this, completamento_);
}

void ven02a::setto_reparti()
{
    dipingiTastiReparto(leggiTastiReparto(dati(), 0));
    stato_.riga.repartoCorrente = 0;
    stato_.paginaReparti = 0;
}

// Keys of positions without a department keep their caption, colour and state.
void ven02a::dipingiTastiReparto(const QList<TastoReparto>& tasti)
{
    for (const TastoReparto& t : tasti) {
        PulsanteTouch* tasto = rep_[size_t(t.tasto)];
        tasto->setCaption(t.caption);
        if (t.colore) tasto->setColoreSfondo(*t.colore);
        if (!t.attivo) tasto->setEnabled(false);
    }
}

// The page keys: the next page, or back to the last page that has departments; the previous one down to
// the first, where a page without departments leaves the keys as they are.
void ven02a::inw_Click() { mostraPaginaReparti(stato_.paginaReparti + 1); }

void ven02a::avw_Click() { mostraPaginaReparti(std::max(stato_.paginaReparti - 1, 0)); }

void ven02a::mostraPaginaReparti(int pagina)
{
    try {
        const bool avanti = pagina > stato_.paginaReparti;
        QList<TastoReparto> tasti = leggiTastiReparto(dati(), pagina);
        while (avanti && tasti.isEmpty() && pagina > 0) tasti = leggiTastiReparto(dati(), --pagina);
        stato_.paginaReparti = pagina;
        if (!tasti.isEmpty() || avanti) {
            for (size_t k = 1; k < rep_.size(); ++k) {
                rep_[k]->setEnabled(true);
                rep_[k]->setColori(PulsanteTouch::coloriStandard());
                rep_[k]->setCaption({});
            }
            dipingiTastiReparto(tasti);
        }
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile leggere i reparti.\n")),
                stileMsg::errore, this);
    }
    eanw_->setFocus();
}

bool ven02a::autorizzaTasto(bool diritto, PulsanteTouch* tasto)
{
    if (diritto || richiediAutorizzazione(this)) return true;
    if (tasto) tasto->setPremuto(false);
    eanw_->setFocus();
    return false;
}

QString ven02a::testoImmissione() const { return eanw_->text(); }

void ven02a::impostaTestoImmissione(const QString& testo) { eanw_->setText(testo); }

void ven02a::abilitaImmissione(bool abilita) { eanw_->setEnabled(abilita); }

void ven02a::riprendiImmissione()
{
    eanw_->clear();
    attivaImmissione();
}

void ven02a::attivaImmissione()
{
    eanw_->setEnabled(true);
    eanw_->setFocus();
}

void ven02a::inizioScritturaRiga()
{
    cornice(Cornice::rep1)->setEnabled(false);
    QCursor::setPos(0, 0);
}

void ven02a::svuotaTotaleScontrino()
{
    stato_.totali.svuotaTotale();
    mostraTotaliScontrino();
}

void ven02a::mostraRigheScontrino()
{
    mostraRigheGriglia();
    formattaGrigliaRighe();
}

// Only a reload resets the grid's columns, and with them their format.
void ven02a::mostraRigaAggiunta(const RigaMovimento& riga)
{
    if (!righe_->aggiungiRiga(riga, stato_.finestra.primaRigaMostrata())) mostraRigheScontrino();
}

void ven02a::mostraSuSecondoVideo(const QString& descrizione, Valuta importo)
{
    Svideo* video = secondoVideo();
    if (!video) return;
    video->impostaRighe(righe_);
    video->impostaArticolo(descrizione);
    video->impostaPrezzo(formattaImporto(importo));
    video->repaint();
}

void ven02a::fineScritturaRiga()
{
    // A second press that arrived meanwhile meets disabled department keys and is dropped.
    QCoreApplication::processEvents();
    eanw_->setEnabled(true);
    eanw_->clear();
    eanw_->repaint();
    cornice(Cornice::rep1)->setEnabled(true);
}

void ven02a::inizioCarica()
{
    restolsw_->setText(formattaImporto(Valuta()));
    restolsw_->repaint();
    cornice(Cornice::Frame2)->setEnabled(true);
}

// Armed, the indicator turns red and blinks; disarmed, it is steady green, even when the other mode
// is still armed.
void ven02a::mostraIndicatoreModi(bool armato)
{
    const QString aspetto = armato ? QStringLiteral("background: rgb(255, 0, 0); border-radius: 14px;")
                                   : QStringLiteral("background: rgb(0, 255, 0); border-radius: 14px;");
    // A style sheet set again is parsed and the widget polished anew: every receipt's close disarms.
    if (statov_->styleSheet() != aspetto) statov_->setStyleSheet(aspetto);
    if (armato) {
        Timer1_.start();
    } else {
        Timer1_.stop();
    }
    statov_->show();
    statov_->repaint();
}

void ven02a::fineModoStorno()
{
    mostraIndicatoreModi(false);
    storno_->setPremuto(false);
    resoMerce_->setPremuto(false);
}

// The points the receipt spends so far, which the gift check of the next article reads.
void ven02a::aggiornaPuntiUsati()
{
    try {
        stato_.puntiUsatiScontrino = punti_.calcolaPuntiUtilizzati();
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore,
                                        QStringLiteral("ATTENZIONE!!! Impossibile leggere i punti della tessera.\n")),
                stileMsg::errore, this);
    }
}

void ven02a::abilitaTastoReparto(int tasto, bool abilita)
{
    rep_[size_t(tasto)]->setEnabled(abilita);
    rep_[size_t(tasto)]->repaint();
}

// The picker only hands back a code; the line is written here, with the quantity the key read.
void ven02a::apriSelettorePlu(bool immagini)
{
    RigaCorrente& riga = completamento_.riga();
    const std::optional<QString> codice =
        apriScelta(immagini ? FormCassa::art06d : FormCassa::art06c, this, riga.codiceCorrente.trimmed());
    if (!codice) return;
    riga.tipoRecordCorrente = tipoRecord::articolo;
    riga.codiceCorrente = *codice;
    if (riga.quantitaCorrente == 0) riga.quantitaCorrente = 1;
    carica();
}
