// Renders the till's message box, keyboards and supervisor prompt offscreen to PNG files, so that
// their look can be checked by eye: renderUi <folder>.
#include "shell/autorizza01.h"
#include "support/suonoRegistrato.h"
#include "widgets/frmMsgBox.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/slotTastiere.h"
#include "widgets/tastiera.h"
#include "widgets/tastieraDate.h"
#include "widgets/tastieraNum.h"
#include "widgets/tastiere.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

namespace {

// Shows the window and handles the pending events before grabbing it, so that work queued by
// showing is done first. A failed write is told on the standard error and returned as false,
// leaving the caller to go on.
bool salva(QWidget& finestra, const QDir& cartella, const QString& nome)
{
    finestra.show();
    QCoreApplication::processEvents();
    const QString percorso = cartella.filePath(nome + QStringLiteral(".png"));
    if (!finestra.grab().save(percorso)) {
        QTextStream(stderr) << "cannot write " << percorso << '\n';
        return false;
    }
    QTextStream(stdout) << percorso << '\n';
    return true;
}

RichiestaMsgBox messaggio(const QString& testo, int stile, int allineamento = 0)
{
    RichiestaMsgBox richiesta;
    richiesta.prompt = testo;
    richiesta.stile = stile;
    richiesta.titolo = QStringLiteral("VESK");
    richiesta.allineamento = allineamento;
    return richiesta;
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when it is constructed; a
    // platform already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: renderUi <folder for the PNG files>\n";
        return 2;
    }
    QDir cartella(QString::fromLocal8Bit(argv[1]));
    if (!cartella.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "cannot create " << cartella.path() << '\n';
        return 1;
    }
    SuonoRegistrato silenzio;  // no sound while rendering
    bool riuscito = true;

    const std::pair<QString, RichiestaMsgBox> messaggi[] = {
        {QStringLiteral("msgbox_errore"), messaggio(QStringLiteral("Password errata..."), 16)},
        {QStringLiteral("msgbox_domanda"),
         messaggio(QStringLiteral("Vuoi uscire dal programma?\nLe modifiche non salvate andranno perse."), 292, 2)},
        {QStringLiteral("msgbox_allarme"), messaggio(QStringLiteral("Articolo inesistente & non codificato"), 305)},
        {QStringLiteral("msgbox_ristampa"), messaggio(QStringLiteral("Quale documento vuoi ristampare?"), 70)},
        {QStringLiteral("msgbox_riprova"),
         messaggio(QStringLiteral("La stampante non risponde. Controllare che sia accesa, collegata e con la carta, "
                                  "poi scegliere se riprovare la stampa, ignorare l'errore o annullare l'operazione."),
                   2 + 48)},
    };
    for (const auto& [nome, richiesta] : messaggi) {
        // Built but not executed, so no box waits for an answer.
        frmMsgBox box(richiesta);
        // The &= still calls salva after an earlier failure, so one picture that cannot be written
        // does not stop the others, yet makes the exit code 1.
        riuscito &= salva(box, cartella, nome);
    }

    // Never shown itself: it is the owner given to the three keyboards, and it outlives their
    // closing below.
    QWidget proprietario;
    impostaTastiera(1, 70, 6000, &proprietario);
    tastiera* alfanumerica = mostraTastiera();
    riuscito &= salva(*alfanumerica, cartella, QStringLiteral("tastiera_base"));
    alfanumerica->tasto(41)->click();
    riuscito &= salva(*alfanumerica, cartella, QStringLiteral("tastiera_shift"));
    // The same keyboard object serves all three pictures, so key 41 is clicked a second time
    // before keys 56 and 28, to keep the first click from carrying over into the last picture.
    alfanumerica->tasto(41)->click();
    alfanumerica->tasto(56)->click();
    alfanumerica->tasto(28)->click();
    riuscito &= salva(*alfanumerica, cartella, QStringLiteral("tastiera_alt_lock"));

    impostaTastieraNum(1, 0, 0, &proprietario);
    riuscito &= salva(*mostraTastieraNum(), cartella, QStringLiteral("tastieraNum"));
    impostaTastieraDate(1, 0, 0, &proprietario);
    riuscito &= salva(*mostraTastieraDate(), cartella, QStringLiteral("tastieraDate"));
    chiudiTastiereCaricate();

    // A default QSqlDatabase is an invalid connection; the prompt is only drawn here, after clicks
    // on keys 2 and 4.
    autorizza01 supervisore{QSqlDatabase()};
    supervisore.tasto(2)->click();
    supervisore.tasto(4)->click();
    riuscito &= salva(supervisore, cartella, QStringLiteral("autorizza01"));

    PulsanteTouch premuto(QStringLiteral("STORNO"));
    // With no parent or layout to give it a size, the button is sized here; setPremuto then sets
    // the pressed state without a mouse.
    premuto.resize(120, 70);
    premuto.setPremuto(true);
    riuscito &= salva(premuto, cartella, QStringLiteral("pulsante_premuto"));
    return riuscito ? 0 : 1;
}
