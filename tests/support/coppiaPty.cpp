#include "support/coppiaPty.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

CoppiaPty::CoppiaPty()
{
    char nome[256] = {};
    termios grezzo{};
    cfmakeraw(&grezzo);
    if (openpty(&lato_, &porta_, nome, &grezzo, nullptr) != 0) throw std::runtime_error("openpty failed");
    percorso_ = QString::fromLocal8Bit(nome);
}

CoppiaPty::~CoppiaPty()
{
    ::close(lato_);
    ::close(porta_);
}

QString CoppiaPty::percorso() const { return percorso_; }

QByteArray CoppiaPty::leggi(int silenzioMs)
{
    QByteArray letti;
    pollfd attesa{lato_, POLLIN, 0};
    while (::poll(&attesa, 1, silenzioMs) > 0 && (attesa.revents & POLLIN)) {
        char blocco[4096];
        const ssize_t n = ::read(lato_, blocco, sizeof blocco);
        if (n <= 0) break;
        letti.append(blocco, n);
    }
    return letti;
}

bool CoppiaPty::attendi(int attesaMs)
{
    pollfd attesa{lato_, POLLIN, 0};
    return ::poll(&attesa, 1, attesaMs) > 0 && (attesa.revents & POLLIN);
}

qsizetype CoppiaPty::inAttesa() const
{
    // The kernel hands what the program wrote to this end a moment later, on a worker of its own, and the
    // count leaves out what is still on its way; a poll of this end waits for that hand-over.
    pollfd consegna{lato_, POLLIN, 0};
    ::poll(&consegna, 1, 0);
    int byte = 0;
    return ::ioctl(lato_, FIONREAD, &byte) == 0 ? byte : 0;
}

QByteArray CoppiaPty::leggiUnaVolta(int attesaMs)
{
    if (!attendi(attesaMs)) return {};
    char blocco[4096];
    const ssize_t n = ::read(lato_, blocco, sizeof blocco);
    return n > 0 ? QByteArray(blocco, n) : QByteArray();
}

void CoppiaPty::scrivi(const QByteArray& dati)
{
    qsizetype scritti = 0;
    while (scritti < dati.size()) {
        const ssize_t n = ::write(lato_, dati.constData() + scritti, size_t(dati.size() - scritti));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("pty write failed");
        scritti += n;
    }
}
