/*
 * Runs a small Python FTP server as a child process and gives tests direct access to the files it
 * serves. The constructor writes the script to a temporary folder, starts it with the options as
 * arguments, and returns only once the server has printed its port, so a client can connect
 * straight away. File helpers work on the served folder on disk, bypassing FTP and its refusals.
 * Signals suspend, resume and end the process.
 */
#include "support/serverFtp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <stdexcept>

namespace {

// The seven arguments are read by position and must match the list passed to processo_.start. The
// upload counter belongs to the handler class, not to a connection, so the limit spans all
// sessions: with 2, the third STOR gets 550 even after a new login, and a negative limit accepts
// all.
const char* const programmaServer = R"PY(
import logging, os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

radice, utente, password, rifiutata, cancella, invii, soloScrittura = sys.argv[1:8]
invii = int(invii)
rifiutata = os.path.realpath(os.path.join(radice, rifiutata)) if rifiutata else None
logging.basicConfig(level=logging.CRITICAL)

class Gestore(FTPHandler):
    inviati = 0

    def _rifiutata(self, path):
        return rifiutata is not None and os.path.realpath(path).startswith(rifiutata)

    def ftp_NLST(self, path):
        if self._rifiutata(path):
            return self.respond("550 Refused.")
        return FTPHandler.ftp_NLST(self, path)

    def ftp_LIST(self, path):
        if self._rifiutata(path):
            return self.respond("550 Refused.")
        return FTPHandler.ftp_LIST(self, path)

    def ftp_CWD(self, path):
        if self._rifiutata(path):
            return self.respond("550 Refused.")
        return FTPHandler.ftp_CWD(self, path)

    def ftp_DELE(self, path):
        if cancella == "1":
            return self.respond("550 Refused.")
        return FTPHandler.ftp_DELE(self, path)

    def ftp_STOR(self, file, mode="w"):
        if invii >= 0 and Gestore.inviati >= invii:
            return self.respond("550 Refused.")
        Gestore.inviati += 1
        return FTPHandler.ftp_STOR(self, file, mode)

autorizzazioni = DummyAuthorizer()
autorizzazioni.add_user(utente, password, radice, perm="elradfmwMT")
if soloScrittura:
    cartella = os.path.join(radice, soloScrittura)
    os.makedirs(cartella, exist_ok=True)
    # Entered, written and renamed in, never listed nor read.
    autorizzazioni.override_perm(utente, cartella, perm="ewf", recursive=True)
Gestore.authorizer = autorizzazioni
Gestore.auth_failed_timeout = 0.1
server = FTPServer(("127.0.0.1", 0), Gestore)
print(server.address[1], flush=True)
server.serve_forever()
)PY";

}  // namespace

ServerFtp::ServerFtp()
    : ServerFtp(Opzioni{})
{}

ServerFtp::ServerFtp(const Opzioni& opzioni)
{
    if (!cartella_.isValid()) throw std::runtime_error("no temporary folder");
    QDir(cartella_.path()).mkpath(QStringLiteral("radice"));
    // The script sits beside the served folder, not in it, so clients do not find it in a listing.
    const QString script = cartella_.filePath(QStringLiteral("server.py"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly) || file.write(programmaServer) < 0) throw std::runtime_error("no script");
    // Closing flushes the script to disk before the interpreter reads it.
    file.close();
    // Python errors reach the test's own stderr, leaving stdout to carry just the port line.
    processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The system's interpreter, which has pyftpdlib: PATH may hold another one.
    processo_.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-u"), script, radice(), utente(), password(), opzioni.cartellaRifiutata,
                     opzioni.rifiutaCancellazioni ? QStringLiteral("1") : QStringLiteral("0"),
                     QString::number(opzioni.inviiConsentiti), opzioni.cartellaSoloScrittura});
    if (!processo_.waitForStarted(10000)) throw std::runtime_error("python3 did not start");
    // Waits for a whole line, since output may arrive in parts. The wait also fails when the
    // process exits early, for example on an import error.
    while (!processo_.canReadLine()) {
        if (!processo_.waitForReadyRead(15000)) throw std::runtime_error("the FTP server did not say its port");
    }
    // Text that is not a number converts to 0, which the next check rejects.
    porta_ = processo_.readLine().trimmed().toInt();
    if (porta_ <= 0) throw std::runtime_error("the FTP server gave no port");
}

ServerFtp::~ServerFtp()
{
    const qint64 pid = processo_.processId();
    // The pid is 0 when no process runs, and kill with 0 would signal the test's own process
    // group. SIGKILL also ends a suspended server, with no need to resume it first.
    if (pid > 0) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        processo_.waitForFinished(5000);
    }
}

QString ServerFtp::radice() const { return cartella_.filePath(QStringLiteral("radice")); }

void ServerFtp::scrivi(const QString& percorso, const QByteArray& contenuto) const
{
    const QString completo = QDir(radice()).filePath(percorso);
    QDir().mkpath(QFileInfo(completo).path());
    QFile file(completo);
    if (!file.open(QIODevice::WriteOnly) || file.write(contenuto) != contenuto.size())
        throw std::runtime_error("cannot write a server file");
}

// A file that cannot be opened reads the same as an empty one; esiste tells them apart.
QByteArray ServerFtp::leggi(const QString& percorso) const
{
    QFile file(QDir(radice()).filePath(percorso));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool ServerFtp::esiste(const QString& percorso) const { return QFileInfo::exists(QDir(radice()).filePath(percorso)); }

// The listening socket stays open while the process is stopped, so a client sees a server that
// hangs rather than a refused connection.
void ServerFtp::sospendi()
{
    ::kill(static_cast<pid_t>(processo_.processId()), SIGSTOP);
    sospeso_ = true;
}

void ServerFtp::riprendi()
{
    ::kill(static_cast<pid_t>(processo_.processId()), SIGCONT);
    sospeso_ = false;
}
