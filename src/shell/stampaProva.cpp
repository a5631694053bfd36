#include "shell/stampaProva.h"

#include "platform/driverDitron.h"
#include "platform/fileComandi.h"
#include "platform/portaXonXoff.h"
#include "printing/controlloOrvi.h"
#include "printing/stampaProvaComandi.h"
#include "till/configurazioneCassa.h"
#include "till/msgBox.h"
#include "till/stampaInSospeso.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool stampaProvaCustom(const ConfigurazioneCassa& configurazione)
{
    if (configurazione.portaStampante == 0) return false;
    return inviaXonXoffConRisveglio(configurazione.portaStampante, comandoProvaCustom(), QSerialPort::NoFlowControl);
}

bool stampaProvaDravenol(const ConfigurazioneCassa& configurazione)
{
    return inviaXonXoffConRisveglio(configurazione.portaStampante, comandoProvaDravenol(), QSerialPort::SoftwareControl);
}

bool stampaProvaDitron(const ConfigurazioneCassa& configurazione, DriverDitron& ditron, QWidget* proprietario)
{
    const QString errore = QStringLiteral("ATTENZIONE! Errore nella comunicazione con la stampante ...");
    QDir().mkpath(QFileInfo(configurazione.fileComandiDitron).path());
    if (!scriviFileComandi(configurazione.fileComandiDitron, righeProvaDitron())) {
        ShowMsg(errore, stileMsg::avviso, proprietario);
        return false;
    }
    if (ditron.ecrApriPorta(DriverDitron::testoPorta(configurazione.portaStampante)) != ditronOk) {
        ShowMsg(QStringLiteral("ATTENZIONE! Impossibile collegarsi alla stampante ..."), stileMsg::avviso,
                proprietario);
        return false;
    }
    QString risposta;
    const bool stampato =
        ditron.ecrEsegui(DriverDitron::comandoFile(configurazione.fileComandiDitron, configurazione.fileLogDitron),
                         risposta)
        == ditronOk;
    if (!stampato) ShowMsg(errore, stileMsg::avviso, proprietario);
    ditron.ecrChiudiPorta();
    return stampato;
}

bool stampaProvaORVIZIR(const ConfigurazioneCassa& configurazione, ControlloOrvi& orvi, QWidget* proprietario)
{
    if (!orvi.inizializza(configurazione)) {
        ShowMsg(QStringLiteral(" Stampante Fiscale non collegata,controllare cavo di collegamento"), stileMsg::errore,
                proprietario);
        return false;
    }
    const QStringList righe = righeProvaOrvi();
    orvi.invia(righe[0]);
    if (!orvi.invia(righe[1])) {
        // Closed at once: a port left bound would keep every later opening from working.
        orvi.chiudi();
        ShowMsg(QStringLiteral(" Stampante Fiscale spenta,controllare tasto accensione"), stileMsg::errore,
                proprietario);
        return false;
    }
    // The rest of the document goes whatever the answers: the device confirmed it is printing.
    for (qsizetype i = 2; i < righe.size(); ++i) orvi.invia(righe[i]);
    orvi.chiudi();
    return true;
}

bool stampaProvaStampante(const ConfigurazioneCassa& configurazione, DriverDitron& ditron, ControlloOrvi& orvi,
                          QWidget* proprietario)
{
    switch (configurazione.tipoStampante) {
    case TipoStampante::xonXoffCustom: return stampaProvaCustom(configurazione);
    case TipoStampante::xonXoffDravenol: return stampaProvaDravenol(configurazione);
    case TipoStampante::ditron: return stampaProvaDitron(configurazione, ditron, proprietario);
    case TipoStampante::orviControllo: return stampaProvaORVIZIR(configurazione, orvi, proprietario);
    // Orvi through its driver program has no test it could run: better nothing than a false alarm.
    case TipoStampante::orviDriver:
    case TipoStampante::senzaStampa:
    case TipoStampante::nessuna: break;
    }
    return false;
}

}  // namespace

bool stampaProvaStampante(const ConfigurazioneCassa& configurazione, DriverDitron& ditron, QWidget* proprietario,
                          const lumera::TempiOrvi& tempiOrvi)
{
    ControlloOrvi orvi(ControlloOrvi::portaUdpPredefinita, tempiOrvi);
    return stampaProvaStampante(configurazione, ditron, orvi, proprietario);
}

void eseguiTestStampa(const ConfigurazioneCassa& configurazione, DriverDitron& ditron, QWidget* proprietario,
                      const lumera::TempiOrvi& tempiOrvi)
{
    if (stampanteOccupata(configurazione, proprietario)) return;
    if (ShowMsg(QStringLiteral("Sei sicuro di voler eseguire un test di stampa?"), stileMsg::siNo + stileMsg::domanda,
                proprietario)
        != rispostaMsg::si)
        return;
    // While the Orvi control waits for the device, the wait shows and the operator's input is held back
    // (ControlloOrvi), so no other command starts meanwhile.
    ControlloOrvi orvi(ControlloOrvi::portaUdpPredefinita, tempiOrvi);
    if (configurazione.tipoStampante == TipoStampante::orviControllo) {
        orvi.inizializza(configurazione);
        if (!orvi.invia(rigaSondaOrvi(configurazione.larghezzaDisplay))) {
            orvi.chiudi();
            ShowMsg(QStringLiteral("Stampante Fiscale non collegata,controllare lo stato della stampante"),
                    stileMsg::errore, proprietario);
            return;
        }
    }
    if (stampaProvaStampante(configurazione, ditron, orvi, proprietario))
        ShowMsg(QStringLiteral("Test di stampa eseguito correttamente."), stileMsg::informazione, proprietario);
}

void eseguiTestStampa(const ConfigurazioneCassa& configurazione, QWidget* proprietario)
{
    DriverDitronSeriale ditron;
    eseguiTestStampa(configurazione, ditron, proprietario);
}

void stampaProvaAvvio(const ConfigurazioneCassa& configurazione, QWidget* proprietario)
{
    // A document the printer holds in part must not take the test's lines.
    if (stampanteOccupata(configurazione, proprietario)) return;
    DriverDitronSeriale ditron;
    stampaProvaStampante(configurazione, ditron, proprietario);
}
