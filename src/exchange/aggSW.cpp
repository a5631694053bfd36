/*
 * Asks the user to confirm and then drives a whole program update from one click handler.
 * Command1_Click builds an AggiornamentoSoftware on the window's own FTP client and installation
 * data, and prepara() must succeed before the menus are closed and avvia() starts the script.
 * Status lines and download percentages meet in Label2_ through scriviLabel2.
 */
#include "exchange/aggSW.h"

#include "exchange/impostazioniSede.h"
#include "shell/formShell.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

// CustomizeWindowHint drops the default title bar buttons, so the window is left through ANNULLA
// or at the end of a started update.
aggSW::aggSW(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , installazione_(installazioneCorrente())
    , Label1_(new QLabel(this))
    , Label2_(new QLabel(this))
    , Command1_(new PulsanteTouch(QStringLiteral("CONFERMA"), this))
    , Command2_(new PulsanteTouch(QStringLiteral("ANNULLA"), this))
{
    setWindowTitle(QStringLiteral("Aggiorna Programma da Internet"));
    setFixedSize(520, 360);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setGeometry(20, 20, 480, 110);
    Label1_->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label1_->setAlignment(Qt::AlignCenter);
    Label1_->setStyleSheet(QStringLiteral("font: bold 14pt;"));
    Label1_->setText(
        QStringLiteral("Questo programma procederà \nal download e all'aggiornamento \ndel software Vesk."));
    Label2_->setObjectName(QStringLiteral("Label2"));
    Label2_->setGeometry(20, 145, 480, 110);
    Label2_->setAlignment(Qt::AlignCenter);
    Label2_->setWordWrap(true);
    Label2_->hide();
    Command1_->setObjectName(QStringLiteral("Command1"));
    Command2_->setObjectName(QStringLiteral("Command2"));
    Command1_->setGeometry(90, 275, 160, 60);
    Command2_->setGeometry(270, 275, 160, 60);
    Command2_->setAnnulla(true);
    connect(Command1_, &QPushButton::clicked, this, &aggSW::Command1_Click);
    connect(Command2_, &QPushButton::clicked, this, &QWidget::close);
}

void aggSW::scriviLabel2(const QString& testo)
{
    Label2_->setText(testo);
    Label2_->show();
    // The run blocks inside the click handler, so the label is drawn at once instead of waiting
    // for the event loop.
    Label2_->repaint();
}

void aggSW::Command1_Click()
{
    if (ShowMsg(QStringLiteral("Sei sicuro di voler procedere con l'aggiornamento del software?"),
                stileMsg::siNo | stileMsg::domanda | stileMsg::secondoPulsante, this)
        != rispostaMsg::si)
        return;

    const ImpostazioniSede impostazioni = leggiImpostazioniSede(statoCondiviso().cartellaBase);
    AggiornamentoSoftware aggiornamento(ftp_, impostazioni, statoCondiviso().cartellaBase, installazione_);
    QString fase;
    // The last status line is kept in `fase` so that the progress callback can put the percentage
    // after it.
    aggiornamento.impostaStato([this, &fase](const QString& messaggio) {
        fase = messaggio;
        scriviLabel2(messaggio);
    });
    QElapsedTimer ultimoDisegno;
    ftp_.impostaAvanzamento([&](qint64 fatti, qint64 totali) {
        // An unknown or zero total is skipped, which also avoids dividing by zero. The first call
        // draws because the timer is not yet valid, later ones at most every 100 ms: 512 of 2048
        // bytes shows the phase followed by "25%".
        if (totali <= 0 || (ultimoDisegno.isValid() && ultimoDisegno.elapsed() < 100)) return;
        scriviLabel2(QStringLiteral("%1 %2%").arg(fase).arg(fatti * 100 / totali));
        ultimoDisegno.restart();
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool pronto = aggiornamento.prepara();
    // The callback refers to locals of this method while ftp_ lives as long as the window, so it
    // is removed before any return.
    ftp_.impostaAvanzamento({});
    QApplication::restoreOverrideCursor();
    // On a failure the menus stay open: the till goes on working with its current program.
    if (!pronto) return;

    // The main menu's closing marks the till closed and ends the companion programs before the
    // script replaces their files.
    FormShell& form = formShell();
    for (QWidget* menu : {form.formMain.data(), form.formMainA.data()})
        if (menu) menu->close();
    // The menus are already closed here; on a failure this window stays open to show the message.
    if (!aggiornamento.avvia()) {
        scriviLabel2(QStringLiteral("Impossibile avviare l'aggiornamento del programma."));
        return;
    }
    scriviLabel2(QStringLiteral("Il programma verrà aggiornato e riavviato alla chiusura."));
    // The start form's closing ends the program; the script then installs the new files.
    if (form.formCom02) form.formCom02->close();
    close();
}
