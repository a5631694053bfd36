#include "shell/arc02.h"

#include "db/database.h"
#include "platform/orologio.h"
#include "shell/formShell.h"
#include "till/archivioAnni.h"
#include "till/basiDati.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTime>
#include <QVBoxLayout>

#include <optional>

namespace {

QWidget* riquadro(const QString& titolo, QWidget* parent)
{
    auto* gruppo = new QGroupBox(titolo, parent);
    new QVBoxLayout(gruppo);
    return gruppo;
}

}  // namespace

arc02::arc02(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Creazione file di backup "));
    setFixedSize(pixelDaTwips(7770), pixelDaTwips(7980));
    setAutoFillBackground(true);
    QPalette sfondo = palette();
    sfondo.setColor(QPalette::Window, coloreVb(16761024));
    setPalette(sfondo);

    auto* colonna = new QVBoxLayout(this);
    auto* Label5 = new QLabel(QStringLiteral("Procedura di creazione file di Backup e Cancellazione dati"), this);
    Label5->setAlignment(Qt::AlignCenter);
    colonna->addWidget(Label5);

    QWidget* nomeFile = riquadro(QStringLiteral("Nome file backup"), this);
    nuovow_ = new QLineEdit(nomeFile);
    nuovow_->setReadOnly(true);
    QPalette blu = nuovow_->palette();
    blu.setColor(QPalette::Text, Qt::blue);
    nuovow_->setPalette(blu);
    nomeFile->layout()->addWidget(nuovow_);
    colonna->addWidget(nomeFile);

    QWidget* anno = riquadro(QStringLiteral("Archiviazione dati fino all'anno contabile "), this);
    nrcassaw_ = new QComboBox(anno);
    nrcassaw_->setEditable(false);
    auto* riga = new QHBoxLayout;
    riga->addWidget(nrcassaw_);
    riga->addWidget(new QLabel(QStringLiteral("Record eliminati"), anno));
    cntw_ = new QLineEdit(anno);
    cntw_->setReadOnly(true);
    cntw_->setAlignment(Qt::AlignCenter);
    riga->addWidget(cntw_);
    static_cast<QVBoxLayout*>(anno->layout())->addLayout(riga);
    colonna->addWidget(anno);

    txtStatus_ = new QPlainTextEdit(this);
    txtStatus_->setReadOnly(true);
    txtStatus_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtStatus_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtStatus_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette giallo = txtStatus_->palette();
    giallo.setColor(QPalette::Base, coloreVb(12648447));
    txtStatus_->setPalette(giallo);
    colonna->addWidget(txtStatus_, 1);

    auto* pulsanti = new QHBoxLayout;
    command1_ = new PulsanteTouch(QStringLiteral("CONFERMA"), this);
    command2_ = new PulsanteTouch(QStringLiteral("USCITA"), this);
    for (PulsanteTouch* pulsante : {command1_, command2_}) {
        pulsante->setMinimumHeight(pixelDaTwips(1000));
        pulsanti->addWidget(pulsante);
    }
    colonna->addLayout(pulsanti);
    connect(command1_, &QPushButton::clicked, this, &arc02::conferma);
    connect(command2_, &QPushButton::clicked, this, &arc02::uscita);

    const StatoCondiviso& stato = statoCondiviso();
    QDir().mkpath(QDir(stato.cartellaBase).filePath(QStringLiteral("bkp")));
    nuovow_->setText(QDir::toNativeSeparators(nomeCopiaArchivio(stato.cartellaBase, orologio().adesso())));
    scriviStato(QStringLiteral("Pronto per eseguire la copia degli archivi"));
    // The years that still have lines in `venmo`, oldest first: the first choice deletes the least.
    try {
        for (const int annoArchiviabile : anniArchiviabili(datiCassa(stato), orologio().oggi().year()))
            nrcassaw_->addItem(QString::number(annoArchiviabile), annoArchiviabile);
    } catch (const db::ErroreDatabase&) {
        scriviStato(QStringLiteral("ATTENZIONE!!! Impossibile leggere gli anni dei movimenti."));
    }

    if (const QScreen* schermo = screen()) move(schermo->availableGeometry().center() - rect().center());
}

void arc02::scriviStato(const QString& messaggio)
{
    const QString riga =
        QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat) + QStringLiteral(": ") + messaggio;
    txtStatus_->appendPlainText(riga);
    txtStatus_->verticalScrollBar()->setValue(txtStatus_->verticalScrollBar()->maximum());
}

void arc02::conferma()
{
    // No menu may keep the database busy during the copy: the main menu's unload also marks the till
    // closed and ends the companion programs. The start form stays loaded, hidden, so the run goes on.
    FormShell& form = formShell();
    for (QWidget* menu : {form.formMain.data(), form.formMainA.data()})
        if (menu) menu->close();
    if (form.formCom02) form.formCom02->hide();

    // With no old year listed the copy is still made and nothing is deleted.
    const std::optional<int> anno =
        nrcassaw_->currentIndex() < 0 ? std::nullopt : std::optional<int>(nrcassaw_->currentData().toInt());
    const EsitoArchiviazione esito =
        eseguiArchiviazione(statoCondiviso().percorsoDati, QDir::fromNativeSeparators(nuovow_->text()), anno,
                            [this](const QString& riga) { scriviStato(riga); });
    eseguita_ = true;
    cntw_->setText(QString::number(esito.righeEliminate));
    // A second run in the same minute would overwrite the copy that holds the years just deleted.
    command1_->setEnabled(!esito.copiaFatta);
    if (!esito.errore.isEmpty()) ShowMsg(esito.errore, stileMsg::errore, this);
}

void arc02::uscita() { close(); }

void arc02::closeEvent(QCloseEvent* evento)
{
    // After a run no menu is left: leaving the form, by USCITA or the title bar, ends the program
    // through the start form.
    if (eseguita_ && formShell().formCom02) formShell().formCom02->close();
    QWidget::closeEvent(evento);
}
