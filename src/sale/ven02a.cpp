#include "sale/ven02a.h"

#include "db/database.h"
#include "platform/controlloProcessi.h"
#include "platform/driverDitron.h"
#include "platform/orologio.h"
#include "printing/larghezzaDescrizione.h"
#include "sale/dispositiviVendita.h"
#include "sale/impostazioniSeriali.h"
#include "sale/regolePromozioni.h"
#include "shell/formShell.h"
#include "shell/menuComuni.h"
#include "till/basiDati.h"
#include "till/formAperti.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/raggiungibilitaServer.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QLineEdit>

#include <cmath>

namespace {

const QString scannerGrezzo = QStringLiteral("1");

}  // namespace

ven02a* ven02a::apri(QWidget* menu)
{
    // A window of its own, owned by the menu it returns to.
    auto* schermo = new ven02a(menu);
    try {
        schermo->preparaVendita();
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore,
                                        QStringLiteral("ATTENZIONE!!! Impossibile leggere i dati della vendita.\n")),
                stileMsg::errore, menu);
        delete schermo;
        return nullptr;
    }
    schermo->attivaSchermo();
    // Over the menu, which is centred too, on a screen of any size.
    centraSulloSchermo(schermo);
    schermo->show();
    formShell().formVen02a = schermo;
    return schermo;
}

ven02a::ven02a(QWidget* menu)
    : QWidget(menu, Qt::Window)
    , menu_(menu)
    , dispositivi_(std::make_unique<DispositiviVendita>())
{
    setAttribute(Qt::WA_DeleteOnClose);
    display_.usaControlloOrvi(DispositivoFiscale::cassa().orvi());
    costruisciControlli();
    if (statoCondiviso().tipoStampante == TipoStampante::ditron) {
        CoEcrCom1_ = nuovoDriverDitron();
        display_.impostaDriverDitron(CoEcrCom1_.get());
    }

    preparaCodici();

    Timer1_.setInterval(1000);
    connect(&Timer1_, &QTimer::timeout, this, &ven02a::Timer1_Timer);
    Timer1_.start();
    connect(dispositivi_.get(), &DispositiviVendita::tickLetturaScanner, this,
            [this] { letturaScanner_->tmrreceive_Timer(); });
    connect(dispositivi_.get(), &DispositiviVendita::datiScanner, this, [this] { letturaScanner_->MSComm2_OnComm(); });
    connect(dispositivi_.get(), &DispositiviVendita::datiBilancia, this,
            [this] { letturaBilancia_->MSComm3_OnComm(); });
}

ven02a::~ven02a() { chiudiSchermo(); }

QSqlDatabase ven02a::dati() const { return datiCassa(); }

QWidget* ven02a::cornice(Cornice nome) const { return cornici_[size_t(nome)]; }

void ven02a::preparaVendita()
{
    StatoCondiviso& condiviso = statoCondiviso();
    segnaFormAperto(formApertoVen02a);
    stato_.focusCodice.clear();
    stato_.focusVerificaPrezzo.clear();
    stato_.focusTessera.clear();
    condiviso.articoloDaVendita.clear();
    condiviso.tipoScontoCorrente.clear();
    stato_.pannelloFunzioniAperto = false;
    stato_.listinoScontrino = QStringLiteral("01");

    stato_.abilitazioni = leggiAbilitazioni(dati(), condiviso.codOperatore);

    condiviso.numeroDocumento = 0;
    stato_.scontrinoSospesoPresente = false;
    calcolo_numero();
    // The reset clears the discounts on the total and sets their keys by today's rules; the reload
    // then puts in force the discounts and the card the stored lines hold, so that an interrupted
    // receipt goes on as it was left.
    azzeraVendita();
    stato_.totali.svuotaTotale();
    scontrino_.ricarica();

    stato_.regole = leggiRegolePromozioni(dati(), orologio().adesso());
    stato_.scontoArticoloPercArmato = false;
    stato_.scontoArticoloValArmato = false;
    stato_.rigaScontabile = false;
    abilitaScontiArticolo();
    // A removal the printer took before the till stopped is on the receipt no more.
    cancellazione_.rimozioneStampataSeguita();

    setto_reparti();
    mostraHome();

    if (!impostaPorte()) return;
    QCursor::setPos(0, 0);
}

void ven02a::attivaSchermo()
{
    setFixedSize(800, 600);
    stato_.larghezzaDescrizione = larghezzaDescrizione(statoCondiviso().larghezzaScontrino);
    eanw_->setEnabled(true);
}

bool ven02a::event(QEvent* evento)
{
    if (evento->type() == QEvent::WindowActivate) attivaSchermo();
    return QWidget::event(evento);
}

