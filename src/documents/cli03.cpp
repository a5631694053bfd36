/*
 * Shows the customers in a grid, searches them through four boxes, and opens, creates or deletes
 * one. New queries go through esegui(), which fills the model, while vedo() reloads the current
 * one after an edit. Picking a row writes the customer's code into the shared state, where vedi(),
 * vediEChiudi() and cancella() look for it and the record window reads it; 0 stands for no choice.
 * The window registers itself as the open list before loading its rows, so that a closing record
 * can have it refreshed.
 */
#include "documents/cli03.h"

#include "documents/aperturaClienti.h"
#include "documents/registroClienti.h"
#include "till/abilitazioni.h"
#include "till/basiDati.h"
#include "till/dirittiCollegato.h"
#include "till/formAperti.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/caselleForm.h"
#include "widgets/coloriVb.h"
#include "widgets/grigliaElenco.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

// Together with the row height this gives room for 4800 / 400 = 12 row heights.
constexpr int altezzaGriglia = 4800;
constexpr int altezzaRiga = 400;
// Code, surname, name, address, postcode, town, province, VAT number, phone, state (twips).
constexpr int larghezze[] = {600, 2300, 2300, 2300, 0, 0, 0, 1600, 0, 1200};

const QString selezionarePrima = QStringLiteral("ATTENZIONE!!! Selezionare prima un Cliente...");

}  // namespace

