#include "control/orviCTL.h"

#include "control/collegamentoOrvi.h"
#include "control/diarioOrvi.h"
#include "control/impostazioniOrvi.h"
#include "control/scambioOrvi.h"
#include "control/scontriniDemo.h"
#include "control/statoOrvi.h"
#include "control/tabellaErroriOrvi.h"
#include "control/tramaOrvi.h"

namespace {

// PrintSingleCMD's fixed limits, whatever the properties say.
constexpr int limiteEnqSingolo = 5;
constexpr int limiteRetrySingolo = 10;

const QString separatoreTicket(95, QLatin1Char('='));

}  // namespace

ErroreConversioneOrvi::~ErroreConversioneOrvi() = default;

orviCTL::orviCTL(QObject* parent)
    : QObject(parent)
    , impostazioni(std::make_unique<ImpostazioniOrvi>())
    , diario(std::make_unique<DiarioOrvi>(*impostazioni))
    , collegamento(std::make_unique<CollegamentoOrvi>(*impostazioni, *diario))
    , scambio(std::make_unique<ScambioOrvi>(*impostazioni, *diario, *collegamento))
{
    impostazioni->applicaPredefiniti();
}

orviCTL::~orviCTL() = default;

orviOCX::PortTypeEnum orviCTL::Dest() const { return impostazioni->Dest; }
void orviCTL::setDest(orviOCX::PortTypeEnum valore) { impostazioni->Dest = valore; }
QString orviCTL::SingleCommand() const { return impostazioni->SingleCommand; }
void orviCTL::setSingleCommand(const QString& valore) { impostazioni->SingleCommand = valore; }
orviOCX::MFTypeEnum orviCTL::MFType() const { return impostazioni->MFType; }
void orviCTL::setMFType(orviOCX::MFTypeEnum valore) { impostazioni->MFType = valore; }
qint16 orviCTL::COMPortNum() const { return impostazioni->COMPortNum; }
void orviCTL::setCOMPortNum(qint16 valore) { impostazioni->COMPortNum = valore; }
orviOCX::COMSpeedEnum orviCTL::COMSpeed() const { return impostazioni->COMSpeed; }
void orviCTL::setCOMSpeed(orviOCX::COMSpeedEnum valore) { impostazioni->COMSpeed = valore; }
QString orviCTL::TCPAddress() const { return impostazioni->TCPAddress; }
void orviCTL::setTCPAddress(const QString& valore) { impostazioni->TCPAddress = valore; }
qint32 orviCTL::TCPPort() const { return impostazioni->TCPPort; }
void orviCTL::setTCPPort(qint32 valore) { impostazioni->TCPPort = valore; }
qint16 orviCTL::SleepENQ() const { return impostazioni->SleepENQ; }
void orviCTL::setSleepENQ(qint16 valore) { impostazioni->SleepENQ = valore; }
qint16 orviCTL::SleepBetweenRetries() const { return impostazioni->SleepBetweenRetries; }
void orviCTL::setSleepBetweenRetries(qint16 valore) { impostazioni->SleepBetweenRetries = valore; }
qint16 orviCTL::SleepUDP() const { return impostazioni->SleepUDP; }
void orviCTL::setSleepUDP(qint16 valore) { impostazioni->SleepUDP = valore; }
qint16 orviCTL::SleepBetweenCMD() const { return impostazioni->SleepBetweenCMD; }
void orviCTL::setSleepBetweenCMD(qint16 valore) { impostazioni->SleepBetweenCMD = valore; }
qint16 orviCTL::MaxRetryENQ() const { return impostazioni->MaxRetryENQ; }
void orviCTL::setMaxRetryENQ(qint16 valore) { impostazioni->MaxRetryENQ = valore; }
qint16 orviCTL::MaxRetryCMD() const { return impostazioni->MaxRetryCMD; }
void orviCTL::setMaxRetryCMD(qint16 valore) { impostazioni->MaxRetryCMD = valore; }
bool orviCTL::UsaDebug() const { return impostazioni->UsaDebug; }
void orviCTL::setUsaDebug(bool valore) { impostazioni->UsaDebug = valore; }

