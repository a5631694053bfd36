#include "printing/controlloOrvi.h"

#include "control/lumeraApi.h"
#include "platform/registro.h"
#include "platform/registroComponenti.h"
#include "till/configurazioneCassa.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>

namespace {

// Only one device command at a time in the whole program, whatever the instance.
bool comandoInCorso = false;

// What the status record names as sent while the handshake before a command runs: a command that ends
// with it never went.
const QString handshakeInCorso = QStringLiteral("ENQ");

// Holds the operator's input back and shows the wait cursor while a device command runs; the
// control keeps the program's events (timers, sockets, painting) running meanwhile.
class AttesaDispositivo : public QObject {
public:
    AttesaDispositivo()
    {
        comandoInCorso = true;
        if (QCoreApplication* applicazione = QCoreApplication::instance()) applicazione->installEventFilter(this);
        grafica_ = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
        if (grafica_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~AttesaDispositivo() override
    {
        if (grafica_) QGuiApplication::restoreOverrideCursor();
        comandoInCorso = false;
    }
    AttesaDispositivo(const AttesaDispositivo&) = delete;
    AttesaDispositivo& operator=(const AttesaDispositivo&) = delete;

    bool eventFilter(QObject*, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
        case QEvent::Close: evento->ignore(); return true;
        default: return false;
        }
    }

private:
    bool grafica_ = false;
};

// What the control leaves in the reply when it gives none: no device reply holds a control character.
const QString senzaRisposta = QStringLiteral("\x01");
const QString richiestaStato = QStringLiteral("?/");

// The device's refusals for holding another document than the command needs: a fiscal document open
// already, none open, a non-fiscal text open.
bool documentoDiverso(const QString& ultimaRisposta)
{
    const QString errore = ultimaRisposta.left(2);
    return errore == u"14" || errore == u"41" || errore == u"1E";
}

}  // namespace

ControlloOrvi::ControlloOrvi(int portaUdp, const lumera::TempiOrvi& tempi)
    : portaUdp_(portaUdp)
    , tempi_(tempi)
{}

ControlloOrvi::~ControlloOrvi() { chiudi(); }

int ControlloOrvi::collegamentoDaInterfaccia(const QString& interfaccia)
{
    const QString pulita = interfaccia.trimmed();
    if (pulita == u"SERIALE") return 1;
    if (pulita == u"ETH") return 2;
    return 0;
}

bool ControlloOrvi::inizializza(const ConfigurazioneCassa& configurazione)
{
    Parametri parametri;
    parametri.collegamento = collegamentoDaInterfaccia(configurazione.interfacciaStampante);
    parametri.portaCom = configurazione.portaStampante;
    parametri.indirizzo = configurazione.ipStampante.trimmed();
    return inizializza(parametri);
}

bool ControlloOrvi::inizializza(const Parametri& parametri)
{
    if (comandoInCorso) return false;
    if (!componente_) {
        QString errore;
        componente_ =
            ComponenteInProcesso::crea(QLatin1String(lumera::progId), percorsoRegistroComponenti(), &errore, tempi_);
        if (!componente_) {
            qCWarning(logPrinting).noquote() << "Orvi control not available:" << errore;
            return false;
        }
    }
    componente_->scrivi(lumera::idMFType, parametri.modello);
    if (parametri.collegamento != 0) componente_->scrivi(lumera::idDest, parametri.collegamento);
    componente_->scrivi(lumera::idCOMPortNum, parametri.portaCom);
    componente_->scrivi(lumera::idCOMSpeed, 115200);
    if (parametri.impostaUdp) {
        componente_->scrivi(lumera::idTCPPort, portaUdp_);
        componente_->scrivi(lumera::idTCPAddress, parametri.indirizzo);
    }
    QVariantList argomenti{QString()};
    {
        const AttesaDispositivo attesa;
        aperto_ = chiama(lumera::idInitCommunication, argomenti);
    }
    if (!aperto_) {
        qCWarning(logPrinting).noquote() << "Orvi link not opened:" << argomenti.value(0).toString();
        chiudi();
    }
    return aperto_;
}

EsitoOrvi ControlloOrvi::invia(const QString& comando)
{
    EsitoOrvi esito;
    if (!componente_ || comandoInCorso) return esito;
    QVariantList argomenti{comando, senzaRisposta};
    {
        const AttesaDispositivo attesa;
        esito.accettato = chiama(lumera::idPrintSingleCMD, argomenti);
    }
    const QString risposta = argomenti.value(1).toString();
    if (risposta != senzaRisposta) esito.risposta = risposta;
    if (aperto_) silenzioso_ = !esito.accettato && !esito.risposta;
    // A refusal the control gives up on leaves the device's reply in the status record; silence leaves
    // it empty.
    const QString ultima = leggiStato(lumera::attributoUltimaRisposta);
    rifiuto_ = !esito.accettato && esito.risposta ? ultima.left(2) : QString();
    esito.trasmesso = esito.accettato || esito.risposta.has_value()
        || leggiStato(lumera::attributoComandoInviato) != handshakeInCorso;
    // The device's words for the error its last reply names (a refusal the control gives up on for what the
    // device's fault calls a stop, its cutter or its journal, leaves no reply text, but the reply it read); a
    // last reply without an error (the status request's, after the paper ran out) names none.
    const QString codice = ultima.left(2);
    if (!esito.accettato && esito.trasmesso && codice.size() == 2 && codice != QLatin1String("00"))
        esito.motivo = leggiStato(lumera::attributoDescrizioneErrore);
    // A command whose frame never went out (the device answered no handshake) cannot have been taken.
    esito.incerto =
        aperto_ && esito.trasmesso && !esito.accettato && (silenzioso_ ? ultima.isEmpty() : documentoDiverso(ultima));
    return esito;
}

std::optional<FlagFiscaliOrvi> ControlloOrvi::statoFiscale()
{
    if (!invia(richiestaStato).accettato) return std::nullopt;
    return statoDellUltimaRisposta();
}

std::optional<FlagFiscaliOrvi> ControlloOrvi::statoDellUltimaRisposta()
{
    return leggiFlagFiscaliOrvi(leggiStato(lumera::attributoStatoFiscale));
}

std::optional<bool> ControlloOrvi::transazioneAperta()
{
    const std::optional<FlagFiscaliOrvi> stato = statoFiscale();
    if (!stato) return std::nullopt;
    return stato->documentoAperto();
}

void ControlloOrvi::svuotaTicket()
{
    QVariantList nessuno;
    if (componente_) chiama(lumera::idClearTicket, nessuno);
}

void ControlloOrvi::chiudi()
{
    // A form closed by an event that arrives while a command runs (its deferred deletion) would close the link
    // under that command, which then gets no answer: the link stays for the command, which closes it itself.
    if (comandoInCorso) return;
    QVariantList nessuno;
    if (componente_) chiama(lumera::idCloseCommunication, nessuno);
    aperto_ = false;
}

void ControlloOrvi::ricomincia()
{
    chiudi();
    silenzioso_ = false;
}

QString ControlloOrvi::leggiStato(lumera::AttributoPstatus attributo)
{
    QVariantList argomenti{int(attributo)};
    QVariant risultato;
    if (!componente_ || componente_->chiama(lumera::idReadPstatus, argomenti, risultato) != lumera::invocaOk)
        return {};
    return risultato.toString();
}

bool ControlloOrvi::rilascia()
{
    if (comandoInCorso) return false;
    ricomincia();
    componente_.reset();
    return true;
}

bool ControlloOrvi::imposta(int portaUdp, const lumera::TempiOrvi& tempi)
{
    if (!rilascia()) return false;
    portaUdp_ = portaUdp;
    tempi_ = tempi;
    return true;
}

bool ControlloOrvi::chiama(int membro, QVariantList& argomenti)
{
    QVariant risultato;
    return componente_->chiama(membro, argomenti, risultato) == lumera::invocaOk && risultato.toBool();
}