cli03::cli03(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , modello_(new ModelloElenco(this))
    , flex1_(new QTableView(this))
    , ricw_(new QLineEdit(this))
    , pivaw_(new QLineEdit(this))
    , indw_(new QLineEdit(this))
    , codw_(new QLineEdit(this))
    , suw_(new PulsanteTouch(this))
    , giuw_(new PulsanteTouch(this))
    , command1_(new PulsanteTouch(QStringLiteral("NUOVO"), this))
    , command2_(new PulsanteTouch(QStringLiteral("CANCELLA"), this))
    , command3_(new PulsanteTouch(QStringLiteral("VEDI"), this))
    , command4_(new PulsanteTouch(QStringLiteral("ESCI"), this))
{
    setObjectName(QStringLiteral("cli03"));
    setWindowTitle(QStringLiteral("Gestione Clienti"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(11910), pixelDaTwips(8520));

    auto* pagina = new QGridLayout(this);
    auto* titolo = new QLabel(QStringLiteral("GESTIONE CLIENTI"), this);
    QFont grande = titolo->font();
    grande.setPointSize(16);
    grande.setBold(true);
    titolo->setFont(grande);
    titolo->setAlignment(Qt::AlignCenter);
    pagina->addWidget(titolo, 0, 0, 1, 5);

    const std::pair<const char*, QLineEdit*> ricerche[] = {{"Ricerca per Cognome", ricw_},
                                                           {"Ricerca per Partita Iva", pivaw_},
                                                           {"Ricerca per indirizzo", indw_},
                                                           {"Per Codice", codw_}};
    auto* caselle = new QGridLayout;
    int colonna = 0;
    for (auto [caption, casella] : ricerche) {
        caselle->addWidget(new QLabel(QString::fromUtf8(caption), this), 0, colonna);
        caselle->addWidget(casella, 1, colonna++);
    }
    pagina->addLayout(caselle, 1, 0, 1, 5);

    impostaGrigliaElenco(flex1_, modello_, altezzaGriglia, altezzaRiga);
    pagina->addWidget(flex1_, 2, 0, 2, 4);
    impostaFrecceSuGiu(suw_, giuw_);
    for (PulsanteTouch* p : {suw_, giuw_}) p->setFixedSize(pixelDaTwips(900), pixelDaTwips(900));
    pagina->addWidget(suw_, 2, 4, Qt::AlignBottom);
    pagina->addWidget(giuw_, 3, 4, Qt::AlignTop);
    colonna = 0;
    for (PulsanteTouch* pulsante : {command1_, command2_, command3_, command4_}) {
        pulsante->setMinimumHeight(pixelDaTwips(900));
        pagina->addWidget(pulsante, 4, colonna++);
    }
    command4_->setAnnulla(true);

    connect(suw_, &QPushButton::clicked, this, [this] { modello_->scorriSu(); });
    connect(giuw_, &QPushButton::clicked, this, [this] { modello_->scorriGiu(); });
    using Campo = RicercaClienti::Campo;
    const std::pair<QLineEdit*, Campo> campi[] = {
        {ricw_, Campo::cognome}, {pivaw_, Campo::piva}, {indw_, Campo::indirizzo}, {codw_, Campo::codice}};
    for (auto [casella, campo] : campi)
        connect(casella, &QLineEdit::textChanged, this, [this, campo] { cerca(campo); });
    // Enter moves on: surname, VAT number, address, code, VEDI.
    QWidget* const ordine[] = {ricw_, pivaw_, indw_, codw_, command3_};
    // Each of the four boxes passes the focus to the next entry, so the fourth hands it to VEDI,
    // where Enter is caught by the event filter.
    for (int i = 0; i < 4; ++i)
        connect(static_cast<QLineEdit*>(ordine[i]), &QLineEdit::returnPressed, ordine[i + 1],
                [prossimo = ordine[i + 1]] { prossimo->setFocus(); });
    connect(flex1_, &QTableView::clicked, this, [this](const QModelIndex& indice) { scegliRiga(indice.row()); });
    // Activation can come from the keyboard without a click, so the row is chosen here again
    // before its record is opened.
    connect(flex1_, &QTableView::activated, this, [this](const QModelIndex& indice) {
        scegliRiga(indice.row());
        vedi();
    });
    connect(command1_, &QPushButton::clicked, this, &cli03::nuovo);
    connect(command2_, &QPushButton::clicked, this, &cli03::cancella);
    connect(command3_, &QPushButton::clicked, this, &cli03::vedi);
    // Makes Enter on VEDI differ from a click: a click opens the record and keeps the list, Enter
    // closes the list first.
    command3_->installEventFilter(this);
    connect(command4_, &QPushButton::clicked, this, &cli03::esci);

    for (auto [nome, casella] :
         {std::pair<const char*, QLineEdit*>{"ricw", ricw_}, {"indw", indw_}, {"pivaw", pivaw_}, {"codw", codw_}})
        registraCasella(objectName(), QString::fromLatin1(nome), casella);
    auto* tastiere = new CaselleForm(this);
    tastiere->collega(ricw_, TipoTastiera::alfanumerica, 10, 70, 2000);
    tastiere->collega(indw_, TipoTastiera::alfanumerica, 11, 70, 2000);
    tastiere->collega(pivaw_, TipoTastiera::numerica, 11, 3800, 2000);
    tastiere->collega(codw_, TipoTastiera::numerica, 12, 7500, 2000);
    tastiere->alFuoco = [this](QWidget* casella) {
        chiaro();
        coloraCasella(casella, coloreCasellaFuoco);
    };
    chiaro();

    segnaFormAperto(formApertoCli03);
    registraElencoClienti(this);
    const StatoCondiviso& stato = statoCondiviso();
    tabella_ = apriRegistroClienti(stato, this);
    // Without a register the window stays open but empty; cerca(), vedo() and cancella() each test
    // `tabella_` before using it.
    if (!tabella_) return;
    if (esegui(tabella_->queryElenco(stato.filtroClienti))) impostaAbilitazioni();
}

void cli03::chiaro()
{
    for (QLineEdit* casella : {ricw_, pivaw_, indw_, codw_}) coloraCasella(casella, coloreCasellaRiposo);
}

// Returns false after showing the database error. It uses `tabella_` without a test, so callers
// must have made sure that the register is open.
bool cli03::esegui(const QueryElenco& query)
{
    try {
        modello_->esegui(tabella_->database(), query);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return false;
    }
    int colonna = 0;
    for (int larghezza : larghezze) {
        // A width of 0 marks a column that is loaded but hidden: postcode, town, province and
        // phone stay out of sight while keeping their place in the column numbering.
        flex1_->setColumnWidth(colonna, pixelDaTwips(larghezza));
        flex1_->setColumnHidden(colonna++, larghezza == 0);
    }
    return true;
}

// Reloads the query the model already holds, so a search in progress stays in force after a record
// is saved or deleted.
void cli03::vedo()
{
    if (!tabella_) return;
    try {
        modello_->ricarica();
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
}

void cli03::cerca(RicercaClienti::Campo campo)
{
    // The rows are about to change, so the earlier choice is dropped; otherwise VEDI or CANCELLA
    // could act on a customer no longer shown.
    statoCondiviso().clienteSelezionato = 0;
    using Campo = RicercaClienti::Campo;
    QLineEdit* casella = campo == Campo::cognome ? ricw_
        : campo == Campo::piva                   ? pivaw_
        : campo == Campo::indirizzo              ? indw_
                                                 : codw_;
    coloraCasella(casella, coloreCasellaFuoco);
    // Runs at every change of the text and searches by this one box: what stands in the other
    // three, and the state filter, are not passed to the query.
    if (tabella_) esegui(tabella_->queryElenco(RicercaClienti{campo, casella->text()}));
}

void cli03::scegliRiga(int riga)
{
    StatoCondiviso& stato = statoCondiviso();
    // Cleared before the range check, so an invalid index, whose row is -1, leaves no customer
    // chosen instead of the previous one.
    stato.clienteSelezionato = 0;
    if (riga < 0 || riga >= modello_->rowCount()) return;
    stato.clienteSelezionato = modello_->valore(riga, 0).toInt();
    stato.descrizioneCliente = modello_->valore(riga, 1).toString().left(45);
}

void cli03::vedi()
{
    if (statoCondiviso().clienteSelezionato == 0) {
        ShowMsg(selezionarePrima, stileMsg::ok, this);
        return;
    }
    apriSchedaCliente(this);
}

// Closing the list does not touch the shared code, so it can still be tested and used afterwards.
// Messages and the record window go over the parent, because this window is already closed.
void cli03::vediEChiudi()
{
    QWidget* apertoDa = parentWidget();
    close();
    if (statoCondiviso().clienteSelezionato == 0) {
        ShowMsg(selezionarePrima, stileMsg::ok, apertoDa);
        return;
    }
    apriSchedaCliente(apertoDa);
}

bool cli03::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == command3_ && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            vediEChiudi();
            // Consumes the key, so the button does not handle the same press as well.
            return true;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

// Closes the list, asks the register for a new code and opens the record window on it. That window
// finds no row under the code and so inserts one on CONFERMA. Nothing is written here, so the code
// is only a proposal, and the insert may end up storing another.
void cli03::nuovo()
{
    QWidget* apertoDa = parentWidget();
    close();
    StatoCondiviso& stato = statoCondiviso();
    // Opens the register again with the parent as owner of any message, instead of using the
    // closed window's own `tabella_`.
    const std::optional<TabellaClienti> tabella = apriRegistroClienti(stato, apertoDa);
    if (!tabella) return;
    std::optional<int> codice;
    try {
        codice = tabella->codiceNuovo();
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, apertoDa);
        return;
    }
    if (!codice) {
        ShowMsg(messaggioClientiEsauriti, stileMsg::errore, apertoDa);
        return;
    }
    stato.clienteSelezionato = *codice;
    apriSchedaCliente(apertoDa);
}

void cli03::cancella()
{
    StatoCondiviso& stato = statoCondiviso();
    // With no customer chosen there is nothing to delete: said before the question.
    if (stato.clienteSelezionato == 0 || !tabella_) {
        ShowMsg(selezionarePrima, stileMsg::ok, this);
        return;
    }
    if (ShowMsg(QStringLiteral("Sei sicuro di voler cancellare questo Cliente?"), stileMsg::siNo, this)
        != rispostaMsg::si)
        return;
    // One copy of the code serves both checks and the deletion, so they concern the same customer.
    const int codice = stato.clienteSelezionato;
    try {
        // A customer outside the list, or with credits still open, stays.
        if (!tabella_->elencato(modello_->query(), codice) || haCreditiAperti(datiCassa(stato), codice)) {
            ShowMsg(QStringLiteral("ATTENZIONE!!! Questo Cliente non può essere eliminato perchè ha dei movimenti in "
                                   "scadenze..."),
                    stileMsg::ok, this);
            return;
        }
        tabella_->elimina(codice);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    // The deleted customer is no longer chosen, so VEDI or a save cannot bring it back.
    stato.clienteSelezionato = 0;
    // Reloading makes the deleted row disappear from the grid.
    vedo();
}

void cli03::esci()
{
    // Only ESCI puts the filter back to all customers; NUOVO and Enter on VEDI close the window
    // and leave it as it was.
    statoCondiviso().filtroClienti = QStringLiteral(" ");
    close();
}

void cli03::impostaAbilitazioni()
{
    const AbilitazioniOperatore diritti = leggiDirittiCollegato(this);
    // The right governs NUOVO and CANCELLA. VEDI stays available without it, since the record
    // window applies the same right to its own CONFERMA.
    const bool gestione = diritti.concessa(QStringLiteral("clienti_gestione"));
    command1_->setEnabled(gestione);
    command2_->setEnabled(gestione);
}

void cli03::closeEvent(QCloseEvent* evento)
{
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}
