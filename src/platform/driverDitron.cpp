/*
 * Drives the printer over a serial line and keeps a log that tells afterwards how far a document
 * got. A port must be opened first; a run then sends either one command or the lines of a command
 * file, each through `Porta::invia`, which reports success or a reason. Only file runs are logged.
 * The log readers below depend on the exact endings that `rigaLog` writes, so writer and readers
 * have to change together.
 */
#include "platform/driverDitron.h"

#include "platform/codificaWindows.h"
#include "platform/porteCom.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// A printer that takes no byte for this long is not answering: the line fails instead of hanging the till.
constexpr int attesaInvioMs = 10000;

// What the log writes after a line the printer took.
const QByteArray esitoInviata = QByteArrayLiteral("\tOK");
// ... and before the reason a line did not reach the printer.
const QByteArray esitoNonInviata = QByteArrayLiteral("\tERRORE ");

// Raw mode passes bytes through unchanged, with no CR or LF translation. CLOCAL ignores the modem
// control lines, so the printer need not raise carrier.
bool impostaLinea(int descrittore)
{
    termios linea{};
    if (::tcgetattr(descrittore, &linea) != 0) return false;
    ::cfmakeraw(&linea);
    ::cfsetspeed(&linea, B9600);
    linea.c_cflag |= CLOCAL | CREAD;
    return ::tcsetattr(descrittore, TCSANOW, &linea) == 0;
}

// "@" command file "," log file. A comma may also stand inside a path, so the command file is the
// first prefix up to a comma that names an existing file.
bool separaComandoFile(const QString& comando, QString& fileComandi, QString& fileLog)
{
    if (!comando.startsWith(QLatin1Char('@'))) return false;
    const QString resto = comando.mid(1);
    // With "@/a,b/c.txt,/l.log" the first comma gives "/a", which is no file; the second gives
    // "/a,b/c.txt", leaving "/l.log" as the log.
    for (qsizetype virgola = resto.indexOf(QLatin1Char(',')); virgola >= 0;
         virgola = resto.indexOf(QLatin1Char(','), virgola + 1)) {
        if (QFileInfo(resto.left(virgola)).isFile()) {
            fileComandi = resto.left(virgola);
            fileLog = resto.mid(virgola + 1);
            return true;
        }
    }
    // No prefix names a file: the text is cut at the first comma and still counts as a file
    // command, so it is not sent to the printer as text. Opening the file then decides.
    fileComandi = resto.section(QLatin1Char(','), 0, 0);
    fileLog = resto.section(QLatin1Char(','), 1);
    return true;
}

// The lines of a command file as bytes, without their line ends.
QList<QByteArray> righeFile(const QByteArray& contenuto)
{
    QList<QByteArray> righe = contenuto.split('\n');
    // A closing line end leaves one empty part after the split: "A\r\nB\r\n" gives "A" and "B".
    // Empty lines in the middle stay.
    if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
    for (QByteArray& riga : righe)
        if (riga.endsWith('\r')) riga.chop(1);
    return righe;
}

}  // namespace

QString DriverDitron::testoPorta(int numeroPorta) { return QStringLiteral("PORT = ") + QString::number(numeroPorta); }

QString DriverDitron::comandoFile(const QString& fileComandi, const QString& fileLog)
{
    return QLatin1Char('@') + fileComandi + QLatin1Char(',') + fileLog;
}

QByteArray DriverDitron::rigaLog(const QByteArray& riga, bool inviata, const QString& motivo)
{
    // The command keeps its own bytes, while the reason is added in UTF-8.
    return riga + (inviata ? esitoInviata : esitoNonInviata + motivo.toUtf8()) + "\r\n";
}

int DriverDitron::righeInviate(const QString& fileLog)
{
    QFile log(fileLog);
    if (!log.open(QIODevice::ReadOnly)) return 0;
    int inviate = 0;
    for (const QByteArray& riga : righeFile(log.readAll())) {
        // Counting ends at the first line without "OK", so the result is also the index of that
        // line.
        if (!riga.endsWith(esitoInviata)) break;
        ++inviate;
    }
    return inviate;
}

bool DriverDitron::fermoNelLog(const QString& fileLog)
{
    QFile log(fileLog);
    if (!log.open(QIODevice::ReadOnly)) return false;
    const QList<QByteArray> righe = righeFile(log.readAll());
    const qsizetype fermo = righeInviate(fileLog);
    // When the count equals the number of lines, all were sent and there is no stopping line to
    // look at.
    return fermo < righe.size() && !righe.at(fermo).endsWith(esitoInviata);
}

std::optional<DriverDitron::CorsaNelLog> DriverDitron::corsaNelLog(const QString& fileLog, const QStringList& righe)
{
    QFile log(fileLog);
    if (!log.open(QIODevice::ReadOnly)) return std::nullopt;
    CorsaNelLog corsa;
    for (const QByteArray& voce : righeFile(log.readAll())) {
        // A line whose outcome the driver had not written whole when it stopped names nothing.
        const qsizetype tab = voce.indexOf('\t');
        const QByteArray esito = tab < 0 ? QByteArray() : voce.mid(tab);
        const bool inviata = esito == esitoInviata;
        if (!inviata && !esito.startsWith(esitoNonInviata)) break;
        // Compared as Windows-1252 bytes, the form in which command files are written. One
        // differing line, or more log lines than `righe` has, rejects the whole log even if
        // earlier lines matched.
        if (corsa.inviate >= righe.size() || voce.left(tab) != aWindows1252(righe.at(corsa.inviate))) return std::nullopt;
        if (!inviata) {
            corsa.fermo = true;
            break;
        }
        ++corsa.inviate;
    }
    return corsa;
}

