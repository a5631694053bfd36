/*
 * Edits one article, new or stored, from loading its row to writing it back. The constructor
 * builds the boxes, connects them and then calls carica(), which takes the code from
 * statoCondiviso() and keeps the row read in caricata_. On saving, campi() gathers the boxes,
 * componiSchedaArticolo() turns them into a record or a refusal, and scriviSchedaArticolo() stores
 * it, with caricata_ as the reference for an existing row. The department and VAT choices live in
 * members beside their lists, so a code missing from a list is not lost.
 */
#include "masterdata/art15.h"

#include "db/numeriItaliani.h"
#include "masterdata/aperturaArticoli.h"
#include "masterdata/formArticoli.h"
#include "masterdata/ordineFornitore.h"
#include "platform/orologio.h"
#include "shell/arc01b.h"
#include "till/abilitazioni.h"
#include "till/basiDati.h"
#include "till/codiciEan.h"
#include "till/immaginiArticoli.h"
#include "till/importi.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/salvataggioCondiviso.h"
#include "till/statoCondiviso.h"
#include "widgets/caselleNumeriche.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>

#include <functional>

namespace {

// Ordered by article type, with type 1 at index 0; disponiCampi() reads the entry at type - 1.
constexpr const char* captionTipi[] = {"NORMALE", " DA REGALO PUNTI", "ACCONTO", "PLU", "A PESO", "Esente"};
constexpr int tipoAcconto = 3;
constexpr int tipoEsente = 6;

QString testoValore(double valore) { return testoNumero(valore); }

// Shows the description and carries the department code as item data, which is what carica()
// searches with findData().
void riempiReparti(QComboBox* lista, const QSqlDatabase& dati)
{
    QSqlQuery reparti =
        db::esegui(dati, QStringLiteral("SELECT reparto, descrizione FROM reparti ORDER BY descrizione COLLATE TESTI"));
    while (reparti.next()) lista->addItem(reparti.value(1).toString(), reparti.value(0));
    // A combo box selects its first item as soon as one is added. Clearing the selection keeps an
    // article without a department from appearing to have one.
    lista->setCurrentIndex(-1);
}

// Runs `azione` on Enter in `casella`.
void invioVerso(QWidget* casella, const std::function<void()>& azione)
{
    // Qt treats the main Enter key and the keypad one as different keys, so each needs its own
    // shortcut. Both belong to `casella` and act only while it has the focus.
    for (const int tasto : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* invio = new QShortcut(QKeySequence(tasto), casella, nullptr, nullptr, Qt::WidgetShortcut);
        QObject::connect(invio, &QShortcut::activated, casella, azione);
    }
}

}  // namespace

