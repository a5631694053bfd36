/*
 * Plays the device end of the serial or UDP link, driven by the event loop. Incoming bytes go
 * through elabora, which separates ENQs from frames; rispondiEnq and rispondiComando then choose
 * an answer from the scripted behaviours or the defaults, and scrivi sends it over the link in
 * use. Commands that get through run on documento_, whose refusals and fiscal status shape the
 * reply. Scripts set by a test are shared state that each frame may use up, so the order of checks
 * in rispondiComando decides which one wins.
 */
#include "support/simulatoreOrvi.h"

#include <QNetworkDatagram>
#include <QSocketNotifier>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char ENQ = 0x05;
constexpr char ACK = 0x06;
constexpr char NAK = 0x15;

// Parts of a split reply follow each other this far apart, so each comes as its own event.
constexpr int intervalloPezziMs = 30;

}  // namespace

QByteArray SimulatoreOrvi::RispostaComando::payload() const
{
    return errore + '/' + statoDispositivo + '/' + (statoFiscale.isEmpty() ? QByteArray("00") : statoFiscale) + '/' + dati;
}

SimulatoreOrvi::SimulatoreOrvi(QObject* parent)
    : QObject(parent)
{
    orologio_.start();
}

SimulatoreOrvi::~SimulatoreOrvi()
{
    if (pty_ >= 0) ::close(pty_);
    if (ptyTill_ >= 0) ::close(ptyTill_);
}

// The decoy socket takes its own free port, so what it sends carries a different source port from
// the real replies.
bool SimulatoreOrvi::avviaUdp(const QHostAddress& indirizzo, quint16 porta)
{
    udp_ = new QUdpSocket(this);
    esca_ = new QUdpSocket(this);
    connect(udp_, &QUdpSocket::readyRead, this, &SimulatoreOrvi::leggiUdp);
    return udp_->bind(indirizzo, porta, QAbstractSocket::DontShareAddress) && esca_->bind(indirizzo, 0);
}

quint16 SimulatoreOrvi::porta() const { return udp_ ? udp_->localPort() : 0; }

bool SimulatoreOrvi::avviaPty()
{
    char nome[256] = {};
    termios grezzo{};
    // Raw mode keeps the terminal layer from echoing or interpreting control bytes; ETX, for one,
    // is the usual interrupt character.
    cfmakeraw(&grezzo);
    if (openpty(&pty_, &ptyTill_, nome, &grezzo, nullptr) != 0) return false;
    ::fcntl(pty_, F_SETFL, ::fcntl(pty_, F_GETFL) | O_NONBLOCK);
    percorsoPty_ = QString::fromLocal8Bit(nome);
    notificaPty_ = new QSocketNotifier(pty_, QSocketNotifier::Read, this);
    connect(notificaPty_, &QSocketNotifier::activated, this, &SimulatoreOrvi::leggiPty);
    return true;
}

QString SimulatoreOrvi::percorsoPty() const { return percorsoPty_; }

void SimulatoreOrvi::accodaEnq(RispostaEnq risposta, int volte)
{
    for (int i = 0; i < volte; ++i) codaEnq_.enqueue(risposta);
}

void SimulatoreOrvi::impostaEnqPredefinita(RispostaEnq risposta) { enqPredefinita_ = risposta; }

void SimulatoreOrvi::accodaComando(const RispostaComando& risposta, int volte)
{
    for (int i = 0; i < volte; ++i) codaComandi_.enqueue(risposta);
}

void SimulatoreOrvi::impostaComandoPredefinito(const RispostaComando& risposta) { comandoPredefinito_ = risposta; }

// Entries are searched in the order they were added, so an earlier one still in force wins over a
// later one that matches the same frame.
void SimulatoreOrvi::rifiuta(const QString& inizio, const RispostaComando& risposta, int volte)
{
    rifiuti_.append({inizio, risposta, volte});
}

void SimulatoreOrvi::dimenticaRifiuti() { rifiuti_.clear(); }

void SimulatoreOrvi::taciDa(const QString& inizio, bool eseguito)
{
    taciDa_ = inizio;
    taciDopoAverEseguito_ = eseguito;
}

// Pending lost replies survive this call; spegniEAccendi clears them itself.
void SimulatoreOrvi::riaccendi()
{
    taciDa_.clear();
    muto_ = false;
    libera();
}

void SimulatoreOrvi::spegniEAccendi()
{
    documento_.spegniEAccendi();
    riaccendi();
    risposteDaPerdere_ = 0;
}

