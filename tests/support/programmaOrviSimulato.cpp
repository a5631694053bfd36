/*
 * Runs a command file against the simulated document one line at a time. prendi first settles what
 * became of a document left earlier, then asks the test's hooks, runs the lines, and finally
 * removes the file or remembers it as left. Both the run and the later comparisons read the file
 * through righeDelFile, so they split it the same way.
 */
#include "support/programmaOrviSimulato.h"

#include "platform/codificaWindows.h"

#include <QFile>

#include <optional>
#include <utility>

namespace {

// One command a line, each ended by CR LF; a line without its end is run as the device reads it.
std::optional<QStringList> righeDelFile(const QString& fileComandi)
{
    QFile file(fileComandi);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QStringList righe = daWindows1252(file.readAll()).split(QStringLiteral("\r\n"));
    // Two ended lines split into three pieces, the last one empty; an empty file gives a single
    // empty piece and so no lines.
    if (righe.last().isEmpty()) righe.removeLast();
    return righe;
}

bool display(const QStringList& righe) { return !righe.isEmpty() && righe.first().startsWith(u"7/0/"); }

}  // namespace

ProgrammaOrviSimulato::ProgrammaOrviSimulato(QString fileComandi)
    : fileComandi_(std::move(fileComandi))
{}

std::optional<QStringList> ProgrammaOrviSimulato::inAttesa() const
{
    std::optional<QStringList> righe = righeDelFile(fileComandi_);
    if (!righe || righe->isEmpty() || display(*righe)) return std::nullopt;
    return righe;
}

bool ProgrammaOrviSimulato::prendi()
{
    // A file that is gone compares as none and counts too, while one rewritten with the same lines
    // goes unnoticed. The exchange clears the memory, so each loss is recorded once.
    if (lasciato_ && inAttesa() != lasciato_) sovrascritti_ << *std::exchange(lasciato_, std::nullopt);
    if (spento_ || !QFile::exists(fileComandi_)) return false;
    if (primaDelFile && !primaDelFile()) {
        lasciato_ = inAttesa();
        return false;
    }
    const std::optional<QStringList> letto = righeDelFile(fileComandi_);
    if (!letto) return false;
    const QStringList& righe = *letto;
    bool togli = true;
    for (const QString& riga : std::as_const(righe)) {
        letti_ << riga;
        const std::optional<Guasto> guasto = primaDellaRiga ? primaDellaRiga(riga) : std::nullopt;
        if (guasto == Guasto::spegnimento) {
            spegni();
            break;
        }
        // Lines already run stay run on the device, so the next take of the same file runs them a
        // second time.
        if (guasto == Guasto::arresto) {
            togli = false;
            break;
        }
        if (guasto == Guasto::rifiuto) {
            rifiuti_ << riga + QStringLiteral(" (%1)").arg(QLatin1String(DocumentoOrviSimulato::rifiutoDelComando(riga)));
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
    // A refusal or a switch-off alone leaves togli true, so the file goes and presi_ gets even the
    // lines that were not run.
    if (togli) {
        QFile::remove(fileComandi_);
        presi_ << righe;
        lasciato_.reset();
    } else {
        lasciato_ = inAttesa();
    }
    return true;
}

void ProgrammaOrviSimulato::spegni()
{
    spento_ = true;
    // With three lines run so far this records 3, the index in eseguiti_ that the next line run
    // will have.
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
