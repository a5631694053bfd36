#include "masterdata/off01.h"

#include "masterdata/formArticoli.h"
#include "masterdata/grigliaElenco.h"
#include "masterdata/off02.h"
#include "platform/orologio.h"
#include "till/basiDati.h"
#include "till/dirittiCollegato.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/slotTastiere.h"
#include "widgets/tastiere.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QTableView>

off01::off01(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , modello_(new ModelloElenco(this))
    , flex1_(new QTableView(this))
    , ricw_(new QLineEdit(this))
    , data1w_(new QLineEdit(this))
    , data2w_(new QLineEdit(this))
    , command1_(new PulsanteTouch(QStringLiteral("NUOVO"), this))
    , command6_(new PulsanteTouch(QStringLiteral("ELIMINA"), this))
    , command4_(new PulsanteTouch(QStringLiteral("VEDI"), this))
    , cmdesc_(new PulsanteTouch(QStringLiteral("ESCI"), this))
    , suw_(new PulsanteTouch(this))
    , giuw_(new PulsanteTouch(this))
{
    setObjectName(QStringLiteral("off01"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(11910), pixelDaTwips(8520));
    const StatoCondiviso& stato = statoCondiviso();
    setWindowTitle(QStringLiteral("Gestione Offerte  %1 %2 %3")
                       .arg(stato.codiceAzienda)
                       .arg(stato.ragioneSociale.leftJustified(30, u' ', true))
                       .arg(orologio().oggi().year()));

    auto* griglia = new QGridLayout(this);
    griglia->addWidget(titoloElenco(QStringLiteral("GESTIONE OFFERTE"), this), 0, 0, 1, 2);

    auto* ricerche = new QGridLayout;
    ricerche->addWidget(new QLabel(QStringLiteral("Ricerca alfabetica"), this), 0, 0);
    ricerche->addWidget(ricw_, 1, 0);
    ricerche->addWidget(new QLabel(QStringLiteral("Data inizio"), this), 0, 1);
    ricerche->addWidget(data1w_, 1, 1);
    ricerche->addWidget(new QLabel(QStringLiteral("Data fine"), this), 0, 2);
    ricerche->addWidget(data2w_, 1, 2);
    ricerche->setColumnStretch(0, 4);
    ricerche->setColumnStretch(1, 1);
    ricerche->setColumnStretch(2, 1);
    data1w_->setMaxLength(13);
    griglia->addLayout(ricerche, 1, 0, 1, 2);

    preparaGrigliaElenco(flex1_, modello_);
    flex1_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia->addWidget(flex1_, 2, 0);
    griglia->addLayout(frecceElenco(suw_, giuw_, modello_), 2, 1);
    auto* pulsanti = new QHBoxLayout;
    for (PulsanteTouch* p : {command1_, command6_, command4_, cmdesc_}) {
        p->setMinimumHeight(pixelDaTwips(900));
        pulsanti->addWidget(p);
    }
    griglia->addLayout(pulsanti, 3, 0, 1, 2);
    cmdesc_->setAnnulla(true);

    connect(command1_, &QPushButton::clicked, this, &off01::nuovo);
    connect(command6_, &QPushButton::clicked, this, &off01::elimina);
    connect(command4_, &QPushButton::clicked, this, &off01::vedi);
    connect(cmdesc_, &QPushButton::clicked, this, &QWidget::close);
    connect(flex1_, &QTableView::clicked, this, [this](const QModelIndex& i) { scegliRiga(i.row()); });
    connect(flex1_, &QTableView::activated, this, [this](const QModelIndex& i) { scegliRiga(i.row()); });
    connect(flex1_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        scegliRiga(i.row());
        vedi();
    });
    connect(ricw_, &QLineEdit::returnPressed, this, [this] { cerca(RicercaOfferte::Campo::descrizione); });
    connect(data1w_, &QLineEdit::returnPressed, this, [this] { cerca(RicercaOfferte::Campo::dataInizio); });
    connect(data2w_, &QLineEdit::returnPressed, this, [this] { cerca(RicercaOfferte::Campo::dataFine); });
    auto* versoGriglia = new QShortcut(QKeySequence(Qt::Key_Down), ricw_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(versoGriglia, &QShortcut::activated, flex1_, qOverload<>(&QWidget::setFocus));

    registraCasella(objectName(), QStringLiteral("ricw"), ricw_);
    registraCasella(objectName(), QStringLiteral("data1w"), data1w_);
    registraCasella(objectName(), QStringLiteral("data2w"), data2w_);
    auto* caselle = new CaselleForm(this);
    caselle->collega(ricw_, TipoTastiera::alfanumerica, 12, 70, 2000);
    caselle->collega(data1w_, TipoTastiera::date, 18, 6500, 2000);
    caselle->collega(data2w_, TipoTastiera::date, 19, 7500, 2000);
    caselle->alFuoco = [this](QWidget* casella) {
        chiaro();
        coloraCasella(casella, coloreCasellaFuoco);
        if (casella == data1w_) data1w_->clear();
    };
    chiaro();

    // Without the right, or without a `commessi` row, the list only shows.
    const bool gestione = leggiDirittiCollegato(this).concessa(QStringLiteral("offerte_gestione"));
    command1_->setEnabled(gestione);
    command6_->setEnabled(gestione);

    esegui(queryElencoOfferte());
}

void off01::apri(QWidget* apertoDa) { mostraSopra(new off01, apertoDa); }

void off01::vedo()
{
    const int larghezze[] = {1000, 5500, 1200, 1050, 1200, 1050};
    for (int colonna = 0; colonna < 6; ++colonna) flex1_->setColumnWidth(colonna, pixelDaTwips(larghezze[colonna]));
}

void off01::chiaro()
{
    for (QLineEdit* casella : {ricw_, data1w_, data2w_}) coloraCasella(casella, coloreCasellaRiposo);
}

bool off01::esegui(const QueryElenco& query)
{
    const bool eseguita = eseguiElenco(*modello_, query, this);
    vedo();
    return eseguita;
}

void off01::ricarica()
{
    ricaricaElenco(*modello_, this);
    vedo();
}

void off01::scegliRiga(int riga)
{
    offertaCorrente_ = 0;
    if (riga < 0 || riga >= modello_->rowCount()) {
        ShowMsg(QStringLiteral("Selezionare l'offerta desiderata..."), stileMsg::informazione, this);
        return;
    }
    offertaCorrente_ = modello_->valore(riga, 0).toInt();
}

// 0 is "no offer" in the articles: the editor never opens on it.
void off01::vedi()
{
    if (offertaCorrente_ == 0) {
        ShowMsg(QStringLiteral("Selezionare l'offerta desiderata..."), stileMsg::informazione, this);
        return;
    }
    apriEditor();
}

void off01::nuovo()
{
    std::optional<int> numero;
    try {
        numero = numeroNuovaOfferta(datiCassa(statoCondiviso()));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    if (!numero) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Raggiunto il numero massimo di offerte (%1)...").arg(offertaMassima),
                stileMsg::errore, this);
        return;
    }
    offertaCorrente_ = *numero;
    apriEditor();
}

void off01::apriEditor()
{
    QPointer<off01> elenco = this;
    mostraSopra(new off02(offertaCorrente_,
                          [elenco] {
                              if (elenco) elenco->ricarica();
                          }),
                this);
}

void off01::elimina()
{
    if (ShowMsg(QStringLiteral("Sei sicuro di voler eliminare tutte le offerte?"),
                stileMsg::siNo + stileMsg::domanda + stileMsg::secondoPulsante, this)
        != rispostaMsg::si)
        return;
    try {
        eliminaTutteLeOfferte(datiCassa(statoCondiviso()));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    offertaCorrente_ = 0;
    ricarica();
    ShowMsg(QStringLiteral("Cancellazione offerte terminata. Controlla in gestione Articoli"), stileMsg::informazione,
            this);
}

void off01::cerca(RicercaOfferte::Campo campo)
{
    RicercaOfferte ricerca{campo, {}, {}};
    if (campo == RicercaOfferte::Campo::descrizione) {
        ricerca.testo = ricw_->text();
    } else {
        QLineEdit* casella = campo == RicercaOfferte::Campo::dataInizio ? data1w_ : data2w_;
        const std::optional<QDate> data = leggiDataDigitata(casella->text());
        if (!data) {
            ShowMsg(campo == RicercaOfferte::Campo::dataInizio
                        ? QStringLiteral("ATTENZIONE!!! Data inizio non valida...")
                        : QStringLiteral("ATTENZIONE!!! Data fine non valida..."),
                    stileMsg::errore, this);
            casella->clear();
            casella->setFocus();
            return;
        }
        ricerca.data = *data;
    }
    esegui(queryElencoOfferte(ricerca));
}

void off01::closeEvent(QCloseEvent* evento)
{
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}
