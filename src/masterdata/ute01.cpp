/*
 * Shows the till's company and device settings in a window of six tabs and writes them back. The
 * constructor builds the boxes; `carica` must then take the working copy `copia_`, fill the port
 * lists and show the stored row. `perOgniCasella` pairs boxes with fields of `ImpostazioniCassa`,
 * and both `mostra` and `leggiControlli` walk it, each treating the printer type, the offer prefix
 * and the model frame apart. `salva` reads the boxes, has them checked, stores them and closes the
 * form. The working year goes another way: `annoScelto` puts it in the shared state at once.
 */
#include "masterdata/ute01.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "masterdata/lanciatoriTastiera.h"
#include "platform/orologio.h"
#include "shell/formShell.h"
#include "shell/main.h"
#include "till/abilitazioni.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/parametriPorta.h"
#include "till/salvataggioImpostazioni.h"
#include "till/statoCondiviso.h"
#include "widgets/caselleNumeriche.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/slotTastiere.h"
#include "widgets/tastiere.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The colour is written with blue in the high byte and red in the low one, so 0x0000FFFF is full
// red and full green, which is yellow. Read as red, green, blue it would be cyan.
const QColor giallo = coloreVb(0x0000FFFF);
// Each radio button carries its stored code in this property. `scegli` finds the button to check
// by it and `codiceScelto` reads it back, so captions can change without touching the stored
// values.
constexpr char proprietaCodice[] = "codiceOpzione";

// The first field is the object name of a box. `costruisci` looks each one up and uses the result
// without a test, so an entry whose box does not exist would crash the form when it opens.
const LanciatoreTastiera lanciatori[] = {
    {"ragsocw", TipoTastiera::alfanumerica, 17, 70, 1800}, {"ragsoc2w", TipoTastiera::alfanumerica, 18, 70, 2650},
    {"indirw", TipoTastiera::alfanumerica, 19, 70, 4150},  {"cittaw", TipoTastiera::alfanumerica, 20, 70, 4150},
    {"provw", TipoTastiera::alfanumerica, 21, 70, 4150},   {"attivw", TipoTastiera::alfanumerica, 22, 70, 1200},
    {"notew", TipoTastiera::alfanumerica, 23, 70, 1200},   {"serverw", TipoTastiera::alfanumerica, 24, 70, 1200},
    {"codfiw", TipoTastiera::numerica, 16, 1250, 2650},    {"pivaw", TipoTastiera::numerica, 17, 7050, 2650},
    {"capw", TipoTastiera::numerica, 18, 1250, 4150},      {"tel1w", TipoTastiera::numerica, 19, 5850, 5200},
    {"tel2w", TipoTastiera::numerica, 20, 5850, 5200},     {"faxw", TipoTastiera::numerica, 21, 5850, 5200},
    {"precartew", TipoTastiera::numerica, 22, 5750, 6000}, {"fondocassaw", TipoTastiera::numerica, 54, 1250, 4150},
};

// Boxes that turn yellow when they get the focus.
const char* const caselleEvidenziate[] = {"capw", "cittaw", "codfiw", "indirw", "notew", "provw"};

// The object name is more than a label: the keyboard table, the highlighting and the memory of
// loaded numbers all find a box by it. A maximum of 0 leaves the line edit's own limit in place.
QLineEdit* casella(QWidget* parent, const char* nome, int larghezzaMassima = 0)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(nome));
    if (larghezzaMassima > 0) box->setMaxLength(larghezzaMassima);
    return box;
}

QGroupBox* cornice(const QString& titolo, QWidget* parent, const char* nome = nullptr)
{
    auto* gruppo = new QGroupBox(titolo, parent);
    if (nome) gruppo->setObjectName(QString::fromLatin1(nome));
    // A layout created with a widget as its parent installs itself there and belongs to it, so the
    // pointer need not be kept.
    new QGridLayout(gruppo);
    return gruppo;
}

// The cast is unchecked: the widget must have a grid as its layout, as the frames made by
// `cornice` do.
QGridLayout* griglia(QWidget* w) { return static_cast<QGridLayout*>(w->layout()); }

// A tab's page inside a scroll area: on the form's fixed size its boxes keep their height instead of
// being squeezed to unusable lines.
QWidget* scorrevole(QWidget* pagina)
{
    // The area is made without a parent; `addTab` takes it over, and the area in turn owns the
    // page. A tab's widget is therefore the area and not the page, which `salva` allows for when
    // it looks for the tab of a box.
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(pagina);
    return area;
}

// Adds one choice to a group. The group keeps the choices exclusive and the grid places them; the
// button is returned so that the caller can add a tooltip or a starting choice.
QRadioButton* opzione(QButtonGroup* gruppo, QWidget* cornice, const char* nome, const QString& caption,
                      const QString& codice, int riga, int colonna = 0)
{
    auto* bottone = new QRadioButton(caption, cornice);
    bottone->setObjectName(QString::fromLatin1(nome));
    bottone->setProperty(proprietaCodice, codice);
    gruppo->addButton(bottone);
    griglia(cornice)->addWidget(bottone, riga, colonna);
    return bottone;
}

QCheckBox* spunta(QWidget* cornice, const char* nome, const QString& caption, int riga = 0, int colonna = 0)
{
    auto* box = new QCheckBox(caption, cornice);
    box->setObjectName(QString::fromLatin1(nome));
    griglia(cornice)->addWidget(box, riga, colonna);
    return box;
}

QComboBox* combo(QWidget* parent, const char* nome)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(nome));
    return box;
}

// No checked option gives an empty text, and `scegli` with an empty text checks none, so a setting
// without a choice survives being shown and read back.
QString codiceScelto(const QButtonGroup* gruppo)
{
    const QAbstractButton* scelto = gruppo->checkedButton();
    return scelto ? scelto->property(proprietaCodice).toString() : QString();
}

// What a numeric option group holds with no option checked.
constexpr int nessunaScelta = -1;

// "No choice" needs a value of its own because 0 is the code of a real option in the alarm,
// scanner and scale groups.
int interoScelto(const QButtonGroup* gruppo)
{
    const QString codice = codiceScelto(gruppo);
    return codice.isEmpty() ? nessunaScelta : codice.toInt();
}

// Checks the option of a code; a code without option leaves none checked.
void scegli(QButtonGroup* gruppo, const QString& codice)
{
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
    // buttons are set; otherwise a code without an option would leave the previous choice showing.
    // Setting a button this way emits no `buttonClicked`, so `sceltaCambiata` does not run.
    gruppo->setExclusive(false);
    for (QAbstractButton* bottone : gruppo->buttons())
        bottone->setChecked(!codice.isEmpty() && bottone->property(proprietaCodice).toString() == codice);
    gruppo->setExclusive(true);
}

void scegli(QButtonGroup* gruppo, int codice)
{
    // -1 turns into the empty text that checks nothing; 2 turns into "2", the form in which the
    // buttons hold their codes.
    scegli(gruppo, codice == nessunaScelta ? QString() : QString::number(codice));
}

// A combo of the ports, which shows and gives the port code rather than its text.
struct Porta {
    // The wrapper gives port combos a type of their own, so that overload resolution in `mostra`
    // and `leggiControlli` picks the lambda for ports and not the one for plain combos.
    QComboBox* box;
};

// One callable of several lambdas, each taking one kind of box.
template <typename... Lambda>
struct Sovraccarico : Lambda... {
    using Lambda::operator()...;
};