art15::art15(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , eanw_(new QLineEdit(this))
    , desarw_(new QLineEdit(this))
    , przpuw_(new QLineEdit(this))
    , valoreAppw_(new QLineEdit(this))
    , dbCombo6_(new QComboBox(this))
    , codrepw_(new QLineEdit(this))
    , dbCombo4_(new QComboBox(this))
    , codivaw_(new QLineEdit(this))
    , tipi_(new QButtonGroup(this))
    , escludo_(new QCheckBox(QStringLiteral("Esclude dal calcolo"), this))
    , qlimitew_(new QLineEdit(this))
    , qtaEntrataw_(new QLineEdit(QStringLiteral("0"), this))
    , qtaUscitaw_(new QLineEdit(QStringLiteral("0"), this))
    , qtaSaldow_(new QLineEdit(QStringLiteral("0"), this))
    , dataaggw_(new QLineEdit(this))
    , codbilw_(new QLineEdit(this))
    , numpw_(new QLineEdit(this))
    , dbCombo1_(new QComboBox(this))
    , unicow_(new QCheckBox(QStringLiteral("Unico"), this))
    , desoffw_(new QLineEdit(this))
    , scosalw_(new QLineEdit(this))
    , przsalw_(new QLineEdit(this))
    , data1w_(new QLineEdit(this))
    , data2w_(new QLineEdit(this))
    , pannello_(new QFrame(this))
    , immaginew_(new QLineEdit(pannello_))
    , image1_(new QLabel(pannello_))
    , posizionew_(new QComboBox(pannello_))
    , confermaw_(new PulsanteTouch(QStringLiteral("CONFERMA"), this))
    , annullaw_(new PulsanteTouch(QStringLiteral("ANNULLA"), this))
    , immaginePulsante_(new PulsanteTouch(QStringLiteral("IMMAGINE"), this))
    , inOrdinew_(new PulsanteTouch(QStringLiteral("IN ORDINE"), this))
{
    setObjectName(QStringLiteral("art15"));
    // close() also schedules the form for deletion, so the methods that call it do so as their
    // last step.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(12000), pixelDaTwips(9000));
    eanw_->setMaxLength(13);
    desarw_->setMaxLength(75);
    for (QLineEdit* c : {przpuw_, valoreAppw_, qtaEntrataw_}) c->setMaxLength(9);
    // Read-only boxes are filled by the program: codes mirror the lists, and the offer's values
    // come from caricaOfferta().
    for (QLineEdit* c : {codrepw_, codivaw_, qtaUscitaw_, qtaSaldow_, dataaggw_, codbilw_, numpw_, desoffw_, scosalw_,
                         przsalw_, data1w_, data2w_, immaginew_})
        c->setReadOnly(true);

    // carica() has to run last: it checks a radio button made by disponiCampi() and uses the
    // CaselleNumeriche object made by collegaTastiere().
    disponiCampi();
    disponiPannelloImmagine();
    collegaComandi();
    collegaTastiere();
    carica();
}

// The fields, the article type, the quantities, the offer block and the buttons, as the form lays them.
void art15::disponiCampi()
{
    auto* g = new QGridLayout(this);
    // Puts a caption in `colonna` and its box in the next column, so each call takes at least two
    // columns of the grid.
    auto campo = [this, g](const char* caption, QWidget* casella, int riga, int colonna, int larghezza = 1) {
        g->addWidget(new QLabel(QString::fromUtf8(caption), this), riga, colonna);
        g->addWidget(casella, riga, colonna + 1, 1, larghezza);
    };
    auto* check = new PulsanteTouch(this);
    check->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    connect(check, &QPushButton::clicked, this, &art15::calcolaCheck);
    campo("EAN", eanw_, 0, 0);
    g->addWidget(check, 0, 2);
    campo("Descrizione Articolo", desarw_, 1, 0, 5);
    campo("Prezzo al Pubblico", przpuw_, 2, 0);
    campo("Punti Carta Fidelity", valoreAppw_, 2, 3);
    campo("Reparto", dbCombo6_, 3, 0, 2);
    g->addWidget(codrepw_, 3, 3);
    campo("Iva", dbCombo4_, 4, 0, 2);
    g->addWidget(codivaw_, 4, 3);

    auto* tipologia = new QGroupBox(QStringLiteral("Tipologia articolo"), this);
    auto* righeTipi = new QGridLayout(tipologia);
    for (int t = 1; t <= 6; ++t) {
        auto* opzione = new QRadioButton(QString::fromUtf8(captionTipi[t - 1]), tipologia);
        // The button id is the article type itself, which lets carica() and tipo() use it without
        // a conversion. Type 4 sits in row 1, column 0.
        tipi_->addButton(opzione, t);
        righeTipi->addWidget(opzione, (t - 1) / 3, (t - 1) % 3);
    }
    // Hidden but still in the group: a stored article of this type can be checked by carica() and
    // keeps its type when saved.
    tipi_->button(tipoAcconto)->hide();
    g->addWidget(tipologia, 5, 0, 1, 3);
    auto* punti = new QGroupBox(QStringLiteral("Calcolo Punti"), this);
    auto* rigaPunti = new QVBoxLayout(punti);
    rigaPunti->addWidget(escludo_);
    g->addWidget(punti, 5, 3, 1, 3);

    auto* quantita = new QGroupBox(QStringLiteral("Gestione quantità"), this);
    auto* q = new QGridLayout(quantita);
    int colonna = 0;
    for (auto [caption, casella] : {std::pair<const char*, QLineEdit*>{"Entrata", qtaEntrataw_},
                                    {"Uscita", qtaUscitaw_},
                                    {"Giacenza", qtaSaldow_},
                                    {"Limite Q.tà", qlimitew_}}) {
        q->addWidget(new QLabel(QString::fromUtf8(caption), quantita), 0, colonna);
        q->addWidget(casella, 1, colonna++);
    }
    g->addWidget(quantita, 6, 0, 1, 6);
    campo("Data aggiorn.", dataaggw_, 7, 0);
    campo("Codice Bilancia", codbilw_, 7, 2);
    campo("Nr.prom.", numpw_, 7, 4);
    campo("Reparto Validità Storno Punti", dbCombo1_, 8, 0, 2);
    g->addWidget(unicow_, 8, 3);

    auto* offerta = new QGroupBox(QStringLiteral("Promozione e Offerta"), this);
    auto* o = new QGridLayout(offerta);
    colonna = 0;
    for (auto [caption, casella] : {std::pair<const char*, QLineEdit*>{"Offerta", desoffw_},
                                    {"Sconto", scosalw_},
                                    {"Prezzo Offerta", przsalw_},
                                    {"Dal", data1w_},
                                    {"Al", data2w_}}) {
        o->addWidget(new QLabel(QString::fromUtf8(caption), offerta), 0, colonna);
        o->addWidget(casella, 1, colonna++);
    }
    g->addWidget(offerta, 9, 0, 1, 6);
    colonna = 0;
    for (PulsanteTouch* p : {confermaw_, annullaw_, immaginePulsante_, inOrdinew_}) {
        p->setMinimumHeight(pixelDaTwips(800));
        // The first three buttons take one column each and the fourth takes columns 3 to 5,
        // filling the six columns of the form.
        g->addWidget(p, 10, colonna, 1, colonna < 3 ? 1 : 3);
        ++colonna;
    }
    annullaw_->setAnnulla(true);
}

void art15::disponiPannelloImmagine()
{
    // The picture panel, over the editor while it is open.
    pannello_->setFrameShape(QFrame::Box);
    pannello_->setAutoFillBackground(true);
    auto* p = new QGridLayout(pannello_);
    p->addWidget(new QLabel(QStringLiteral("Imposto Immagine Prodotto"), pannello_), 0, 0, 1, 3);
    p->addWidget(new QLabel(QStringLiteral("File"), pannello_), 1, 0);
    p->addWidget(immaginew_, 1, 1, 1, 2);
    image1_->setFixedSize(pixelDaTwips(2400), pixelDaTwips(2400));
    image1_->setScaledContents(true);
    image1_->setFrameShape(QFrame::Box);
    p->addWidget(image1_, 2, 0, 1, 2);
    p->addWidget(new QLabel(QStringLiteral("Posizione Tastiera"), pannello_), 3, 0);
    // Entry 0 is position 1, so carica() subtracts 1 and campi() adds it back.
    for (int posizione = 1; posizione <= 48; ++posizione) posizionew_->addItem(QString::number(posizione));
    p->addWidget(posizionew_, 3, 1);
    auto* seleziona = new PulsanteTouch(QStringLiteral("SELEZIONA"), pannello_);
    auto* confermaPannello = new PulsanteTouch(QStringLiteral("CONFERMA"), pannello_);
    auto* annullaPannello = new PulsanteTouch(QStringLiteral("ANNULLA"), pannello_);
    p->addWidget(seleziona, 2, 2);
    p->addWidget(confermaPannello, 4, 0);
    p->addWidget(annullaPannello, 4, 2);
    // The panel is placed by hand and is not part of the form's grid, which lets it lie over the
    // other boxes.
    pannello_->setGeometry(rettangoloDaTwips(1500, 1000, 6600, 5400));
    pannello_->hide();
    connect(confermaPannello, &QPushButton::clicked, this, &art15::chiudiPannelloImmagine);
    connect(annullaPannello, &QPushButton::clicked, this, &art15::chiudiPannelloImmagine);
    connect(seleziona, &QPushButton::clicked, this, [this] {
        auto* chooser = new arc01b(this);
        connect(chooser, &arc01b::fileScelto, this, &art15::scegliImmagine);
        mostraSopra(chooser, this);
    });
}

void art15::collegaComandi()
{
    connect(confermaw_, &QPushButton::clicked, this, &art15::conferma);
    connect(annullaw_, &QPushButton::clicked, this, &art15::annulla);
    connect(inOrdinew_, &QPushButton::clicked, this, &art15::inOrdine);
    connect(immaginePulsante_, &QPushButton::clicked, this, &art15::apriPannelloImmagine);
    connect(tipi_, &QButtonGroup::idClicked, this, &art15::scegliTipo);
    // The activated signal comes from the operator's choice and not from setCurrentIndex(), so the
    // selections made in carica() do not pass through these functions.
    connect(dbCombo6_, &QComboBox::activated, this, [this](int i) {
        // The member is what gets saved; the read-only box beside the list just displays it.
        repartoCorrente_ = dbCombo6_->itemData(i).toInt();
        codrepw_->setText(QString::number(repartoCorrente_));
    });
    connect(dbCombo4_, &QComboBox::activated, this, [this](int i) {
        chiaro();
        coloraCasella(dbCombo4_, coloreCasellaFuoco);
        codiceIvaCorrente_ = dbCombo4_->itemData(i).toString();
        codivaw_->setText(codiceIvaCorrente_);
    });
    connect(dbCombo1_, &QComboBox::activated, this, [this](int i) { repartoPunti_ = dbCombo1_->itemData(i).toInt(); });
    connect(przpuw_, &QLineEdit::returnPressed, this, [this] {
        QString testo = przpuw_->text();
        przpuw_->setText(convertiPuntoInVirgola(testo));
    });
    // Enter goes from the department to the VAT rate, and on to CONFERMA where the operator may save.
    invioVerso(dbCombo6_, [this] { dbCombo4_->setFocus(); });
    invioVerso(dbCombo4_, [this] {
        // A disabled button cannot take the focus, so without the right to save Enter leaves it on
        // the VAT list.
        if (confermaw_->isEnabled()) confermaw_->setFocus();
    });
    // click() does nothing on a disabled button, so Enter cannot get round the missing right.
    invioVerso(confermaw_, [this] { confermaw_->click(); });
}

void art15::collegaTastiere()
{
    for (auto [nome, casella] : {std::pair<const char*, QLineEdit*>{"desarw", desarw_},
                                 {"eanw", eanw_},
                                 {"przpuw", przpuw_},
                                 {"valore_appw", valoreAppw_},
                                 {"qtaEntrataw", qtaEntrataw_},
                                 {"qlimitew", qlimitew_}})
        registraCasella(objectName(), QString::fromUtf8(nome), casella);
    // The save reads these boxes by the same rules, and knows them by name.
    auto* numeri = new CaselleNumeriche(this);
    for (auto [casella, box] : {std::pair{CasellaArticolo::prezzo, przpuw_}, {CasellaArticolo::punti, valoreAppw_},
                                {CasellaArticolo::limite, qlimitew_}, {CasellaArticolo::entrata, qtaEntrataw_},
                                {CasellaArticolo::uscita, qtaUscitaw_}}) {
        box->setObjectName(nomeCasellaArticolo(casella));
        // Boxes are declared here before carica() loads values into them. A box added to the save
        // needs its rule in this list as well.
        numeri->dichiara(box, regolaCasellaArticolo(casella));
    }
    auto* caselle = new CaselleForm(this);
    caselle->collega(desarw_, TipoTastiera::alfanumerica, 2, 70, 3600);
    caselle->collega(eanw_, TipoTastiera::numerica, 1, 375, 1500);
    caselle->collega(przpuw_, TipoTastiera::numerica, 2, 2850, 3375);
    caselle->collega(qtaEntrataw_, TipoTastiera::numerica, 4, 7500, 3525);
    caselle->collega(qlimitew_, TipoTastiera::numerica, 53, 5500, 5000);
    // Connected without a keyboard of its own: whether one appears depends on the lock, which is
    // tested in alFuoco below.
    caselle->collega(valoreAppw_);
    caselle->collega(dbCombo6_);
    caselle->collega(dbCombo4_);
    caselle->alFuoco = [this](QWidget* casella) {
        if (casella == valoreAppw_) {
            // A locked points box keeps its locked colour and brings up no keyboard. Where the box
            // is open, the keyboard also depends on the printer type passed to usaTastieraVideo().
            coloraCasella(casella, valoreAppw_->isReadOnly() ? coloreCasellaBloccata : coloreCasellaFuoco);
            if (!valoreAppw_->isReadOnly() && usaTastieraVideo(statoCondiviso().tipoStampante)) {
                impostaTastieraNum(3, 2850, 4050, this);
                mostraTastieraNum();
            }
            return;
        }
        // The earlier highlight is removed first; the other way round, chiaro() would turn the box
        // just entered white again.
        chiaro();
        coloraCasella(casella, coloreCasellaFuoco);
        // With the whole price selected, the first key typed replaces it.
        if (casella == przpuw_) przpuw_->selectAll();
    };
}

void art15::carica()
{
    StatoCondiviso& stato = statoCondiviso();
    // Kept in a member because the shared code may change or be cleared while the editor is open;
    // the save and inOrdine() use this copy.
    codiceAperto_ = stato.codiceCorrente;
    setWindowTitle(stato.modoEditorArticolo == QStringLiteral("N") ? QStringLiteral("Inserimento articolo")
                                                                   : QStringLiteral("Modifica articolo"));
    // A new article starts as type 1 with the points box locked. A stored type from 2 to 6
    // replaces this below, and another value leaves it in place.
    tipi_->button(1)->setChecked(true);
    scegliTipo(1);
    chiaro();
    try {
        const QSqlDatabase dati = datiCassa(stato);
        const std::optional<SchedaArticolo> scheda = leggiSchedaArticolo(dati, codiceAperto_);
        // Whether the save inserts or updates depends on the row being found. The mode in
        // statoCondiviso() just sets the title here and the question asked by annulla().
        nuovo_ = !scheda;
        caricata_ = scheda;
        if (scheda) {
            const SchedaArticolo& s = *scheda;
            eanw_->setText(codiceAperto_);
            // The code of a stored article cannot be edited, and the lock also tells chiaro() to
            // leave this box's colour alone.
            eanw_->setReadOnly(true);
            coloraCasella(eanw_, coloreCasellaBloccata);
            // An article without a VAT rate gets an empty code, which skips the search in the
            // rates further down.
            codiceIvaCorrente_ = s.ivaPresente ? QString::number(s.ivart) : QString();
            desarw_->setText(s.desart);
            CaselleNumeriche* numeri = CaselleNumeriche::del(this);
            // Hands over the value along with its text. campi() later passes the loaded values to
            // the save together with what the boxes show.
            numeri->carica(przpuw_, formattaImporto(s.przpub), s.przpub);
            if (s.tipart >= 2 && s.tipart <= 6) {
                tipi_->button(s.tipart)->setChecked(true);
                // setChecked() does not emit idClicked, so the points box has to be locked or
                // unlocked by an explicit call.
                scegliTipo(s.tipart);
            }
            // A gift article shows its stored points; a locked box stays blank.
            if (s.tipart < tipoAcconto || s.tipart > 5)
                numeri->carica(valoreAppw_, s.valoreApp == 0 ? QString() : testoValore(s.valoreApp),
                               Valuta::daDouble(s.valoreApp));
            escludo_->setChecked(s.escludopunti != 0);
            // A missing limit stays blank, which keeps it distinct from a limit of 0.
            if (s.qlimite) numeri->carica(qlimitew_, QString::number(*s.qlimite), Valuta::daUnita(*s.qlimite));
            else qlimitew_->clear();
            numeri->carica(qtaEntrataw_, testoValore(s.qtaEntrata), Valuta::daDouble(s.qtaEntrata));
            numeri->carica(qtaUscitaw_, testoValore(s.qtaUscita), Valuta::daDouble(s.qtaUscita));
            qtaSaldow_->setText(testoValore(s.giacenza));
            dataaggw_->setText(s.dataagg.toString(QStringLiteral("dd/MM/yyyy")));
            codbilw_->setText(s.codbil);
            numpw_->setText(QString::number(s.numpro));
            unicow_->setChecked(s.unico != 0);
            immaginew_->setText(s.immagine);
            if (s.posimage >= 1 && s.posimage <= 48) posizionew_->setCurrentIndex(s.posimage - 1);
            repartoCorrente_ = s.codrep;
            repartoPunti_ = s.codrepsolopunti;
            codrepw_->setText(QString::number(repartoCorrente_));
            codivaw_->setText(codiceIvaCorrente_);
            mostraImmagine();
            if (s.numpro != 0) caricaOfferta(s.numpro);
        }
        QSqlQuery aliquote =
            db::esegui(dati, QStringLiteral("SELECT codali, dscaliquo FROM aliquote ORDER BY dscaliquo COLLATE TESTI"));
        while (aliquote.next()) dbCombo4_->addItem(aliquote.value(1).toString(), aliquote.value(0));
        // Undoes the automatic selection of the first rate, so an article without a VAT code shows
        // none.
        dbCombo4_->setCurrentIndex(-1);
        bool continua = true;
        if (!codiceIvaCorrente_.isEmpty()) {
            // The rates are searched by a code padded to two digits: a stored 4 is looked up as
            // "04".
            const int indice =
                dbCombo4_->findData(QStringLiteral("%1").arg(codiceIvaCorrente_.toInt(), 2, 10, QLatin1Char('0')));
            if (indice < 0) {
                ShowMsg(QStringLiteral("Attenzione... Aliquota Iva non presente in archivio."), stileMsg::errore,
                        QString(), this, 0, -1, -1);
                // With an unknown rate the department lists stay unfilled. The department codes
                // read from the article remain in their members.
                continua = false;
            } else {
                dbCombo4_->setCurrentIndex(indice);
            }
        }
        if (continua) {
            riempiReparti(dbCombo6_, dati);
            riempiReparti(dbCombo1_, dati);
            // The article's own department comes first. If it is not found the loop ends there,
            // and the points department is not selected either.
            for (auto [lista, codice] : {std::pair{dbCombo6_, repartoCorrente_}, std::pair{dbCombo1_, repartoPunti_}}) {
                // Code 0 means no department, which is not an error.
                if (codice == 0) continue;
                const int indice = lista->findData(codice);
                if (indice < 0) {
                    ShowMsg(QStringLiteral("Attenzione...Codice reparto non presente in archivio"), stileMsg::errore,
                            QString(), this, 0, -1, -1);
                    if (lista == dbCombo6_) break;
                } else {
                    lista->setCurrentIndex(indice);
                }
            }
        }
        dirittoSalva_ =
            leggiAbilitazioniOperatore(dati, stato.codOperatore).concessa(QStringLiteral("articoli_gestione"));
    } catch (const db::ErroreDatabase& errore) {
        // A failed load may leave the boxes half filled, so saving is switched off whatever the
        // operator's rights.
        dirittoSalva_ = false;
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
    confermaw_->setEnabled(dirittoSalva_);
}

// Fills the offer block of the form, which is for display and is not collected by campi(). An
// offer number without a row gives a message and leaves the block blank.
void art15::caricaOfferta(int numero)
{
    QSqlQuery offerta = db::esegui(datiCassa(statoCondiviso()),
                                   QStringLiteral("SELECT descrizione, sconto, prezzo, data_inizio, data_fine "
                                                  "FROM offerte WHERE offerta = ?"),
                                   {numero});
    if (!offerta.next()) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! All'articolo è associata un'offerta inesistente..."), stileMsg::errore,
                this);
        return;
    }
    desoffw_->setText(offerta.value(0).toString());
    scosalw_->setText(offerta.value(1).isNull() ? QString() : testoNumero(offerta.value(1).toDouble()));
    przsalw_->setText(formattaImporto(offerta.value(2).toDouble()));
    // The date is stored as text and goes through a real date to be shown day first. An invalid
    // date formats to an empty string.
    data1w_->setText(db::dataDaTesto(offerta.value(3).toString()).date().toString(QStringLiteral("dd/MM/yyyy")));
    data2w_->setText(db::dataDaTesto(offerta.value(4).toString()).date().toString(QStringLiteral("dd/MM/yyyy")));
}

