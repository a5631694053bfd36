#include "shell/stampaProva.h"

#include "control/lumeraApi.h"
#include "platform/driverDitron.h"
#include "platform/porteCom.h"
#include "platform/registroComponenti.h"
#include "printing/stampaProvaComandi.h"
#include "till/configurazioneCassa.h"
#include "till/msgBox.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPort>
#include <QThread>

#include <memory>

namespace {

// The whole document in one write on the printer's port. The printer answers nothing, so success
// means the port took every byte.
bool inviaXonXoff(int porta, const QByteArray& documento, QSerialPort::FlowControl controlloFlusso)
{
    QSerialPort seriale(percorsoPortaCom(porta));
    seriale.setBaudRate(QSerialPort::Baud9600);
    seriale.setDataBits(QSerialPort::Data8);
    seriale.setParity(QSerialPort::NoParity);
    seriale.setStopBits(QSerialPort::OneStop);
    seriale.setFlowControl(controlloFlusso);
    if (!seriale.open(QIODevice::ReadWrite)) return false;
    // A short break wakes the printer; held on, it would keep every byte of the document off the line.
    seriale.setBreakEnabled(true);
    QThread::msleep(50);
    seriale.setBreakEnabled(false);
    // Wait for the bytes to leave rather than discard what is still queued: the document must arrive whole.
    return seriale.write(documento) == documento.size() && seriale.waitForBytesWritten(5000);
}

bool stampaProvaCustom(const ConfigurazioneCassa& configurazione)
{
    if (configurazione.portaStampante == 0) return false;
    return inviaXonXoff(configurazione.portaStampante, comandoProvaCustom(), QSerialPort::NoFlowControl);
}

bool stampaProvaDravenol(const ConfigurazioneCassa& configurazione)
{
    return inviaXonXoff(configurazione.portaStampante, comandoProvaDravenol(), QSerialPort::SoftwareControl);
}

bool stampaProvaDitron(const ConfigurazioneCassa& configurazione, DriverDitron& ditron, QWidget* proprietario)
{
    const QString errore = QStringLiteral("ATTENZIONE! Errore nella comunicazione con la stampante ...");
    QDir().mkpath(QFileInfo(configurazione.fileComandiDitron).path());
    if (!DriverDitron::scriviFileComandi(configurazione.fileComandiDitron, righeProvaDitron())) {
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

// The main menu's `orviCTL1`: the control created from lumera through the component registry and
// called by member id. A control that cannot be created behaves as a link that does not open.
class ControlloOrvi {
public:
    bool inizializza(const ConfigurazioneCassa& configurazione)
    {
        if (!componente_) componente_ = ComponenteInProcesso::crea(QLatin1String(lumera::progId));
        if (!componente_) return false;
        componente_->scrivi(lumera::idMFType, 2);
        const QString interfaccia = configurazione.interfacciaStampante.trimmed();
        if (interfaccia == u"SERIALE") componente_->scrivi(lumera::idDest, 1);
        if (interfaccia == u"ETH") componente_->scrivi(lumera::idDest, 2);
        componente_->scrivi(lumera::idCOMPortNum, configurazione.portaStampante);
        componente_->scrivi(lumera::idCOMSpeed, 115200);
        componente_->scrivi(lumera::idTCPPort, 9101);
        componente_->scrivi(lumera::idTCPAddress, configurazione.ipStampante.trimmed());
        QVariantList argomenti{QString()};
        return chiama(lumera::idInitCommunication, argomenti);
    }

    bool invia(const QString& comando)
    {
        QVariantList argomenti{comando, QString()};
        return componente_ && chiama(lumera::idPrintSingleCMD, argomenti);
    }

    void chiudi()
    {
        QVariantList nessuno;
        if (componente_) chiama(lumera::idCloseCommunication, nessuno);
    }

private:
    bool chiama(int membro, QVariantList& argomenti)
    {
        QVariant risultato;
        return componente_->chiama(membro, argomenti, risultato) == lumera::invocaOk && risultato.toBool();
    }

    std::unique_ptr<ComponenteInProcesso> componente_;
};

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

bool stampaProvaStampante(const ConfigurazioneCassa& configurazione, DriverDitron& ditron, QWidget* proprietario)
{
    ControlloOrvi orvi;
    return stampaProvaStampante(configurazione, ditron, orvi, proprietario);
}

void eseguiTestStampa(const ConfigurazioneCassa& configurazione, DriverDitron& ditron, QWidget* proprietario)
{
    if (ShowMsg(QStringLiteral("Sei sicuro di voler eseguire un test di stampa?"), stileMsg::siNo + stileMsg::domanda,
                proprietario)
        != rispostaMsg::si)
        return;
    ControlloOrvi orvi;
    if (configurazione.tipoStampante == TipoStampante::orviControllo) {
        orvi.inizializza(configurazione);
        if (!orvi.invia(rigaSondaOrvi(configurazione.larghezzaDisplay))) {
            ShowMsg(QStringLiteral("Stampante Fiscale non collegata,controllare lo stato della stampante"),
                    stileMsg::errore, proprietario);
            return;
        }
    }
    stampaProvaStampante(configurazione, ditron, orvi, proprietario);
}

void eseguiTestStampa(const ConfigurazioneCassa& configurazione, QWidget* proprietario)
{
    DriverDitronSeriale ditron;
    eseguiTestStampa(configurazione, ditron, proprietario);
}

void stampaProvaAvvio(const ConfigurazioneCassa& configurazione, QWidget* proprietario)
{
    DriverDitronSeriale ditron;
    stampaProvaStampante(configurazione, ditron, proprietario);
}