// A port combo lists `porte`: the description shown, the code as its value.
void mostraPorta(QComboBox* porte, const QString& codice)
{
    // The items hold their codes as integers, so the search must use one too. A blank code
    // converts to 0, which is why the test below also asks that the code is not empty: a port with
    // code 0 would otherwise be selected.
    const int indice = porte->findData(codice.toInt());
    if (!codice.isEmpty() && indice >= 0)
        porte->setCurrentIndex(indice);
    else {
        // The selection is cleared before the text is set, because clearing it also empties the
        // edit line.
        porte->setCurrentIndex(-1);
        porte->setEditText(codice);
    }
}

// The port the combo shows: the code of the listed port whose text it holds, else the text as typed
// (read as a port by the save), whether or not Enter confirmed it.
QString portaScelta(const QComboBox* porte)
{
    // `Qt::MatchFixedString` compares the whole text without regard to case, so a description
    // typed in small letters still gives its port's code.
    const int indice = porte->findText(porte->currentText(), Qt::MatchFixedString);
    return indice >= 0 ? porte->itemData(indice).toString() : porte->currentText();
}

// An editable combo takes what is typed as its text: Enter adds no item to its list.
QComboBox* comboModificabile(QWidget* parent, const char* nome)
{
    QComboBox* box = combo(parent, nome);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

void mostraTesto(QComboBox* box, const QString& testo)
{
    // Unlike the port search this one is exact and respects case. A text missing from the list
    // selects nothing and is put in the edit line, so the combo must be editable for it to show.
    const int indice = box->findText(testo);
    box->setCurrentIndex(indice);
    if (indice < 0) box->setEditText(testo);
}

// A port combo: editable, so that a stored port code missing from `porte` shows and is saved again.
QComboBox* comboPorta(QWidget* parent, const char* nome) { return comboModificabile(parent, nome); }

QComboBox* comboSeriale(QWidget* parent, const char* nome, ParametroPorta tipo)
{
    // Editable so that a stored value outside the list, or the "0" of a missing row, still shows.
    QComboBox* box = comboModificabile(parent, nome);
    box->addItems(testiParametroPorta(tipo));
    return box;
}

void aggiungiConEtichetta(QGridLayout* g, const QString& etichetta, QWidget* w, int riga, int colonna = 0)
{
    // The label takes the given column and the box the next one, so several pairs in one row must
    // start two columns apart, as the address line does with 0, 2, 4 and 6.
    g->addWidget(new QLabel(etichetta, w->parentWidget()), riga, colonna);
    g->addWidget(w, riga, colonna + 1);
}

}  // namespace

ute01::ute01(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("ute01"));
    // Closing the form also disposes of it, so `salva` and `esci` call `close()` as their last
    // step.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Gestione Aziende"));
    setFixedSize(pixelDaTwips(11900), pixelDaTwips(8900));
    // This has to come first: everything below works on box pointers that it sets.
    costruisci();
    // The save's check reads these boxes by the same rules.
    auto* numeri = new CaselleNumeriche(this);
    // The cast to `QLineEdit` holds because `casellaDelCampo` gives a line edit for each of these
    // six fields. A field shown in a combo, such as the till number, must be declared apart as is
    // done below.
    for (const CampoImpostazioni campo : {CampoImpostazioni::fondoCassa, CampoImpostazioni::listino,
                                          CampoImpostazioni::top, CampoImpostazioni::left, CampoImpostazioni::altezza,
                                          CampoImpostazioni::larghezza})
        numeri->dichiara(static_cast<QLineEdit*>(casellaDelCampo(int(campo))), regolaImpostazione(campo));
    // The till number and the working year are typed in their combos.
    numeri->dichiara(nrcassaw_, regolaImpostazione(CampoImpostazioni::nrCassa));
    // The combo is built as a plain list, and `lineEdit()` further down is null until it is
    // editable. Its insert policy stays the default, so a typed year confirmed with Enter is added
    // to the list; `annoScelto` takes a refused one out again.
    DBCombo3_->setEditable(true);
    numeri->dichiara(DBCombo3_, regolaAnnoLavoro);
    // The combo activates no empty line: its Enter is told here.
    connect(DBCombo3_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (DBCombo3_->currentText().isEmpty()) annoScelto({});
    });
}

// Builds the fixed upper part, the six tabs and the two buttons, and connects them last. The tabs
// must exist before the event filters are installed, since most of the boxes looked up by name are
// created in them.
void ute01::costruisci()
{
    auto* colonna = new QVBoxLayout(this);

    QGroupBox* nome = cornice(QStringLiteral("Ragione Sociale"), this);
    ragsocw_ = casella(nome, "ragsocw", 50);
    ragsoc2w_ = casella(nome, "ragsoc2w", 50);
    griglia(nome)->addWidget(ragsocw_, 0, 0);
    griglia(nome)->addWidget(ragsoc2w_, 1, 0);
    QGroupBox* fiscali = cornice(QStringLiteral("Codice fiscale e Partita Iva"), this);
    codfiw_ = casella(fiscali, "codfiw", 16);
    pivaw_ = casella(fiscali, "pivaw", 11);
    griglia(fiscali)->addWidget(codfiw_, 0, 0);
    griglia(fiscali)->addWidget(pivaw_, 1, 0);
    auto* testa = new QHBoxLayout;
    testa->addWidget(nome, 2);
    testa->addWidget(fiscali, 1);
    colonna->addLayout(testa);

    QGroupBox* indirizzo = cornice(QString(), this);
    indirw_ = casella(indirizzo, "indirw", 30);
    capw_ = casella(indirizzo, "capw", 5);
    cittaw_ = casella(indirizzo, "cittaw", 20);
    provw_ = casella(indirizzo, "provw", 2);
    aggiungiConEtichetta(griglia(indirizzo), QStringLiteral("Indirizzo"), indirw_, 0, 0);
    aggiungiConEtichetta(griglia(indirizzo), QStringLiteral("Cap"), capw_, 0, 2);
    aggiungiConEtichetta(griglia(indirizzo), QStringLiteral("Località"), cittaw_, 0, 4);
    aggiungiConEtichetta(griglia(indirizzo), QStringLiteral("Prov."), provw_, 0, 6);
    colonna->addWidget(indirizzo);

    schede_ = new QTabWidget(this);
    schede_->setObjectName(QStringLiteral("schede"));
    schede_->addTab(scorrevole(costruisciGenerale()), QStringLiteral("Generale"));
    schede_->addTab(scorrevole(costruisciAltriDati()), QStringLiteral("Altri Dati"));
    schede_->addTab(scorrevole(costruisciStampante()), QStringLiteral("Stampante"));
    schede_->addTab(scorrevole(costruisciScanner()), QStringLiteral("Scanner"));
    schede_->addTab(scorrevole(costruisciCheckOut()), QStringLiteral("CheckOut"));
    schede_->addTab(scorrevole(costruisciDisplay()), QStringLiteral("Display"));
    colonna->addWidget(schede_, 1);

    auto* pulsanti = new QHBoxLayout;
    Command2_ = new PulsanteTouch(QStringLiteral("SALVA"), this);
    Command2_->setObjectName(QStringLiteral("Command2"));
    Command6_ = new PulsanteTouch(QStringLiteral("USCITA"), this);
    Command6_->setObjectName(QStringLiteral("Command6"));
    for (PulsanteTouch* pulsante : {Command2_, Command6_}) {
        pulsante->setMinimumHeight(pixelDaTwips(700));
        pulsanti->addWidget(pulsante);
    }
    colonna->addLayout(pulsanti);
    connect(Command2_, &QPushButton::clicked, this, &ute01::salva);
    connect(Command6_, &QPushButton::clicked, this, &ute01::esci);

    // The search goes through all descendants of the form, so it also reaches the boxes inside the
    // tabs' scroll areas.
    for (const LanciatoreTastiera& l : lanciatori)
        findChild<QWidget*>(QString::fromLatin1(l.casella))->installEventFilter(this);
    // These boxes are all in the keyboard table too. Installing the same filter twice on an object
    // does not make it run twice: Qt just moves it to the front.
    for (const char* nome : caselleEvidenziate)
        findChild<QWidget*>(QString::fromLatin1(nome))->installEventFilter(this);
    // The price list box is in neither table; it needs the filter because `eventFilter` highlights
    // it on a mouse press.
    codliw_->installEventFilter(this);
    // These fourteen line edits and the two text boxes below are the same sixteen boxes that
    // `lanciatori` lists, registered under the form's name and their own.
    for (QLineEdit* box : {ragsocw_, ragsoc2w_, indirw_, cittaw_, provw_, serverw_, codfiw_, pivaw_, capw_, tel1w_,
                           tel2w_, faxw_, precartew_, fondocassaw_})
        registraCasella(objectName(), box->objectName(), box);
    registraCasella(objectName(), attivw_->objectName(), attivw_);
    registraCasella(objectName(), notew_->objectName(), notew_);

    // `buttonClicked` answers the user's clicks and not the checks made by `scegli`, so showing a
    // stored row does not count as a choice. The printer type is connected apart because its code
    // has to be looked at first.
    for (QButtonGroup* gruppo : {allarme_, gescli_, prefoff_, modelloOrvi_, interfaccia_, esplosione_, cassetto_,
                                 chiusura_, scanner_, doveIva_, bilancia_, modelloBilancia_})
        connect(gruppo, &QButtonGroup::buttonClicked, this, &ute01::sceltaCambiata);
    connect(tipoPorta_, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton* b) { sceltaStampante(b->property(proprietaCodice).toInt()); });
}

