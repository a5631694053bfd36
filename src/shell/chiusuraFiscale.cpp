/*
 * Tells whether open receipts hold the daily closing back, and runs the closing as a separate
 * process. eseguiProgrammaChiusura blocks behind a modal notice until the process ends and turns
 * its exit into an outcome. It does not look at the receipts itself, so a caller must ask
 * scontrinoCheFermaLaChiusura first.
 */
#include "shell/chiusuraFiscale.h"

#include "till/msgBox.h"
#include "till/scontriniAperti.h"
#include "till/tabellaMovimenti.h"

#include <QDialog>
#include <QLabel>
#include <QProcess>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int attesaAvvioMs = 10000;

// The notice shown while the closing program runs; it closes itself when the program ends.
class AttesaChiusura : public QDialog {
public:
    AttesaChiusura(QProcess& processo, QWidget* proprietario)
        : QDialog(proprietario, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setWindowTitle(titoloVesk);
        setModal(true);
        auto* testo = new QLabel(QStringLiteral("Chiusura fiscale in corso..."), this);
        QFont carattere(QStringLiteral("Consolas"), 16);
        carattere.setBold(true);
        testo->setFont(carattere);
        testo->setMargin(30);
        auto* colonna = new QVBoxLayout(this);
        colonna->addWidget(testo);
        connect(&processo, &QProcess::finished, this, &QDialog::accept);
    }

    // Only the end of the closing program closes the notice.
    void reject() override {}
};

}  // namespace

std::optional<QString> scontrinoCheFermaLaChiusura(const QSqlDatabase& dati, int codiceAzienda)
{
    const QList<ScontrinoAperto> aperti = TabellaMovimenti::scontriniAperti(dati, codiceAzienda);
    if (aperti.isEmpty()) return std::nullopt;
    // One receipt not suspended decides the message: two suspended and one in progress give
    // messaggioScontrinoAperto.
    const bool inCorso = std::any_of(aperti.begin(), aperti.end(), [](const ScontrinoAperto& s) { return !s.sospeso; });
    return (inCorso ? messaggioScontrinoAperto : messaggioScontrinoSospeso) + QLatin1Char('\n')
        + scontriniDaChiudere(aperti);
}

EsitoChiusura eseguiProgrammaChiusura(const QString& programma, const QString& cartellaUnita, QWidget* proprietario)
{
    QProcess processo;
    processo.setProgram(programma);
    // Starts from the till's own environment, so the program keeps the other variables.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("VESK_DRIVE"), cartellaUnita);
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    processo.start();
    if (!processo.waitForStarted(attesaAvvioMs)) return EsitoChiusura::nonAvviata;

    AttesaChiusura attesa(processo, proprietario);
    // A process that has already ended may have sent `finished` before the notice was connected;
    // the notice, which ignores reject(), would then never close.
    if (processo.state() != QProcess::NotRunning) attesa.exec();
    if (processo.state() != QProcess::NotRunning) processo.waitForFinished(-1);

    // The exit code means nothing after a crash, so the exit status is tested too.
    const bool riuscita = processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
    return riuscita ? EsitoChiusura::riuscita : EsitoChiusura::fallita;
}
