/*
 * Shows the operators in a paged list and starts what can be done with them: adding, opening,
 * deleting and printing their totals. The search boxes hand a query to the list model, and a
 * touched row puts its code into the shared operatoreSelezionato, where 0 stands for nobody. That
 * field is the link between the steps: opening and deleting read it, and the editor picks it up in
 * its own constructor, so it must be set before the editor is created. Database errors are caught
 * here and shown as messages. Deleting re-reads the list with the query in force, as does the
 * editor through vedo after a save.
 */
#include "masterdata/ope01.h"

#include "masterdata/elencoOperatori.h"
#include "masterdata/formArticoli.h"
#include "masterdata/ope02.h"
#include "platform/driverDitron.h"
#include "printing/totaliOperatori.h"
#include "till/abilitazioni.h"
#include "till/basiDati.h"
#include "till/dirittiCollegato.h"
#include "till/messaggioErroreDatabase.h"
#include "till/modelloElenco.h"
#include "till/msgBox.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "till/tabellaCommessi.h"
#include "widgets/caselleNumeriche.h"
#include "widgets/coloriVb.h"
#include "widgets/grigliaElenco.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

// Both heights feed the table's geometry and its page size, so a change here keeps the two in
// step.
constexpr int altezzaGriglia = 5655;
constexpr int altezzaRiga = 400;

QLabel* etichetta(const QString& testo, const QRect& posto, const QColor& sfondo, double punti, QWidget* form)
{
    auto* label = new QLabel(testo, form);
    label->setGeometry(posto);
    // A label does not paint its own background by default; without this the palette colour set
    // below would not show.
    label->setAutoFillBackground(true);
    QPalette tavolozza = label->palette();
    tavolozza.setColor(QPalette::Window, sfondo);
    label->setPalette(tavolozza);
    QFont font = label->font();
    font.setPointSizeF(punti);
    label->setFont(font);
    return label;
}

}  // namespace

