/*
 * Keeps a queue of command lines, sends it to the device and gives the host the settings, the
 * debug logs and the last status. The settings are one object that the logs, the link and the
 * exchange hold by reference, so a changed property reaches them without being passed on. Opening
 * the link clears the queue, so lines must be loaded after it and before printing. The host's
 * events can run while a command waits, which is how StopPrint gets in during a print.
 */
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
    : orviCTL(lumera::TempiOrvi{}, parent)
{}

// Each helper takes references to those built before it, so the settings must come first and the
// exchange last. Properties still at 0 get their defaults here; the setters store a later 0 as it
// is.
orviCTL::orviCTL(const lumera::TempiOrvi& tempi, QObject* parent)
    : QObject(parent)
    , impostazioni_(std::make_unique<ImpostazioniOrvi>())
    , diario_(std::make_unique<DiarioOrvi>(*impostazioni_))
    , collegamento_(std::make_unique<CollegamentoOrvi>(*impostazioni_, *diario_, tempi))
    , scambio_(std::make_unique<ScambioOrvi>(*impostazioni_, *diario_, *collegamento_))
{
    impostazioni_->applicaPredefiniti();
}

// Defaulted here, where the helpers' headers are included, because unique_ptr needs the complete
// type to delete it.
orviCTL::~orviCTL() = default;

// The setters below only store the value: they check no range and neither open nor close a link.
orviOCX::PortTypeEnum orviCTL::Dest() const { return impostazioni_->Dest; }
void orviCTL::setDest(orviOCX::PortTypeEnum valore) { impostazioni_->Dest = valore; }
QString orviCTL::SingleCommand() const { return impostazioni_->SingleCommand; }
void orviCTL::setSingleCommand(const QString& valore) { impostazioni_->SingleCommand = valore; }
orviOCX::MFTypeEnum orviCTL::MFType() const { return impostazioni_->MFType; }
void orviCTL::setMFType(orviOCX::MFTypeEnum valore) { impostazioni_->MFType = valore; }
qint16 orviCTL::COMPortNum() const { return impostazioni_->COMPortNum; }
void orviCTL::setCOMPortNum(qint16 valore) { impostazioni_->COMPortNum = valore; }
orviOCX::COMSpeedEnum orviCTL::COMSpeed() const { return impostazioni_->COMSpeed; }
void orviCTL::setCOMSpeed(orviOCX::COMSpeedEnum valore) { impostazioni_->COMSpeed = valore; }
QString orviCTL::TCPAddress() const { return impostazioni_->TCPAddress; }
void orviCTL::setTCPAddress(const QString& valore) { impostazioni_->TCPAddress = valore; }
qint32 orviCTL::TCPPort() const { return impostazioni_->TCPPort; }
void orviCTL::setTCPPort(qint32 valore) { impostazioni_->TCPPort = valore; }
qint16 orviCTL::SleepENQ() const { return impostazioni_->SleepENQ; }
void orviCTL::setSleepENQ(qint16 valore) { impostazioni_->SleepENQ = valore; }
qint16 orviCTL::SleepBetweenRetries() const { return impostazioni_->SleepBetweenRetries; }
void orviCTL::setSleepBetweenRetries(qint16 valore) { impostazioni_->SleepBetweenRetries = valore; }
qint16 orviCTL::SleepUDP() const { return impostazioni_->SleepUDP; }
void orviCTL::setSleepUDP(qint16 valore) { impostazioni_->SleepUDP = valore; }
qint16 orviCTL::SleepBetweenCMD() const { return impostazioni_->SleepBetweenCMD; }
void orviCTL::setSleepBetweenCMD(qint16 valore) { impostazioni_->SleepBetweenCMD = valore; }
qint16 orviCTL::MaxRetryENQ() const { return impostazioni_->MaxRetryENQ; }
void orviCTL::setMaxRetryENQ(qint16 valore) { impostazioni_->MaxRetryENQ = valore; }
qint16 orviCTL::MaxRetryCMD() const { return impostazioni_->MaxRetryCMD; }
void orviCTL::setMaxRetryCMD(qint16 valore) { impostazioni_->MaxRetryCMD = valore; }
bool orviCTL::UsaDebug() const { return impostazioni_->UsaDebug; }
void orviCTL::setUsaDebug(bool valore) { impostazioni_->UsaDebug = valore; }

// The old queue goes first, so demo lines do not mix with lines loaded earlier. The lines are
// chosen with MFType as it is now; changing it later does not alter them. The result is a constant
// false.
bool orviCTL::LoadDemoTicket(orviOCX::DemoTicketTypeEnum& TipoScontrino)
{
    ClearTicket();
    ticket_ = righeScontrinoDemo(TipoScontrino, impostazioni_->MFType);
    return false;
}