void art15::mostraImmagine()
{
    const QString file = fileImmagineArticolo(statoCondiviso().cartellaBase, immaginew_->text());
    // With no file name, or a file that is gone, an empty pixmap removes the picture shown before.
    image1_->setPixmap(!file.isEmpty() && QFileInfo::exists(file) ? QPixmap(file) : QPixmap());
}

// Opens the points box for gift articles and locks it for other types. Locking also clears it, so
// points typed for a gift are lost when the type changes to NORMALE, for instance.
void art15::scegliTipo(int tipo)
{
    // The exempt type leaves the points box as the type chosen before it had set it.
    if (tipo == tipoEsente) return;
    const bool regalo = tipo == tipoRegalo;
    valoreAppw_->setReadOnly(!regalo);
    coloraCasella(valoreAppw_, regalo ? 0xFFFFFF : coloreCasellaBloccata);
    if (!regalo) valoreAppw_->clear();
}

// checkedId() is -1 when no button is checked, and that falls back to type 1.
int art15::tipo() const { return std::max(1, tipi_->checkedId()); }

// Takes the focus colour off the boxes. The EAN and points boxes need their own tests, because a
// locked one must keep the colour that marks it as locked.
void art15::chiaro()
{
    for (QWidget* c : std::initializer_list<QWidget*>{dbCombo4_, dbCombo6_, desarw_, przpuw_, qtaEntrataw_})
        coloraCasella(c, 0xFFFFFF);
    if (!eanw_->isReadOnly()) coloraCasella(eanw_, 0xFFFFFF);
    coloraCasella(valoreAppw_, valoreAppw_->isReadOnly() ? coloreCasellaBloccata : 0xFFFFFF);
}