// driver_ is initialised from driverProprio_, so the class must go on declaring driverProprio_
// first. With a driver passed in, driverProprio_ stays null and the caller keeps ownership;
// otherwise this window owns the one it creates.
ope01::ope01(QWidget* parent, DriverDitron* driver)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , driverProprio_(driver ? nullptr : nuovoDriverDitron())
    , driver_(driver ? driver : driverProprio_.get())
    , modello_(new ModelloElenco(this))
    , codcw_(new QLineEdit(this))
    , ricw_(new QLineEdit(this))
    , flex1_(new QTableView(this))
    , suw_(new PulsanteTouch(this))
    , giuw_(new PulsanteTouch(this))
    , command1_(new PulsanteTouch(QStringLiteral("NUOVO"), this))
    , command2_(new PulsanteTouch(QStringLiteral("CANCELLA"), this))
    , command3_(new PulsanteTouch(QStringLiteral("VEDI"), this))
    , command4_(new PulsanteTouch(QStringLiteral("STAMPA"), this))
    , command5_(new PulsanteTouch(QStringLiteral("ESCI"), this))
{
    // registraCasella is given this name further down, so it has to be set before the boxes are
    // registered.
    setObjectName(QStringLiteral("ope01"));
    // The window deletes itself when closed, so it must be created with new and not used after
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Gestione Operatori"));
    setFixedSize(pixelDaTwips(11910), pixelDaTwips(8520));
    move(pixelDaTwips(45), pixelDaTwips(435));

    QLabel* titolo = etichetta(QStringLiteral("GESTIONE OPERATORI"), rettangoloDaTwips(0, 0, 12000, 525),
                               QColor(176, 208, 255), 24, this);
    titolo->setAlignment(Qt::AlignCenter);
    titolo->setFrameShape(QFrame::Box);
    // Bold is added to the font etichetta has already set, which keeps the 24 points.
    QFont grassetto = titolo->font();
    grassetto.setBold(true);
    titolo->setFont(grassetto);
    titolo->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    etichetta(QStringLiteral("Ricerca per Codice"), rettangoloDaTwips(0, 480, 3975, 375), QColor(255, 224, 192), 12,
              this);
    etichetta(QStringLiteral("Ricerca per Descrizione"), rettangoloDaTwips(3960, 480, 7935, 375), QColor(255, 224, 192),
              12, this);
    codcw_->setGeometry(rettangoloDaTwips(0, 840, 3975, 495));
    ricw_->setGeometry(rettangoloDaTwips(3960, 840, 7935, 495));
    (new CaselleNumeriche(this))->dichiara(codcw_, regolaCodiceCercato);
    for (QLineEdit* casella : {codcw_, ricw_}) {
        QFont font = casella->font();
        font.setPointSizeF(14.25);
        casella->setFont(font);
        coloraCasella(casella, coloreCasellaRiposo);
    }

    flex1_->setGeometry(rettangoloDaTwips(0, 1320, 11150, altezzaGriglia));
    flex1_->setModel(modello_);
    flex1_->verticalHeader()->setMinimumSectionSize(pixelDaTwips(altezzaRiga));
    flex1_->verticalHeader()->setDefaultSectionSize(pixelDaTwips(altezzaRiga));
    flex1_->verticalHeader()->setFixedWidth(pixelDaTwips(200));
    // Scrolling goes through the model a page at a time with the two arrow buttons, so the table
    // needs no bar of its own.
    flex1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flex1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    flex1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Integer division: 5655 / 400 gives 14 rows, less one for the column headings, so a page
    // holds 13.
    modello_->impostaRighePerPagina(altezzaGriglia / altezzaRiga - 1);

    suw_->setGeometry(rettangoloDaTwips(11160, 1320, 750, 2895));
    giuw_->setGeometry(rettangoloDaTwips(11160, 4200, 750, 2775));
    impostaFrecceSuGiu(suw_, giuw_);
    // Each button starts where the one before it ends: 2400 + 2760 = 5160, then 5160 + 2160 =
    // 7320. Changing a width means moving the buttons after it.
    const struct {
        PulsanteTouch* pulsante;
        int left, larghezza;
    } pulsanti[] = {{command1_, 0, 2400},
                    {command2_, 2400, 2760},
                    {command3_, 5160, 2160},
                    {command4_, 7320, 2400},
                    {command5_, 9720, 2205}};
    for (const auto& p : pulsanti) p.pulsante->setGeometry(rettangoloDaTwips(p.left, 6960, p.larghezza, 1575));
    command5_->setAnnulla(true);

    connect(suw_, &QPushButton::clicked, this, [this] { modello_->scorriSu(); });
    connect(giuw_, &QPushButton::clicked, this, [this] { modello_->scorriGiu(); });
    // Every change of the text runs a new query. The two searches do not combine: the box changed
    // last decides the list, and text left in the other plays no part.
    connect(codcw_, &QLineEdit::textChanged, this,
            [this](const QString& testo) { esegui(queryOperatoriDaCodice(testo)); });
    connect(ricw_, &QLineEdit::textChanged, this,
            [this](const QString& testo) { esegui(queryOperatoriDaNome(testo)); });
    connect(flex1_, &QTableView::clicked, this, [this](const QModelIndex& indice) { selezionaRiga(indice.row()); });
    // The row is selected first because vedi takes its operator from the shared selection, not
    // from the index.
    connect(flex1_, &QTableView::doubleClicked, this, [this](const QModelIndex& indice) {
        selezionaRiga(indice.row());
        vedi();
    });
    connect(command1_, &QPushButton::clicked, this, &ope01::nuovo);
    connect(command2_, &QPushButton::clicked, this, &ope01::cancella);
    connect(command3_, &QPushButton::clicked, this, &ope01::vedi);
    connect(command4_, &QPushButton::clicked, this, &ope01::stampa);
    connect(command5_, &QPushButton::clicked, this, &ope01::esci);

    registraCasella(objectName(), QStringLiteral("codcw"), codcw_);
    registraCasella(objectName(), QStringLiteral("ricw"), ricw_);
    auto* caselle = new CaselleForm(this);
    caselle->collega(codcw_, TipoTastiera::numerica, 13, 450, 2000);
    caselle->collega(ricw_, TipoTastiera::alfanumerica, 15, 70, 2000);

    // A selection left by an earlier window must not be opened or deleted here before a row is
    // touched.
    statoCondiviso().operatoreSelezionato = 0;
    esegui(queryOperatori());
    // Each column at least as wide as its heading.
    impostaColonneElenco(flex1_, {700, 4000, 1300, 1300, 1300, 1300}, -1, {});
    abilitaPulsanti();
}

// Defined here, where DriverDitron is a complete type: the unique_ptr could not delete it from the
// header, which just declares the class.
ope01::~ope01() = default;

