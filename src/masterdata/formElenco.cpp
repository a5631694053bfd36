/*
 * Implements the list form shared by the back office: layout, search boxes, grid and buttons, with
 * the free functions that run a list query and report a database error. Queries go through the
 * model, which the grid displays, and the row count is refreshed after each run. Touches come from
 * the grid's signals, its headers and an event filter, and all end in `rigaToccata`, where the
 * derived form decides what to do. Derived forms add their boxes and buttons after this
 * constructor has built the empty rows that hold them.
 */
#include "masterdata/formElenco.h"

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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QShortcut>
#include <QTableView>

namespace {

// Every list grid of the back office: 5655 twips high, rows of 400.
constexpr int altezzaGriglia = 5655;
constexpr int altezzaRiga = 400;

}  // namespace

QVBoxLayout* frecceElenco(PulsanteTouch* su, PulsanteTouch* giu, ModelloElenco* modello, int lato)
{
    auto* frecce = new QVBoxLayout;
    impostaFrecceSuGiu(su, giu);
    for (PulsanteTouch* p : {su, giu}) {
        p->setFixedSize(pixelDaTwips(lato), pixelDaTwips(lato));
        frecce->addWidget(p);
    }
    frecce->addStretch();
    // The model is the context object, so these connections end with it and the captured pointer
    // is not used after its destruction.
    QObject::connect(su, &QPushButton::clicked, modello, [modello] { modello->scorriSu(); });
    QObject::connect(giu, &QPushButton::clicked, modello, [modello] { modello->scorriGiu(); });
    return frecce;
}

// Turns the database exception into a message and a false, so callers such as button handlers need
// no try of their own.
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

