#include "masterdata/grigliaElenco.h"

#include "masterdata/formArticoli.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/coloriVb.h"
#include "widgets/grigliaElenco.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>

namespace {

constexpr int altezzaGriglia = 5655;
constexpr int altezzaRiga = 400;

}  // namespace

void preparaGrigliaElenco(QTableView* griglia, ModelloElenco* modello)
{
    impostaGrigliaElenco(griglia, modello, altezzaGriglia, altezzaRiga);
}

QLabel* titoloElenco(const QString& testo, QWidget* form)
{
    auto* titolo = new QLabel(testo, form);
    QFont grande = titolo->font();
    grande.setPointSize(16);
    grande.setBold(true);
    titolo->setFont(grande);
    titolo->setAlignment(Qt::AlignCenter);
    return titolo;
}

QVBoxLayout* frecceElenco(PulsanteTouch* su, PulsanteTouch* giu, ModelloElenco* modello, int lato)
{
    auto* frecce = new QVBoxLayout;
    impostaFrecceSuGiu(su, giu);
    for (PulsanteTouch* p : {su, giu}) {
        p->setFixedSize(pixelDaTwips(lato), pixelDaTwips(lato));
        frecce->addWidget(p);
    }
    frecce->addStretch();
    QObject::connect(su, &QPushButton::clicked, modello, [modello] { modello->scorriSu(); });
    QObject::connect(giu, &QPushButton::clicked, modello, [modello] { modello->scorriGiu(); });
    return frecce;
}

bool eseguiElenco(ModelloElenco& modello, const QueryElenco& query, QWidget* form)
{
    try {
        modello.esegui(datiCassa(statoCondiviso()), query);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, form);
        return false;
    }
    return true;
}

bool ricaricaElenco(ModelloElenco& modello, QWidget* form)
{
    try {
        modello.ricarica();
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, form);
        return false;
    }
    return true;
}

GrigliaElenco::GrigliaElenco(const Impostazioni& impostazioni, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , modello_(new ModelloElenco(this))
    , griglia_(new QGridLayout(this))
    , pulsanti_(new QGridLayout)
    , flex1_(new QTableView(this))
    , codcw_(new QLineEdit(this))
    , ricw_(new QLineEdit(this))
    , suw_(new PulsanteTouch(this))
    , giuw_(new PulsanteTouch(this))
{
    setObjectName(impostazioni.nomeForm);
    setWindowTitle(impostazioni.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(11910), pixelDaTwips(8520));

    QLabel* titolo = titoloElenco(impostazioni.titolo, this);
    griglia_->addWidget(titolo, 0, 0, 1, 2);

    auto* ricerche = new QGridLayout;
    ricerche->addWidget(new QLabel(QStringLiteral("Ricerca per Codice"), this), 0, 0);
    ricerche->addWidget(codcw_, 1, 0);
    ricerche->addWidget(new QLabel(QStringLiteral("Ricerca per Descrizione"), this), 0, 1);
    ricerche->addWidget(ricw_, 1, 1);
    griglia_->addLayout(ricerche, 1, 0, 1, 2);

    preparaGrigliaElenco(flex1_, modello_);
    flex1_->setSelectionMode(QAbstractItemView::SingleSelection);
    QVBoxLayout* frecce = frecceElenco(suw_, giuw_, modello_);
    griglia_->addWidget(flex1_, 2, 0);
    griglia_->addLayout(frecce, 2, 1);
    griglia_->addLayout(pulsanti_, 3, 0, 1, 2);

    connect(codcw_, &QLineEdit::textChanged, this, &GrigliaElenco::cercaCodice);
    connect(ricw_, &QLineEdit::textChanged, this, [this](const QString& testo) {
        chiaro();
        coloraCasella(ricw_, coloreCasellaFuoco);
        esegui(queryDaDescrizione(testo));
    });
    connect(codcw_, &QLineEdit::returnPressed, ricw_, qOverload<>(&QWidget::setFocus));
    connect(ricw_, &QLineEdit::returnPressed, flex1_, qOverload<>(&QWidget::setFocus));
    auto* versoGriglia = new QShortcut(QKeySequence(Qt::Key_Down), ricw_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(versoGriglia, &QShortcut::activated, flex1_, qOverload<>(&QWidget::setFocus));
    connect(flex1_, &QTableView::clicked, this, [this](const QModelIndex& i) { rigaToccata(i.row(), false); });
    connect(flex1_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { rigaToccata(i.row(), true); });

    registraCasella(impostazioni.nomeForm, QStringLiteral("codcw"), codcw_);
    registraCasella(impostazioni.nomeForm, QStringLiteral("ricw"), ricw_);
    auto* caselle = new CaselleForm(this);
    caselle->collega(codcw_, TipoTastiera::numerica, impostazioni.slotCodice, 300, 2000);
    caselle->collega(ricw_, TipoTastiera::alfanumerica, impostazioni.slotDescrizione, 70, 2000);
    caselle->alFuoco = [this](QWidget* casella) {
        chiaro();
        coloraCasella(casella, coloreCasellaFuoco);
    };
    chiaro();
}

void GrigliaElenco::chiaro()
{
    for (QLineEdit* casella : {codcw_, ricw_}) coloraCasella(casella, 0xFFFFFF);
}

bool GrigliaElenco::esegui(const QueryElenco& query) { return eseguiElenco(*modello_, query, this); }

void GrigliaElenco::cercaCodice()
{
    // An emptied box lists everything from 0, as the box then shows.
    if (codcw_->text().isEmpty()) {
        codcw_->setText(QStringLiteral("0"));
        return;
    }
    chiaro();
    coloraCasella(codcw_, coloreCasellaFuoco);
    bool numero = false;
    const int codice = codcw_->text().trimmed().toInt(&numero);
    // Text that is no whole number (a hardware keyboard) leaves the list as it was.
    if (numero) esegui(queryDaCodice(codice));
}

PulsanteTouch* GrigliaElenco::aggiungiPulsante(const QString& caption)
{
    auto* pulsante = new PulsanteTouch(caption, this);
    pulsante->setMinimumHeight(pixelDaTwips(900));
    pulsanti_->addWidget(pulsante, 0, pulsanti_->count());
    return pulsante;
}

void GrigliaElenco::impostaLarghezze(std::initializer_list<int> twips)
{
    int colonna = 0;
    for (int larghezza : twips) flex1_->setColumnWidth(colonna++, pixelDaTwips(larghezza));
}

void GrigliaElenco::closeEvent(QCloseEvent* evento)
{
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}
