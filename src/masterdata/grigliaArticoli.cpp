#include "masterdata/grigliaArticoli.h"

#include "masterdata/formArticoli.h"
#include "masterdata/grigliaElenco.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>

GrigliaArticoli::GrigliaArticoli(ElencoArticoli elenco, CriteriArticoli criteri, const QString& nomeForm,
                                 const Slot& slot, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , elenco_(elenco)
    , criteri_(std::move(criteri))
    , modello_(new ModelloElenco(this))
    , griglia_(new QGridLayout(this))
    , flex1_(new QTableView(this))
    , ricw_(new QLineEdit(this))
    , eanw_(new QLineEdit(this))
    , gruw_(new QLineEdit(this))
    , nrartw_(new QLabel(QStringLiteral("0"), this))
    , suw_(new PulsanteTouch(this))
    , giuw_(new PulsanteTouch(this))
{
    setObjectName(nomeForm);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(15000), pixelDaTwips(9000));
    eanw_->setMaxLength(13);

    auto* ricerche = new QGridLayout;
    int colonna = 0;
    for (auto [caption, casella] : {std::pair<const char*, QLineEdit*>{"Ricerca alfabetica", ricw_},
                                    {"Ricerca EAN", eanw_},
                                    {"Ricerca reparto", gruw_}}) {
        ricerche->addWidget(new QLabel(QString::fromUtf8(caption), this), 0, colonna);
        ricerche->addWidget(casella, 1, colonna++);
    }
    ricerche->addWidget(nrartw_, 1, colonna, Qt::AlignRight);
    griglia_->addLayout(ricerche, 1, 0, 1, 5);

    preparaGrigliaElenco(flex1_, modello_);
    griglia_->addWidget(flex1_, 2, 0, 2, 4);
    impostaFrecceSuGiu(suw_, giuw_);
    for (PulsanteTouch* p : {suw_, giuw_}) p->setFixedSize(pixelDaTwips(900), pixelDaTwips(900));
    griglia_->addWidget(suw_, 2, 4, Qt::AlignBottom);
    griglia_->addWidget(giuw_, 3, 4, Qt::AlignTop);

    connect(suw_, &QPushButton::clicked, this, [this] { modello_->scorriSu(); });
    connect(giuw_, &QPushButton::clicked, this, [this] { modello_->scorriGiu(); });
    connect(ricw_, &QLineEdit::returnPressed, this, [this] { cerca(RicercaArticoli::Campo::descrizione); });
    connect(eanw_, &QLineEdit::returnPressed, this, [this] { cerca(RicercaArticoli::Campo::codice); });
    connect(gruw_, &QLineEdit::returnPressed, this, [this] { cerca(RicercaArticoli::Campo::reparto); });

    for (auto [nome, casella] : {std::pair<const char*, QLineEdit*>{"ricw", ricw_}, {"gruw", gruw_}, {"eanw", eanw_}})
        registraCasella(nomeForm, QString::fromUtf8(nome), casella);
    auto* caselle = new CaselleForm(this);
    caselle->collega(ricw_, TipoTastiera::alfanumerica, slot.ricw, slot.left, slot.top);
    caselle->collega(gruw_, TipoTastiera::alfanumerica, slot.gruw, slot.left, slot.top);
    caselle->collega(eanw_, TipoTastiera::numerica, slot.eanw, slot.leftNum, slot.top);
    caselle->alFuoco = [this](QWidget* casella) {
        chiaro();
        coloraCasella(casella, coloreCasellaFuoco);
        if (casella == eanw_) eanw_->clear();
    };
    auto* versoGriglia = new QShortcut(QKeySequence(Qt::Key_Down), ricw_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(versoGriglia, &QShortcut::activated, flex1_, [this] { flex1_->setFocus(); });
    chiaro();
}

void GrigliaArticoli::chiaro()
{
    for (QLineEdit* casella : {ricw_, eanw_, gruw_}) coloraCasella(casella, coloreCasellaRiposo);
}

bool GrigliaArticoli::esegui(const QueryElenco& query)
{
    try {
        modello_->esegui(datiCassa(statoCondiviso()), query);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return false;
    }
    nrartw_->setText(QString::number(modello_->numeroRecord()));
    return true;
}

void GrigliaArticoli::vedo()
{
    if (modello_->query().origine.isEmpty()) {
        esegui(queryElencoArticoli(elenco_, criteri_, {}));
        return;
    }
    try {
        modello_->ricarica();
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
    nrartw_->setText(QString::number(modello_->numeroRecord()));
}

void GrigliaArticoli::cerca(RicercaArticoli::Campo campo)
{
    using Campo = RicercaArticoli::Campo;
    RicercaArticoli ricerca{campo, {}};
    switch (campo) {
    case Campo::codice:
        ricerca.testo = eanw_->text();
        if (ricerca.testo.isEmpty()) return;
        break;
    case Campo::reparto:
        ricerca.testo = gruw_->text();
        if (ricerca.testo.trimmed().isEmpty()) ricerca.campo = Campo::tuttiReparti;
        break;
    case Campo::descrizione:
        ricerca.testo = ricw_->text();
        if (ricerca.testo.isEmpty()) ricerca.campo = Campo::nessuna;
        break;
    default: break;
    }
    esegui(queryElencoArticoli(elenco_, criteri_, ricerca));
}

std::optional<QString> GrigliaArticoli::codiceRiga(int riga) const
{
    if (riga < 0 || riga >= modello_->rowCount()) return std::nullopt;
    return modello_->valore(riga, 0).toString();
}

void GrigliaArticoli::impostaLarghezze(std::initializer_list<int> twips)
{
    int colonna = 0;
    for (int larghezza : twips) flex1_->setColumnWidth(colonna++, pixelDaTwips(larghezza));
}

void GrigliaArticoli::closeEvent(QCloseEvent* evento)
{
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}
