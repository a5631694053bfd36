#include "control/collegamentoOrvi.h"

#include "control/diarioOrvi.h"
#include "control/impostazioniOrvi.h"
#include "control/statoOrvi.h"
#include "control/tramaOrvi.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QThread>
#include <QTime>
#include <QTimer>

#include <sys/prctl.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace tramaOrvi;
using statoOrvi::pstatusProcesso;

namespace {

constexpr int rientroInvio = 13;
constexpr int rientroRicezione = 23;

// The protocol's pauses are a few milliseconds each, one or two per command: the thread that waits
// them out wakes when they end, not up to the kernel's default slack of 50 microseconds later.
void pauseEsatte()
{
    thread_local const bool impostate = ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
    Q_UNUSED(impostate);
}

// What reached the line before the time ran out came in time, though the thread was kept from reading it
// (a loaded machine): it is read before a silence is believed. Bounded, for a loop that never runs dry.
void leggiGiaArrivato(const Pstatus& stato)
{
    constexpr int giriMassimi = 16;
    QAbstractEventDispatcher* eventi = QAbstractEventDispatcher::instance();
    for (int giro = 0; eventi && giro < giriMassimi && stato.Ps_Ack.isEmpty(); ++giro)
        if (!eventi->processEvents(QEventLoop::AllEvents)) break;
}

// COM port n is VESK_COM<n> when set (a pty in tests), else the n-th serial device. The till's own
// mapping lives in its platform layer, which this library may not link.
QString nomePortaSeriale(int numero)
{
    if (numero < 1) return {};
    const QByteArray mappata = qgetenv(QStringLiteral("VESK_COM%1").arg(numero).toLatin1().constData());
    return mappata.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(numero - 1) : QString::fromLocal8Bit(mappata);
}

QHostAddress risolvi(const QString& host)
{
    const QHostAddress letterale(host);
    if (!letterale.isNull() || host.isEmpty()) return letterale;
    const QList<QHostAddress> indirizzi = QHostInfo::fromName(host).addresses();
    return indirizzi.isEmpty() ? QHostAddress() : indirizzi.first();
}

// The local address the system routes toward the device. Binding it rather than the wildcard lets a
// simulated device on another loopback address of this machine use the same port.
QHostAddress indirizzoLocaleVerso(const QHostAddress& remoto, quint16 porta)
{
    QUdpSocket sonda;
    sonda.connectToHost(remoto, porta);
    if (sonda.waitForConnected(500) && !sonda.localAddress().isNull()) return sonda.localAddress();
    return remoto.protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress(QHostAddress::AnyIPv6)
                                                              : QHostAddress(QHostAddress::AnyIPv4);
}

QString trattaDaRicezione(const QString& origine, int blanks, const QString& dato)
{
    return origine + QStringLiteral(" -") + QString(blanks, QLatin1Char(' ')) + QLatin1Char('(') + dato
        + QLatin1Char(')');
}

}  // namespace

CollegamentoOrvi::CollegamentoOrvi(const ImpostazioniOrvi& impostazioni, DiarioOrvi& diario,
                                   const lumera::TempiOrvi& tempi, QObject* parent)
    : QObject(parent)
    , impostazioni_(impostazioni)
    , diario_(diario)
    , tempi_(tempi)
    , seriale_(this)
    , udp_(this)
{
    connect(&seriale_, &QSerialPort::readyRead, this, &CollegamentoOrvi::riceviSeriale);
    connect(&udp_, &QUdpSocket::readyRead, this, &CollegamentoOrvi::riceviUdp);
}

bool CollegamentoOrvi::usaSeriale() const { return impostazioni_.Dest == orviOCX::SerialPort; }

bool CollegamentoOrvi::OpenPort() { return usaSeriale() ? apriSeriale() : apriUdp(); }

bool CollegamentoOrvi::apriSeriale()
{
    if (seriale_.isOpen()) seriale_.close();
    bufferSeriale_.clear();
    seriale_.setPortName(nomePortaSeriale(impostazioni_.COMPortNum));
    seriale_.setBaudRate(impostazioni_.COMSpeed);
    seriale_.setParity(QSerialPort::NoParity);
    seriale_.setDataBits(QSerialPort::Data8);
    seriale_.setStopBits(QSerialPort::OneStop);
    seriale_.setFlowControl(QSerialPort::NoFlowControl);
    seriale_.open(QIODevice::ReadWrite);
    return seriale_.isOpen();
}

