/*
 * Edits one department and writes it back as a new row or over the one opened. The constructor
 * builds the boxes and ends with `carica`, which reads the shared `repartoCorrente` and settles
 * `nuovo_`, `repartoAperto_` and `timbroAperto_`; these later decide between insert and update.
 * `conferma` collects the boxes into a `CaselleReparto`, has it turned into a `Reparto` or a
 * refusal, and passes the result to the save. On the way out `tornaAllElenco` clears the shared
 * code and opens the list again.
 */
#include "masterdata/ali04a.h"

#include "db/numeriItaliani.h"
#include "masterdata/ali04.h"
#include "masterdata/controlloReparto.h"
#include "masterdata/editoriArchivio.h"
#include "masterdata/formArticoli.h"
#include "till/abilitazioni.h"
#include "till/basiDati.h"
#include "till/dirittiCollegato.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/tabellaAliquote.h"
#include "till/tabellaReparti.h"
#include "widgets/caselleNumeriche.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// The positions offered run from 1 to this number; `selezionaPosizione` adds a stored one that
// lies outside.
constexpr int posizioniTastiera = 40;
constexpr quint32 bianco = 0xFFFFFF;

// A missing amount gives an empty box, which keeps it distinct from a price of 0.
QString testoImporto(const std::optional<Valuta>& importo) { return importo ? formattaImporto(*importo) : QString(); }

}  // namespace