void art15::calcolaCheck()
{
    // Uses the first 12 characters, so a full 13-digit code has its last digit replaced instead of
    // a second one appended. The result fits the box's limit of 13.
    const QString dodici = eanw_->text().left(12);
    eanw_->setText(dodici + QString::number(cifraControlloEan(dodici)));
}

// Collects the boxes as typed, without checking them: componiSchedaArticolo() does the conversion
// and can refuse a value by naming its box.
CampiArticolo art15::campi() const
{
    CampiArticolo c;
    c.ean = eanw_->text();
    c.descrizione = desarw_->text();
    c.prezzo = przpuw_->text();
    c.punti = valoreAppw_->text();
    c.limite = qlimitew_->text();
    c.entrata = qtaEntrataw_->text();
    c.uscita = qtaUscitaw_->text();
    c.tipo = tipo();
    // Taken from the member and not from the list, so a department that could not be selected on
    // loading is still passed on. The VAT code and the points department work the same way.
    c.reparto = repartoCorrente_;
    c.codiceIva = codiceIvaCorrente_;
    c.repartoPunti = repartoPunti_;
    c.escludo = escludo_->isChecked();
    c.unico = unicow_->isChecked();
    c.immagine = immaginew_->text();
    c.posizione = posizionew_->currentIndex() + 1;
    // Goes with the texts, so that the save also has the values as they were loaded.
    c.caricati = CaselleNumeriche::del(this)->caricati();
    return c;
}

