/*
 * Shows the day held in the shared state and, on the send button, passes that day's sales to an
 * `InvioVendite` built for the single run. The click handler checks the text of the day box and
 * writes the date back to the shared state; `esegui` then takes it from there, not from the box.
 * Code that calls `scrivo_offerta` directly must therefore have set `dataIniziale` first. Progress
 * messages come back through a callback into the status log.
 */
#include "exchange/art16o.h"

#include "exchange/registroStato.h"
#include "exchange/venditeSede.h"
#include "shell/formNonDisponibili.h"
#include "till/basiDati.h"
#include "till/date.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

art16o::art16o(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , data1w_(new QLineEdit)
    , txtStatus_(new RegistroStato(this))
    , command2_(new PulsanteTouch(QStringLiteral("INVIA VENDITE"), this))
    , esci_(new PulsanteTouch(QStringLiteral("ESCI"), this))
{
    setWindowTitle(QStringLiteral("Gestione Vendite"));
    setFixedSize(640, 480);
    auto* titolo = new QLabel(QStringLiteral("INVIA VENDITE A SEDE CENTRALE"), this);
    titolo->setGeometry(0, 0, 640, 40);
    titolo->setAlignment(Qt::AlignCenter);
    titolo->setStyleSheet(QStringLiteral("background: #1f3c88; color: white; font: bold 14pt;"));
    auto* riquadro = new QGroupBox(QStringLiteral("Vendite Del "), this);
    riquadro->setGeometry(220, 50, 200, 60);
    // The box was created without a parent. From here the group box owns it and its geometry is
    // relative to the group box.
    data1w_->setParent(riquadro);
    data1w_->setObjectName(QStringLiteral("data1w"));
    data1w_->setGeometry(20, 22, 160, 28);
    data1w_->setReadOnly(true);
    data1w_->setMaxLength(10);
    data1w_->setAlignment(Qt::AlignCenter);
    txtStatus_->setGeometry(20, 120, 600, 260);
    command2_->setObjectName(QStringLiteral("command2"));
    esci_->setObjectName(QStringLiteral("esci"));
    command2_->setGeometry(150, 400, 160, 60);
    esci_->setGeometry(330, 400, 160, 60);
    esci_->setAnnulla(true);
    connect(command2_, &QPushButton::clicked, this, &art16o::command2_Click);
    connect(esci_, &QPushButton::clicked, this, &QWidget::close);
    const QDate giorno = statoCondiviso().dataIniziale;
    // With no valid day the box stays empty, and `command2_Click` then refuses to send.
    if (giorno.isValid()) data1w_->setText(giorno.toString(QStringLiteral("dd/MM/yyyy")));
}

void art16o::chiaro() { data1w_->setStyleSheet(QStringLiteral("background: #E0E0E0;")); }

void art16o::command2_Click()
{
    // An empty day would send nothing sensible: it is refused like a wrong date.
    const QDate giorno = QDate::fromString(data1w_->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!giorno.isValid()) {
        ShowMsg(messaggioDataNonCorretta, stileMsg::informazione, this);
        return;
    }
    statoCondiviso().dataIniziale = giorno;
    scrivo_offerta();
}

void art16o::esegui(bool scriviGiorno)
{
    // A reference, so the day that `command2_Click` has just stored is the one read below.
    auto& stato = statoCondiviso();
    const ImpostazioniSede impostazioni = leggiImpostazioniSede(stato.cartellaBase);
    InvioVendite invio(ftp_, impostazioni, stato.cartellaBase, datiCassa());
    invio.impostaStato([this](const QString& messaggio) {
        txtStatus_->scriviStato(messaggio);
        txtStatus_->mostra();
    });
    // This path passes no day on, so `dataIniziale` plays no part in it.
    if (!scriviGiorno) {
        invio.invioOfferta();
        return;
    }
    // Only missing shop data is acted on here. After any other outcome the form stays open with
    // the messages in the log.
    if (invio.scrivoOfferta(stato.dataIniziale) == EsitoVendite::datiPvMancanti) {
        ShowMsg(QStringLiteral("ATTENZIONE !!! Dati PV non configurati ..."), stileMsg::errore, this);
        apriForm(FormCassa::ute01, this);
        close();
    }
}

void art16o::scrivo_offerta() { esegui(true); }

void art16o::invio_offerta() { esegui(false); }
