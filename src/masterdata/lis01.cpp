/*
 * Collects the search criteria for articles and opens either the list of those found or the editor
 * for a new one. The boxes are gathered into a CaselleFiltro, which leggiCriteri turns into
 * criteria or rejects for a wrong date; the list opens only if at least one article matches. The
 * form tells the editor its mode through the shared modoEditorArticolo, "L" from the list and "N"
 * for a new article. Both ways end by closing this form, while a failed search leaves it open with
 * its boxes as they were.
 */
#include "masterdata/lis01.h"

#include "masterdata/aperturaArticoli.h"
#include "masterdata/filtroArticoli.h"
#include "masterdata/formArticoli.h"
#include "platform/orologio.h"
#include "till/abilitazioni.h"
#include "till/basiDati.h"
#include "till/date.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The type options in the order the form shows them, with the code each gives.
struct OpzioneTipo {
    const char* nome;
    const char* caption;
    // Also the position of the button in opzioni_, so the codes must stay distinct and run from 0
    // to 4.
    int codice;
};
// The display order is not the numeric order of the names: Option4 is shown second and gives 1,
// while Option2 is shown fourth and gives 3.
constexpr OpzioneTipo opzioniTipo[] = {
    {"Option1", "Tutti", 0},   {"Option4", "Generici", 1}, {"Option3", "Regalo", 2},
    {"Option2", "Acconti", 3}, {"Option5", "PLU", 4},
};

}  // namespace

lis01::lis01(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , eanw_(new QLineEdit(this))
    , ricew_(new QLineEdit(this))
    , dbCombo1_(new QComboBox(this))
    , dat1w_(new QLineEdit(this))
    , dat2w_(new QLineEdit(this))
    , elaborazione_(new QLabel(QStringLiteral("ATTENZIONE !!! Elaborazione in corso ..."), this))
    , command1_(new PulsanteTouch(QStringLiteral("ELENCO"), this))
    , offerte_(new PulsanteTouch(QStringLiteral("ARTICOLI IN OFFERTA"), this))
    , command3_(new PulsanteTouch(QStringLiteral("NUOVO"), this))
    , command2_(new PulsanteTouch(QStringLiteral("ESCI"), this))
{
    setObjectName(QStringLiteral("lis01"));
    // The form frees itself on closing, so both ri and nuovo call close as their last step.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Selezione Articoli"));
    setFixedSize(pixelDaTwips(9600), pixelDaTwips(6600));

    auto* griglia = new QGridLayout(this);
    auto* banner = new QLabel(QStringLiteral("RICERCA ARTICOLI"), this);
    QFont grande = banner->font();
    grande.setPointSize(16);
    grande.setBold(true);
    banner->setFont(grande);
    banner->setAlignment(Qt::AlignCenter);
    griglia->addWidget(banner, 0, 0, 1, 4);
    int riga = 1;
    for (auto [caption, casella] :
         {std::pair<const char*, QWidget*>{"CODICE EAN", eanw_}, {"DESCRIZIONE", ricew_}, {"REPARTO", dbCombo1_}}) {
        griglia->addWidget(new QLabel(QString::fromUtf8(caption), this), riga, 0);
        griglia->addWidget(casella, riga++, 1, 1, 3);
    }
    griglia->addWidget(new QLabel(QStringLiteral("Aggiornati dal "), this), riga, 0);
    dat1w_->setObjectName(QStringLiteral("dat1w"));
    dat2w_->setObjectName(QStringLiteral("dat2w"));
    griglia->addWidget(dat1w_, riga, 1);
    griglia->addWidget(new QLabel(QStringLiteral("Al"), this), riga, 2, Qt::AlignRight);
    griglia->addWidget(dat2w_, riga++, 3);
    // A date written as 05/03/2024 takes exactly ten characters.
    dat1w_->setMaxLength(10);
    dat2w_->setMaxLength(10);
    auto* tipi = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        const OpzioneTipo& o = opzioniTipo[i];
        // Stored by code but added to the layout in table order, which lets tipoScelto return the
        // index of the checked button directly. Sharing one parent makes the radio buttons
        // exclusive.
        opzioni_[o.codice] = new QRadioButton(QString::fromUtf8(o.caption), this);
        opzioni_[o.codice]->setObjectName(QString::fromUtf8(o.nome));
        tipi->addWidget(opzioni_[o.codice]);
    }
    griglia->addLayout(tipi, riga++, 0, 1, 4);
    elaborazione_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    griglia->addWidget(elaborazione_, riga++, 0, 1, 4, Qt::AlignCenter);
    int colonna = 0;
    for (PulsanteTouch* pulsante : {command1_, offerte_, command3_, command2_}) {
        pulsante->setMinimumHeight(pixelDaTwips(900));
        griglia->addWidget(pulsante, riga, colonna++);
    }
    command2_->setAnnulla(true);

    connect(command1_, &QPushButton::clicked, this, [this] { ri(false); });
    connect(offerte_, &QPushButton::clicked, this, [this] { ri(true); });
    connect(command3_, &QPushButton::clicked, this, &lis01::nuovo);
    connect(command2_, &QPushButton::clicked, this, &QWidget::close);
    // Enter in the description box starts the same search as ELENCO, without the restriction to
    // offers.
    connect(ricew_, &QLineEdit::returnPressed, this, [this] { ri(false); });

    registraCasella(objectName(), QStringLiteral("eanw"), eanw_);
    registraCasella(objectName(), QStringLiteral("ricew"), ricew_);
    auto* caselle = new CaselleForm(this);
    caselle->collega(eanw_, TipoTastiera::numerica, 5, 5000, 2200);
    caselle->collega(ricew_, TipoTastiera::alfanumerica, 3, 70, 3400);
    caselle->collega(dbCombo1_);
    // Whitens the three boxes before colouring the one entered, so that a single highlight
    // remains.
    caselle->alFuoco = [this](QWidget* casella) {
        chiaro();
        coloraCasella(casella, coloreCasellaFuoco);
    };
    carica();
}