// Shows the operator the box that stopped the save. `bersaglio` is used right after the switch
// without a test, so a value added to CasellaArticolo needs a case here.
void art15::evidenzia(CasellaArticolo casella)
{
    chiaro();
    QWidget* bersaglio = nullptr;
    switch (casella) {
    case CasellaArticolo::ean: bersaglio = eanw_; break;
    case CasellaArticolo::descrizione: bersaglio = desarw_; break;
    case CasellaArticolo::iva: bersaglio = dbCombo4_; break;
    case CasellaArticolo::prezzo: bersaglio = przpuw_; break;
    case CasellaArticolo::reparto: bersaglio = dbCombo6_; break;
    case CasellaArticolo::punti: bersaglio = valoreAppw_; break;
    case CasellaArticolo::limite: bersaglio = qlimitew_; break;
    case CasellaArticolo::entrata: bersaglio = qtaEntrataw_; break;
    case CasellaArticolo::uscita: bersaglio = qtaUscitaw_; break;
    }
    coloraCasella(bersaglio, coloreCasellaFuoco);
    bersaglio->setFocus();
}

// Saves the article and returns true once it is stored. On a refusal, a duplicate code, a row
// deleted meanwhile or a database error it shows a message and returns false, leaving the form
// open with what was typed.
bool art15::agg_art()
{
    StatoCondiviso& stato = statoCondiviso();
    try {
        const QSqlDatabase dati = datiCassa(stato);
        // The result is either a refusal, with its message and the box at fault, or the complete
        // record to write.
        const auto esito = componiSchedaArticolo(dati, campi(), nuovo_, codiceAperto_, orologio().oggi());
        if (const auto* rifiuto = std::get_if<RifiutoArticolo>(&esito)) {
            ShowMsg(rifiuto->messaggio, stileMsg::errore, this);
            evidenzia(rifiuto->casella);
            return false;
        }
        const SchedaArticolo& s = std::get<SchedaArticolo>(esito);
        // A new article has no earlier row to compare with, so none is passed. For an existing one
        // caricata_ tells the write which row, and which values, the editor started from.
        switch (scriviSchedaArticolo(dati, s, nuovo_ ? std::nullopt : caricata_)) {
        case SchedaScritta::scritta: break;
        case SchedaScritta::codicePresente:
            ShowMsg(messaggioCodiceEanPresente, stileMsg::errore, this);
            evidenzia(CasellaArticolo::ean);
            return false;
        // There is no box to correct in this case, so none is highlighted.
        case SchedaScritta::eliminata: ShowMsg(messaggioEliminatoAltrove, stileMsg::errore, this); return false;
        }
        if (!nuovo_) {
            // The boxes now show what the row loaded holds.
            const QVariant timbro = caricata_->timbro;
            caricata_ = s;
            caricata_->timbro = timbro;
        }
        // Shows the price and the stock as stored, which may differ in form from what was typed.
        przpuw_->setText(testoNumero(s.przpub));
        qtaSaldow_->setText(testoValore(s.giacenza));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return false;
    }
    // Cleared after a successful write, so the next editor does not open on this article by
    // accident.
    stato.codiceCorrente.clear();
    ShowMsg(QStringLiteral("Operazione eseguita con successo ..."), stileMsg::informazione, this);
    return true;
}

