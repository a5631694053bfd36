#include "support/programmaOrviSimulato.h"

#include "platform/codificaWindows.h"

#include <QFile>

#include <utility>

ProgrammaOrviSimulato::ProgrammaOrviSimulato(QString fileComandi)
    : fileComandi_(std::move(fileComandi))
{}

bool ProgrammaOrviSimulato::prendi()
{
    if (spento_ || !QFile::exists(fileComandi_)) return false;
    if (primaDelFile && !primaDelFile()) return false;
    QFile file(fileComandi_);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray testo = file.readAll();
    file.close();
    bool togli = true;
    // One command a line, each ended by CR LF; a line without its end is run as the device reads it.
    QStringList righe = daWindows1252(testo).split(QStringLiteral("\r\n"));
    if (righe.last().isEmpty()) righe.removeLast();
    for (const QString& riga : std::as_const(righe)) {
        letti_ << riga;
        const std::optional<Guasto> guasto = primaDellaRiga ? primaDellaRiga(riga) : std::nullopt;
        if (guasto == Guasto::spegnimento) {
            spegni();
            break;
        }
        if (guasto == Guasto::arresto) {
            togli = false;
            break;
        }
        if (guasto == Guasto::rifiuto) {
            rifiuti_ << riga + QStringLiteral(" (15)");
            break;
        }
        if (guasto == Guasto::esitoPerso) togli = false;
        const QByteArray errore = documento_.esegui(riga);
        if (!errore.isEmpty()) {
            rifiuti_ << riga + QStringLiteral(" (%1)").arg(QLatin1String(errore));
            break;
        }
        eseguiti_ << riga;
        if (dopoLaRiga) dopoLaRiga(riga);
    }
    if (togli) QFile::remove(fileComandi_);
    return true;
}

void ProgrammaOrviSimulato::spegni()
{
    spento_ = true;
    spegnimenti_ << int(eseguiti_.size());
    documento_.spegniEAccendi();
}

QStringList ProgrammaOrviSimulato::rifiutiNuovi()
{
    const QStringList nuovi = rifiuti_.mid(rifiutiVisti_);
    rifiutiVisti_ = rifiuti_.size();
    return nuovi;
}

QStringList rifiutiDelFile(const QString& fileComandi)
{
    ProgrammaOrviSimulato programma(fileComandi);
    if (!programma.prendi()) return {QStringLiteral("nessun file")};
    QStringList rifiuti = programma.rifiutiNuovi();
    if (programma.documento().aperto()) rifiuti << QStringLiteral("documento lasciato aperto");
    return rifiuti;
}
