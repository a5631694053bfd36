/*
 * Stands in for the till's Ditron driver by passing each line to a simulated printer and turning
 * its outcome into a return code, a reply text and a log. A command without "@" goes as a single
 * line; one with it names a command file, run line by line until one is not taken. Results queued
 * by a test are used up one per run and can replace the printer's own outcome.
 */
#include "support/driverDitronRegistrato.h"

#include "platform/codificaWindows.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QString motivo(StampanteDitronSimulata::Esito esito)
{
    return esito == StampanteDitronSimulata::Esito::rifiutata ? QStringLiteral("rifiutata") : QStringLiteral("time-out");
}

}  // namespace

// `propria_` is declared before `stampante_`, so it already exists when `emplace` fills it here.
// With a shared printer it stays empty, which is how the destructor knows there is nothing of its
// own to check.
DriverDitronRegistrato::DriverDitronRegistrato(StampanteDitronSimulata* stampante)
    : stampante_(stampante ? stampante : &propria_.emplace())
{}

DriverDitronRegistrato::~DriverDitronRegistrato()
{
    if (!propria_) return;
    for (const QString& rifiuto : propria_->rifiutiNuovi())
        ADD_FAILURE() << "the Ditron printer refused " << rifiuto.toStdString();
}

QStringList DriverDitronRegistrato::rifiuti()
{
    // Gathered across calls, so a later call still returns the refusals an earlier one collected.
    rifiutiVisti_ << stampante_->rifiutiNuovi();
    return rifiutiVisti_;
}

int DriverDitronRegistrato::ecrApriPorta(const QString& porta)
{
    chiamate << QStringLiteral("ecrApriPorta ") + porta;
    portaAperta = esitoApriPorta == ditronOk;
    return esitoApriPorta;
}

int DriverDitronRegistrato::ecrEsegui(const QString& comando, QString& risposta)
{
    using Esito = StampanteDitronSimulata::Esito;
    chiamate << QStringLiteral("ecrEsegui ") + comando;
    if (!comando.startsWith(QLatin1Char('@'))) {
        // One line alone: the customer display.
        if (const int forzato = esitiEsegui.isEmpty() ? esitoEsegui : esitiEsegui.takeFirst(); forzato != ditronOk) {
            // A forced failure returns before the display line reaches the printer.
            risposta = QStringLiteral("ERRORE");
            return forzato;
        }
        const Esito esito = stampante_->riga(comando);
        risposta = esito == Esito::presa ? QStringLiteral("OK") : QStringLiteral("ERRORE");
        return esito == Esito::presa ? ditronOk : ditronInvioFallito;
    }
    QList<QByteArray> righe;
    // "@a.txt,b.log" gives "a.txt" here and "b.log" below: the first comma separates them, so the
    // command file's path cannot contain one.
    QFile file(comando.mid(1).section(QLatin1Char(','), 0, 0));
    if (file.open(QIODevice::ReadOnly)) {
        // Empty lines are dropped first, so the indexes in `righeCheFalliscono` count only the
        // lines that remain.
        for (const QByteArray& riga : file.readAll().split('\n'))
            if (!riga.isEmpty()) righe << (riga.endsWith('\r') ? riga.chopped(1) : riga);
    }
    // -1: no line made to fail.
    const int ferma = righeCheFalliscono.isEmpty() ? -1 : righeCheFalliscono.takeFirst();
    // A forced result: the printer takes the whole file, and no log tells how far it got.
    const int forzato = ferma >= 0 ? ditronOk : esitiEsegui.isEmpty() ? esitoEsegui : esitiEsegui.takeFirst();
    QFile log(comando.section(QLatin1Char(','), 1));
    // With a forced failure the log is not even opened, so no file is created or truncated.
    const bool conLog = forzato == ditronOk && log.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (qsizetype i = 0; i < righe.size(); ++i) {
        // The line made to fail is not handed to the printer at all; it counts as one that got no
        // answer.
        const Esito esito = i == ferma ? Esito::muta : stampante_->riga(daWindows1252(righe[i]));
        // With a lost reply the printer did take the line, so it is kept here, yet the run still
        // fails and the log gets no entry for it.
        if (esito == Esito::presa || esito == Esito::rispostaPersa) righeEseguite << daWindows1252(righe[i]);
        // Each line's outcome reaches the disk as the serial driver writes it, before the next line goes:
        // a till stopped inside the run leaves the log as far as the run got.
        if (esito == Esito::presa) {
            if (conLog) log.write(DriverDitron::rigaLog(righe[i], true));
            log.flush();
            continue;
        }
        if (conLog && esito != Esito::rispostaPersa) log.write(DriverDitron::rigaLog(righe[i], false, motivo(esito)));
        log.flush();
        risposta = QStringLiteral("ERRORE");
        return ditronInvioFallito;
    }
    risposta = forzato == ditronOk ? QStringLiteral("OK") : QStringLiteral("ERRORE");
    return forzato;
}

void DriverDitronRegistrato::ecrChiudiPorta()
{
    chiamate << QStringLiteral("ecrChiudiPorta");
    portaAperta = false;
}
