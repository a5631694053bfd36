/*
 * Builds the till's main menu from a table of buttons, each bound to one member command, and runs
 * it from load to unload. `mostraMenuPrincipale` creates the menu under the login window, and
 * `carica` fills the shared state that the commands read later. The commands give way to a visible
 * sale screen, while the exit closes the windows opened over the menu, then the menu, and hands
 * control back to the login form. `closeEvent` undoes the load and clears the shared pointer, so
 * that the next showing starts from a fresh load.
 */
#include "shell/main.h"

#include "db/database.h"
#include "platform/controlloProcessi.h"
#include "platform/orologio.h"
#include "shell/Svideo.h"
#include "shell/chiusuraFiscale.h"
#include "shell/com02.h"
#include "shell/formShell.h"
#include "shell/mainA.h"
#include "shell/menuComuni.h"
#include "shell/pannelloStato.h"
#include "shell/stampaProva.h"
#include "till/abilitazioni.h"
#include "till/aperturaCassa.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/raggiungibilitaServer.h"
#include "till/salvataggioDatabase.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "till/tabellaUtenti.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QTimer>

namespace {

constexpr int larghezzaProgettata = 11880;
constexpr int altezzaProgettata = 9150;
// The width the window takes once it is active. The button area is laid out for it from the start:
// 12000 - 2880 = 9120 twips.
constexpr int larghezzaAttiva = 12000;
constexpr int inizioPannelloDestro = 2880;
constexpr int larghezzaPannelloSinistro = 2895;

struct PulsanteMenu {
    const char* nome;
    const char* caption;
    int left;
    int top;
    void (frmMain::*comando)();
};

// The names are the keys by which `abilitaPulsantiMenu` finds the buttons, so a name changed here
// must also change in the list that `pulsantiMenuPrincipale` returns. Positions are relative to
// the button area, not to the window.
const PulsanteMenu pulsantiMenu[] = {
    {"archivi", "ARCHIVI DI BASE", 200, 300, &frmMain::apriArchivi},
    {"MyButton2", "PRELIEVI", 3200, 300, &frmMain::apriPrelievi},
    {"chiusfisc", "CHIUSURA FISCALE MANUALE", 6200, 300, &frmMain::eseguiChiusuraFiscale},
    {"vendita", "VENDITA", 3200, 3360, &frmMain::eseguiVendita},
    {"test", "TEST STAMPA", 200, 6000, &frmMain::eseguiTestStampa},
    {"MyButton1", "CONTROLLO SERVER", 3200, 6000, &frmMain::eseguiControlloServer},
    {"uscita", "USCITA", 6200, 6000, &frmMain::eseguiUscita},
};

}  // namespace