// The page has no parent until `scorrevole` wraps it, while the button groups belong to the form.
// The same holds for the other tab builders.
QWidget* ute01::costruisciGenerale()
{
    auto* scheda = new QWidget;
    auto* g = new QGridLayout(scheda);

    QGroupBox* telefoni = cornice(QStringLiteral("Telefoni e Fax"), scheda);
    tel1w_ = casella(telefoni, "tel1w");
    tel2w_ = casella(telefoni, "tel2w");
    faxw_ = casella(telefoni, "faxw");
    aggiungiConEtichetta(griglia(telefoni), QStringLiteral("Tel,1"), tel1w_, 0);
    aggiungiConEtichetta(griglia(telefoni), QStringLiteral("Tel,2"), tel2w_, 1);
    aggiungiConEtichetta(griglia(telefoni), QStringLiteral("Fax"), faxw_, 2);
    g->addWidget(telefoni, 0, 0);

    QGroupBox* email = cornice(QStringLiteral("E-mail"), scheda);
    attivw_ = new QPlainTextEdit(email);
    attivw_->setObjectName(QStringLiteral("attivw"));
    // The column keeps 30 characters, as the box did.
    connect(attivw_, &QPlainTextEdit::textChanged, this, [this] {
        // A plain text edit has no maximum length, so the excess is cut after the change: 31
        // characters pasted become 30. Setting the text fires this signal again, but the second
        // pass finds 30 characters and stops.
        if (attivw_->toPlainText().size() > 30) impostaTestoCasella(attivw_, attivw_->toPlainText().left(30));
    });
    griglia(email)->addWidget(attivw_, 0, 0);
    g->addWidget(email, 0, 1);

    QGroupBox* note = cornice(QStringLiteral("Note"), scheda);
    notew_ = new QPlainTextEdit(note);
    notew_->setObjectName(QStringLiteral("notew"));
    notew_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    griglia(note)->addWidget(notew_, 0, 0);
    g->addWidget(note, 0, 2);

    QGroupBox* anno = cornice(QStringLiteral("Anno contabile "), scheda);
    DBCombo3_ = combo(anno, "DBCombo3");
    // This fires when a year is picked or confirmed with Enter, so the working year changes
    // without waiting for SALVA.
    connect(DBCombo3_, &QComboBox::textActivated, this, &ute01::annoScelto);
    griglia(anno)->addWidget(DBCombo3_, 0, 0);
    g->addWidget(anno, 1, 0);

    QGroupBox* password = cornice(QStringLiteral("Password "), scheda);
    abi_psw_ = spunta(password, "abi_psw", QStringLiteral("Abilita Password"));
    g->addWidget(password, 1, 1);

    QGroupBox* allarme = cornice(QStringLiteral("Allarme"), scheda);
    allarme_ = new QButtonGroup(this);
    opzione(allarme_, allarme, "Option7", QStringLiteral("Da Programma"), QStringLiteral("0"), 0);
    opzione(allarme_, allarme, "Option8", QStringLiteral("Da file"), QStringLiteral("1"), 1);
    g->addWidget(allarme, 1, 2);

    QGroupBox* listino = cornice(QStringLiteral("Listino"), scheda);
    codliw_ = casella(listino, "codliw", 2);
    griglia(listino)->addWidget(codliw_, 0, 0);
    g->addWidget(listino, 2, 0);

    QGroupBox* fondo = cornice(QStringLiteral("Fondo cassa fisso"), scheda);
    fondocassaw_ = casella(fondo, "fondocassaw");
    griglia(fondo)->addWidget(fondocassaw_, 0, 0);
    griglia(fondo)->addWidget(new QLabel(QStringLiteral("Euro"), fondo), 0, 1);
    g->addWidget(fondo, 2, 1);

    QGroupBox* clienti = cornice(QStringLiteral("Gest. Clienti"), scheda);
    gescli_ = new QButtonGroup(this);
    opzione(gescli_, clienti, "floc", QStringLiteral("Loc"), QStringLiteral("L"), 0);
    opzione(gescli_, clienti, "fser", QStringLiteral("Server"), QStringLiteral("S"), 1);
    g->addWidget(clienti, 2, 2);

    QGroupBox* offerte = cornice(QStringLiteral("Prefisso Offerte"), scheda);
    prefoff_ = new QButtonGroup(this);
    opzione(prefoff_, offerte, "Option12", QStringLiteral("OS"), QStringLiteral("OS"), 0);
    // A starting choice for a form that has not shown a row yet; `mostra` then checks one of the
    // two whatever the row holds.
    opzione(prefoff_, offerte, "Option6", QStringLiteral("*"), QStringLiteral("*"), 1)->setChecked(true);
    g->addWidget(offerte, 3, 0);

    QGroupBox* esenzioni = cornice(QStringLiteral("Stampa Esenz"), scheda);
    esenzw_ = spunta(esenzioni, "esenzw", QStringLiteral("Abilita"));
    g->addWidget(esenzioni, 3, 1);
    return scheda;
}