// Gives the model a new query, while vedo repeats the one it has. Both stop the exception here,
// since it must not travel through Qt's event loop when they run from a signal.
void ope01::esegui(const QueryElenco& query)
{
    try {
        modello_->esegui(datiCassa(statoCondiviso()), query);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
}

void ope01::vedo()
{
    try {
        modello_->ricarica();
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
}

// Rights are read once, from the constructor, so a change made while the window is open shows when
// it is opened again. VEDI stays enabled without the management right, because the editor checks
// that right for its own CONFERMA.
void ope01::abilitaPulsanti()
{
    const AbilitazioniOperatore diritti = leggiDirittiCollegato(this);
    const bool gestione = diritti.concessa(QStringLiteral("operatori_gestione"));
    command1_->setEnabled(gestione);
    command2_->setEnabled(gestione);
    command4_->setEnabled(diritti.concessa(QStringLiteral("operatori_stampa")));
}

void ope01::selezionaRiga(int riga)
{
    // A row outside the rows now in the model leaves the selection as it was.
    if (riga < 0 || riga >= modello_->rowCount()) return;
    bool numero = false;
    // Column 0 must hold the operator's code in all the list queries. A value that is not a number
    // leaves the earlier selection in place.
    const int codice = modello_->valore(riga, 0).toInt(&numero);
    if (numero) statoCondiviso().operatoreSelezionato = codice;
}

// The selected code is the key of the window: operator 7 opens under "7" and a new operator under
// "0", so there is one editor for new operators too. The function creates the editor, which reads
// the same selection in its constructor; nothing may change it in between.
void ope01::apriEditor()
{
    editori_.apri(QString::number(statoCondiviso().operatoreSelezionato), [this] {
        auto* editor = new ope02(this);
        mostraSopra(editor, this);
        return editor;
    });
}

void ope01::nuovo()
{
    // Zero makes the editor start empty. It also drops the row touched before, so VEDI or CANCELLA
    // afterwards needs a new touch.
    statoCondiviso().operatoreSelezionato = 0;
    apriEditor();
}

void ope01::vedi()
{
    if (statoCondiviso().operatoreSelezionato == 0) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Prima devi selezionare un operatore..."), stileMsg::errore, this);
        return;
    }
    apriEditor();
}

// The checks run from no selection, through the operators that may not be deleted, to the
// question. With operator 5 logged in, choosing 5 or 1 is refused, while choosing 7 asks for
// confirmation.
void ope01::cancella()
{
    StatoCondiviso& stato = statoCondiviso();
    // Copied before the message box opens, so the operator deleted is the one checked, whatever
    // happens to the shared selection meanwhile.
    const int codice = stato.operatoreSelezionato;
    if (codice == 0) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Devi prima selezionare un operatore..."), stileMsg::errore, this);
    } else if (codice == 1 || codice == stato.codOperatore) {
        // Operator 1 is the supervisor; the logged operator would lose his own session's row.
        ShowMsg(QStringLiteral("ATTENZIONE!!! Impossibile cancellare questo operatore..."), stileMsg::errore, this);
    } else if (ShowMsg(QStringLiteral("Sei sicuro di voler eliminare l'operatore selezionato?"), stileMsg::siNo, this)
               == rispostaMsg::si) {
        try {
            // One connection serves both the check and the deletion. If the check fails the
            // deletion is not tried, and the selection is cleared only when the deletion reports
            // success.
            const QSqlDatabase dati = datiCassa(stato);
            // Only an operator the list still shows is deleted.
            if (operatoreElencato(dati, modello_->query(), codice) && TabellaCommessi(dati).cancella(codice))
                stato.operatoreSelezionato = 0;
        } catch (const db::ErroreDatabase& errore) {
            ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        }
    }
    // Runs after refusals and errors as well, so the list also catches up with changes made
    // elsewhere.
    vedo();
}

// Everything that can rule the report out comes before the question: a busy printer, a failed
// read, no operators.
void ope01::stampa()
{
    const StatoCondiviso& stato = statoCondiviso();
    if (stampanteOccupata(stato, this)) return;
    std::vector<TotaliOperatore> operatori;
    try {
        // The totals handed to the printer are those read here, before the question; time spent on
        // the answer does not refresh them.
        operatori = TabellaCommessi(datiCassa(stato)).totali();
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    if (operatori.empty()) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Devi avere almeno un operatore..."), stileMsg::errore, this);
        return;
    }
    if (ShowMsg(QStringLiteral("Sei sicuro di voler stampare i report degli operatori?"),
                stileMsg::siNo | stileMsg::domanda, this)
        != rispostaMsg::si)
        return;
    EsitoStampaOperatori esito = EsitoStampaOperatori::nonStampato;
    try {
        esito = stampaTotaliOperatori(datiCassa(stato), stato, *driver_, operatori, this);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        // Leaves before the switch, so a database error is not followed by a second message about
        // the printer.
        return;
    }
    switch (esito) {
    case EsitoStampaOperatori::stampato:
        ShowMsg(QStringLiteral("Stampa effettuata con successo..."), stileMsg::informazione, this);
        break;
    case EsitoStampaOperatori::nessunReport:
        ShowMsg(QStringLiteral("ATTENZIONE!!! Questa stampante non prevede la stampa dei report operatori..."),
                stileMsg::avviso, this);
        break;
    case EsitoStampaOperatori::nonStampato:
        // The Ditron writer has already told the operator what failed.
        if (stato.tipoStampante != TipoStampante::ditron)
            ShowMsg(QStringLiteral("Stampante Fiscale non collegata,controllare lo stato della stampante"),
                    stileMsg::errore, this);
        break;
    }
}

void ope01::esci() { close(); }

void ope01::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Done at each showing, so that neither search box starts with the focus.
    flex1_->setFocus();
}

void ope01::closeEvent(QCloseEvent* evento)
{
    // Placed here rather than in esci so that it runs however the window is closed.
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}
