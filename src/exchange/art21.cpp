/*
 * Runs the article update behind a small window: a confirm button starts a run, callbacks feed its
 * log and progress bar, and the outcome decides what the window shows next. The manual and the
 * automatic entry share one routine, which differs only in a flag. The run executes inside the
 * click handler, so control returns to the event loop only after the update has ended.
 */
#include "exchange/art21.h"

#include "exchange/aggiornamentoArticoli.h"
#include "exchange/registroStato.h"
#include "shell/formNonDisponibili.h"
#include "till/basiDati.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"

#include <QLabel>
#include <QProgressBar>

art21::art21(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , txtStatus_(new RegistroStato(this))
    , ProgressBar1_(new QProgressBar(this))
    , Command1_(new PulsanteTouch(QStringLiteral("CONFERMA"), this))
    , Command2_(new PulsanteTouch(QStringLiteral("ANNULLA"), this))
{
    setWindowTitle(QStringLiteral("Aggiornamento Articoli"));
    setFixedSize(640, 480);
    auto* titolo = new QLabel(QStringLiteral("Aggiornamento Articoli  da Sede Centrale"), this);
    titolo->setGeometry(0, 0, 640, 40);
    titolo->setAlignment(Qt::AlignCenter);
    titolo->setAutoFillBackground(true);
    titolo->setStyleSheet(QStringLiteral("background: #1f3c88; color: white; font: bold 14pt;"));
    auto* avviso = new QLabel(
        QStringLiteral(
            "Questa procedura ricerca gli eventuali aggiornamenti di prodotti effettuati dalla sede centrale."),
        this);
    avviso->setGeometry(20, 50, 600, 40);
    avviso->setWordWrap(true);
    txtStatus_->setGeometry(20, 100, 600, 250);
    ProgressBar1_->setGeometry(20, 360, 600, 24);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    // Hidden until an apply begins; its visibility later tells esegui whether that phase was
    // reached.
    ProgressBar1_->hide();
    Command1_->setObjectName(QStringLiteral("Command1"));
    Command2_->setObjectName(QStringLiteral("Command2"));
    Command1_->setGeometry(150, 400, 160, 60);
    Command2_->setGeometry(330, 400, 160, 60);
    Command2_->setAnnulla(true);
    connect(Command1_, &QPushButton::clicked, this, &art21::Command1_Click);
    connect(Command2_, &QPushButton::clicked, this, &QWidget::close);
}

void art21::Command1_Click() { esegui(false); }

void art21::aggiorna_auto() { esegui(true); }

void art21::esegui(bool silenzioso)
{
    // Taken by reference, because the price list code is written back to the shared state after
    // the run.
    auto& stato = statoCondiviso();
    const ImpostazioniSede impostazioni = leggiImpostazioniSede(stato.cartellaBase);
    TabellaArticoli articoli;
    AggiornamentoArticoli aggiornamento({ftp_, impostazioni, stato.cartellaBase, datiCassa(), articoli});
    aggiornamento.impostaStato([this](const QString& messaggio) { txtStatus_->scriviStato(messaggio); });
    // The client is a member and outlives this call, so the callback set here is cleared again
    // once the run is over.
    ftp_.impostaAvanzamento([this](qint64, qint64) { txtStatus_->avanza(); });
    if (!silenzioso) {
        aggiornamento.impostaInizioApplicazione([this] {
            // From here the transaction is open: the form serves nothing until the apply ends.
            ProgressBar1_->setRange(0, 100);
            ProgressBar1_->setValue(0);
            Command1_->hide();
            Command2_->hide();
            ProgressBar1_->show();
            repaint();
        });
        aggiornamento.impostaAvanzamento([this](int fatte, int totale) {
            // Integer percentage: 50 of 200 gives 25. A total of 0 counts as 100, which avoids
            // dividing by zero, and the last argument turns true on the final item.
            txtStatus_->avanza(ProgressBar1_, totale > 0 ? fatte * 100 / totale : 100, fatte >= totale);
        });
    }
    const EsitoAggiornamento esito = aggiornamento.esegui(silenzioso);
    // Stored before the outcome is examined, so the early return below does not skip it.
    stato.codiceListino = aggiornamento.codiceListino();
    ftp_.impostaAvanzamento({});
    txtStatus_->mostra();
    if (esito == EsitoAggiornamento::datiPvMancanti) {
        ShowMsg(QStringLiteral("ATTENZIONE !!! Dati PV non configurati ..."), stileMsg::errore, this);
        apriForm(FormCassa::ute01, this);
        close();
        return;
    }
    // True only if the apply started on a visible form. Otherwise both buttons were never hidden
    // and the run can be confirmed again; after an apply only Command2 returns, to close the form.
    if (!silenzioso && ProgressBar1_->isVisible()) {
        txtStatus_->scriviStato(QString());
        txtStatus_->mostra();
        ProgressBar1_->setValue(100);
        ProgressBar1_->hide();
        Command2_->show();
    }
}