QWidget* ute01::costruisciAltriDati()
{
    auto* scheda = new QWidget;
    auto* g = new QGridLayout(scheda);

    QGroupBox* server = cornice(QStringLiteral("Indirizzo locale e Indirizzo IP Server"), scheda);
    indirizzoserverw_ = casella(server, "indirizzoserverw");
    serverw_ = casella(server, "serverw");
    aggiungiConEtichetta(griglia(server), QStringLiteral("Indirizzo Server"), indirizzoserverw_, 0);
    griglia(server)->addWidget(new QLabel(QStringLiteral("(Es. \\\\xxx.yyy.zzz.nnn\\super)"), server), 0, 2);
    aggiungiConEtichetta(griglia(server), QString(), serverw_, 1);
    griglia(server)->addWidget(new QLabel(QStringLiteral("(Es.: C:\\vesk)"), server), 1, 2);
    g->addWidget(server, 0, 0, 1, 3);

    QGroupBox* carte = cornice(QStringLiteral("Carte Fidelity"), scheda);
    precartew_ = casella(carte, "precartew", 7);
    precartew_->setToolTip(QStringLiteral("Prefisso tessera lungo 7 caratteri: ad es. 0431515"));
    aggiungiConEtichetta(griglia(carte), QStringLiteral("Prefisso "), precartew_, 0);
    g->addWidget(carte, 1, 0);

    QGroupBox* backup = cornice(QStringLiteral("Back-up"), scheda);
    fscontr_ = spunta(backup, "fscontr", QStringLiteral("Attivato"));
    // The user cannot change this box, but it is still shown and read like the others, so the
    // stored value passes through a save unchanged.
    fscontr_->setEnabled(false);
    g->addWidget(backup, 1, 1);

    QGroupBox* cassa = cornice(QStringLiteral("Nr. Cassa"), scheda);
    // The list stays empty until `carica` adds the numbers 1 to 20. Being editable, the combo can
    // also show a number outside that range.
    nrcassaw_ = comboModificabile(cassa, "nrcassaw");
    griglia(cassa)->addWidget(nrcassaw_, 0, 0);
    g->addWidget(cassa, 1, 2);

    QGroupBox* puntoVendita = cornice(QStringLiteral("Codice Punto vendita"), scheda);
    prepvw_ = casella(puntoVendita, "prepvw", 3);
    codpvw_ = casella(puntoVendita, "codpvw", 3);
    aggiungiConEtichetta(griglia(puntoVendita), QStringLiteral("Pref."), prepvw_, 0, 0);
    aggiungiConEtichetta(griglia(puntoVendita), QStringLiteral("Cod."), codpvw_, 0, 2);
    g->addWidget(puntoVendita, 2, 0);

    QGroupBox* aaa = cornice(QStringLiteral("AAA"), scheda);
    aaa_ = spunta(aaa, "aaa", QStringLiteral("Attivato"));
    g->addWidget(aaa, 2, 1);

    QGroupBox* controllo = cornice(QStringLiteral("Abilita Controllo Scontrino"), scheda);
    abiconsco_ = spunta(controllo, "abiconsco", QStringLiteral("Attivato"));
    g->addWidget(controllo, 2, 2);
    return scheda;
}

QWidget* ute01::costruisciStampante()
{
    auto* scheda = new QWidget;
    auto* g = new QGridLayout(scheda);

    QGroupBox* tipo = cornice(QStringLiteral("Tipo Cassa Fiscale"), scheda);
    tipoPorta_ = new QButtonGroup(this);
    // The codes are given by hand and not taken from the row, since they are not consecutive:
    // there is no 5, and row 4 holds code 6. A stored code without an option leaves the group with
    // none checked.
    opzione(tipoPorta_, tipo, "xonoffC", QStringLiteral("1 XON/XOFF CUSTOM"), QStringLiteral("1"), 0);
    opzione(tipoPorta_, tipo, "fp81", QStringLiteral("2 EPSON FP81/90"), QStringLiteral("2"), 1);
    opzione(tipoPorta_, tipo, "orvi", QStringLiteral("3 ORVI PEL(nonusare)"), QStringLiteral("3"), 2)
        ->setToolTip(QStringLiteral("Attenzione.Per questa stampante la tastiera virtuale viene disabilitata ."));
    opzione(tipoPorta_, tipo, "xonxoff", QStringLiteral("4 XON/XOFF DRAVENOL"), QStringLiteral("4"), 3);
    opzione(tipoPorta_, tipo, "ditr", QStringLiteral("6 DITRON WINECR"), QStringLiteral("6"), 4);
    opzione(tipoPorta_, tipo, "orvizir", QStringLiteral("7 ORVI ZIR E PEL"), QStringLiteral("7"), 5);
    g->addWidget(tipo, 0, 0, 3, 1);

    tipoorvif_ = cornice(QString(), scheda, "tipoorvif");
    modelloOrvi_ = new QButtonGroup(this);
    opzione(modelloOrvi_, tipoorvif_, "orvitam", QStringLiteral("Tamno"), QStringLiteral("K"), 0);
    opzione(modelloOrvi_, tipoorvif_, "orvipel", QStringLiteral("Pel"), QStringLiteral("O"), 1);
    // Whether this frame is enabled is itself a setting: `leggiControlli` reads it into
    // `modelloOrviAbilitato` and `mostra` enables the frame from it. Enabling it for looks alone
    // would change what is saved.
    tipoorvif_->setEnabled(false);
    g->addWidget(tipoorvif_, 3, 0);

    QGroupBox* porta = cornice(QStringLiteral("Porta Stampante "), scheda);
    porta1w_ = comboPorta(porta, "porta1w");
    griglia(porta)->addWidget(porta1w_, 0, 0, 1, 3);
    interfaccia_ = new QButtonGroup(this);
    opzione(interfaccia_, porta, "Option4", QStringLiteral("USB"), QStringLiteral("USB"), 1, 0);
    opzione(interfaccia_, porta, "Option5", QStringLiteral("Seriale"), QStringLiteral("SERIALE"), 1, 1);
    opzione(interfaccia_, porta, "Option13", QStringLiteral("Eth"), QStringLiteral("ETH"), 1, 2);
    ipportaw_ = casella(porta, "ipportaw", 15);
    griglia(porta)->addWidget(new QLabel(QStringLiteral("Indirizzo IP"), porta), 2, 0);
    griglia(porta)->addWidget(ipportaw_, 2, 1, 1, 2);
    g->addWidget(porta, 0, 1);

    QGroupBox* esplosione = cornice(QStringLiteral("Esplos.Scontrino"), scheda);
    esplosione_ = new QButtonGroup(this);
    opzione(esplosione_, esplosione, "esploA", QStringLiteral("Attivato"), QStringLiteral("S"), 0);
    opzione(esplosione_, esplosione, "esploD", QStringLiteral("Disattivato"), QStringLiteral("N"), 1);
    g->addWidget(esplosione, 1, 1);

    QGroupBox* cassetto = cornice(QStringLiteral("Nr.Apertura Cass."), scheda);
    cassetto->setToolTip(QStringLiteral("Numero settaggio apertura cassetto per Dravenol"));
    cassetto_ = new QButtonGroup(this);
    opzione(cassetto_, cassetto, "cassetto1", QStringLiteral("1"), QStringLiteral("1"), 0);
    opzione(cassetto_, cassetto, "cassetto2", QStringLiteral("2"), QStringLiteral("2"), 0, 1);
    g->addWidget(cassetto, 2, 1);

    QGroupBox* chiusura = cornice(QStringLiteral("Tip sc.ch. "), scheda);
    chiusura_ = new QButtonGroup(this);
    opzione(chiusura_, chiusura, "chcorto", QStringLiteral("Corto"), QStringLiteral("C"), 0);
    opzione(chiusura_, chiusura, "chmedio", QStringLiteral("Medio"), QStringLiteral("M"), 0, 1);
    opzione(chiusura_, chiusura, "chlungo", QStringLiteral("Lungo"), QStringLiteral("L"), 0, 2);
    g->addWidget(chiusura, 3, 1);
    return scheda;
}