void SimulatoreOrvi::perdiRispostaDa(const QString& inizio, int volte)
{
    perdiRispostaDa_ = inizio;
    risposteDaPerdere_ = volte;
}

void SimulatoreOrvi::occupatoDa(const QString& inizio, int volte)
{
    occupatoDa_ = inizio;
    occupato_ = volte;
    occupatoArmato_ = volte != 0;
    occupatoIniziato_ = false;
}

void SimulatoreOrvi::libera()
{
    occupatoArmato_ = false;
    occupatoIniziato_ = false;
}

// With volte 2, the first matching frame starts the spell and leaves 1, the next frame of any text
// brings it to 0 and ends it, and the third is handled normally. A count of -1 is never lowered,
// so the spell lasts until libera.
bool SimulatoreOrvi::occupato(const QString& comando)
{
    if (!occupatoArmato_) return false;
    if (!occupatoIniziato_ && !comando.startsWith(occupatoDa_)) return false;
    occupatoIniziato_ = true;
    if (occupato_ > 0 && --occupato_ == 0) libera();
    ++occupatiRisposti_;
    return true;
}

QByteArray SimulatoreOrvi::esegui(const QString& comando)
{
    const QByteArray rifiuto = documento_.esegui(comando);
    // A status request prints nothing: it stays out of the journal.
    if (rifiuto.isEmpty() && !comando.startsWith(u"?/")) eseguiti_ << comando;
    if (!rifiuto.isEmpty()) rifiutiDelDocumento_ << comando + QStringLiteral(": ") + QString::fromLatin1(rifiuto);
    return rifiuto;
}

// Clears the logs only: the document, the scripted behaviours and the busy count stay as they are.
void SimulatoreOrvi::azzeraRegistrazioni()
{
    ricevuto_.clear();
    comandi_.clear();
    eseguiti_.clear();
    rifiutiDelDocumento_.clear();
    istantiEnq_.clear();
}

// The byte sum is taken modulo 256, then modulo 100, as two digits. For "00/00/00/" the sum is
// 429, then 173, then 73; a remainder of 5 gives "05".
QByteArray SimulatoreOrvi::checksum(const QByteArray& testo)
{
    unsigned somma = 0;
    for (const char c : testo) somma = (somma + static_cast<unsigned char>(c)) % 256;
    return QByteArray::number(somma % 100).rightJustified(2, '0');
}

QByteArray SimulatoreOrvi::trama(const QByteArray& testo) { return STX + testo + checksum(testo) + ETX; }

// The descriptor is non-blocking, so the loop ends when the pty is drained instead of holding up
// the event loop.
void SimulatoreOrvi::leggiPty()
{
    char blocco[4096];
    ssize_t letti = 0;
    while ((letti = ::read(pty_, blocco, sizeof blocco)) > 0) elabora(QByteArray(blocco, letti));
}

void SimulatoreOrvi::leggiUdp()
{
    while (udp_->hasPendingDatagrams()) {
        const QNetworkDatagram datagramma = udp_->receiveDatagram();
        // The sender is stored before parsing, because replies written during elabora go to this
        // address.
        mittente_ = datagramma.senderAddress();
        portaMittente_ = static_cast<quint16>(datagramma.senderPort());
        elabora(datagramma.data());
    }
}

// Parser state lives in members, so a frame split over several reads is joined. An STX inside a
// frame drops what was collected and starts again, and an ENQ inside a frame counts as text.
void SimulatoreOrvi::elabora(const QByteArray& byte)
{
    ricevuto_ += byte;
    for (const char c : byte) {
        if (c == STX) {
            dentroTrama_ = true;
            inTrama_.clear();
        } else if (dentroTrama_ && c == ETX) {
            dentroTrama_ = false;
            rispondiComando(inTrama_);
        } else if (dentroTrama_) {
            inTrama_ += c;
        } else if (c == ENQ) {
            // Logged before the answer is chosen, so ENQs that a silent device ignores are counted
            // too.
            istantiEnq_ << orologio_.elapsed();
            rispondiEnq();
        }
        // CAN, and the till's ACK or NAK on a reply, need no answer.
    }
}

void SimulatoreOrvi::rispondiEnq()
{
    // A silent device leaves the queue untouched, so queued answers are still there after
    // riaccendi.
    if (muto_) return;
    const RispostaEnq risposta = codaEnq_.isEmpty() ? enqPredefinita_ : codaEnq_.dequeue();
    if (risposta == RispostaEnq::ack) scrivi(QByteArray(1, ACK));
    if (risposta == RispostaEnq::nak) scrivi(QByteArray(1, NAK));
}

