/*
 * Appends the Qt messages of the process to a log file and hands each one on to the handler that
 * was there before. `avviaRegistro` stores the path and installs `scriviMessaggio`, which from
 * then on runs for each message on the thread that logs it. The path sits in one shared
 * `Registro`, and its mutex also keeps lines of different threads from mixing.
 */
#include "platform/registro.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>

Q_LOGGING_CATEGORY(logPlatform, "vesk.platform")
Q_LOGGING_CATEGORY(logDb, "vesk.db")
Q_LOGGING_CATEGORY(logTill, "vesk.till")
Q_LOGGING_CATEGORY(logWidgets, "vesk.widgets")
Q_LOGGING_CATEGORY(logShell, "vesk.shell")
Q_LOGGING_CATEGORY(logSale, "vesk.sale")
Q_LOGGING_CATEGORY(logPrinting, "vesk.printing")
Q_LOGGING_CATEGORY(logClosing, "vesk.closing")

namespace {

struct Registro {
    QMutex mutex;
    QString percorso;
    QtMessageHandler precedente = nullptr;
};

// Built at first use, so it is there even for a message logged during static initialisation.
Registro& registro()
{
    static Registro r;
    return r;
}

const char* livello(QtMsgType tipo)
{
    switch (tipo) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    }
    return "?";
}

void scriviMessaggio(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo)
{
    Registro& r = registro();
    {
        const QMutexLocker blocco(&r.mutex);
        QFile file(r.percorso);
        // No file named yet: QFile would warn about the empty name from inside this handler.
        if (!r.percorso.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            // One `arg` call fills all four places in a single pass, so a "%1" inside a message
            // stays as it is.
            const QString riga = QStringLiteral("%1 %2 %3: %4\n")
                                     .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
                                          QString::fromLatin1(contesto.category ? contesto.category : "default"),
                                          QString::fromLatin1(livello(tipo)), testo);
            file.write(riga.toUtf8());
        }
    }
    // Called after the lock is released, so a slow handler does not hold up other threads' file
    // writes.
    if (r.precedente) r.precedente(tipo, contesto, testo);
}

}  // namespace

void avviaRegistro(const QString& percorsoFile)
{
    Registro& r = registro();
    {
        const QMutexLocker blocco(&r.mutex);
        r.percorso = percorsoFile;
    }
    const QtMessageHandler precedente = qInstallMessageHandler(scriviMessaggio);
    // On a second call the handler replaced is `scriviMessaggio` itself; storing it would make it
    // call itself without end.
    if (precedente != scriviMessaggio) r.precedente = precedente;
}

QString fileRegistro()
{
    Registro& r = registro();
    const QMutexLocker blocco(&r.mutex);
    return r.percorso;
}