void art15::conferma()
{
    if (!agg_art()) return;
    // The list refresh is tried after each successful save. The search filter opens just when that
    // call returns false and no article is noted in articoloDaVendita.
    if (!aggiornaElencoFlaggato() && statoCondiviso().articoloDaVendita.trimmed().isEmpty()) apriFiltroArticoli(this);
    close();
}

void art15::annulla()
{
    StatoCondiviso& stato = statoCondiviso();
    // Outside the new-article mode the form closes without asking, and changes not confirmed are
    // dropped. A new article asks first, and an answer other than yes keeps the form open.
    if (stato.modoEditorArticolo != QStringLiteral("N")) {
        stato.codiceCorrente.clear();
        close();
        return;
    }
    if (ShowMsg(QStringLiteral("Sei sicuro di voler uscire senza salvare questo Articolo ?"), stileMsg::siNo, this)
        == rispostaMsg::si)
        close();
}

void art15::inOrdine()
{
    // Orders the article under the code the form was opened with, whatever the EAN box shows. The
    // boxes are not saved on this path.
    const OrdineFornitore ordine = mettiInOrdine(statoCondiviso().percorsoServer, codiceAperto_, pingerDiSistema());
    const MessaggioOrdine messaggio = messaggioOrdine(ordine.esito);
    // An outcome with an empty text is passed over in silence; the form closes in either case.
    if (!messaggio.testo.isEmpty()) ShowMsg(messaggio.testo, messaggio.stile, QString(), this, 0, -1, -1);
    close();
}