QWidget* ute01::costruisciScanner()
{
    auto* scheda = new QWidget;
    auto* g = new QGridLayout(scheda);

    QGroupBox* tipo = cornice(QStringLiteral("Tipo Collegamento"), scheda);
    scanner_ = new QButtonGroup(this);
    const QString suggerimento =
        QStringLiteral("Questo parametro usa l'oggetto MSCOMM2 per leggere dallo scanner seriale");
    opzione(scanner_, tipo, "Option1", QStringLiteral("USB"), QStringLiteral("0"), 0);
    opzione(scanner_, tipo, "Option2", QStringLiteral("Seriale 1 (lettura a tempo)"), QStringLiteral("1"), 1);
    opzione(scanner_, tipo, "Option3", QStringLiteral("Seriale 2 (con MSCOM v.s.)"), QStringLiteral("2"), 2)
        ->setToolTip(suggerimento);
    opzione(scanner_, tipo, "Option9", QStringLiteral("Seriale 3 (con MSCOM n.s)"), QStringLiteral("3"), 3)
        ->setToolTip(suggerimento);
    g->addWidget(tipo, 0, 0);

    frameP2_ = cornice(QStringLiteral("Parametri Porta Seriale"), scheda, "frameP2");
    porta2w_ = comboPorta(frameP2_, "porta2w");
    p2Velw_ = comboSeriale(frameP2_, "p2Velw", ParametroPorta::velocita);
    p2Parw_ = comboSeriale(frameP2_, "p2Parw", ParametroPorta::parita);
    p2Bitw_ = comboSeriale(frameP2_, "p2Bitw", ParametroPorta::bit);
    p2Stopw_ = comboSeriale(frameP2_, "p2Stopw", ParametroPorta::stop);
    aggiungiConEtichetta(griglia(frameP2_), QStringLiteral("Num. Porta"), porta2w_, 0);
    aggiungiConEtichetta(griglia(frameP2_), QStringLiteral("Velocità"), p2Velw_, 1);
    aggiungiConEtichetta(griglia(frameP2_), QStringLiteral("Parità"), p2Parw_, 2);
    aggiungiConEtichetta(griglia(frameP2_), QStringLiteral("Num. Bit"), p2Bitw_, 3);
    aggiungiConEtichetta(griglia(frameP2_), QStringLiteral("Bit Stop"), p2Stopw_, 4);
    // Starts disabled, until `mostra` or `sceltaCambiata` finds a serial scanner selected.
    // Disabled combos keep their content and are still read, so the port parameters are not lost
    // while another connection is chosen.
    frameP2_->setEnabled(false);
    g->addWidget(frameP2_, 0, 1, 2, 1);

    QGroupBox* ditron = cornice(QStringLiteral("Ditron-Stampa scontrino"), scheda);
    ditronivaf_ = spunta(ditron, "ditronivaf", QStringLiteral("Attivato"));
    auto* nota =
        new QLabel(QStringLiteral("(Stampa Scontr. converte i reparti in 1=iva 4%,3=iva 10% ,4 = iva 22%)"), ditron);
    nota->setWordWrap(true);
    griglia(ditron)->addWidget(nota, 1, 0);
    g->addWidget(ditron, 1, 0);

    QGroupBox* iva = cornice(QStringLiteral("Registrazione Codice Iva su vendite"), scheda);
    doveIva_ = new QButtonGroup(this);
    opzione(doveIva_, iva, "daart", QStringLiteral("Da articoli"), QStringLiteral("A"), 0);
    opzione(doveIva_, iva, "darep", QStringLiteral("Da reparti"), QStringLiteral("R"), 1);
    g->addWidget(iva, 2, 0);
    return scheda;
}

QWidget* ute01::costruisciCheckOut()
{
    auto* scheda = new QWidget;
    auto* g = new QGridLayout(scheda);

    QGroupBox* tipo = cornice(QStringLiteral("Tipo collegamento"), scheda);
    bilancia_ = new QButtonGroup(this);
    opzione(bilancia_, tipo, "Option14", QStringLiteral("Nessuna Bilancia"), QStringLiteral("0"), 0);
    opzione(bilancia_, tipo, "Option15", QStringLiteral("USB"), QStringLiteral("1"), 1);
    opzione(bilancia_, tipo, "Option16", QStringLiteral("Seriale "), QStringLiteral("2"), 2);
    opzione(bilancia_, tipo, "Option17", QStringLiteral("ETH"), QStringLiteral("3"), 3);
    g->addWidget(tipo, 0, 0);

    Framep3_ = cornice(QStringLiteral("Parametri Porta Seriale"), scheda, "Framep3");
    porta3w_ = comboPorta(Framep3_, "porta3w");
    p3velw_ = comboSeriale(Framep3_, "p3velw", ParametroPorta::velocita);
    p3parw_ = comboSeriale(Framep3_, "p3parw", ParametroPorta::parita);
    p3bitw_ = comboSeriale(Framep3_, "p3bitw", ParametroPorta::bit);
    p3stopw_ = comboSeriale(Framep3_, "p3stopw", ParametroPorta::stop);
    aggiungiConEtichetta(griglia(Framep3_), QStringLiteral("Num. Porta"), porta3w_, 0);
    aggiungiConEtichetta(griglia(Framep3_), QStringLiteral("Velocità"), p3velw_, 1);
    aggiungiConEtichetta(griglia(Framep3_), QStringLiteral("Parità"), p3parw_, 2);
    aggiungiConEtichetta(griglia(Framep3_), QStringLiteral("Num. Bit"), p3bitw_, 3);
    aggiungiConEtichetta(griglia(Framep3_), QStringLiteral("Bit Stop"), p3stopw_, 4);
    // Starts disabled like the scanner's frame, but is touched later only when the scale's code is
    // above 0.
    Framep3_->setEnabled(false);
    g->addWidget(Framep3_, 0, 1, 2, 1);

    QGroupBox* modello = cornice(QStringLiteral("Modello Bilancia"), scheda);
    modelloBilancia_ = new QButtonGroup(this);
    opzione(modelloBilancia_, modello, "divaM", QStringLiteral("Diva Mettler"), QStringLiteral("DIVA"), 0);
    opzione(modelloBilancia_, modello, "ArivaM", QStringLiteral("Ariva Mettler"), QStringLiteral("ARIVA"), 1);
    g->addWidget(modello, 1, 0);
    return scheda;
}