bool DriverDitron::svuotaLog(const QString& fileLog)
{
    QDir().mkpath(QFileInfo(fileLog).path());
    QFile log(fileLog);
    // Opening creates or empties the file; a folder that could not be made shows up here as a
    // failed open.
    return log.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

// Owns the open descriptor: destroying the object closes the port.
struct DriverDitronSeriale::Porta {
    int descrittore;

    explicit Porta(int d)
        : descrittore(d)
    {}
    ~Porta() { ::close(descrittore); }

    // Writes the bytes and waits until the port has passed them on; false with the reason otherwise.
    bool invia(const QByteArray& dati, QString& motivo)
    {
        using orologio = std::chrono::steady_clock;
        // One deadline covers the whole call, both writing and draining, however many pieces the
        // line is sent in.
        const auto scadenza = orologio::now() + std::chrono::milliseconds(attesaInvioMs);
        qsizetype scritti = 0;
        while (scritti < dati.size()) {
            pollfd attesa{descrittore, POLLOUT, 0};
            const int restanti =
                int(std::chrono::duration_cast<std::chrono::milliseconds>(scadenza - orologio::now()).count());
            // An interrupted poll gives -1 and goes on to the write, which does not block on this
            // descriptor; the loop then tries again with the time left.
            if (restanti <= 0 || ::poll(&attesa, 1, restanti) == 0) {
                motivo = QStringLiteral("time-out");
                return false;
            }
            const ssize_t n = ::write(descrittore, dati.constData() + scritti, size_t(dati.size() - scritti));
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) {
                motivo = QString::fromLocal8Bit(::strerror(errno));
                return false;
            }
            // A write may take only part of the bytes; the next turn continues from here.
            scritti += n;
        }
        int inCoda = 0;
        // A successful write only means that the kernel holds the bytes. Asking for the queue
        // length at intervals keeps the deadline in force while they leave.
        while (::ioctl(descrittore, TIOCOUTQ, &inCoda) == 0 && inCoda > 0) {
            if (orologio::now() >= scadenza) {
                motivo = QStringLiteral("time-out");
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
};

DriverDitronSeriale::DriverDitronSeriale() = default;
// Defined here because unique_ptr needs the complete `Porta` to delete it, and the header only
// declares it.
DriverDitronSeriale::~DriverDitronSeriale() = default;

int DriverDitronSeriale::ecrApriPorta(const QString& porta)
{
    static const QRegularExpression forma(QStringLiteral("^\\s*PORT\\s*=\\s*(\\d{1,3})\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch trovato = forma.match(porta);
    // "port=3" is accepted; "COM3" and "PORT = 0" both end up as 0 and are refused, leaving an
    // already open port as it was.
    const int numero = trovato.hasMatch() ? trovato.captured(1).toInt() : 0;
    if (numero <= 0) return ditronPortaNonValida;

    // The earlier port is closed before the new one is opened, so a failure from here on leaves no
    // port open.
    porta_.reset();
    const QByteArray percorso = QFile::encodeName(percorsoPortaCom(numero));
    // O_NONBLOCK keeps the open from waiting for carrier and lets `invia` apply its time limit;
    // O_CLOEXEC keeps started programs from inheriting the port.
    const int descrittore = ::open(percorso.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (descrittore < 0) return ditronPortaNonAperta;
    // Owned before the line is configured, so a failed setup closes the descriptor on return.
    auto aperta = std::make_unique<Porta>(descrittore);
    if (!impostaLinea(descrittore)) return ditronPortaNonAperta;
    porta_ = std::move(aperta);
    return ditronOk;
}

int DriverDitronSeriale::ecrEsegui(const QString& comando, QString& risposta)
{
    if (!porta_) {
        risposta = QStringLiteral("porta non aperta");
        return ditronPortaNonAperta;
    }

    QString fileComandi, fileLog;
    if (!separaComandoFile(comando, fileComandi, fileLog)) {
        QString motivo;
        if (!porta_->invia(aWindows1252(comando) + "\r\n", motivo)) {
            risposta = motivo;
            return ditronInvioFallito;
        }
        risposta = QStringLiteral("OK");
        return ditronOk;
    }

    QFile comandi(fileComandi);
    QFile log(fileLog);
    // The log is opened, and so emptied, only after the command file has opened: a missing command
    // file leaves the earlier log in place.
    if (!comandi.open(QIODevice::ReadOnly) || !log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        risposta = QStringLiteral("file comandi o log non accessibile");
        return ditronFileNonLeggibile;
    }
    // Logged line by line, so that after a failure the log shows how far the document got.
    for (const QByteArray& riga : righeFile(comandi.readAll())) {
        QString motivo;
        const bool inviata = porta_->invia(riga + "\r\n", motivo);
        log.write(rigaLog(riga, inviata, motivo));
        // Hands the line to the system at once, so it survives if the till is killed during the
        // next one.
        log.flush();
        if (!inviata) {
            risposta = motivo;
            return ditronInvioFallito;
        }
    }
    risposta = QStringLiteral("OK");
    return ditronOk;
}

void DriverDitronSeriale::ecrChiudiPorta() { porta_.reset(); }

namespace {

FabbricaDriverDitron& fabbricaDriverDitron()
{
    // Created at first use, so it is ready even for a call made during static initialisation.
    static FabbricaDriverDitron fabbrica;
    return fabbrica;
}

}  // namespace

std::unique_ptr<DriverDitron> nuovoDriverDitron()
{
    // An empty function tests false, which selects the serial driver.
    if (const FabbricaDriverDitron& fabbrica = fabbricaDriverDitron()) return fabbrica();
    return std::make_unique<DriverDitronSeriale>();
}

void impostaFabbricaDriverDitron(FabbricaDriverDitron fabbrica) { fabbricaDriverDitron() = std::move(fabbrica); }