void art15::apriPannelloImmagine()
{
    // Off while the panel is up, so the form cannot be saved or left through them with the panel
    // open.
    for (PulsanteTouch* p : {confermaw_, immaginePulsante_, annullaw_}) p->setEnabled(false);
    pannello_->show();
    // The panel shares the form with the other boxes and could otherwise be drawn beneath them.
    pannello_->raise();
}

void art15::chiudiPannelloImmagine()
{
    pannello_->hide();
    immaginePulsante_->setEnabled(true);
    annullaw_->setEnabled(true);
    // Goes back to the operator's right and not simply to enabled, or opening and closing the
    // panel would unlock the save.
    confermaw_->setEnabled(dirittoSalva_);
}

void art15::scegliImmagine(const QString& percorso)
{
    // A refused file leaves the current picture and its name unchanged. For an accepted one the
    // box takes the name returned in `memorizzata`, not the path chosen, and mostraImmagine()
    // resolves it from the same base folder.
    const ImmagineScelta scelta = acquisisciImmagine(statoCondiviso().cartellaBase, percorso);
    if (!scelta.accettata) {
        ShowMsg(scelta.messaggio, stileMsg::errore, this);
        return;
    }
    immaginew_->setText(scelta.memorizzata);
    mostraImmagine();
}

void art15::closeEvent(QCloseEvent* evento)
{
    // The on-screen keyboards are closed by hand, so that none is left open once the form is gone.
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}