QWidget* ute01::costruisciDisplay()
{
    auto* scheda = new QWidget;
    auto* g = new QGridLayout(scheda);

    QGroupBox* display = cornice(QStringLiteral("Display Stampante"), scheda);
    escludid_ = spunta(display, "escludid", QStringLiteral("Escludi il display della stampante"));
    g->addWidget(display, 0, 0);

    QGroupBox* doppio = cornice(QStringLiteral("Gestione Doppio schermo"), scheda);
    secondovideo_ = spunta(doppio, "secondovideo", QStringLiteral("Attivato"), 0, 0);
    topw_ = casella(doppio, "topw", 5);
    leftw_ = casella(doppio, "leftw", 5);
    altezzaw_ = casella(doppio, "altezzaw", 5);
    larghezzaw_ = casella(doppio, "larghezzaw", 5);
    aggiungiConEtichetta(griglia(doppio), QStringLiteral("Top"), topw_, 1);
    aggiungiConEtichetta(griglia(doppio), QStringLiteral("Left"), leftw_, 2);
    aggiungiConEtichetta(griglia(doppio), QStringLiteral("Height"), altezzaw_, 3);
    aggiungiConEtichetta(griglia(doppio), QStringLiteral("Width"), larghezzaw_, 4);
    Command1_ = new PulsanteTouch(QStringLiteral("Valori di default"), doppio);
    Command1_->setObjectName(QStringLiteral("Command1"));
    griglia(doppio)->addWidget(Command1_, 5, 0, 1, 2);
    // The whole form is read because the defaults are set on a complete `ImpostazioniCassa`. Only
    // the four window values go back to their boxes; the rest of `v` is dropped, and nothing is
    // stored before SALVA.
    connect(Command1_, &QPushButton::clicked, this, [this] {
        ImpostazioniCassa v = leggiControlli();
        impostaSecondoVideoPredefinito(v);
        topw_->setText(v.top);
        leftw_->setText(v.left);
        altezzaw_->setText(v.altezza);
        larghezzaw_->setText(v.larghezza);
    });
    g->addWidget(doppio, 0, 1, 2, 1);

    QGroupBox* monitor = cornice(QStringLiteral("Monitor"), scheda);
    Check1_ = spunta(monitor, "Check1", QStringLiteral("800x600"), 0);
    Check2_ = spunta(monitor, "Check2", QStringLiteral("1024x768"), 1);
    g->addWidget(monitor, 1, 0);
    return scheda;
}