ali04a::ali04a(QWidget* parent)
    : EditoreArchivio(parent)
    , codw_(new QLineEdit(this))
    , descw_(new QLineEdit(this))
    , ivaw_(new QComboBox(this))
    , przw_(new QLineEdit(this))
    , przmaxw_(new QLineEdit(this))
    , siw_(new QRadioButton(QStringLiteral("SI"), this))
    , now_(new QRadioButton(QStringLiteral("NO"), this))
    , margw_(new QLineEdit(this))
    , notew_(new QPlainTextEdit(this))
    , colorew_(new QComboBox(this))
    , attivow_(new QCheckBox(QStringLiteral("Mostra reparto nella vendita"), this))
    , iconew_(new QCheckBox(QStringLiteral("Icone"), this))
    , escludow_(new QCheckBox(QStringLiteral("Escludo da calcolo punti"), this))
    , posizionew_(new QComboBox(this))
    , command1_(new PulsanteTouch(QStringLiteral("CONFERMA"), this))
    , command2_(new PulsanteTouch(QStringLiteral("ANNULLA"), this))
{
    setObjectName(QStringLiteral("ali04a"));
    setWindowTitle(QStringLiteral("Modifica reparto"));
    // Qt deletes the form after it closes, so each opening starts from a new form with `nuovo_`
    // true.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(11910), pixelDaTwips(8520));
    codw_->setMaxLength(10);
    descw_->setMaxLength(35);
    for (QLineEdit* c : {przw_, przmaxw_, margw_}) c->setMaxLength(10);
    // The default for a new department; `carica` replaces it with the stored flag for an existing
    // one.
    attivow_->setChecked(true);
    // The group makes SI and NO exclude each other. A new department starts with neither chosen,
    // and that counts as a fixed margin, because the form tests only whether NO is checked.
    auto* gruppoMargine = new QButtonGroup(this);
    gruppoMargine->addButton(siw_);
    gruppoMargine->addButton(now_);

    auto* griglia = new QGridLayout(this);
    auto* dati = new QGroupBox(QStringLiteral("Dati reparto"), this);
    auto* g = new QGridLayout(dati);
    g->addWidget(new QLabel(QStringLiteral("Codice"), dati), 0, 0);
    g->addWidget(codw_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Descrizione"), dati), 1, 0);
    g->addWidget(descw_, 1, 1, 1, 3);
    g->addWidget(attivow_, 0, 2);
    g->addWidget(iconew_, 0, 3);
    g->addWidget(escludow_, 0, 4);
    griglia->addWidget(dati, 0, 0, 1, 2);

    auto* informazioni = new QGroupBox(QStringLiteral("Informazioni reparto"), this);
    g = new QGridLayout(informazioni);
    g->addWidget(new QLabel(QStringLiteral("IVA"), informazioni), 0, 0);
    g->addWidget(ivaw_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Prezzo"), informazioni), 1, 0);
    g->addWidget(przw_, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Prezzo Max"), informazioni), 2, 0);
    g->addWidget(przmaxw_, 2, 1);
    griglia->addWidget(informazioni, 1, 0);
    auto* note = new QGroupBox(QStringLiteral("Note"), this);
    (new QVBoxLayout(note))->addWidget(notew_);
    notew_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    griglia->addWidget(note, 2, 0);

    auto* tasto = new QGroupBox(QStringLiteral("Impostazioni tasto"), this);
    g = new QGridLayout(tasto);
    g->addWidget(colorew_, 0, 0, 1, 3);
    auto* margine = new QGroupBox(QStringLiteral("Margine fisso"), tasto);
    auto* m = new QHBoxLayout(margine);
    m->addWidget(siw_);
    m->addWidget(now_);
    m->addWidget(margw_);
    g->addWidget(margine, 1, 0, 1, 3);
    griglia->addWidget(tasto, 1, 1);
    auto* posizione = new QGroupBox(QStringLiteral("Posizione Tastiera"), this);
    (new QVBoxLayout(posizione))->addWidget(posizionew_);
    griglia->addWidget(posizione, 2, 1);
    for (PulsanteTouch* p : {command1_, command2_}) p->setMinimumHeight(pixelDaTwips(900));
    griglia->addWidget(command1_, 3, 0, Qt::AlignLeft);
    griglia->addWidget(command2_, 3, 1, Qt::AlignRight);
    command2_->setAnnulla(true);

    connect(command1_, &QPushButton::clicked, this, &ali04a::conferma);
    connect(command2_, &QPushButton::clicked, this, &ali04a::annulla);
    // `clicked` answers to the user and not to `setChecked`, which is why `carica` calls
    // `impostaMargine` itself after setting the buttons.
    connect(siw_, &QRadioButton::clicked, this, [this] { impostaMargine(true); });
    connect(now_, &QRadioButton::clicked, this, [this] { impostaMargine(false); });

    const QString nome = objectName();
    registraCasella(nome, QStringLiteral("codw"), codw_);
    registraCasella(nome, QStringLiteral("descw"), descw_);
    registraCasella(nome, QStringLiteral("przw"), przw_);
    registraCasella(nome, QStringLiteral("margw"), margw_);
    registraCasella(nome, QStringLiteral("notew"), notew_);
    auto* caselle = new CaselleForm(this);
    caselle->collega(codw_, TipoTastiera::numerica, 8, 2850, 1800);
    caselle->collega(przw_, TipoTastiera::numerica, 9, 2000, 5400);
    caselle->collega(margw_, TipoTastiera::numerica, 10, 7500, 4900);
    caselle->collega(descw_, TipoTastiera::alfanumerica, 8, 70, 2850);
    caselle->collega(notew_);
    // In a `QPlainTextEdit` the focus belongs to the widget while touches arrive at its viewport,
    // so both are connected, and the viewport is the one given a keyboard.
    caselle->collega(notew_->viewport(), TipoTastiera::alfanumerica, 9, 70, 2000);
    caselle->collega(ivaw_);
    caselle->alFuoco = [this](QWidget* casella) { coloraCaselle(casella); };
    auto* numeri = new CaselleNumeriche(this);
    przw_->setObjectName(QStringLiteral("przw"));
    przmaxw_->setObjectName(QStringLiteral("przmaxw"));
    margw_->setObjectName(QStringLiteral("margw"));
    numeri->dichiara(codw_, regolaCodiceReparto);
    numeri->dichiara(przw_, regolaPrezzoReparto);
    numeri->dichiara(przmaxw_, regolaPrezzoReparto);
    numeri->dichiara(margw_, regolaMargineReparto);
    // Loading comes after the numeric rules are declared, because `carica` looks up this form's
    // `CaselleNumeriche` and stores the loaded values there. The colours follow, as they depend on
    // `nuovo_` and on the margin choice.
    carica();
    coloraCaselle(nullptr);
}

void ali04a::apri(QWidget* apertoDa) { mostraSopra(new ali04a, apertoDa); }

// Puts the boxes back to their resting colours first, which also removes the highlight from the
// box that had the focus before, then highlights `fuoco`. A null `fuoco` gives the resting colours
// alone. A locked box, such as the code of an existing department, keeps its locked colour even
// with the focus.
void ali04a::coloraCaselle(QWidget* fuoco)
{
    const bool margineAperto = !now_->isChecked();
    coloraCasella(codw_, nuovo_ ? bianco : coloreCasellaBloccata);
    for (QWidget* c : std::initializer_list<QWidget*>{descw_, notew_, ivaw_, przw_}) coloraCasella(c, bianco);
    coloraCasella(margw_, margineAperto ? bianco : coloreCasellaBloccata);
    if (!fuoco || (fuoco == codw_ && !nuovo_) || (fuoco == margw_ && !margineAperto)) return;
    coloraCasella(fuoco, coloreCasellaFuoco);
}

void ali04a::impostaMargine(bool fisso)
{
    // Choosing NO discards the margin typed, so that going back to SI starts from an empty box.
    if (!fisso) margw_->clear();
    margw_->setEnabled(fisso);
    coloraCasella(margw_, fisso ? bianco : coloreCasellaBloccata);
}

void ali04a::selezionaPosizione(int posizione)
{
    // A position outside the list's 1 to 40 stays shown, so that saving keeps it.
    int indice = posizionew_->findData(posizione);
    // With 57, `findData` gives -1, the entry is added as the 41st and index 40 is selected. With
    // 7 it is found at index 6 and nothing is added.
    if (indice < 0) {
        posizionew_->addItem(QString::number(posizione), posizione);
        indice = posizionew_->count() - 1;
    }
    posizionew_->setCurrentIndex(indice);
}

void ali04a::inseriscoColori()
{
    colorew_->clear();
    // The `::` picks the free function of the same name, which reads the colours from the
    // database; without it the method's own name would be found. The code travels as item data,
    // which `conferma` reads back.
    for (const ColoreTasto& colore : ::inseriscoColori(datiCassa(statoCondiviso())))
        colorew_->addItem(colore.descrizione, colore.codice);
    // Qt selects the first entry added to an empty combo box; -1 undoes that, so no colour is
    // chosen until the user or `carica` sets one.
    colorew_->setCurrentIndex(-1);
}

// Fills the lists before it looks at the department, since the stored VAT code, colour and
// position can only be selected among entries that are already there.
void ali04a::carica()
{
    StatoCondiviso& stato = statoCondiviso();
    for (int p = 1; p <= posizioniTastiera; ++p) posizionew_->addItem(QString::number(p), p);
    posizionew_->setCurrentIndex(0);
    try {
        const QSqlDatabase dati = datiCassa(stato);
        for (const Aliquota& aliquota : elencoAliquote(dati)) ivaw_->addItem(aliquota.dscaliquo, aliquota.codali);
        // No VAT rate is preselected; left like this, `conferma` reads an empty code.
        ivaw_->setCurrentIndex(-1);
        inseriscoColori();
        // For a new department `nuovo_` keeps its initial true and the next code is only a
        // proposal: the box stays editable.
        if (stato.repartoCorrente == 0) {
            setWindowTitle(QStringLiteral("Inserimento reparto"));
            codw_->setText(QString::number(prossimoCodiceReparto(dati)));
        } else if (const std::optional<Reparto> reparto = leggiReparto(dati, stato.repartoCorrente)) {
            // From here the form stands for an existing row: the save becomes an update, aimed at
            // this code and this stamp.
            nuovo_ = false;
            repartoAperto_ = reparto->reparto;
            timbroAperto_ = reparto->timbro;
            codw_->setText(QString::number(reparto->reparto));
            codw_->setReadOnly(true);
            descw_->setText(reparto->descrizione);
            // Anything but "N" counts as a fixed margin, a missing value included.
            const bool fisso = reparto->fmarg != QLatin1String("N");
            (fisso ? siw_ : now_)->setChecked(true);
            impostaMargine(fisso);
            notew_->setPlainText(reparto->note);
            // A VAT code that is no longer in the list gives -1 and leaves the box without a
            // choice; the colour below behaves the same way.
            ivaw_->setCurrentIndex(ivaw_->findData(reparto->iva));
            colorew_->setCurrentIndex(colorew_->findData(reparto->colore));
            CaselleNumeriche* numeri = CaselleNumeriche::del(this);
            // The loaded number is handed over together with the text shown for it, and `conferma`
            // later passes these values on through `caricati`. A missing margin leaves the box
            // empty.
            if (reparto->marg) numeri->carica(margw_, testoNumero(*reparto->marg), Valuta::daDouble(*reparto->marg));
            for (auto [box, prezzo] : {std::pair{przw_, reparto->prezzo}, {przmaxw_, reparto->prezzomax}}) {
                if (prezzo) numeri->carica(box, testoImporto(prezzo), *prezzo);
                else box->setText(testoImporto(prezzo));
            }
            // Unlike the margin flag, a missing value here counts as no: the box is ticked only
            // for a flag that is present and not "N".
            attivow_->setChecked(reparto->flagAttiv && *reparto->flagAttiv != QLatin1String("N"));
            const int posizione = reparto->posizione.value_or(0);
            // A stored 0 stands for the department's own code: department 12 with position 0 shows
            // 12. A missing position leaves the list on its first entry, 1.
            if (reparto->posizione) selezionaPosizione(posizione != 0 ? posizione : reparto->reparto);
            iconew_->setChecked(reparto->icone == 1);
            escludow_->setChecked(reparto->escludopunti == 1);
        } else {
            // The department is no longer in the table. `nuovo_` is still true, so after the
            // message the form goes on as a new one, with no code proposed.
            ShowMsg(QStringLiteral("ATTENZIONE!!! Errore nel caricamento..."), stileMsg::errore, this);
            stato.repartoCorrente = 0;
        }
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
    // Placed after the `try`, so that the right is applied even when loading failed.
    command1_->setEnabled(leggiDirittiCollegato(this).concessa(QStringLiteral("reparti_gestione")));
}

void ali04a::conferma()
{
    // The form's numeric boxes are checked first; a refusal ends here with nothing read or
    // written.
    if (!CaselleNumeriche::controllaForm(this)) return;
    CaselleReparto caselle;
    // An existing department takes its code from the row opened and not from the box, so an update
    // cannot move it to another code.
    caselle.codice = nuovo_ ? codw_->text() : QString::number(repartoAperto_);
    caselle.descrizione = descw_->text();
    caselle.iva = ivaw_->currentData().toString();
    caselle.prezzo = przw_->text();
    caselle.prezzomax = przmaxw_->text();
    // The same test as in `coloraCaselle`: with neither button chosen the margin is fixed.
    caselle.margineFisso = !now_->isChecked();
    caselle.marg = margw_->text();
    caselle.note = notew_->toPlainText();
    caselle.colore = colorew_->currentData().toString();
    caselle.attivo = attivow_->isChecked();
    caselle.posizione = posizionew_->currentData().toInt();
    caselle.icone = iconew_->isChecked();
    caselle.escludopunti = escludow_->isChecked();
    caselle.caricati = CaselleNumeriche::del(this)->caricati();
    const auto letto = leggiCaselleReparto(caselle);
    // A refusal names the box at fault: the focus goes there and the form stays open with what was
    // typed.
    if (const auto* rifiuto = std::get_if<RifiutoReparto>(&letto)) {
        ShowMsg(rifiuto->messaggio, stileMsg::errore, this);
        using Casella = RifiutoReparto::Casella;
        switch (rifiuto->casella) {
        case Casella::codice: codw_->setFocus(); break;
        case Casella::iva: ivaw_->setFocus(); break;
        case Casella::prezzo: przw_->setFocus(); break;
        case Casella::prezzomax: przmaxw_->setFocus(); break;
        case Casella::marg: margw_->setFocus(); break;
        }
        return;
    }
    const Reparto& reparto = std::get<Reparto>(letto);
    // The lambda holds references to locals of this method, so it must run before `salvaETorna`
    // returns.
    salvaETorna(
        [&](const QSqlDatabase& dati) {
            // An update that finds no row with the opened code and stamp is reported as deleted,
            // and an insert that fails as a code already taken. The message and the box passed
            // below belong to that second case.
            if (!nuovo_)
                return aggiornaReparto(dati, reparto, timbroAperto_) ? Salvataggio::salvato : Salvataggio::eliminato;
            return inserisciReparto(dati, reparto) ? Salvataggio::salvato : Salvataggio::codiceOccupato;
        },
        QStringLiteral("ATTENZIONE!!! Codice reparto già presente in archivio..."), codw_);
}

void ali04a::annulla() { annullaETorna(nuovo_); }

void ali04a::tornaAllElenco()
{
    // Cleared so that the code just edited is not left behind for the next editor. `close` comes
    // last because it sets off the deletion of this form.
    statoCondiviso().repartoCorrente = 0;
    ali04::apri(this);
    close();
}