frmMain::frmMain(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , pannello_(new PannelloStato(true, this))
    , timer2_(new QTimer(this))
{
    setObjectName(QStringLiteral("main"));
    resize(pixelDaTwips(larghezzaProgettata), pixelDaTwips(altezzaProgettata));
    pannello_->setGeometry(0, 0, pixelDaTwips(larghezzaPannelloSinistro), height());

    QWidget* destro = creaAreaPulsanti(
        this,
        QRect(pixelDaTwips(inizioPannelloDestro), 0, pixelDaTwips(larghezzaAttiva - inizioPannelloDestro), height()));
    for (const PulsanteMenu& p : pulsantiMenu) {
        PulsanteTouch* pulsante = creaPulsanteMenu(destro, p.nome, p.caption, 16, QRect(p.left, p.top, 2600, 2000));
        connect(pulsante, &QPushButton::clicked, this, p.comando);
    }

    timer2_->setInterval(1000);
    connect(timer2_, &QTimer::timeout, this, &frmMain::aggiornaOrologio);
}

PulsanteTouch* frmMain::pulsante(const QString& nome) const { return findChild<PulsanteTouch*>(nome); }

int frmMain::messaggio(const QString& testo, int stile) { return ShowMsg(testo, stile, this); }

// Order matters here: the configuration is read first because the server path, printer type, work
// year and title below come from the shared state. A database error skips the remaining steps of
// the try block, but the menu still opens and the companion programs still start.
void frmMain::carica()
{
    StatoCondiviso& stato = statoCondiviso();
    try {
        const QSqlDatabase dati = datiCassa();
        const auto rigaCassa = caricaConfigurazioneCassa(stato, dati);
        if (rigaCassa) {
            controllo_eth(stato.percorsoServer);
            pannello_->impostaStampante(descrizioneStampante(stato.tipoStampante));
            pannello_->impostaSocieta(*rigaCassa);
        }
        // Only "1", with surrounding blanks ignored, excludes the display; an empty setting leaves
        // it in use.
        pannello_->impostaDisplayEscluso(stato.escludiDisplay.trimmed() == u"1");
        stato.statoApertura = segnaCassaAperta(stato, dati, stato.codOperatore);
        // With no printer type known yet (no till row at the first load) nothing is printed.
        if (stato.tipoStampante != TipoStampante::nessuna) stampaProvaAvvio(stato, this);
        pannello_->impostaCassaAperta(stato.statoApertura == u"A");
        // Only a year still at 0 is filled from the clock; a year already set is kept and shown in
        // the title.
        if (stato.annoLavoro == 0) stato.annoLavoro = orologio().oggi().year();
        pannello_->impostaNumeroCassa(stato.numeroCassa);
        pannello_->impostaOperatore(stato.nomeOperatore);
        setWindowTitle(QStringLiteral("GESTIONALE VESK - ") + stato.ragioneSociale.trimmed() + QStringLiteral(" - ")
                       + QString::number(stato.annoLavoro));
        aggiornaOrologio();
        abilitaPulsantiMenu();
    } catch (const db::ErroreDatabase& errore) {
        messaggio(messaggioErroreDatabase(
                      errore, QStringLiteral("ATTENZIONE!!! Impossibile leggere la configurazione della cassa...\r")),
                  stileMsg::errore);
    }
    // Ending comes before starting; the other way round, the programs just started would be ended
    // again.
    terminaProgrammiCompagni(stato);
    avviaProgrammiCompagni(stato);
    raise();
    riavviaMastrigo6(stato, stato.statoScontrinoCorrente);
    QCursor::setPos(0, 0);
    // The first tick comes after one second, which is why the clock is also drawn once in the try
    // block above. After a database error that drawing may be skipped, and the tick then fills it
    // in.
    timer2_->start();
}

void frmMain::controllo_eth(const QString& percorsoServer)
{
    // When no server results from the path, the host and ping result already in the shared state
    // stay as they were, and the panel is not touched. Otherwise only a ping result of 0 is shown
    // as linked.
    const auto server = controllaServer(percorsoServer);
    if (!server) return;
    StatoCondiviso& stato = statoCondiviso();
    stato.hostServer = server->hostServer;
    stato.statoPing = server->statoPing;
    pannello_->impostaServerCollegato(stato.statoPing == 0);
}

void frmMain::abilitaPulsantiMenu()
{
    // The rights are read for the current operator at each load, so a change of rights shows only
    // after the menu has been unloaded and loaded again.
    const AbilitazioniOperatore abilitazioni = leggiAbilitazioniOperatore(datiCassa(), statoCondiviso().codOperatore);
    for (const StatoPulsante& stato : pulsantiMenuPrincipale(abilitazioni))
        pulsante(stato.pulsante)->setEnabled(stato.abilitato);
}

void frmMain::aggiornaOrologio()
{
    pannello_->aggiornaData();
    pannello_->aggiornaOra();
}

bool frmMain::cediAllaVendita()
{
    QWidget* vendita = formShell().formVen02a;
    // The pointer turns null by itself when the sale screen is destroyed. A sale screen that is
    // loaded but hidden does not hold the menu back.
    if (!vendita || !vendita->isVisible()) return false;
    mostraDavanti(vendita);
    return true;
}

void frmMain::eseguiVendita()
{
    if (cediAllaVendita()) return;
    StatoCondiviso& stato = statoCondiviso();
    // The document number and the article are cleared before the operator check, so they are reset
    // even when the sale is then refused for want of an operator.
    stato.numeroDocumento = 0;
    stato.articoloDaVendita.clear();
    if (stato.codOperatore == 0) {
        messaggio(QStringLiteral("ATTENZIONE!!! Nessun operatore selezionato ..."), stileMsg::informazione);
        return;
    }
    try {
        // The 800 x 600 sale screen is the only one, whatever the screen layout setting says.
        if (scriviChius(datiCassa(), stato.codiceAzienda, QStringLiteral("1"))) apriForm(FormCassa::ven02a, this);
    } catch (const db::ErroreDatabase& errore) {
        messaggio(messaggioErroreDatabase(errore), stileMsg::errore);
    }
    riavviaMastrigo6(stato, stato.statoScontrinoCorrente);
    mostraSecondoVideo();
}

void frmMain::apriArchivi()
{
    if (!cediAllaVendita()) mostraMenuAmministrazione(this);
}

void frmMain::apriPrelievi()
{
    if (!cediAllaVendita()) apriForm(FormCassa::ristampa05, this);
}

void frmMain::eseguiControlloServer()
{
    if (cediAllaVendita()) return;
    StatoCondiviso& stato = statoCondiviso();
    // The program is ended before the database is written, saved and compacted, and started again
    // only as the last step. A failed write is reported but does not stop the sequence, so the
    // restart is still reached.
    terminaProcessiPerNome(stato.nomeQuilbet);
    try {
        scriviFineControlloServer(datiCassa(), stato.codiceAzienda);
    } catch (const db::ErroreDatabase& errore) {
        messaggio(messaggioErroreDatabase(errore), stileMsg::errore);
    }
    salvaECompattaDatabase(stato, this);
    if (QFileInfo::exists(stato.percorsoQuilbet)) avviaProcessoStaccato(stato.percorsoQuilbet);
}

void frmMain::eseguiTestStampa()
{
    // The leading `::` picks the free function; without it the name would resolve to this member,
    // which takes no arguments.
    if (!cediAllaVendita()) ::eseguiTestStampa(statoCondiviso(), this);
}

void frmMain::eseguiChiusuraFiscale()
{
    // The closing would archive the lines of a receipt being rung up, or suspended, as if sold.
    const StatoCondiviso& stato = statoCondiviso();
    try {
        // This check comes before the sale screen is given way to, so that the operator first
        // reads why the closing is refused and then finds the sale screen in front. If the check
        // itself fails, the closing stops too, since an open receipt cannot be ruled out.
        if (const std::optional<QString> motivo =
                scontrinoCheFermaLaChiusura(datiCassa(), stato.codiceAzienda)) {
            messaggio(*motivo, stileMsg::errore);
            cediAllaVendita();
            return;
        }
    } catch (const db::ErroreDatabase& errore) {
        messaggio(messaggioErroreDatabase(errore), stileMsg::errore);
        return;
    }
    if (cediAllaVendita()) return;
    // The Z closing must not reach a device that holds a document in part.
    if (stampanteOccupata(static_cast<const ConfigurazioneCassa&>(stato), this)) return;
    if (messaggio(QStringLiteral("ATTENZIONE!!! Sei sicuro di voler procedere con la chiusura fiscale?"),
                  stileMsg::siNo + stileMsg::errore)
        != rispostaMsg::si)
        return;
    // The driver is ended only after the confirmation, so answering no leaves it running.
    if (stato.tipoStampante == TipoStampante::orviDriver) terminaProcessiPerNome(stato.nomeDriverOrvi);
    switch (eseguiProgrammaChiusura(stato.percorsoChiusura, stato.cartellaUnita, this)) {
    case EsitoChiusura::riuscita:
        messaggio(QStringLiteral("Chiusura fiscale effettuata con successo ..."), stileMsg::informazione);
        break;
    case EsitoChiusura::fallita:
        messaggio(QStringLiteral("ATTENZIONE!!! La chiusura fiscale non è stata completata..."), stileMsg::errore);
        break;
    case EsitoChiusura::nonAvviata:
        messaggio(QStringLiteral("ATTENZIONE!!! Impossibile avviare il programma di chiusura fiscale..."),
                  stileMsg::errore);
        break;
    }
}

void frmMain::eseguiUscita()
{
    // The windows opened over the menu (the sale screen) are left through their own exit first, with
    // its refusals: a receipt in progress is never dropped from behind.
    for (QWidget* finestra : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (finestra->isWindow() && finestra->isVisible() && !finestra->close()) return;
    const StatoCondiviso& stato = statoCondiviso();
    terminaProcessiPerNome(stato.nomeQuilbet);
    // Closing deletes the object only later, from the event loop, so the lines below still run on
    // a live menu.
    close();
    auto* login = qobject_cast<com02*>(formShell().formCom02.data());
    if (!login) return;
    // An access mode that is empty or only blanks ends the program here; any other value brings
    // the login screen back.
    if (stato.modoAccesso.trimmed().isEmpty())
        login->scarica();
    else
        login->ritornaAlLogin();
}

void frmMain::closeEvent(QCloseEvent* evento)
{
    // The menu has no close box: only its own commands unload it.
    if (evento->spontaneous()) {
        // A close request from the window system, such as Alt+F4, is spontaneous, while `close()`
        // called from code is not and goes through.
        evento->ignore();
        return;
    }
    timer2_->stop();
    StatoCondiviso& stato = statoCondiviso();
    try {
        // Marking the till closed may fail without holding back the unload: the timer is already
        // stopped, and the companion programs and keyboards are still closed below.
        segnaCassaChiusa(stato, datiCassa());
    } catch (const db::ErroreDatabase&) {
        // The till is being left; the next load marks it again.
    }
    terminaProgrammiCompagni(stato);
    chiudiTastiereCaricate();
    // Unloaded from now on, even before the window object goes: the next showing loads anew.
    if (formShell().formMain == this) formShell().formMain = nullptr;
    evento->accept();
}

void frmMain::changeEvent(QEvent* evento)
{
    // The window is built 11880 twips wide and widened to 12000 whenever it becomes active; the
    // height is kept.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) resize(pixelDaTwips(larghezzaAttiva), height());
    QWidget::changeEvent(evento);
}

void mostraMenuPrincipale()
{
    FormShell& form = formShell();
    if (!form.formMain) {
        auto* menu = new frmMain(form.formCom02);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The pointer is set before the load, which can show messages: a call arriving meanwhile
        // finds this menu instead of building a second one. Centring waits until the load is done.
        form.formMain = menu;
        menu->carica();
        centraSulloSchermo(menu);
    }
    mostraDavanti(form.formMain);
}