bool orviCTL::LoadDemoTicket(orviOCX::DemoTicketTypeEnum& TipoScontrino)
{
    ClearTicket();
    Ticket = righeScontrinoDemo(TipoScontrino, impostazioni->MFType);
    return false;
}

bool orviCTL::InitCommunication(QString& reply)
{
    reply.clear();
    collegamento->azzeraInterruzione();
    bool aperto = false;
    if (impostazioni->Dest == orviOCX::TCPIP && impostazioni->MFType == orviOCX::OrviPel) {
        reply = QStringLiteral("Non e' possibile collegare UDP un orvi PEL");
    } else {
        reply = collegamento->usaSeriale() ? QStringLiteral("Inizializzazione Seriale")
                                           : QStringLiteral("Inizializzazione TCPIP");
        aperto = collegamento->OpenPort();
        reply += aperto ? QStringLiteral(" OK") : QStringLiteral(" fallita");
    }
    ClearTicket();
    return aperto;
}

bool orviCTL::PrintFullTicket()
{
    diario->svuota();
    collegamento->azzeraInterruzione();
    if (impostazioni->MaxRetryCMD == 0) impostazioni->MaxRetryENQ = 0;
    diario->verbose(0, separatoreTicket);
    bool completato = true;
    // The ticket may grow while it is sent: the host's events run during the waits.
    for (qsizetype indice = 0; indice < Ticket.size(); ++indice) {
        const QString riga = Ticket.at(indice).trimmed();
        diario->verbose(0, QStringLiteral("Mando riga : %1").arg(indice));
        diario->compatto(0, riga, QStringLiteral("-"), QStringLiteral("Inizio Elaborazione Comando"));
        if (collegamento->interrotto()) {
            completato = false;
            break;
        }
        QString risposta;
        scambio->SENDCMD(riga, risposta, impostazioni->MaxRetryENQ, impostazioni->MaxRetryCMD);
        if (collegamento->interrotto()) {
            completato = false;
            break;
        }
    }
    if (completato) {
        diario->verbose(0, separatoreTicket);
        diario->verbose(0, QStringLiteral(" "));
    }
    Ticket.clear();
    return false;
}

bool orviCTL::PrintSingleCMD(QString CMD, QString& Risposta)
{
    diario->svuota();
    return scambio->SENDCMD(CMD, Risposta, limiteEnqSingolo, limiteRetrySingolo);
}

qint32 orviCTL::LoadSingleTicketCommand(QString& CMD)
{
    Ticket.append(CMD);
    return static_cast<qint32>(Ticket.size());
}

QString orviCTL::ReadDebug(orviOCX::DebugTypeEnum DebType, qint32 NumRiga, qint32* MaxRighe) const
{
    qint32 righe = 0;
    const QString riga = diario->leggi(DebType, NumRiga, righe);
    if (MaxRighe) *MaxRighe = righe;
    return riga;
}

bool orviCTL::StopPrint()
{
    collegamento->interrompi();
    return false;
}

QString orviCTL::checksum(QString CMD) const { return tramaOrvi::checksum(CMD); }

qint16 orviCTL::CheckSubErr(QString& err, QString& ErrMsg)
{
    ErrMsg.clear();
    tabellaErroriOrvi::ErroreConversione errore{};
    const auto codice = tabellaErroriOrvi::leggiCampo(err, errore);
    if (!codice) {
        if (errore == tabellaErroriOrvi::ErroreConversione::overflow)
            throw ErroreConversioneOrvi(ErroreConversioneOrvi::overflow, "Overflow");
        throw ErroreConversioneOrvi(ErroreConversioneOrvi::tipoNonCorrispondente, "Type mismatch");
    }
    const tabellaErroriOrvi::EsitoErrore esito = tabellaErroriOrvi::cercaErrore(*codice, impostazioni->MFType);
    err = QString::number(esito.codice);
    ErrMsg = esito.messaggio;
    return esito.postAction;
}

bool orviCTL::ClearTicket()
{
    Ticket.clear();
    diario->svuota();
    return true;
}

bool orviCTL::CloseCommunication()
{
    collegamento->chiudi();
    return true;
}

QString orviCTL::ReadPstatus(orviOCX::PSAttributeEnum Attrib) const
{
    return statoOrvi::leggiAttributo(statoOrvi::pstatusProcesso(), Attrib);
}