bool CollegamentoOrvi::apriUdp()
{
    if (udp_.state() != QAbstractSocket::UnconnectedState) udp_.close();
    indirizzoRemoto_ = risolvi(impostazioni_.TCPAddress.trimmed());
    if (indirizzoRemoto_.isNull() || impostazioni_.TCPPort < 0 || impostazioni_.TCPPort > 65535) return false;
    portaRemota_ = static_cast<quint16>(impostazioni_.TCPPort);
    udp_.bind(indirizzoLocaleVerso(indirizzoRemoto_, portaRemota_), portaRemota_, QAbstractSocket::DontShareAddress);
    return udp_.state() == QAbstractSocket::BoundState;
}

void CollegamentoOrvi::chiudi()
{
    seriale_.close();
    udp_.close();
}

bool CollegamentoOrvi::aperto() const
{
    return usaSeriale() ? seriale_.isOpen() : udp_.state() == QAbstractSocket::BoundState;
}

int CollegamentoOrvi::ridotta(int millisecondi) const
{
    if (!tempi_.pausaMassima) return millisecondi;
    return std::min<int>(millisecondi, int(tempi_.pausaMassima->count()));
}

void CollegamentoOrvi::pausa(int millisecondi) const
{
    millisecondi = ridotta(millisecondi);
    if (millisecondi <= 0) return;
    pauseEsatte();
    QThread::msleep(static_cast<unsigned long>(millisecondi));
}

bool CollegamentoOrvi::scrivi(const QString& testo)
{
    const QByteArray byte = inAnsi(testo);
    if (usaSeriale()) {
        if (!seriale_.isOpen() || seriale_.write(byte) != byte.size()) return false;
        seriale_.flush();
        return true;
    }
    return udp_.writeDatagram(byte, indirizzoRemoto_, portaRemota_) == byte.size();
}

// The serial line wants three CAN in front of every ENQ, one millisecond apart.
bool CollegamentoOrvi::scriviConPreambolo(const QString& testo)
{
    if (usaSeriale() && testo == ENQ) {
        for (int i = 0; i < 3; ++i) {
            if (!scrivi(CAN)) return false;
            pausa(1);
        }
    }
    return scrivi(testo);
}

bool CollegamentoOrvi::Send2FISCAL(const QString& testo)
{
    diario_.verbose(rientroInvio,
                    QStringLiteral("SEND2FISC : Mando fisicamente la stringa (") + testo + QLatin1Char(')'));
    QCoreApplication::processEvents();
    pauseEsatte();
    if (!scriviConPreambolo(testo)) {
        diario_.verbose(rientroInvio, QStringLiteral("SEND2FISC : Esco per errore durante esecuzione routine"));
        return false;
    }
    // The device has its pause from the moment the text went out: what the link does meanwhile
    // counts inside it rather than after it.
    const auto finePrimaPausa = std::chrono::steady_clock::now() + std::chrono::milliseconds(ridotta(impostazioni_.SleepUDP));
    // The wait is judged in whole ticks of the time of day, on a clock that a change of hour cannot
    // disturb: with the protocol's figures an answer has between 2 and 3 seconds.
    const qint64 scatto = std::max<qint64>(1, tempi_.scatto.count());
    const qint64 frazioneScatto = QTime::currentTime().msecsSinceStartOfDay() % scatto;
    QElapsedTimer orologio;
    orologio.start();
    if (interruzione_) return false;

    const Pstatus& stato = pstatusProcesso();
    int cicli = 0;
    do {
        // No reply can be seen before the first pause is over; after it, a reply still to come ends
        // the next pause as soon as it arrives.
        if (cicli == 0)
            std::this_thread::sleep_until(finePrimaPausa);
        else
            attendiRisposta(ridotta(impostazioni_.SleepUDP));
        QCoreApplication::processEvents();
        ++cicli;
        if (interruzione_) return false;
    } while (stato.Ps_Ack.isEmpty() && frazioneScatto + orologio.elapsed() < tempi_.risposta.count());
    if (stato.Ps_Ack.isEmpty()) leggiGiaArrivato(stato);

    const bool risposto = !stato.Ps_Ack.isEmpty();
    diario_.verbose(rientroInvio,
                    risposto ? QStringLiteral("SEND2FISC : Ricevuto risposta (") + stato.PS_FullReply + QLatin1Char(')')
                             : QStringLiteral("SEND2FISC : timeout"));
    diario_.verbose(rientroInvio, QStringLiteral("SEND2FISC : Ciclato %1 volte in attesa della risposta").arg(cicli));
    return risposto;
}

