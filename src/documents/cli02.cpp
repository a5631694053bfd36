/*
 * Lets the operator choose a customer state and opens the list on it. The choice travels through
 * the shared `filtroClienti`, written each time an option is switched on and read by the list when
 * it is built, so the two windows never refer to each other directly.
 */
#include "documents/cli02.h"

#include "documents/aperturaClienti.h"
#include "till/statoCondiviso.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

cli02::cli02(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , attivi_(new QRadioButton(QStringLiteral("Attivi"), this))
    , sospesi_(new QRadioButton(QStringLiteral("Sospesi"), this))
    , tutti_(new QRadioButton(QStringLiteral("Tutti"), this))
    , command1_(new PulsanteTouch(QStringLiteral("ELENCO"), this))
    , command2_(new PulsanteTouch(QStringLiteral("ESCI"), this))
{
    setObjectName(QStringLiteral("cli02"));
    setWindowTitle(QStringLiteral("Clienti"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(6000), pixelDaTwips(4800));

    auto* pagina = new QVBoxLayout(this);
    auto* titolo = new QLabel(QStringLiteral("RICERCA CLIENTI"), this);
    QFont grande = titolo->font();
    grande.setPointSize(16);
    grande.setBold(true);
    titolo->setFont(grande);
    titolo->setAlignment(Qt::AlignCenter);
    pagina->addWidget(titolo);
    auto* selezione = new QGroupBox(QStringLiteral("Selezione"), this);
    auto* opzioni = new QVBoxLayout(selezione);
    for (QRadioButton* opzione : {attivi_, sospesi_, tutti_}) opzioni->addWidget(opzione);
    pagina->addWidget(selezione);
    auto* pulsanti = new QHBoxLayout;
    for (PulsanteTouch* pulsante : {command1_, command2_}) {
        pulsante->setMinimumHeight(pixelDaTwips(800));
        pulsanti->addWidget(pulsante);
    }
    pagina->addLayout(pulsanti);
    command2_->setAnnulla(true);

    // Checked before the signals are connected, so no handler runs for it; the line below
    // therefore sets the matching filter by hand.
    tutti_->setChecked(true);
    statoCondiviso().filtroClienti = QStringLiteral(" ");
    const std::pair<QRadioButton*, const char*> filtri[] = {{attivi_, "A"}, {sospesi_, "S"}, {tutti_, " "}};
    for (auto [opzione, filtro] : filtri)
        connect(opzione, &QRadioButton::toggled, this, [filtro](bool scelta) {
            // Switching options emits toggled twice, once for the button going off and once for
            // the one coming on; only the latter may write the filter.
            if (scelta) statoCondiviso().filtroClienti = QString::fromLatin1(filtro);
        });
    connect(command1_, &QPushButton::clicked, this, &cli02::elenco);
    connect(command2_, &QPushButton::clicked, this, &QWidget::close);
}

void cli02::elenco()
{
    // The list opens over this window's parent, not over this window, which is closed first.
    QWidget* apertoDa = parentWidget();
    close();
    apriElencoClienti(apertoDa);
}

void cli02::closeEvent(QCloseEvent* evento)
{
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}
