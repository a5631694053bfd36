/*
 * Edits one operator, or creates one, with a check box for each right. The boxes are built from
 * the table of rights and are just a view: a click goes to scelta_, which holds the state, and
 * aggiornaCaselle then redraws boxes and tabs from it. Loading fills the fields and keeps a
 * snapshot and the row's stamp, which the save receives together with what is now typed. The boxes
 * must exist before the operator is loaded and drawn. After a save the list is refreshed and the
 * window closes.
 */
#include "masterdata/ope02.h"

#include "db/timbroRiga.h"
#include "masterdata/formArticoli.h"
#include "masterdata/ope01.h"
#include "masterdata/salvataggioOperatore.h"
#include "till/abilitazioni.h"
#include "till/basiDati.h"
#include "till/dirittiCollegato.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/tabellaCommessi.h"
#include "widgets/caselleNumeriche.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The frames of each tab, in the order they are laid out.
struct RiquadriScheda {
    // Used as the index of the tab page as well as to pick the rights that belong on it.
    SchedaDiritti scheda;
    // Shorter lists leave null pointers at the end, which the layout loop skips. A fifth frame
    // needs a larger array.
    const char* riquadri[4];
};

// The frame names must match those in the table of rights exactly: a right whose tab and frame are
// not paired here gets no box from the loop that reads this.
const RiquadriScheda riquadriSchede[] = {
    {SchedaDiritti::articoli, {"Articoli", "Aliquote IVA", "Reparti", "Offerte"}},
    {SchedaDiritti::societa, {"Società", "Dati Generali"}},
    {SchedaDiritti::vendita, {"Sconti", "Non-Vendita", "Altro"}},
    {SchedaDiritti::funzioniVendita, {"Funzioni", "Scontrini Gestionali"}},
    {SchedaDiritti::altro, {"Clienti", "Operatori"}},
};

QFont fontCaselle(const QWidget* form)
{
    QFont font = form->font();
    font.setPointSizeF(14.25);
    font.setBold(true);
    return font;
}

}  // namespace