void CollegamentoOrvi::attendiRisposta(int millisecondi)
{
    if (millisecondi <= 0) {
        // A pause cut to nothing still lets the reply come without spinning: the thread sleeps until
        // an event arrives (a device in this process answers through it), at most a millisecond.
        QEventLoop attesa;
        QTimer::singleShot(1, Qt::PreciseTimer, &attesa, &QEventLoop::quit);
        attesa.processEvents(QEventLoop::WaitForMoreEvents);
        return;
    }
    if (usaSeriale()) {
        // A wait that ends with nothing read leaves no time-out error on the port.
        if (!seriale_.isOpen()) pausa(millisecondi);
        else if (!seriale_.waitForReadyRead(millisecondi) && seriale_.error() == QSerialPort::TimeoutError)
            seriale_.clearError();
    } else if (udp_.state() == QAbstractSocket::BoundState) {
        udp_.waitForReadyRead(millisecondi);
    } else {
        pausa(millisecondi);
    }
}

void CollegamentoOrvi::riceviSeriale()
{
    const QString origine = QStringLiteral("RS232");
    bufferSeriale_ += daAnsi(seriale_.readAll());
    if (bufferSeriale_.isEmpty()) return;
    Pstatus& stato = pstatusProcesso();
    const QChar ultimo = bufferSeriale_.back();
    if (ultimo == ACK) {
        const bool dopoEnq = stato.PS_CmdSent == statoOrvi::inviatoEnq;
        gestisciAck(bufferSeriale_, origine);
        if (dopoEnq) {
            stato.PS_FullReply = bufferSeriale_;
            bufferSeriale_.clear();
        }
        // After a command frame the ACK stays in front of the reply still to come.
    } else if (ultimo == NAK) {
        gestisciNak(bufferSeriale_, origine);
        bufferSeriale_.clear();
    } else if (ultimo == ETX) {
        stato.PS_FullReply = bufferSeriale_;
        QString messaggio = bufferSeriale_;
        bufferSeriale_.clear();
        diario_.verbose(rientroRicezione, origine + QStringLiteral(" - Ricevuto Stringa chiusa da ETX"));
        diario_.verbose(rientroRicezione, trattaDaRicezione(origine, 14, messaggio));
        while (messaggio.size() > 1
               && (messaggio.front() == ACK || messaggio.front() == STX || messaggio.front() == NAK))
            messaggio.remove(0, 1);
        messaggio.chop(1);
        stato.PS_LastReply = messaggio;
        verificaRisposta(messaggio, origine);
    } else {
        diario_.verbose(rientroRicezione, origine + QStringLiteral(" - Arrivato qualche cosa"));
        diario_.verbose(rientroRicezione, trattaDaRicezione(origine, 16, bufferSeriale_));
        stato.Ps_Ack.clear();
        stato.PS_LastReply = bufferSeriale_;
    }
}

void CollegamentoOrvi::riceviUdp()
{
    while (udp_.hasPendingDatagrams()) {
        const QNetworkDatagram datagramma = udp_.receiveDatagram();
        // Only the configured device may answer: anything else on this port is dropped unread.
        const bool dalDispositivo =
            datagramma.senderAddress().isEqual(indirizzoRemoto_, QHostAddress::ConvertV4MappedToIPv4)
            && datagramma.senderPort() == portaRemota_;
        if (dalDispositivo) gestisciDatagramma(daAnsi(datagramma.data()), QStringLiteral("WINSOCK"));
    }
}