// Fills the form after it is built. The order counts: the working copy gives the database to read,
// and the port lists must be complete before `leggo`, because `mostraPorta` looks the stored codes
// up in them.
void ute01::carica()
{
    copia_ = statoCondiviso();
    try {
        const QSqlDatabase dati = datiCassa(copia_);
        for (QComboBox* porte : {porta1w_, porta2w_, porta3w_}) {
            // Clearing first keeps a repeated load from listing the ports twice.
            porte->clear();
            QSqlQuery query =
                db::esegui(dati, QStringLiteral("SELECT codPorta, descPorta FROM porte ORDER BY codPorta"));
            while (query.next()) porte->addItem(query.value(1).toString(), query.value(0).toInt());
        }
        leggo();
        DBCombo3_->clear();
        QSqlQuery anni = db::esegui(dati, QStringLiteral("SELECT anno FROM anni ORDER BY anno"));
        while (anni.next()) DBCombo3_->addItem(anni.value(0).toString());
    } catch (const db::ErroreDatabase& errore) {
        // A failed read is reported but does not end the load: the till number, the year and the
        // permission check still follow.
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
    nrcassaw_->clear();
    for (int numero = 1; numero <= 20; ++numero) nrcassaw_->addItem(QString::number(numero));
    // Clearing the list above also emptied what `leggo` had shown, so the number is set again, now
    // from the working copy. A till number of 0 shows as 1.
    mostraTesto(nrcassaw_, QString::number(copia_.numeroCassa == 0 ? 1 : copia_.numeroCassa));
    DBCombo3_->setEditable(true);
    // Shows the calendar year without activating the combo, so the working year in the shared
    // state stays as it was until the user confirms one.
    DBCombo3_->setEditText(QString::number(orologio().oggi().year()));
    try {
        // This has its own try so that it runs even when the reads above failed.
        abilitaSalva();
    } catch (const db::ErroreDatabase& errore) {
        // When the operator's rights cannot be read, saving is off.
        Command2_->setEnabled(false);
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
    // `move` takes the top left corner, so half the form's size is subtracted from the centre of
    // the screen area left free by panels and taskbars.
    if (const QScreen* schermo = screen()) move(schermo->availableGeometry().center() - rect().center());
}

// Shows the stored settings. The boxes are emptied before the read, so a read that throws leaves
// those that `azzera` covers blank and not with old values.
void ute01::leggo()
{
    azzera();
    abi_psw_->setChecked(false);
    chiaro();
    // While this is set `sceltaCambiata` returns at once; the working copy must not be changed
    // from a form that is half filled.
    inCaricamento_ = true;
    const ImpostazioniCassa v = leggiImpostazioniCassa(datiCassa(copia_), copia_);
    // Kept because a stored type without an option, such as "5", checks no button;
    // `leggiControlli` falls back on this value, so a save does not blank the type.
    tipoPortaLetto_ = v.tipoPorta;
    mostra(v);
    // The numbers the row held are remembered by the text their boxes show: a box shorter than the
    // stored number (a second screen 15360 to the left) keeps that number while it is left as shown.
    NumeriCaricati mostrati;
    // The first lambda handles the line edits, the generic one lets the visit pass over every
    // other kind of box without doing anything.
    perOgniCasella(Sovraccarico{
        [&](QLineEdit* box, QString ImpostazioniCassa::*m) {
            // A stored "-15360" in the five-character `leftw` shows as "-1536". The text as shown
            // is paired here with the number -15360, so that leaving the box alone does not save
            // -1536.
            const QString nome = box->objectName();
            if (!v.caricati.invariata(nome, v.*m)) return;
            if (const LetturaCasella letto = v.caricati.leggi(nome, {}, v.*m); letto && *letto)
                mostrati.carica(nome, box->text(), **letto);
        },
        [](const auto&, const auto&) {},
    });
    // From here on the number boxes compare their text with these pairs. The helper exists because
    // the constructor made it for this form.
    CaselleNumeriche::del(this)->ricorda(mostrati, true);
    inCaricamento_ = false;
    QPalette colori = ragsocw_->palette();
    // The company name starts as the highlighted box. `chiaro` has run before, so no other box is
    // yellow at this point.
    colori.setColor(QPalette::Base, giallo);
    ragsocw_->setPalette(colori);
}

void ute01::chiaro()
{
    // Every box that can turn yellow must be in this list, or it would stay yellow after the
    // highlight moves on. An empty palette gives the box back the inherited colours.
    for (QWidget* box : std::initializer_list<QWidget*>{ragsocw_, indirw_, codfiw_, pivaw_, capw_, cittaw_, provw_,
                                                        attivw_, notew_, codliw_})
        box->setPalette(QPalette());
}

void ute01::azzera()
{
    for (QLineEdit* box : {codfiw_, pivaw_, indirw_, capw_, cittaw_, provw_}) box->clear();
    notew_->clear();
    attivw_->clear();
    // Two blanks, the full length of the box; `salva` trims before it tests for an empty text, so
    // they count as empty.
    codliw_->setText(QStringLiteral("  "));
}

void ute01::abilitaSalva()
{
    // The operator is taken from the live shared state and not from the working copy, which only
    // supplies the database. A failed read is left to `carica`, which then turns saving off.
    const AbilitazioniOperatore abilitazioni =
        leggiAbilitazioniOperatore(datiCassa(copia_), statoCondiviso().codOperatore);
    Command2_->setEnabled(abilitazioni.concessa(QStringLiteral("società_gestione")));
}

// Every box of the form with the setting it shows: the one list that showing and reading follow.
template <typename Visita>
void ute01::perOgniCasella(Visita&& visita) const
{
    using I = ImpostazioniCassa;
    // A box missing from these lists is not only left blank on screen: `leggiControlli` starts
    // from a default `ImpostazioniCassa`, so its field would be saved with the default. A new
    // setting needs its pair here, or its own lines in both `mostra` and `leggiControlli`.
    const std::pair<QLineEdit*, QString I::*> caselle[] = {
        {ragsocw_, &I::ragsoc},
        {ragsoc2w_, &I::ragsoc2},
        {codfiw_, &I::codfis},
        {pivaw_, &I::piva},
        {indirw_, &I::indirizzo},
        {capw_, &I::cap},
        {cittaw_, &I::localita},
        {provw_, &I::provincia},
        {codliw_, &I::listino},
        {tel1w_, &I::telefono1},
        {tel2w_, &I::telefono2},
        {faxw_, &I::fax},
        {fondocassaw_, &I::fondoCassa},
        {serverw_, &I::nomeDbRete},
        {indirizzoserverw_, &I::indirizzoServer},
        {precartew_, &I::prefissoTessera},
        {prepvw_, &I::prefissoPv},
        {codpvw_, &I::codicePv},
        {ipportaw_, &I::ipPorta},
        {topw_, &I::top},
        {leftw_, &I::left},
        {altezzaw_, &I::altezza},
        {larghezzaw_, &I::larghezza},
    };
    for (const auto& [box, membro] : caselle) visita(box, membro);
    visita(attivw_, &I::email);
    visita(notew_, &I::note);

    const std::pair<QCheckBox*, bool I::*> spunte[] = {
        {abi_psw_, &I::abilitaPassword},
        {esenzw_, &I::stampaEsenzioni},
        {aaa_, &I::aaa},
        {abiconsco_, &I::controlloScontrino},
        {ditronivaf_, &I::ivaDitron},
        {escludid_, &I::escludiDisplay},
        {secondovideo_, &I::secondoVideo},
        {Check1_, &I::monitor800},
        {Check2_, &I::monitor1024},
        {fscontr_, &I::backup},
    };
    for (const auto& [box, membro] : spunte) visita(box, membro);

    const std::pair<QButtonGroup*, QString I::*> opzioni[] = {
        {modelloOrvi_, &I::modelloOrvi},         {interfaccia_, &I::interfaccia}, {esplosione_, &I::esplosione},
        {chiusura_, &I::scontrinoChiusura},      {doveIva_, &I::origineIva},      {gescli_, &I::gestioneClienti},
        {modelloBilancia_, &I::modelloBilancia},
    };
    for (const auto& [gruppo, membro] : opzioni) visita(gruppo, membro);
    // These groups go with `int` fields, so the visitor needs a separate overload for them: the
    // member type, not the box type, tells them from the groups above.
    const std::pair<QButtonGroup*, int I::*> opzioniNumeriche[] = {
        {cassetto_, &I::cassetto},
        {allarme_, &I::allarme},
        {scanner_, &I::collegamentoScanner},
        {bilancia_, &I::collegamentoBilancia},
    };
    for (const auto& [gruppo, membro] : opzioniNumeriche) visita(gruppo, membro);

    const std::pair<QComboBox*, QString I::*> porte[] = {
        {porta1w_, &I::portaStampante}, {porta2w_, &I::portaScanner}, {porta3w_, &I::portaBilancia}};
    // Wrapped in `Porta` so that the code is shown and read; passed as a bare combo the
    // description would be saved in its place.
    for (const auto& [box, membro] : porte) visita(Porta{box}, membro);
    const std::pair<QComboBox*, QString I::*> elenchi[] = {
        {p2Velw_, &I::velocitaScanner}, {p2Parw_, &I::paritaScanner},    {p2Bitw_, &I::bitScanner},
        {p2Stopw_, &I::stopScanner},    {p3velw_, &I::velocitaBilancia}, {p3parw_, &I::paritaBilancia},
        {p3bitw_, &I::bitBilancia},     {p3stopw_, &I::stopBilancia},    {nrcassaw_, &I::nrCassa},
    };
    for (const auto& [box, membro] : elenchi) visita(box, membro);
}

// Writes every setting into its box. The overload is chosen by box type and field type together,
// so a new kind of box does not compile until it has a lambda here.
void ute01::mostra(const ImpostazioniCassa& v)
{
    perOgniCasella(Sovraccarico{
        [&v](QLineEdit* box, QString ImpostazioniCassa::*m) { box->setText(v.*m); },
        [&v](QPlainTextEdit* box, QString ImpostazioniCassa::*m) { box->setPlainText(v.*m); },
        [&v](QCheckBox* box, bool ImpostazioniCassa::*m) { box->setChecked(v.*m); },
        [&v](QButtonGroup* gruppo, QString ImpostazioniCassa::*m) { scegli(gruppo, v.*m); },
        [&v](QButtonGroup* gruppo, int ImpostazioniCassa::*m) { scegli(gruppo, v.*m); },
        [&v](Porta porta, QString ImpostazioniCassa::*m) { mostraPorta(porta.box, v.*m); },
        [&v](QComboBox* box, QString ImpostazioniCassa::*m) { mostraTesto(box, v.*m); },
    });
    // The printer type is outside the common list because reading it back needs the fallback on
    // `tipoPortaLetto_`.
    scegli(tipoPorta_, v.tipoPorta);
    // Without "OS" the option "*" shows, and the stored prefix stays in the working copy.
    scegli(prefoff_, v.prefissoOfferta == QStringLiteral("OS") ? v.prefissoOfferta : QStringLiteral("*"));
    if (v.modelloOrviAbilitato) tipoorvif_->setEnabled(true);
    // The serial frames follow the connection just shown. For the scale, a code of 0 or no choice
    // leaves the frame as it is, which on a new form means disabled.
    frameP2_->setEnabled(v.scannerSeriale());
    if (v.collegamentoBilancia > 0) Framep3_->setEnabled(v.bilanciaSeriale());
}

// Gathers the form into a fresh `ImpostazioniCassa`, the reverse of `mostra`. It changes nothing,
// so it also serves for intermediate readings such as the default window values and each click on
// an option.
ImpostazioniCassa ute01::leggiControlli() const
{
    ImpostazioniCassa v;
    perOgniCasella(Sovraccarico{
        [&v](const QLineEdit* box, QString ImpostazioniCassa::*m) { v.*m = box->text(); },
        [&v](const QPlainTextEdit* box, QString ImpostazioniCassa::*m) { v.*m = box->toPlainText(); },
        [&v](const QCheckBox* box, bool ImpostazioniCassa::*m) { v.*m = box->isChecked(); },
        [&v](const QButtonGroup* gruppo, QString ImpostazioniCassa::*m) { v.*m = codiceScelto(gruppo); },
        [&v](const QButtonGroup* gruppo, int ImpostazioniCassa::*m) { v.*m = interoScelto(gruppo); },
        [&v](Porta porta, QString ImpostazioniCassa::*m) { v.*m = portaScelta(porta.box); },
        [&v](const QComboBox* box, QString ImpostazioniCassa::*m) { v.*m = box->currentText(); },
    });
    const QString tipo = codiceScelto(tipoPorta_);
    // With no option checked the type read from the row is given back, so a type that the form
    // does not offer survives the save.
    v.tipoPorta = tipo.isEmpty() ? tipoPortaLetto_ : tipo;
    v.prefissoOfferta = codiceScelto(prefoff_);
    v.modelloOrviAbilitato = tipoorvif_->isEnabled();
    // The loaded numbers travel with the texts, so that the check and the write can tell a box
    // left as shown from one typed anew.
    if (const CaselleNumeriche* numeri = CaselleNumeriche::del(this)) v.caricati = numeri->caricati();
    return v;
}

// Brings the working copy and the dependent boxes in line with the options after each click. The
// copy thus follows the form before anything is saved, and `apriTastiera` already decides by it.
void ute01::sceltaCambiata()
{
    if (inCaricamento_) return;
    const ImpostazioniCassa v = leggiControlli();
    applicaScelte(v, copia_);
    // Choosing the network connection with a blank address puts in the dots as a pattern to fill;
    // an address already typed is kept.
    if (v.interfaccia == QStringLiteral("ETH") && ipportaw_->text().trimmed().isEmpty())
        ipportaw_->setText(QStringLiteral(" . . . "));
    frameP2_->setEnabled(v.scannerSeriale());
    // "Nessuna Bilancia" leaves the serial frame as it was.
    if (v.collegamentoBilancia > 0) Framep3_->setEnabled(v.bilanciaSeriale());
}

void ute01::sceltaStampante(int tipo)
{
    // Choosing another type after "7" leaves the model frame enabled.
    if (tipo == 7) tipoorvif_->setEnabled(true);
    // Runs after the frame is enabled, because it reads the frame's state as a setting: the other
    // way round the first click on type 7 would still pass the model on as disabled.
    sceltaCambiata();
}

// Checks a year that was picked or typed and makes it the working year. `carica` sets the combo's
// text without activating it, so a mere load does not come through here.
void ute01::annoScelto(const QString& anno)
{
    const std::optional<int> numero = leggiInteroCasella(regolaAnnoLavoro, anno);
    if (!numero) {
        // One Enter may activate the combo twice (its line and the item it added): one message. An
        // empty line adds no item.
        const int aggiunto = DBCombo3_->findText(anno);
        // On a second activation the item is already gone from the list, so a refused text that is
        // not found has been reported before.
        if (aggiunto < 0 && !anno.isEmpty()) return;
        if (aggiunto >= 0) DBCombo3_->removeItem(aggiunto);
        // Goes back to the year in force, which a refusal has not changed.
        DBCombo3_->setEditText(QString::number(statoCondiviso().annoLavoro));
        ShowMsg(regolaAnnoLavoro.messaggio, stileMsg::errore, this);
        DBCombo3_->setFocus();
        return;
    }
    // Takes effect right away, so it stays even when the form is then left with USCITA.
    statoCondiviso().annoLavoro = *numero;
}

void ute01::apriTastiera(QWidget* box)
{
    // The printer type in the working copy decides whether the on-screen keyboard is used, so a
    // type clicked but not yet saved already counts.
    if (usaTastieraVideo(copia_.tipoStampante)) apriTastieraDellaCasella(lanciatori, box, this);
}

// Watches the boxes for presses, which open the keyboard, and for focus, which moves the
// highlight. Reaching a box with Tab therefore highlights it without opening a keyboard. The
// result is that of the base class, so the box still receives the event and a click places the
// cursor as usual.
bool ute01::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* box = qobject_cast<QWidget*>(oggetto);
    auto evidenzia = [this, box] {
        // The old highlight goes first, so that one box at a time is yellow.
        chiaro();
        QPalette colori = box->palette();
        colori.setColor(QPalette::Base, giallo);
        box->setPalette(colori);
    };
    if (box && evento->type() == QEvent::MouseButtonPress) {
        if (box == codliw_) evidenzia();
        apriTastiera(box);
    }
    if (box && evento->type() == QEvent::FocusIn)
        for (const char* nome : caselleEvidenziate)
            if (box->objectName() == QLatin1String(nome)) evidenzia();
    return QWidget::eventFilter(oggetto, evento);
}

// Links a settings field to the box that shows it, for the number rules in the constructor and for
// the focus after a refused save. A field without a case here falls back on the company name, so
// the focus has somewhere to go.
QWidget* ute01::casellaDelCampo(int campo) const
{
    switch (CampoImpostazioni(campo)) {
    case CampoImpostazioni::ragsoc: return ragsocw_;
    case CampoImpostazioni::prefissoPv: return prepvw_;
    case CampoImpostazioni::codicePv: return codpvw_;
    case CampoImpostazioni::fondoCassa: return fondocassaw_;
    case CampoImpostazioni::prefissoTessera: return precartew_;
    case CampoImpostazioni::ipPorta: return ipportaw_;
    case CampoImpostazioni::indirizzoServer: return indirizzoserverw_;
    case CampoImpostazioni::portaStampante: return porta1w_;
    case CampoImpostazioni::portaScanner: return porta2w_;
    case CampoImpostazioni::portaBilancia: return porta3w_;
    case CampoImpostazioni::listino: return codliw_;
    case CampoImpostazioni::top: return topw_;
    case CampoImpostazioni::left: return leftw_;
    case CampoImpostazioni::altezza: return altezzaw_;
    case CampoImpostazioni::larghezza: return larghezzaw_;
    case CampoImpostazioni::nrCassa: return nrcassaw_;
    }
    return ragsocw_;
}

// Reads, checks, prepares the device folder and only then writes. Each failure shows its message
// and returns with the form open and the typed values in place, so the user can correct them and
// try again.
void ute01::salva()
{
    ImpostazioniCassa v = leggiControlli();
    const std::optional<RifiutoImpostazioni> rifiuto = controllaImpostazioni(v, copia_);
    // The check takes `v` by a changeable reference, and these two boxes show the values it left
    // there. This happens before the refusal is handled, so the user sees what was judged.
    fondocassaw_->setText(v.fondoCassa);
    precartew_->setText(v.prefissoTessera);
    // An empty window box is stored as 0, and shows it.
    for (QLineEdit* box : {codliw_, topw_, leftw_, altezzaw_, larghezzaw_})
        if (box->text().trimmed().isEmpty()) box->setText(QStringLiteral("0"));
    if (rifiuto) {
        QWidget* box = casellaDelCampo(int(rifiuto->campo));
        // Each tab's widget is a scroll area, hence the test for an ancestor and not for equality.
        // For a box above the tabs, such as the company name, no tab matches and the current one
        // stays. The tab is switched before the focus is set, since a box on a hidden tab cannot
        // take it at once.
        for (int i = 0; i < schede_->count(); ++i)
            if (schede_->widget(i)->isAncestorOf(box)) schede_->setCurrentIndex(i);
        ShowMsg(rifiuto->messaggio, rifiuto->stile, this);
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Done before the write, so that a folder that cannot be prepared leaves the stored settings
    // untouched.
    if (const std::optional<QString> errore = preparaCartellaDispositivo(copia_)) {
        ShowMsg(*errore, stileMsg::errore, this);
        return;
    }
    try {
        // What the check read is what is stored.
        scriviImpostazioniCassa(datiCassa(copia_), v, copia_);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    ShowMsg(QStringLiteral("Aggiornamento dati Utente eseguita con successo..."), stileMsg::informazione, this);
    azzera();
    // The main menu's load reads the new configuration and restarts the companion programs: it runs
    // again only when the menu is not loaded.
    if (QWidget* menu = formShell().formMain) menu->close();
    // Comes after the menu has been closed above, because closing this form shows the main menu
    // again through `closeEvent`.
    close();
}

// Leaves without saving or asking. It takes the same way as the window's own close button, so
// `closeEvent` runs in both cases.
void ute01::esci() { close(); }

void ute01::closeEvent(QCloseEvent* evento)
{
    // The on-screen keyboards are closed before the form goes, as they type into its boxes.
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
    // `riavviaProgrammi`: leaving always goes back through the main menu.
    mostraMenuPrincipale();
}
