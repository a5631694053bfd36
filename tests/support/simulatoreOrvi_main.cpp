// An Orvi fiscal device to point the till at: it answers every command with "00/00/00/".

#include "support/simulatoreOrvi.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Orvi fiscal device simulator"));
    parser.addHelpOption();
    const QCommandLineOption udp(QStringLiteral("udp"), QStringLiteral("Listen on UDP address:port."),
                                 QStringLiteral("indirizzo:porta"), QStringLiteral("127.0.0.2:9101"));
    const QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("Open a pty and print its path."));
    parser.addOption(udp);
    parser.addOption(pty);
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
    return app.exec();
}