void CollegamentoOrvi::gestisciDatagramma(const QString& datagramma, const QString& origine)
{
    Pstatus& stato = pstatusProcesso();
    const QChar ultimo = datagramma.isEmpty() ? QChar() : datagramma.back();
    if (ultimo == ACK) {
        gestisciAck(datagramma, origine);
        stato.PS_FullReply = datagramma;
    } else if (ultimo == NAK) {
        gestisciNak(datagramma, origine);
    } else if (ultimo == ETX) {
        diario_.verbose(rientroRicezione, origine + QStringLiteral(" - Ricevuto Stringa chiusa da ETX"));
        diario_.verbose(rientroRicezione, trattaDaRicezione(origine, 14, datagramma));
        QString messaggio = datagramma;
        if (messaggio.front() == STX) messaggio.remove(0, 1);
        messaggio.chop(1);
        verificaRisposta(messaggio, origine);
    } else {
        diario_.verbose(rientroRicezione, origine + QStringLiteral(" - Arrivato qualche cosa di strano"));
        diario_.verbose(rientroRicezione, trattaDaRicezione(origine, 16, datagramma));
        stato.Ps_Ack = statoOrvi::verdettoErr;
        stato.PS_LastReply.clear();
    }
}

// An ACK answers the handshake, or tells that the device took the command frame.
void CollegamentoOrvi::gestisciAck(const QString& ricevuto, const QString& origine)
{
    Pstatus& stato = pstatusProcesso();
    if (stato.PS_CmdSent == statoOrvi::inviatoEnq) {
        diario_.verbose(rientroRicezione, origine + QStringLiteral(" - Ricevuto ACK a sequito di ENQ o altro"));
        stato.Ps_Ack = statoOrvi::verdettoAck;
        stato.PS_LastReply = ricevuto;
    } else {
        diario_.verbose(rientroRicezione,
                        origine + QStringLiteral(" - Ricevuto ACK a sequito di Comando, devo attendere ETX"));
        stato.Ps_Ack.clear();
        stato.PS_LastReply.clear();
    }
}

void CollegamentoOrvi::gestisciNak(const QString& ricevuto, const QString& origine)
{
    Pstatus& stato = pstatusProcesso();
    if (stato.PS_CmdSent == statoOrvi::inviatoEnq) {
        diario_.verbose(rientroRicezione, origine + QStringLiteral(" - Ricevuto NACK a sequito di ENQ o altro"));
        diario_.verbose(33, QStringLiteral("Mando ACK (per rifasarmi)"));
        scrivi(ACK);
    } else {
        diario_.verbose(rientroRicezione, origine + QStringLiteral(" - Ricevuto NAK a sequito di Comando"));
    }
    diario_.verbose(rientroRicezione, origine + QStringLiteral(" - Ricevuto NAK"));
    stato.Ps_Ack = statoOrvi::verdettoNak;
    stato.PS_FullReply = ricevuto;
    stato.PS_LastReply.clear();
}

// The body is payload and checksum; the device gets ACK or NAK, and Pstatus the parsed reply.
void CollegamentoOrvi::verificaRisposta(const QString& corpo, const QString& origine)
{
    if (corpo.size() < 2) return;
    const QString payload = corpo.chopped(2);
    const QString ricevuto = corpo.right(2);
    const QString calcolato = checksum(payload);
    diario_.verbose(rientroRicezione,
                    origine + QStringLiteral(" - Verifico Checsum:(") + ricevuto + QStringLiteral(") vs (") + calcolato
                        + QLatin1Char(')'));
    const bool corretto = ricevuto == calcolato;
    diario_.verbose(rientroRicezione,
                    origine
                        + (corretto ? QStringLiteral(" - Checksum OK - Mando ACK")
                                    : QStringLiteral(" - checksum errato, Mando NAK")));
    scrivi(corretto ? ACK : NAK);
    Pstatus& stato = pstatusProcesso();
    const auto record =
        statoOrvi::ParseReply(payload.left(8), corretto ? statoOrvi::verdettoAck : statoOrvi::verdettoNak, payload,
                              stato.PS_CmdSent, impostazioni_.MFType);
    if (record) stato = *record;
}