// The ports of scanner and scale, and the companion program; false when the printer and the scanner
// are configured on the same port, which leaves all of them alone.
bool ven02a::impostaPorte()
{
    const StatoCondiviso& c = statoCondiviso();
    if (c.portaStampante == c.portaScanner) {
        ShowMsg(QStringLiteral("Numero porta stampante e numero porta scanner sono le stesse,la stampa scontrino "
                               "non sarà possibile"),
                stileMsg::errore, QString(), this, 0, -1, -1);
        return false;
    }
    riavviaQuilbet();

    if (!c.scannerSeriale) {
        dispositivi_->fermaLetturaScanner();
    } else if (c.collegamentoScanner == scannerGrezzo) {
        apriScannerSeriale();
    } else {
        dispositivi_->fermaLetturaScanner();
        if (c.collegamentoScanner == QLatin1String("2") || c.collegamentoScanner == QLatin1String("3"))
            dispositivi_->apriScanner(c.collegamentoScanner, c.portaScanner,
                                      testoImpostazioniSeriale(c.baudScanner, c.paritaScanner, c.bitDatiScanner));
    }
    if (c.bilanciaPresente)
        dispositivi_->apriBilancia(c.portaBilancia,
                                   testoImpostazioniSeriale(c.baudBilancia, c.paritaBilancia, c.bitDatiBilancia));
    return true;
}

bool ven02a::apriScannerSeriale()
{
    const StatoCondiviso& c = statoCondiviso();
    const bool aperto = dispositivi_->apriScannerSeriale(c.portaScanner, c.baudScanner, c.bitDatiScanner,
                                                         c.paritaScanner.trimmed().toInt(), c.bitStopScanner);
    if (!aperto)
        ShowMsg(QStringLiteral("ERRORE GRAVE. Impossibile connettersi allo scanner ottico."), stileMsg::errore, this);
    return aperto;
}

// Ends the companion program and starts it again when its file is there.
void ven02a::riavviaQuilbet()
{
    const StatoCondiviso& c = statoCondiviso();
    if (!c.nomeQuilbet.isEmpty()) terminaProcessiPerNome(c.nomeQuilbet);
    if (!c.percorsoQuilbet.isEmpty() && QFile::exists(c.percorsoQuilbet)) avviaProcessoStaccato(c.percorsoQuilbet);
}

void ven02a::uscita_Click()
{
    if (confermaUscita()) close();
}

// The exit key's checks and writes; true when the screen may go. A title-bar close runs them from
// inside its own event, where a nested close() would be ignored.
bool ven02a::confermaUscita()
{
    if (const QString negata = scontrino_.motivoUscitaNegata(); !negata.isEmpty()) {
        ShowMsg(negata, stileMsg::errore, this);
        return false;
    }
    if (stato_.pannelloFunzioniAperto) {
        mostraHome();
        eanw_->setFocus();
        stato_.pannelloFunzioniAperto = false;
        return false;
    }
    pulisciDisplayStampante();
    if (CoEcrCom1_) CoEcrCom1_->ecrChiudiPorta();
    try {
        if (!scontrino_.registraUscita()) return false;
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return false;
    }
    uscitaConfermata_ = true;
    return true;
}

void ven02a::pulisciDisplayStampante() { pulisciDisplay(display_, statoCondiviso().tipoStampante); }

void ven02a::closeEvent(QCloseEvent* evento)
{
    // The screen is left only through its exit key, which refuses while a receipt is open.
    if (!uscitaConfermata_ && !confermaUscita()) {
        evento->ignore();
        return;
    }
    chiudiSchermo();
    if (menu_) menu_->show();
    evento->accept();
}

// The teardown: companion program, printer driver, scanner. Nothing here may stop the screen from
// closing, so failures are ignored.
void ven02a::chiudiSchermo()
{
    if (chiuso_) return;
    chiuso_ = true;
    const StatoCondiviso& c = statoCondiviso();
    if (!c.nomeQuilbet.isEmpty()) terminaProcessiPerNome(c.nomeQuilbet);
    if (c.tipoStampante == TipoStampante::orviDriver && !c.nomeDriverOrvi.isEmpty())
        terminaProcessiPerNome(c.nomeDriverOrvi);
    if (CoEcrCom1_) CoEcrCom1_->ecrChiudiPorta();
    // The display holds the Orvi link open while a receipt is rung up: the device's port is given back.
    DispositivoFiscale::cassa().orvi().chiudi();
    if (!c.percorsoQuilbet.isEmpty() && QFile::exists(c.percorsoQuilbet)) avviaProcessoStaccato(c.percorsoQuilbet);
    if (c.collegamentoScanner != scannerGrezzo)
        dispositivi_->chiudiScanner();
    else if (c.scannerSeriale)
        dispositivi_->chiudiScannerSeriale();
    chiudiTastiereCaricate();
    Timer1_.stop();
}

void ven02a::Timer1_Timer() { statov_->setVisible(!statov_->isVisible()); }

void ven02a::controllo_eth(const QString& percorso)
{
    if (const auto server = controllaServer(percorso)) {
        statoCondiviso().hostServer = server->hostServer;
        statoCondiviso().statoPing = server->statoPing;
    }
}