// Puts the form in its starting state: no current article, every type, an end date of today and no
// start date. The departments and the operator's right come from the database afterwards, so an
// error there still leaves the form usable for searching.
void lis01::carica()
{
    StatoCondiviso& stato = statoCondiviso();
    ricew_->clear();
    stato.codiceCorrente.clear();
    stato.articoloDaVendita.clear();
    dat2w_->setText(orologio().oggi().toString(QStringLiteral("dd/MM/yyyy")));
    opzioni_[0]->setChecked(true);
    elaborazione_->hide();
    chiaro();
    try {
        const QSqlDatabase dati = datiCassa(stato);
        // The blank entry at index 0 stands for every department; ri sets the department only for
        // an index above 0.
        dbCombo1_->addItem(QString());
        QSqlQuery reparti = db::esegui(
            dati, QStringLiteral("SELECT reparto, descrizione FROM reparti ORDER BY descrizione COLLATE TESTI"));
        while (reparti.next()) dbCombo1_->addItem(reparti.value(1).toString(), reparti.value(0));
        // A missing right refuses: an operator without a row cannot start articles.
        command3_->setEnabled(
            leggiAbilitazioniOperatore(dati, stato.codOperatore).concessa(QStringLiteral("articoli_gestione")));
    } catch (const db::ErroreDatabase& errore) {
        // The right could not be established, so the button for new articles stays off.
        command3_->setEnabled(false);
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
}

void lis01::chiaro()
{
    for (QWidget* casella :
         {static_cast<QWidget*>(eanw_), static_cast<QWidget*>(ricew_), static_cast<QWidget*>(dbCombo1_)})
        coloraCasella(casella, 0xFFFFFF);
}

int lis01::tipoScelto() const
{
    for (int codice = 0; codice < 5; ++codice)
        if (opzioni_[codice]->isChecked()) return codice;
    // Code 0 is "Tutti", so no checked button means no restriction on the type.
    return 0;
}

// Runs the search in three steps: read the criteria, check that an article matches, open the list.
// A failure in the first two shows a message and returns before the shared state or the buttons
// are touched.
void lis01::ri(bool soloInOfferta)
{
    CaselleFiltro caselle;
    caselle.codice = eanw_->text();
    caselle.descrizione = ricew_->text();
    if (dbCombo1_->currentIndex() > 0) caselle.reparto = dbCombo1_->currentData().toInt();
    caselle.dal = dat1w_->text();
    caselle.al = dat2w_->text();
    caselle.tipoArticolo = tipoScelto();
    caselle.soloInOfferta = soloInOfferta;
    const std::optional<CriteriArticoli> criteri = leggiCriteri(caselle);
    if (!criteri) {
        // Missing criteria do not say which date was wrong, so the start date is read again on its
        // own; if it is good, the fault lies with the end date.
        QLineEdit* errata = leggiDataFiltro(caselle.dal).dataErrata ? dat1w_ : dat2w_;
        ShowMsg(messaggioDataNonCorretta, stileMsg::errore, this);
        errata->setFocus();
        return;
    }
    StatoCondiviso& stato = statoCondiviso();
    try {
        // Checked here so that an empty result keeps the operator on the criteria, with the focus
        // on the EAN box, and no empty list opens.
        if (!esistonoArticoli(datiCassa(stato), *criteri)) {
            ShowMsg(QStringLiteral("ATTENZIONE!!! Nessun articolo trovato..."), stileMsg::errore, this);
            eanw_->setFocus();
            return;
        }
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    stato.modoEditorArticolo = QStringLiteral("L");
    // While the list is prepared the notice takes the place of the buttons. The offers button
    // stays visible only when it started the search.
    for (PulsanteTouch* pulsante : {command1_, command2_, command3_}) pulsante->hide();
    offerte_->setVisible(soloInOfferta);
    elaborazione_->show();
    // Showing the label only schedules its painting; this asks for it at once, because control
    // does not return to the event loop before the list is opened.
    repaint();
    apriElencoArticoli(*criteri, this);
    close();
}

void lis01::nuovo()
{
    StatoCondiviso& stato = statoCondiviso();
    stato.modoEditorArticolo = QStringLiteral("N");
    // A new article must start without a code, so one left by an earlier choice is removed before
    // the editor opens.
    stato.codiceCorrente.clear();
    apriEditorArticolo(this);
    close();
}

void lis01::closeEvent(QCloseEvent* evento)
{
    // The on-screen keyboards are separate from this form and are closed along with it, whichever
    // way it ends.
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}
