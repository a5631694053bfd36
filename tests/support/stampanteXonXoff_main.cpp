// An XON/XOFF fiscal printer to point the till at (type "1" or "4": both speak the same register
// language) on a pty it opens and whose path it prints: put it in VESK_COM<n>. It keeps the document
// open between the till's writes and tells each document it ends and each command it refuses.
// `--ferma-da` makes it stop taking at the first command beginning with the text, the line held, until
// SIGUSR1 (given again, the next text holds in turn); `--perde-dopo` takes the write that carries the
// first command beginning with the text, then holds the line, and at SIGUSR1 drops what came after it,
// the document staying open, as a printer whose buffer was lost: the till's next write waits meanwhile.
// The stops are armed in the order given. SIGUSR2 switches it off and on: it loses the document open
// and what was waiting. `--diario` keeps the bytes it printed in a file.

#include "support/stampanteXonXoffSimulata.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <utility>

namespace {

volatile std::sig_atomic_t riprendi = 0;
volatile std::sig_atomic_t spegniEAccendi = 0;

QString euro(qint64 centesimi) { return QString::number(double(centesimi) / 100, 'f', 2); }

QString descrivi(const DocumentoXonXoffSimulato::Finito& finito)
{
    using Tipo = DocumentoXonXoffSimulato::Finito::Tipo;
    switch (finito.tipo) {
    case Tipo::scontrino: return QStringLiteral("SCONTRINO CHIUSO TOTALE ") + euro(finito.totale);
    case Tipo::movimento: return QStringLiteral("MOVIMENTO CHIUSO TOTALE ") + euro(finito.totale);
    case Tipo::nonFiscale: return QStringLiteral("NON FISCALE CHIUSO RIGHE %1").arg(finito.righe.size());
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("XON/XOFF fiscal printer simulator on a pty"));
    parser.addHelpOption();
    const QCommandLineOption ferma(QStringLiteral("ferma-da"),
                                   QStringLiteral("Stop taking at the first command beginning with the text, the "
                                                  "line held, until SIGUSR1; several are armed in turn."),
                                   QStringLiteral("inizio"));
    const QCommandLineOption perde(QStringLiteral("perde-dopo"),
                                   QStringLiteral("Take the write carrying the command beginning with the text, then "
                                                  "hold the line and drop what follows it at SIGUSR1, the document "
                                                  "staying open."),
                                   QStringLiteral("inizio"));
    const QCommandLineOption diario(QStringLiteral("diario"), QStringLiteral("Keep the bytes printed in the file."),
                                    QStringLiteral("file"));
    parser.addOption(ferma);
    parser.addOption(perde);
    parser.addOption(diario);
    parser.process(app);

    QTextStream out(stdout);
    StampanteXonXoffSimulata stampante;
    out << stampante.percorso() << Qt::endl;
    // Each stop in the order given: its text, and whether what waits at it is lost.
    QList<std::pair<QString, bool>> fermate;
    {
        QStringList daFermare = parser.values(ferma);
        QStringList daPerdere = parser.values(perde);
        for (const QString& nome : parser.optionNames()) {
            if (nome == ferma.names().constFirst()) fermate.append({daFermare.takeFirst(), false});
            if (nome == perde.names().constFirst()) fermate.append({daPerdere.takeFirst(), true});
        }
    }
    bool perdeQui = false;
    const auto armaLaProssima = [&stampante, &fermate, &perdeQui, &out] {
        if (fermate.isEmpty()) return;
        const auto [inizio, perdendo] = fermate.takeFirst();
        perdeQui = perdendo;
        if (perdendo)
            stampante.fermaDopo(inizio.toLatin1());
        else
            stampante.fermaDa(inizio.toLatin1());
        out << (perdendo ? "PERDE DOPO " : "SI FERMA A ") << inizio << Qt::endl;
    };
    armaLaProssima();

    std::signal(SIGUSR1, [](int) { riprendi = 1; });
    std::signal(SIGUSR2, [](int) { spegniEAccendi = 1; });
    QTimer segnali;
    QObject::connect(&segnali, &QTimer::timeout, [&] {
        if (spegniEAccendi != 0) {
            spegniEAccendi = 0;
            stampante.spegni();
            stampante.accendi();
            out << "SPENTA E RIACCESA" << Qt::endl;
        }
        if (riprendi == 0) return;
        riprendi = 0;
        if (perdeQui)
            out << "PERSO " << QString::fromLatin1(stampante.perdiTrattenuti()) << Qt::endl;
        else
            stampante.riprendi();
        out << "RIPRENDE" << Qt::endl;
        armaLaProssima();
    });
    segnali.start(100);
    // Every document ended and every refusal is told as it comes; the journal is rewritten whole.
    QTimer giro;
    QObject::connect(&giro, &QTimer::timeout, [&, finitiDetti = qsizetype(0), rifiutiDetti = qsizetype(0)]() mutable {
        const DocumentoXonXoffSimulato stato = stampante.stato(0);
        const QList<DocumentoXonXoffSimulato::Finito> finiti = stato.finiti();
        for (; finitiDetti < finiti.size(); ++finitiDetti) out << descrivi(finiti[finitiDetti]) << Qt::endl;
        const QStringList rifiuti = stampante.rifiuti();
        for (; rifiutiDetti < rifiuti.size(); ++rifiutiDetti) out << "RIFIUTA " << rifiuti[rifiutiDetti] << Qt::endl;
        if (!parser.isSet(diario)) return;
        QFile f(parser.value(diario));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(stampante.presi());
    });
    giro.start(200);
    return app.exec();
}