FormElenco::FormElenco(const Impostazioni& impostazioni, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , nomeForm_(impostazioni.nomeForm)
    , coloreRiposo_(impostazioni.coloreRiposo)
    , modello_(new ModelloElenco(this))
    , flex1_(new QTableView(this))
    , nrartw_(new QLabel(QStringLiteral("0"), this))
    , suw_(new PulsanteTouch(this))
    , giuw_(new PulsanteTouch(this))
    , ricerche_(new QGridLayout)
    , pulsanti_(new QHBoxLayout)
    , caselle_(new CaselleForm(this))
{
    setObjectName(impostazioni.nomeForm);
    setWindowTitle(impostazioni.caption);
    // Closing destroys the form, so it must be created with new, and a pointer to it must not be
    // used after the close has been processed.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(impostazioni.larghezza), pixelDaTwips(impostazioni.altezza));

    auto* griglia = new QGridLayout(this);
    auto* titolo = new QLabel(impostazioni.titolo, this);
    QFont grande = titolo->font();
    grande.setPointSize(16);
    grande.setBold(true);
    titolo->setFont(grande);
    titolo->setAlignment(Qt::AlignCenter);
    nrartw_->setFont(grande);
    nrartw_->setVisible(impostazioni.conteggio);
    griglia->addWidget(titolo, 0, 0);
    griglia->addWidget(nrartw_, 0, 1, Qt::AlignRight);
    // This layout and the button row are created without a parent; adding them here gives them to
    // the form's grid. They are still empty and fill up as the derived form adds to them.
    griglia->addLayout(ricerche_, 1, 0, 1, 2);

    impostaGrigliaElenco(flex1_, modello_, altezzaGriglia, altezzaRiga);
    flex1_->setSelectionMode(QAbstractItemView::SingleSelection);
    griglia->addWidget(flex1_, 2, 0);
    griglia->addLayout(frecceElenco(suw_, giuw_, modello_), 2, 1);
    griglia->addLayout(pulsanti_, 3, 0, 1, 2);

    connect(flex1_, &QTableView::clicked, this, [this](const QModelIndex& i) { rigaToccata(i.row(), false); });
    connect(flex1_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { rigaToccata(i.row(), true); });
    // Header touches do not come through the grid's `clicked`. A row header stands for its row,
    // while a column header belongs to no row and gives -1.
    connect(flex1_->verticalHeader(), &QHeaderView::sectionClicked, this, [this](int r) { rigaToccata(r, false); });
    connect(flex1_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { rigaToccata(-1, false); });
    // Both objects need the filter: keys arrive at the table view, mouse events at its viewport.
    flex1_->installEventFilter(this);
    flex1_->viewport()->installEventFilter(this);
    // Without tracking, moves would arrive only while a button is held, and Enter could not know
    // the row under a pointer that merely hovers.
    flex1_->viewport()->setMouseTracking(true);

    // All search boxes go back to rest before the focused one is coloured, so no more than one
    // stays highlighted. The hook runs last and can therefore change the colour again.
    caselle_->alFuoco = [this](QWidget* casella) {
        chiaro();
        coloraCasella(casella, coloreCasellaFuoco);
        if (auto* riga = qobject_cast<QLineEdit*>(casella)) casellaAlFuoco(riga);
    };
}

void FormElenco::casellaAlFuoco(QLineEdit*) {}

QLineEdit* FormElenco::aggiungiRicerca(const QString& nome, const QString& caption, std::optional<Tastiera> tastiera,
                                       int larghezza)
{
    auto* casella = new QLineEdit(this);
    // The number of boxes so far is the new one's column: the first gets 0, the second 1. The box
    // must join the list only after this is read.
    const int colonna = int(caselleRicerca_.size());
    ricerche_->addWidget(new QLabel(caption, this), 0, colonna);
    ricerche_->addWidget(casella, 1, colonna);
    // Widths are relative: two boxes of 1 and 2 share the spare room one third to two thirds.
    ricerche_->setColumnStretch(colonna, larghezza);
    // `nome` matters only with a keyboard; otherwise the box is connected for its focus alone and
    // registered nowhere.
    if (tastiera) {
        registraCasella(nomeForm_, nome, casella);
        caselle_->collega(casella, tastiera->tipo, tastiera->slot, tastiera->left, tastiera->top);
    } else {
        caselle_->collega(casella);
    }
    caselleRicerca_ << casella;
    coloraCasella(casella, coloreRiposo_);
    return casella;
}

void FormElenco::versoGriglia(QLineEdit* casella)
{
    // The widget scope makes the shortcut work only while this box has the focus. A window-wide
    // one would take the Down key from the grid, and those of several boxes would clash. The box
    // owns the shortcut.
    auto* freccia = new QShortcut(QKeySequence(Qt::Key_Down), casella, nullptr, nullptr, Qt::WidgetShortcut);
    connect(freccia, &QShortcut::activated, flex1_, qOverload<>(&QWidget::setFocus));
}

PulsanteTouch* FormElenco::aggiungiPulsante(const QString& caption)
{
    auto* pulsante = new PulsanteTouch(caption, this);
    pulsante->setMinimumHeight(pixelDaTwips(900));
    pulsanti_->addWidget(pulsante);
    return pulsante;
}

void FormElenco::aggiungiSpazio() { pulsanti_->addStretch(); }

void FormElenco::impostaLarghezze(std::initializer_list<int> twips, int elastica, const QList<int>& codici,
                                  const QList<int>& importi)
{
    impostaColonneElenco(flex1_, QList<int>(twips), elastica, codici, importi);
}

void FormElenco::chiaro()
{
    for (QLineEdit* casella : std::as_const(caselleRicerca_)) coloraCasella(casella, coloreRiposo_);
}

bool FormElenco::esegui(const QueryElenco& query)
{
    const bool eseguita = eseguiElenco(*modello_, query, this);
    // Set after a failure too, so the label follows the number of rows the model reports.
    nrartw_->setText(QString::number(modello_->numeroRecord()));
    return eseguita;
}

bool FormElenco::ricarica()
{
    const bool eseguita = ricaricaElenco(*modello_, this);
    nrartw_->setText(QString::number(modello_->numeroRecord()));
    return eseguita;
}

bool FormElenco::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == flex1_ && evento->type() == QEvent::KeyPress) {
        // Return and the keypad's Enter are separate keys in Qt. Both are consumed here, so the
        // table view does not act on them as well; other keys, arrows included, go on to it.
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            // The row under the pointer, not the highlighted one the arrow keys moved.
            const QModelIndex sotto = puntatore_ ? flex1_->indexAt(*puntatore_) : QModelIndex();
            // The stored point is looked up now, not when the pointer moved, so after scrolling it
            // gives the row currently there. With no pointer position, or no row under it, the
            // form receives -1.
            rigaToccata(sotto.isValid() ? sotto.row() : -1, false);
            return true;
        }
    } else if (oggetto == flex1_->viewport()) {
        // Positions are in viewport coordinates, the ones `indexAt` expects. The last one is kept
        // when the pointer leaves the grid.
        if (evento->type() == QEvent::MouseMove || evento->type() == QEvent::MouseButtonPress)
            puntatore_ = static_cast<QMouseEvent*>(evento)->position().toPoint();
        // The grid tells only of touches on a row; one in the room below them is a touch too.
        if (evento->type() == QEvent::MouseButtonPress) {
            // Only a press below the rows arms the flag. The second press of a double touch is a
            // different event type, so its release does not report -1 again.
            premutoFuori_ = !flex1_->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint()).isValid();
        } else if (evento->type() == QEvent::MouseButtonRelease) {
            // Press and release must both miss the rows: a drag from a row into the empty room, or
            // the reverse, is not a touch outside.
            const bool fuori =
                premutoFuori_ && !flex1_->indexAt(static_cast<QMouseEvent*>(evento)->position().toPoint()).isValid();
            // Cleared before `rigaToccata`, which may open a dialog and let further events in.
            premutoFuori_ = false;
            if (fuori) rigaToccata(-1, false);
        }
    }
    // The base filter lets the event through, so the grid still selects rows and emits its own
    // signals for the touches observed here.
    return QWidget::eventFilter(oggetto, evento);
}

void FormElenco::closeEvent(QCloseEvent* evento)
{
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
    // Emitted only for a close that goes ahead, and while the form still exists, since Qt deletes
    // it later; a listener can still read from it.
    if (evento->isAccepted()) emit chiuso();
}