// The list is the parent, so destroying it destroys the editor too. The order of the last steps
// matters: boxes built, operator loaded, boxes drawn, CONFERMA enabled.
ope02::ope02(ope01* lista)
    : QWidget(lista, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , lista_(lista)
    , operatoreAperto_(statoCondiviso().operatoreSelezionato)
    , codw_(new QLineEdit(this))
    , descw_(new QLineEdit(this))
    , passwordw_(new QLineEdit(this))
    , tab1_(new QTabWidget(this))
    , command1_(new PulsanteTouch(QStringLiteral("CONFERMA"), this))
    , command2_(new PulsanteTouch(QStringLiteral("ANNULLA"), this))
{
    // Set before the registraCasella calls, which pass it on.
    setObjectName(QStringLiteral("ope02"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Gestione Operatore"));
    setFixedSize(pixelDaTwips(11910), pixelDaTwips(8520));

    auto* dati = new QGroupBox(QStringLiteral("Dati Operatore"), this);
    dati->setGeometry(rettangoloDaTwips(60, 0, 11790, 1500));
    auto* campi = new QGridLayout(dati);
    campi->addWidget(new QLabel(QStringLiteral("Codice"), dati), 0, 0);
    campi->addWidget(new QLabel(QStringLiteral("Nome visualizzato"), dati), 0, 1);
    campi->addWidget(new QLabel(QStringLiteral("Password di accesso"), dati), 0, 2);
    campi->addWidget(new QLabel(QStringLiteral("(solo cifre)"), dati), 0, 3);
    campi->addWidget(codw_, 1, 0);
    campi->addWidget(descw_, 1, 1);
    campi->addWidget(passwordw_, 1, 2, 1, 2);
    // The group boxes are made by nuovaCasella like the single rights, so they share its map and
    // its click handling.
    campi->addWidget(nuovaCasella(casellaGruppo::tutto, QStringLiteral("Tutte le operazioni"), dati), 1, 4);
    codw_->setMaxLength(10);
    descw_->setMaxLength(30);
    passwordw_->setMaxLength(20);
    passwordw_->setEchoMode(QLineEdit::Password);
    passwordw_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    for (QLineEdit* casella : {codw_, descw_, passwordw_}) {
        QFont font = casella->font();
        font.setPointSizeF(14.25);
        casella->setFont(font);
        QPalette tavolozza = casella->palette();
        tavolozza.setColor(QPalette::Text, Qt::blue);
        casella->setPalette(tavolozza);
    }

    tab1_->setGeometry(rettangoloDaTwips(60, 1560, 11790, 5300));
    // Pages are added in the order of SchedaDiritti, so a tab's index equals its enum value.
    // Filling the pages and hiding them both rely on this.
    for (int i = 0; i < numeroSchede; ++i) {
        auto* pagina = new QWidget(tab1_);
        tab1_->addTab(pagina, captionScheda(SchedaDiritti(i)));
    }
    // The main tab: the four rights that head the groups, and the group boxes of "Archivi di base".
    auto* principale = new QGridLayout(tab1_->widget(0));
    int riga = 0;
    // The outer loop runs over the names, so they appear in this order whatever their order in the
    // table of rights. riga ends as the number of boxes placed: with four found it is 4, and the
    // frame beside them spans rows 0 to 3.
    for (const char* nome : {"archiviw", "chiusuraw", "venditaw", "testw"}) {
        for (const DirittoOperatore& d : dirittiOperatore())
            if (QLatin1String(d.casella) == QLatin1String(nome))
                principale->addWidget(
                    nuovaCasella(QString::fromUtf8(d.casella), QString::fromUtf8(d.caption), tab1_->widget(0)), riga++,
                    0);
    }
    riquadroArchivi_ = new QGroupBox(QStringLiteral("Archivi di base"), tab1_->widget(0));
    auto* gruppi = new QVBoxLayout(riquadroArchivi_);
    gruppi->addWidget(nuovaCasella(casellaGruppo::articoli, QStringLiteral("Articoli"), riquadroArchivi_));
    gruppi->addWidget(nuovaCasella(casellaGruppo::societa, QStringLiteral("Società"), riquadroArchivi_));
    gruppi->addWidget(nuovaCasella(casellaGruppo::altro, QStringLiteral("Altro"), riquadroArchivi_));
    principale->addWidget(riquadroArchivi_, 0, 1, riga, 1);

    for (const RiquadriScheda& s : riquadriSchede) {
        QWidget* pagina = tab1_->widget(int(s.scheda));
        auto* griglia = new QGridLayout(pagina);
        int posto = 0;
        for (const char* riquadro : s.riquadri) {
            if (!riquadro) continue;
            auto* cornice = new QGroupBox(QString::fromUtf8(riquadro), pagina);
            auto* colonna = new QVBoxLayout(cornice);
            // Both names are compared byte for byte, so an accented one matches as long as both
            // sources use the same encoding.
            for (const DirittoOperatore& d : dirittiOperatore())
                if (d.scheda == s.scheda && QLatin1String(d.riquadro) == QLatin1String(riquadro))
                    colonna->addWidget(
                        nuovaCasella(QString::fromUtf8(d.casella), QString::fromUtf8(d.caption), cornice));
            // Takes up the spare height, so the boxes stay together at the top of their frame.
            colonna->addStretch();
            // Two frames to a row: places 0, 1, 2 and 3 become (0,0), (0,1), (1,0) and (1,1).
            griglia->addWidget(cornice, posto / 2, posto % 2);
            ++posto;
        }
    }

    command1_->setGeometry(rettangoloDaTwips(60, 6960, 5800, 1500));
    command2_->setGeometry(rettangoloDaTwips(6050, 6960, 5800, 1500));
    command2_->setAnnulla(true);
    connect(command1_, &QPushButton::clicked, this, &ope02::conferma);
    connect(command2_, &QPushButton::clicked, this, &ope02::annulla);

    registraCasella(objectName(), QStringLiteral("codw"), codw_);
    // The save reads the code by this rule.
    (new CaselleNumeriche(this))->dichiara(codw_, SalvataggioOperatore::regolaCodice);
    registraCasella(objectName(), QStringLiteral("descw"), descw_);
    registraCasella(objectName(), QStringLiteral("passwordw"), passwordw_);
    auto* tastiere = new CaselleForm(this);
    tastiere->collega(codw_, TipoTastiera::numerica, 14, 200, 1500);
    tastiere->collega(descw_, TipoTastiera::alfanumerica, 6, 70, 2300);
    tastiere->collega(passwordw_, TipoTastiera::numerica, 15, 3000, 2300);
    // All three fields go back to their resting colour before the focused one is coloured, so no
    // earlier highlight remains.
    tastiere->alFuoco = [this](QWidget* casella) {
        ripristinaColoriCampi();
        coloraCasella(casella, coloreCasellaFuoco);
    };
    ripristinaColoriCampi();

    // A new operator has nothing to load, but the drawing below is still needed to match boxes and
    // tabs to the initial choice.
    if (operatoreAperto_ != 0) caricaOperatore();
    aggiornaCaselle();
    abilitaConferma();
}

// The name is the key both in scelta_ and in caselle_, so it must be unique: a second box with the
// same name would replace the first in the map, and the first would no longer be redrawn.
QCheckBox* ope02::nuovaCasella(const QString& nome, const QString& caption, QWidget* contenitore)
{
    auto* casella = new QCheckBox(caption, contenitore);
    casella->setObjectName(nome);
    casella->setFont(fontCaselle(this));
    caselle_.insert(nome, casella);
    // clicked comes from the user and not from setChecked, so redrawing does not lead back here.
    // The whole set is redrawn because one choice can affect other boxes and the visible tabs.
    connect(casella, &QCheckBox::clicked, this, [this, nome](bool spuntata) {
        scelta_.imposta(nome, spuntata);
        aggiornaCaselle();
    });
    return casella;
}

void ope02::aggiornaCaselle()
{
    for (auto it = caselle_.cbegin(); it != caselle_.cend(); ++it) {
        // setChecked emits toggled when the state changes; the blocker keeps the redraw silent and
        // ends with each pass of the loop.
        const QSignalBlocker blocco(it.value());
        it.value()->setChecked(scelta_.spuntata(it.key()));
    }
    // Starts at 1 because the main tab, index 0, stays visible whatever is chosen.
    for (int i = 1; i < numeroSchede; ++i) tab1_->setTabVisible(i, scelta_.schedaVisibile(SchedaDiritti(i)));
    riquadroArchivi_->setVisible(scelta_.riquadroArchiviVisibile());
}

void ope02::ripristinaColoriCampi()
{
    // The colour depends on the read-only flag, so this must run again after that flag changes, as
    // caricaOperatore does.
    for (QLineEdit* casella : {codw_, descw_, passwordw_})
        coloraCasella(casella, casella->isReadOnly() ? coloreCasellaBloccata : 0xFFFFFF);
}

// A failed read and a missing row end the same way, since both leave riga empty; the failed read
// shows its own message first.
void ope02::caricaOperatore()
{
    StatoCondiviso& stato = statoCondiviso();
    std::optional<QSqlRecord> riga;
    try {
        riga = TabellaCommessi(datiCassa(stato)).leggiOperatore(operatoreAperto_);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
    if (!riga) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Errore nel caricamento dell'operatore..."), stileMsg::errore, this);
        stato.operatoreSelezionato = 0;
        // Zero also means a new operator, so with CONFERMA available a save from here would be
        // taken as an insertion. Hiding the button prevents that, and hiding is needed rather than
        // disabling because abilitaConferma runs later and may enable it.
        operatoreAperto_ = 0;
        command1_->hide();
        return;
    }
    codw_->setText(riga->value(QStringLiteral("codcommesso")).toString());
    // The code identifies the row being edited, so it can be typed only for a new operator.
    codw_->setReadOnly(true);
    descw_->setText(riga->value(QStringLiteral("dsccommesso")).toString());
    // The password box stays empty: a stored password is never shown, and an empty box keeps it.
    scelta_.carica(AbilitazioniOperatore(*riga));
    // Taken from the boxes, not from the row, because a box cuts text to its maximum length. A
    // stored name of 35 characters shows 30, and the snapshot holds the same 30, so an untouched
    // name does not count as changed.
    caricato_ = OperatoreDigitato{codw_->text(), descw_->text(), {}, scelta_.valori()};
    // Comes from the same read as the snapshot, so the two describe one state of the row.
    timbro_ = riga->value(db::colonnaTimbro(QStringLiteral("commessi")));
    ripristinaColoriCampi();
}

void ope02::abilitaConferma()
{
    // The same right governs NUOVO and CANCELLA in the list; without it the editor can be opened
    // but not confirmed.
    command1_->setEnabled(leggiDirittiCollegato(this).concessa(QStringLiteral("operatori_gestione")));
}

// Returns true after a completed save. On failure it shows the reason and leaves the typed values
// in place, so that conferma can keep the window open.
bool ope02::salvaOperatore()
{
    StatoCondiviso& stato = statoCondiviso();
    const OperatoreDigitato operatore{codw_->text(), descw_->text(), passwordw_->text(), scelta_.valori()};
    EsitoSalvataggioOperatore esito = EsitoSalvataggioOperatore::salvato;
    try {
        // The code is the one fixed at opening, not the current selection. For a new operator it
        // is 0, and both snapshot and stamp are passed as absent.
        esito = SalvataggioOperatore(datiCassa(stato), stato)
                    .salva(operatoreAperto_, operatore, caricato_, caricato_ ? std::optional(timbro_) : std::nullopt);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return false;
    } catch (const std::runtime_error&) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Impossibile memorizzare la password dell'operatore..."), stileMsg::errore,
                this);
        return false;
    }
    if (esito != EsitoSalvataggioOperatore::salvato) {
        ShowMsg(messaggioSalvataggioOperatore(esito), stileMsg::errore, this);
        // An empty name and an invalid password lead to their own fields; any other failure puts
        // the focus on the code.
        QLineEdit* casella = esito == EsitoSalvataggioOperatore::nomeVuoto ? descw_
            : esito == EsitoSalvataggioOperatore::passwordNonValida        ? passwordw_
                                                                           : codw_;
        casella->setFocus();
        return false;
    }
    // The typed password leaves the box once it is saved. The failures above return earlier and
    // keep it for another try.
    passwordw_->clear();
    ShowMsg(QStringLiteral("Operazione eseguita con successo..."), stileMsg::informazione, this);
    return true;
}

// Just a failed save keeps the window open. Any answer but yes skips the save, yet still refreshes
// the list and closes.
void ope02::conferma()
{
    if (ShowMsg(QStringLiteral("ATTENZIONE!!! Sei sicuro di voler confermare le abilitazioni attuali?"), stileMsg::siNo,
                this)
            == rispostaMsg::si
        && !salvaOperatore())
        return;
    // The pointer becomes null by itself if the list is destroyed, hence the test.
    if (lista_) lista_->vedo();
    close();
}

// Typed changes are dropped without a question, and the list is not refreshed because nothing was
// written.
void ope02::annulla() { close(); }

void ope02::closeEvent(QCloseEvent* evento)
{
    // CONFERMA and ANNULLA both end in close, so the keyboards are closed on either path.
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}