void SimulatoreOrvi::rispondiComando(const QByteArray& contenuto)
{
    // The last two bytes are the checksum. The minimum guards frames shorter than that, as chopped
    // must not be asked for more than the size.
    const QByteArray testo = contenuto.chopped(qMin<qsizetype>(2, contenuto.size()));
    const QString comando = QString::fromLatin1(testo);
    comandi_ << comando;
    if (muto_) return;
    if (!taciDa_.isEmpty() && comando.startsWith(taciDa_)) {
        muto_ = true;
        if (taciDopoAverEseguito_) esegui(comando);
        return;
    }
    // Damaged frames skip the busy and lost-reply scripts without using them up, and go on to the
    // NAK below.
    const bool integra = checksum(testo) == contenuto.right(2);
    if (integra && occupato(comando)) {
        RispostaComando busy;
        busy.errore = "1A";
        busy.statoDispositivo = "01";
        busy.statoFiscale = documento_.statoFiscale();
        scrivi(QByteArray(1, ACK));
        scrivi(trama(busy.payload()));
        return;
    }
    if (integra && risposteDaPerdere_ != 0 && comando.startsWith(perdiRispostaDa_)) {
        --risposteDaPerdere_;
        esegui(comando);
        return;
    }
    // A matching refusal leaves codaComandi_ as it is, so the queued reply waits for a later
    // frame.
    const auto rifiuto = std::find_if(rifiuti_.begin(), rifiuti_.end(),
                                      [&](const Rifiuto& r) { return r.volte != 0 && comando.startsWith(r.inizio); });
    RispostaComando r;
    if (rifiuto != rifiuti_.end()) {
        r = rifiuto->risposta;
        if (r.erroreDelComando) r.errore = DocumentoOrviSimulato::rifiutoDelComando(comando);
        if (rifiuto->volte > 0) --rifiuto->volte;
    } else {
        r = codaComandi_.isEmpty() ? comandoPredefinito_ : codaComandi_.dequeue();
    }
    if (r.modo == RispostaComando::Modo::silenzio) return;
    if (r.modo == RispostaComando::Modo::nak || checksum(testo) != contenuto.right(2)) {
        scrivi(QByteArray(1, NAK));
        return;
    }
    // The command runs only if the script left the error at "00"; a refusal by the document then
    // replaces that code.
    if (r.errore == "00") {
        if (const QByteArray rifiuto = esegui(comando); !rifiuto.isEmpty()) r.errore = rifiuto;
    }
    // Read after the command has run, so the reply shows the state the command produced.
    if (r.statoFiscale.isEmpty()) r.statoFiscale = documento_.statoFiscale();
    if (r.daAltroMittente && esca_) {
        esca_->writeDatagram(QByteArray(1, ACK), mittente_, portaMittente_);
        esca_->writeDatagram(trama("00/00/00/ESTRANEO"), mittente_, portaMittente_);
    }
    QByteArray risposta = trama(r.payload());
    // Alters the last checksum digit, just before ETX, and always to a different one: 73 becomes
    // 79, and a final 9 becomes 0.
    if (r.checksumErrato) risposta[risposta.size() - 2] = risposta.at(risposta.size() - 2) == '9' ? '0' : '9';
    if (r.ackInTesta)
        risposta.prepend(ACK);
    else
        scrivi(QByteArray(1, ACK));

    const int pezzi = qMax(1, r.pezzi);
    // Rounds up so that no byte is left over: 13 bytes in 3 parts go as 5, 5 and 3, at 0, 30 and
    // 60 ms. If there are more parts than bytes, the extra ones are empty and scrivi skips them.
    const qsizetype lunghezza = (risposta.size() + pezzi - 1) / pezzi;
    for (int i = 0; i < pezzi; ++i) {
        const QByteArray pezzo = risposta.mid(i * lunghezza, lunghezza);
        if (i == 0)
            scrivi(pezzo);
        else
            QTimer::singleShot(i * intervalloPezziMs, this, [this, pezzo] { scrivi(pezzo); });
    }
}

void SimulatoreOrvi::scrivi(const QByteArray& byte)
{
    if (byte.isEmpty()) return;
    if (udp_) {
        udp_->writeDatagram(byte, mittente_, portaMittente_);
        return;
    }
    qsizetype scritti = 0;
    while (scritti < byte.size()) {
        const ssize_t n = ::write(pty_, byte.constData() + scritti, size_t(byte.size() - scritti));
        // A full pty buffer on the non-blocking descriptor gives EAGAIN, and the write is tried
        // again until the till has read enough; other errors drop the rest.
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return;
        scritti += n;
    }
}