bool orviCTL::InitCommunication(QString& reply)
{
    reply.clear();
    collegamento_->azzeraInterruzione();
    bool aperto = false;
    // This pair is refused before the link is touched, so one that is already open stays as it
    // was.
    if (impostazioni_->Dest == orviOCX::TCPIP && impostazioni_->MFType == orviOCX::OrviPel) {
        reply = QStringLiteral("Non e' possibile collegare UDP un orvi PEL");
    } else {
        reply = collegamento_->usaSeriale() ? QStringLiteral("Inizializzazione Seriale")
                                            : QStringLiteral("Inizializzazione TCPIP");
        aperto = collegamento_->OpenPort();
        reply += aperto ? QStringLiteral(" OK") : QStringLiteral(" fallita");
    }
    // Runs after a failure too, and empties the logs as well, so lines logged while opening cannot
    // be read afterwards.
    ClearTicket();
    return aperto;
}

bool orviCTL::PrintFullTicket()
{
    diario_->svuota();
    collegamento_->azzeraInterruzione();
    // The property itself is changed, not a copy, so MaxRetryENQ stays 0 after the call until it
    // is set again.
    if (impostazioni_->MaxRetryCMD == 0) impostazioni_->MaxRetryENQ = 0;
    diario_->verbose(0, separatoreTicket);
    bool completato = true;
    // The ticket may grow while it is sent: the host's events run during the waits.
    for (qsizetype indice = 0; indice < ticket_.size(); ++indice) {
        const QString riga = ticket_.at(indice).trimmed();
        diario_->verbose(0, QStringLiteral("Mando riga : %1").arg(indice));
        diario_->compatto(0, riga, QStringLiteral("-"), QStringLiteral("Inizio Elaborazione Comando"));
        if (collegamento_->interrotto()) {
            completato = false;
            break;
        }
        QString risposta;
        // Neither the result nor the reply is looked at, so the next line is sent even after one
        // that failed. riga is a copy and stays valid if a host event changes ticket_ meanwhile.
        scambio_->SENDCMD(riga, risposta, impostazioni_->MaxRetryENQ, impostazioni_->MaxRetryCMD);
        // StopPrint may have set the flag during the waits of SENDCMD. The lines left are then
        // dropped and the closing separator is not logged.
        if (collegamento_->interrotto()) {
            completato = false;
            break;
        }
    }
    if (completato) {
        diario_->verbose(0, separatoreTicket);
        diario_->verbose(0, QStringLiteral(" "));
    }
    // The queue is used up after a stop as well, so a second call without loading sends nothing.
    ticket_.clear();
    return false;
}

// Sends one command directly and leaves the queue as it is. The logs are cleared first, so
// afterwards they cover this command alone.
bool orviCTL::PrintSingleCMD(QString CMD, QString& Risposta)
{
    diario_->svuota();
    return scambio_->SENDCMD(CMD, Risposta, limiteEnqSingolo, limiteRetrySingolo);
}

// Queues the text unchanged; PrintFullTicket trims it when sending. The result is the new queue
// length, so the first line gives 1.
qint32 orviCTL::LoadSingleTicketCommand(QString& CMD)
{
    ticket_.append(CMD);
    return static_cast<qint32>(ticket_.size());
}

QString orviCTL::ReadDebug(orviOCX::DebugTypeEnum DebType, qint32 NumRiga, qint32* MaxRighe) const
{
    // leggi() always needs a place for the count, so a local takes it when the host passes no
    // MaxRighe.
    qint32 righe = 0;
    const QString riga = diario_->leggi(DebType, NumRiga, righe);
    if (MaxRighe) *MaxRighe = righe;
    return riga;
}

// Sets a flag and returns without waiting for the print to end. InitCommunication and
// PrintFullTicket clear the flag when they start.
bool orviCTL::StopPrint()
{
    collegamento_->interrompi();
    return false;
}

QString orviCTL::checksum(QString CMD) const { return tramaOrvi::checksum(CMD); }

// err goes in as the error field and comes back as the decimal code of the entry found. MFType
// takes part in the lookup, so it must be set before the call. ErrMsg is emptied before parsing
// and is therefore empty when an exception leaves.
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
    const tabellaErroriOrvi::EsitoErrore esito = tabellaErroriOrvi::cercaErrore(*codice, impostazioni_->MFType);
    err = QString::number(esito.codice);
    ErrMsg = esito.messaggio;
    return esito.postAction;
}

bool orviCTL::ClearTicket()
{
    ticket_.clear();
    diario_->svuota();
    return true;
}

bool orviCTL::CloseCommunication()
{
    collegamento_->chiudi();
    return true;
}

QString orviCTL::ReadPstatus(orviOCX::PSAttributeEnum Attrib) const
{
    // The record comes from a free function and not from a member, so the answer does not depend
    // on this control's own fields.
    return statoOrvi::leggiAttributo(statoOrvi::pstatusProcesso(), Attrib);
}
