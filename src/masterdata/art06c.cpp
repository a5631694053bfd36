#include "masterdata/art06c.h"

#include "masterdata/elencoPlu.h"
#include "masterdata/formArticoli.h"
#include "masterdata/grigliaElenco.h"
#include "till/basiDati.h"
#include "till/elencoContiene.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QTableView>

art06c::art06c(int reparto, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , reparto_(reparto)
    , modello_(new ModelloElenco(this))
    , nrartw_(new QLabel(QStringLiteral("0"), this))
    , ricw_(new QLineEdit(this))
    , flex1_(new QTableView(this))
    , suw_(new PulsanteTouch(this))
    , giuw_(new PulsanteTouch(this))
    , command1_(new PulsanteTouch(QStringLiteral("AGGIUNGI"), this))
    , command2_(new PulsanteTouch(QStringLiteral("ANNULLA"), this))
{
    setObjectName(QStringLiteral("art06c"));
    setWindowTitle(QStringLiteral("Ricerca PLU da inserire nello scontrino"));
    setFixedSize(pixelDaTwips(11910), pixelDaTwips(8520));

    auto* griglia = new QGridLayout(this);
    QLabel* titolo = titoloElenco(QStringLiteral("RICERCA PLU"), this);
    nrartw_->setFont(titolo->font());
    griglia->addWidget(titolo, 0, 0);
    griglia->addWidget(nrartw_, 0, 1, Qt::AlignRight);
    griglia->addWidget(new QLabel(QStringLiteral("Ricerca alfabetica"), this), 1, 0, 1, 2);
    griglia->addWidget(ricw_, 2, 0, 1, 2);

    preparaGrigliaElenco(flex1_, modello_);
    griglia->addWidget(flex1_, 3, 0);
    griglia->addLayout(frecceElenco(suw_, giuw_, modello_), 3, 1);
    auto* pulsanti = new QHBoxLayout;
    for (PulsanteTouch* p : {command1_, command2_}) p->setMinimumHeight(pixelDaTwips(900));
    pulsanti->addWidget(command1_);
    pulsanti->addStretch();
    pulsanti->addWidget(command2_);
    griglia->addLayout(pulsanti, 4, 0, 1, 2);
    command2_->setAnnulla(true);

    connect(ricw_, &QLineEdit::returnPressed, this, &art06c::cerca);
    auto* versoGriglia = new QShortcut(QKeySequence(Qt::Key_Down), ricw_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(versoGriglia, &QShortcut::activated, flex1_, qOverload<>(&QWidget::setFocus));
    connect(flex1_, &QTableView::clicked, this, [this](const QModelIndex& i) { scegliRiga(i.row()); });
    connect(flex1_, &QTableView::activated, this, [this](const QModelIndex& i) { scegliRiga(i.row()); });
    connect(flex1_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        scegliRiga(i.row());
        aggiungi();
    });
    connect(command1_, &QPushButton::clicked, this, &art06c::aggiungi);
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);
    auto* caselle = new CaselleForm(this);
    caselle->collega(ricw_);
    caselle->alFuoco = [this](QWidget* casella) {
        chiaro();
        coloraCasella(casella, coloreCasellaFuoco);
    };

    chiaro();
    esegui(queryElencoPlu(reparto_));
    const int larghezze[] = {1500, 6000, 1500, 1500};
    for (int colonna = 0; colonna < 4; ++colonna) flex1_->setColumnWidth(colonna, pixelDaTwips(larghezze[colonna]));
    flex1_->setColumnHidden(4, true);
}

std::optional<QString> art06c::scegli(QWidget* proprietario, const QString& reparto)
{
    QPointer<art06c> picker = new art06c(reparto.toInt(), proprietario);
    picker->exec();
    // The sale screen may go while the picker waits: then the picker goes with it.
    std::optional<QString> scelto = picker ? picker->codiceScelto() : std::nullopt;
    delete picker;
    return scelto;
}

void art06c::vedo() { nrartw_->setText(QString::number(modello_->numeroRecord())); }

void art06c::chiaro() { coloraCasella(ricw_, coloreCasellaRiposo); }

bool art06c::esegui(const QueryElenco& query)
{
    const bool eseguita = eseguiElenco(*modello_, query, this);
    vedo();
    return eseguita;
}

void art06c::cerca() { esegui(queryElencoPlu(reparto_, ricw_->text())); }

void art06c::scegliRiga(int riga)
{
    if (riga < 0 || riga >= modello_->rowCount()) return;
    selezionato_ = modello_->valore(riga, 0).toString().trimmed();
}

void art06c::aggiungi()
{
    if (!selezionato_ || selezionato_->isEmpty()) {
        ShowMsg(QStringLiteral("Devi prima selezionare un PLU..."), stileMsg::informazione, this);
        return;
    }
    // A code the list no longer holds (a search after the touch) is not rung up.
    try {
        if (elencoContiene(datiCassa(statoCondiviso()), modello_->query(), colonnaCodicePlu, *selezionato_))
            codiceScelto_ = selezionato_;
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    if (codiceScelto_) {
        accept();
    } else {
        reject();
    }
}

void art06c::done(int risultato)
{
    chiudiTastiereCaricate();
    QDialog::done(risultato);
}
