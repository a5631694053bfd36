/*
 * Starts detached programs and ends running ones by image name, reading what it needs from /proc.
 * The search walks the numeric folders there and hands each candidate to one routine, which opens
 * a process descriptor, checks owner, state and name, and only then signals. The descriptor has to
 * come before the checks, since a process number can be reused once its process is gone.
 */
#include "platform/controlloProcessi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <poll.h>
// glibc 2.36 declares these without C linkage.
extern "C" {
#include <sys/pidfd.h>
}
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes a process descriptor when it goes out of scope.
class DescrittoreProcesso {
public:
    // Gives -1 when the process has already gone; `valido` must be asked before the other methods.
    explicit DescrittoreProcesso(pid_t pid)
        : fd_(pidfd_open(pid, 0))
    {}
    ~DescrittoreProcesso()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    DescrittoreProcesso(const DescrittoreProcesso&) = delete;
    DescrittoreProcesso& operator=(const DescrittoreProcesso&) = delete;

    bool valido() const { return fd_ >= 0; }
    bool segnala(int segnale) const { return pidfd_send_signal(fd_, segnale, nullptr, 0) == 0; }
    // True once the process has ended (a zombie counts as ended).
    bool attendiFine(int attesaMs) const
    {
        // A process descriptor becomes readable when its process ends. A time-out (0) and an error
        // (-1) both read as "not ended".
        pollfd attesa{fd_, POLLIN, 0};
        return ::poll(&attesa, 1, attesaMs) > 0;
    }

private:
    int fd_;
};

QString leggiFileProc(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(file.readAll());
}

bool portaIlNome(const QString& cartellaProcesso, const QString& nomeImmagine)
{
    QString eseguibile = QFileInfo(cartellaProcesso + QStringLiteral("/exe")).symLinkTarget();
    // The kernel adds these 10 characters to the link when the program file was removed or
    // replaced while running.
    if (eseguibile.endsWith(QLatin1String(" (deleted)"))) eseguibile.chop(10);
    if (!eseguibile.isEmpty() && QFileInfo(eseguibile).fileName() == nomeImmagine) return true;
    const QString riga = leggiFileProc(cartellaProcesso + QStringLiteral("/cmdline"));
    // Arguments are separated by NUL. With no NUL, indexOf gives -1 and left(-1) keeps the whole
    // text.
    const QString primaParola = riga.left(riga.indexOf(QChar(0)));
    if (!primaParola.isEmpty() && QFileInfo(primaParola).fileName() == nomeImmagine) return true;
    // The kernel name is cut to 15 characters, so a longer image name can match only through the
    // two tests above.
    return leggiFileProc(cartellaProcesso + QStringLiteral("/comm")).trimmed() == nomeImmagine;
}

// A zombie has already ended: it only waits for its parent to reap it.
bool eZombie(const QString& cartellaProcesso)
{
    const QString stat = leggiFileProc(cartellaProcesso + QStringLiteral("/stat"));
    // The name stands in parentheses and may itself hold ")", so the last one counts: in "812 (a)
    // b) Z 1" the state is two characters after it.
    const qsizetype fineNome = stat.lastIndexOf(QLatin1Char(')'));
    return fineNome >= 0 && stat.mid(fineNome + 2, 1) == QLatin1String("Z");
}

bool diQuestoUtente(const QString& cartellaProcesso)
{
    struct stat info {};
    return ::stat(QFile::encodeName(cartellaProcesso).constData(), &info) == 0 && info.st_uid == ::getuid();
}

bool termina(pid_t pid, const QString& cartellaProcesso, const QString& nomeImmagine, int attesaMs)
{
    // The descriptor pins the process, so the checks below and the signals concern the same one.
    const DescrittoreProcesso processo(pid);
    if (!processo.valido() || !diQuestoUtente(cartellaProcesso) || eZombie(cartellaProcesso)
        || !portaIlNome(cartellaProcesso, nomeImmagine))
        return false;
    if (!processo.segnala(SIGTERM)) return false;
    // Each signal gets its own wait, so one stubborn process can hold the caller for twice
    // `attesaMs`.
    if (processo.attendiFine(attesaMs)) return true;
    return processo.segnala(SIGKILL) && processo.attendiFine(attesaMs);
}

}  // namespace

bool avviaProcessoStaccato(const QString& programma, const QStringList& argomenti, const QString& cartellaLavoro)
{
    return QProcess::startDetached(programma, argomenti, cartellaLavoro);
}

int terminaProcessiPerNome(const QString& nomeImmagine, int attesaMs)
{
    // An unreadable "comm" file reads as empty text and would equal an empty name.
    if (nomeImmagine.isEmpty()) return 0;
    const pid_t questo = ::getpid();
    int terminati = 0;
    const QStringList voci = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& voce : voci) {
        bool numero = false;
        const pid_t pid = voce.toInt(&numero);
        // Folders such as "sys" are not numbers.
        if (!numero || pid == questo) continue;
        if (termina(pid, QStringLiteral("/proc/") + voce, nomeImmagine, attesaMs)) ++terminati;
    }
    return terminati;
}
