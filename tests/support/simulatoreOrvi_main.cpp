// An Orvi fiscal device to point the till at: it answers every command with its status, refusing
// what the real device refuses, with the code of its error table (a payment or void with no receipt
// open, a sale or discount once the payment began, a void of a line not sold, a card paying beyond what
// is due, a fiscal command inside a non-fiscal text...), unless told to refuse the first command that
// begins with a given text, to fall silent at one until it gets SIGUSR1, to lose the reply of one once,
// or to be busy from one.
// SIGUSR2 switches it off and on: it holds nothing afterwards. Its journal (the commands it executed)
// can be kept in a file for whoever tries the till against it.

#include "support/simulatoreOrvi.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <csignal>

namespace {

volatile std::sig_atomic_t riaccendi = 0;
volatile std::sig_atomic_t spegniEAccendi = 0;

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Orvi fiscal device simulator"));
    parser.addHelpOption();
    const QCommandLineOption udp(QStringLiteral("udp"), QStringLiteral("Listen on UDP address:port."),
                                 QStringLiteral("indirizzo:porta"), QStringLiteral("127.0.0.2:9101"));
    const QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("Open a pty and print its path."));
    const QCommandLineOption rifiuta(QStringLiteral("rifiuta"),
                                     QStringLiteral("Refuse once the first command beginning with the text, with "
                                                    "the error code (two characters; none: the device's code "
                                                    "for that command's failure)."),
                                     QStringLiteral("inizio[=errore]"));
    const QCommandLineOption diario(QStringLiteral("diario"),
                                    QStringLiteral("Keep the commands executed, one a line, in the file."),
                                    QStringLiteral("file"));
    parser.addOption(udp);
    parser.addOption(pty);
    parser.addOption(rifiuta);
    const QCommandLineOption taci(QStringLiteral("taci-da"),
                                  QStringLiteral("Fall silent at the first command beginning with the text, until "
                                                 "SIGUSR1."),
                                  QStringLiteral("inizio"));
    const QCommandLineOption perdi(QStringLiteral("perdi-risposta"),
                                   QStringLiteral("Execute the first command beginning with the text but lose its "
                                                  "reply, once."),
                                   QStringLiteral("inizio"));
    const QCommandLineOption occupato(QStringLiteral("occupato"),
                                      QStringLiteral("Answer busy (1A) from the first command beginning with the "
                                                     "text, that many frames (-1: until SIGUSR1)."),
                                      QStringLiteral("inizio=volte"));
    parser.addOption(diario);
    parser.addOption(taci);
    parser.addOption(perdi);
    parser.addOption(occupato);
    parser.process(app);

    QTextStream out(stdout);
    SimulatoreOrvi simulatore;
    if (parser.isSet(pty)) {
        if (!simulatore.avviaPty()) {
            QTextStream(stderr) << "openpty failed\n";
            return 1;
        }
        out << simulatore.percorsoPty() << Qt::endl;
    } else {
        const QString valore = parser.value(udp);
        const qsizetype dueP = valore.lastIndexOf(QLatin1Char(':'));
        bool ok = dueP > 0;
        const int porta = ok ? valore.mid(dueP + 1).toInt(&ok) : 0;
        const QHostAddress indirizzo(valore.left(dueP));
        if (!ok || porta < 1 || porta > 65535 || indirizzo.isNull()
            || !simulatore.avviaUdp(indirizzo, static_cast<quint16>(porta))) {
            QTextStream(stderr) << "cannot listen on " << valore << "\n";
            return 1;
        }
        out << "UDP " << indirizzo.toString() << ':' << simulatore.porta() << Qt::endl;
    }
    if (parser.isSet(rifiuta)) {
        const QStringList parti = parser.value(rifiuta).split(QLatin1Char('='));
        SimulatoreOrvi::RispostaComando rifiuto;
        rifiuto.errore = parti.value(1).toLatin1();
        rifiuto.erroreDelComando = rifiuto.errore.isEmpty();
        simulatore.rifiuta(parti.value(0), rifiuto, 1);
    }
    if (parser.isSet(taci)) simulatore.taciDa(parser.value(taci));
    if (parser.isSet(perdi)) simulatore.perdiRispostaDa(parser.value(perdi));
    if (parser.isSet(occupato)) {
        const QStringList parti = parser.value(occupato).split(QLatin1Char('='));
        simulatore.occupatoDa(parti.value(0), parti.value(1, QStringLiteral("-1")).toInt());
    }
    std::signal(SIGUSR1, [](int) { riaccendi = 1; });
    std::signal(SIGUSR2, [](int) { spegniEAccendi = 1; });
    QTimer segnali;
    QObject::connect(&segnali, &QTimer::timeout, [&simulatore, &out] {
        if (spegniEAccendi != 0) {
            spegniEAccendi = 0;
            simulatore.spegniEAccendi();
            out << "SPENTO E RIACCESO" << Qt::endl;
        }
        if (riaccendi == 0) return;
        riaccendi = 0;
        simulatore.riaccendi();
    });
    segnali.start(100);
    // Every fiscal receipt the device ends is told with its total, as its journal would print it.
    QTimer chiusi;
    QObject::connect(&chiusi, &QTimer::timeout, [&simulatore, &out, detti = qsizetype(0)]() mutable {
        const QList<qint64> totali = simulatore.documento().totaliChiusi();
        for (; detti < totali.size(); ++detti)
            out << "SCONTRINO CHIUSO TOTALE " << QString::number(double(totali[detti]) / 100, 'f', 2) << Qt::endl;
    });
    chiusi.start(200);
    QTimer scritturaDiario;
    if (parser.isSet(diario)) {
        QObject::connect(&scritturaDiario, &QTimer::timeout, [&simulatore, file = parser.value(diario)] {
            QFile f(file);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(simulatore.eseguiti().join(QLatin1Char('\n')).toUtf8() + '\n');
        });
        scritturaDiario.start(200);
    }
    return app.exec();
}
