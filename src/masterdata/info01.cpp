/*
 * Runs the general data window: a column of buttons beside seven panels, of which one is visible
 * at a time. The widgets are built once in the constructor and later found by object name, so the
 * names in the tables, the builders and the load and confirm methods have to agree. Showing a
 * panel first loads its data; "Conferma" gathers the box texts into a value struct, passes it to
 * the rule function and puts the result back into the boxes. Between those two steps the
 * `CaselleNumeriche` child keeps the numbers as loaded. Database errors end as a message on
 * screen.
 */
#include "masterdata/info01.h"

#include "db/database.h"
#include "masterdata/lanciatoriTastiera.h"
#include "masterdata/regoleFunzioni.h"
#include "platform/orologio.h"
#include "till/basiDati.h"
#include "till/configurazioneCassa.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/caselleNumeriche.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/slotTastiere.h"
#include "widgets/tastiere.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The boxes that get an on-screen keyboard when touched. The constructor looks each name up and
// uses the result without a null check, so every entry needs a line edit of exactly that name in
// one of the panels.
const LanciatoreTastiera lanciatori[] = {
    {"puntiw", TipoTastiera::numerica, 40, 7500, 2200},      {"sogliaw", TipoTastiera::numerica, 32, 5200, 2200},
    {"sogliaG1w", TipoTastiera::date, 5, 6300, 4400},        {"sogliaG2w", TipoTastiera::date, 6, 6300, 4400},
    {"totpercw", TipoTastiera::numerica, 33, 4550, 2950},    {"totpercG1w", TipoTastiera::date, 7, 4550, 4200},
    {"totpercG2w", TipoTastiera::date, 8, 4550, 4200},       {"totvalw", TipoTastiera::numerica, 34, 7500, 2950},
    {"totvalG1w", TipoTastiera::date, 9, 7500, 4200},        {"totvalG2w", TipoTastiera::date, 10, 7500, 4200},
    {"artpercw", TipoTastiera::numerica, 35, 4550, 2950},    {"artpercG1w", TipoTastiera::date, 11, 4550, 4200},
    {"artpercG2w", TipoTastiera::date, 12, 4550, 4200},      {"artvalw", TipoTastiera::numerica, 36, 7500, 2950},
    {"artvalG1w", TipoTastiera::date, 13, 7500, 4200},       {"artvalG2w", TipoTastiera::date, 14, 7500, 4200},
    {"dimDisplayw", TipoTastiera::numerica, 41, 3000, 2950}, {"dimScontrw", TipoTastiera::numerica, 42, 7500, 2950},
    {"importoMaxw", TipoTastiera::numerica, 43, 3000, 4350}, {"ultnumFattw", TipoTastiera::numerica, 50, 7500, 4350},
};

// The position ties three things together: the box here, its label in the next array and the entry
// of `conteggi` in `leggoAggiornamenti`. A change of order in one must be made in the others.
const char* const caselleConteggi[] = {"artw", "offw", "repw", "comw", "tesw", "aliw", "socw", "infw", "altw"};
const char* const etichetteConteggi[] = {"Num. articoli", "Num. offerte", "Num. reparti",
                                         "Num. commessi", "Num. tessere", "Num. aliquote",
                                         "Società",       "Informazioni", "Altro"};
// Monday is index 0, and the same index is used for `giorni` in the points values.
const char* const giorni[] = {"lun", "mar", "mer", "gio", "ven", "sab", "dom"};
const char* const nomiGiorni[] = {"Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato", "Domenica"};
// Entry k here and entry k of `sconti` form one discount step: a threshold and the discount that
// goes with it.
const char* const soglie[] = {"soglia1w", "soglia2w", "soglia3w", "soglia4w", "soglia5w"};
const char* const sconti[] = {"sco1w", "sco2w", "sco3w", "sco4w", "sco5w"};

QGroupBox* cornice(const QString& titolo, QWidget* parent)
{
    auto* gruppo = new QGroupBox(titolo, parent);
    // A layout created with a parent installs itself on it, which is what `griglia` counts on.
    new QGridLayout(gruppo);
    return gruppo;
}

// The cast is unchecked, so this may only be given widgets whose layout is a grid, such as those
// made by `cornice`.
QGridLayout* griglia(QWidget* w) { return static_cast<QGridLayout*>(w->layout()); }

QLineEdit* casella(QWidget* cornice, const char* nome, const QString& etichetta, int riga, int colonna = 0,
                   bool solaLettura = false)
{
    auto* box = new QLineEdit(cornice);
    box->setObjectName(QString::fromLatin1(nome));
    if (solaLettura) {
        box->setReadOnly(true);
        QPalette grigio = box->palette();
        grigio.setColor(QPalette::Base, coloreVb(0x00E0E0E0));
        box->setPalette(grigio);
    }
    // Only a null label is left out; its column stays empty and the box keeps its place one column
    // further on. A label and its box thus take two columns, which is why callers step by 2: "Dal"
    // in column 2 has its box in column 3.
    if (!etichetta.isNull()) griglia(cornice)->addWidget(new QLabel(etichetta, cornice), riga, colonna);
    griglia(cornice)->addWidget(box, riga, colonna + 1);
    return box;
}

QCheckBox* spuntaIn(QWidget* cornice, const char* nome, const QString& caption, int riga, int colonna = 0)
{
    auto* box = new QCheckBox(caption, cornice);
    box->setObjectName(QString::fromLatin1(nome));
    // Spans two columns, the width of a label with its box, so check boxes line up with the rows
    // of boxes.
    griglia(cornice)->addWidget(box, riga, colonna, 1, 2);
    return box;
}

PulsanteTouch* pulsante(QWidget* parent, const char* nome, const QString& caption)
{
    auto* p = new PulsanteTouch(caption, parent);
    p->setObjectName(QString::fromLatin1(nome));
    p->setMinimumHeight(pixelDaTwips(600));
    return p;
}

QWidget* pannelloVuoto(const char* nome, const QString& titolo)
{
    // Created without a parent; the constructor of the window adopts the finished panel.
    auto* pannello = new QGroupBox(titolo);
    pannello->setObjectName(QString::fromLatin1(nome));
    new QVBoxLayout(pannello);
    return pannello;
}

void aggiungi(QWidget* pannello, QWidget* figlio) { pannello->layout()->addWidget(figlio); }

}  // namespace

info01::info01(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("info01"));
    // Closing destroys the window, so it has to be created with `new`, and pointers to it are
    // invalid once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Dati generali"));
    setFixedSize(pixelDaTwips(11900), pixelDaTwips(8000));

    auto* riga = new QHBoxLayout(this);
    auto* colonna = new QVBoxLayout;
    const std::pair<const char*, const char*> bottoni[] = {
        {"info", "Informazioni generali"},       {"server", "Aggiornamento server"},
        {"punti", "Impostazioni punti fedeltà"}, {"totale", "Sconti sul totale"},
        {"articolo", "Sconti sull'articolo"},    {"varie", "Impostazioni generali"},
        {"MyButton2", "Display comandi"},        {"esci", "Uscita"},
    };
    // The button index is cast straight to `Pannello`, so the order of the buttons must be that of
    // the enum. Index 7 is the exit button and has no panel.
    for (int i = 0; i < 8; ++i) {
        PulsanteTouch* p = pulsante(this, bottoni[i].first, QString::fromUtf8(bottoni[i].second));
        p->setFixedWidth(pixelDaTwips(2505));
        colonna->addWidget(p);
        if (i == 7)
            connect(p, &QPushButton::clicked, this, &QWidget::close);
        else
            connect(p, &QPushButton::clicked, this, [this, i] { mostraPannello(Pannello(i)); });
    }
    colonna->addStretch();
    riga->addLayout(colonna);

    // Same order as the enum and the buttons, because `pannello` uses the enum value as an index
    // into this list.
    pannelli_ = {costruisciGenerale(),       costruisciAggiornamenti(), costruisciPunti(),  costruisciScontiTotale(),
                 costruisciScontiArticolo(), costruisciImpostazioni(),  costruisciComandi()};
    // `box` and `spunta` search the children of the window, so they find nothing in a panel until
    // it has been adopted here. The loops below depend on that.
    for (QWidget* p : pannelli_) {
        p->setParent(this);
        riga->addWidget(p, 1);
    }
    for (const LanciatoreTastiera& l : lanciatori) {
        QLineEdit* bersaglio = box(l.casella);
        // With the filter installed, this window sees the events of the box before the box does;
        // `eventFilter` uses that to notice a touch.
        bersaglio->installEventFilter(this);
        registraCasella(objectName(), bersaglio->objectName(), bersaglio);
    }
    // The confirmations read these boxes by the same rules.
    auto* numeri = new CaselleNumeriche(this);
    // The boxes must exist before their rules are declared, and the declaring object must exist
    // before a panel with numbers is loaded or confirmed, since those methods fetch it with
    // `CaselleNumeriche::del`.
    for (const auto* elenco : {&caselleNumericheRegole(), &caselleNumericheImpostazioni()})
        for (const CasellaNumerica& casella : *elenco) numeri->dichiara(box(casella.nome), casella.regola);
    // Comes after all the building, because it loads data into the boxes and hides the other six
    // panels, which nothing has hidden so far.
    mostraPannello(Pannello::gen);
    // `move` places the top left corner, so half the window is subtracted: on a free area of 1920
    // x 1080 at the origin, a window of 800 x 600 goes to 959 - 399 = 560 and 539 - 299 = 240.
    if (const QScreen* schermo = screen()) move(schermo->availableGeometry().center() - rect().center());
}

QWidget* info01::costruisciGenerale()
{
    QWidget* pannello = pannelloVuoto("gen", QString());
    QGroupBox* programma = cornice(QStringLiteral("Informazioni Programma VESK"), pannello);
    programma_ = new QLabel(programma);
    programma_->setObjectName(QStringLiteral("etichettaProgramma"));
    griglia(programma)->addWidget(programma_, 0, 0);
    aggiungi(pannello, programma);
    const std::tuple<const char*, const char*, const char*, const char*> gruppi[] = {
        {"Ultima Chiusura Fiscale", "chiusGw", "chiusHw", "aggInfo1"},
        {"Ultimo Aggiornamento VESK", "veskGw", "veskHw", "aggInfo2"},
    };
    // Numbers the groups 1 and 2, the codes under which `leggoInformazioni` looks for their rows
    // and `inserisciInfo` stores them.
    int codice = 1;
    for (const auto& [titolo, data, ora, bottone] : gruppi) {
        QGroupBox* gruppo = cornice(QString::fromUtf8(titolo), pannello);
        casella(gruppo, data, QStringLiteral("Data"), 0);
        casella(gruppo, ora, QStringLiteral("Ora"), 1);
        PulsanteTouch* inserisci = pulsante(gruppo, bottone, QStringLiteral("Inserisci"));
        // Stays hidden until a load finds that the row of this group is missing.
        inserisci->hide();
        griglia(gruppo)->addWidget(inserisci, 0, 2, 2, 1);
        // The captured name points to a string literal, so it remains valid after the local array
        // is gone.
        connect(inserisci, &QPushButton::clicked, this, [this, codice, bottone] { inserisciInfo(codice, bottone); });
        aggiungi(pannello, gruppo);
        ++codice;
    }
    static_cast<QVBoxLayout*>(pannello->layout())->addStretch();
    return pannello;
}

QWidget* info01::costruisciAggiornamenti()
{
    QWidget* pannello = pannelloVuoto("agg", QString());
    QGroupBox* dettagli = cornice(QStringLiteral("Dettagli Ultimo Aggiornamento"), pannello);
    // Fills downwards in two blocks of five rows: index 3 goes to row 3, column 0, and index 6 to
    // row 1, column 2. The last argument makes the boxes read-only, as they only display counts.
    for (int i = 0; i < 9; ++i)
        casella(dettagli, caselleConteggi[i], QString::fromUtf8(etichetteConteggi[i]), i % 5, (i / 5) * 2, true);
    aggiungi(pannello, dettagli);
    QGroupBox* ultimo = cornice(QStringLiteral("Ultimo Aggiornamento da Server"), pannello);
    casella(ultimo, "quilbetGw", QStringLiteral("Data"), 0);
    casella(ultimo, "quilbetHw", QStringLiteral("Ora"), 1);
    PulsanteTouch* inserisci = pulsante(ultimo, "aggInfoR", QStringLiteral("Inserisci"));
    inserisci->hide();
    griglia(ultimo)->addWidget(inserisci, 0, 2, 2, 1);
    connect(inserisci, &QPushButton::clicked, this, &info01::inserisciInfoServer);
    aggiungi(pannello, ultimo);
    PulsanteTouch* aggiorna = pulsante(pannello, "aggiornaQUILBET", QStringLiteral("Aggiornamento da server"));
    connect(aggiorna, &QPushButton::clicked, this, &info01::contaAggiornamenti);
    aggiungi(pannello, aggiorna);
    QGroupBox* attesa = cornice(QStringLiteral("Righe in attesa"), pannello);
    const std::pair<const char*, const char*> inAttesa[] = {{"attesaArticoliw", "Articoli"},
                                                            {"attesaOffertew", "Offerte"},
                                                            {"attesaRepartiw", "Reparti"},
                                                            {"attesaTesserew", "Tessere"}};
    // Two pairs to a row: index 3 goes to row 1, column 2.
    for (int i = 0; i < 4; ++i)
        casella(attesa, inAttesa[i].first, QString::fromUtf8(inAttesa[i].second), i / 2, (i % 2) * 2, true);
    aggiungi(pannello, attesa);
    static_cast<QVBoxLayout*>(pannello->layout())->addStretch();
    return pannello;
}

QWidget* info01::costruisciPunti()
{
    QWidget* pannello = pannelloVuoto("pun", QStringLiteral("Impostazioni punti fedeltà"));
    QGroupBox* soglia = cornice(QStringLiteral("Soglia Punto"), pannello);
    casella(soglia, "sogliaw", QStringLiteral("Valore in Euro"), 0);
    casella(soglia, "puntiw", QStringLiteral("Punti Calcolati"), 0, 2)
        ->setToolTip(QStringLiteral(
            "Ogni volta che lo scontrino supera il valore inserito verranno accreditati i punti inseriti"));
    casella(soglia, "SogliaMw", QStringLiteral("Soglia Minima"), 1);
    aggiungi(pannello, soglia);
    QGroupBox* validita = cornice(QStringLiteral("Validità Raccolta Punti"), pannello);
    casella(validita, "sogliaG1w", QStringLiteral("Dal"), 0);
    casella(validita, "sogliaG2w", QStringLiteral("Al"), 0, 2);
    aggiungi(pannello, validita);
    QGroupBox* doppi = cornice(QStringLiteral("Giorno Punti Doppi"), pannello);
    // Four days in the first row and three in the second. Each check box is two columns wide, so
    // Sunday, index 6, goes to row 1, column 4.
    for (int g = 0; g < 7; ++g) spuntaIn(doppi, giorni[g], QString::fromUtf8(nomiGiorni[g]), g / 4, (g % 4) * 2);
    aggiungi(pannello, doppi);
    PulsanteTouch* conferma = pulsante(pannello, "confPunti", QStringLiteral("Conferma"));
    connect(conferma, &QPushButton::clicked, this, &info01::confermaPunti);
    aggiungi(pannello, conferma);
    return pannello;
}

QWidget* info01::costruisciScontiTotale()
{
    QWidget* pannello = pannelloVuoto("sto", QStringLiteral("Sconti sul Totale"));
    QGroupBox* percentuale = cornice(QStringLiteral("Sconto Percentuale Incondiz."), pannello);
    // This starting text matters to the load: `leggoScontiTotale` passes the texts on show to the
    // reading function, so a field that function does not set keeps what the box held.
    casella(percentuale, "totpercw", QStringLiteral("Importo"), 0)->setText(QStringLiteral("0,00"));
    casella(percentuale, "totpercG1w", QStringLiteral("Dal"), 0, 2);
    casella(percentuale, "totpercG2w", QStringLiteral("Al"), 0, 4);
    spuntaIn(percentuale, "esclusi", QStringLiteral("Escludi i prodotti in offerta dal calcolo"), 1);
    aggiungi(pannello, percentuale);
    QGroupBox* valore = cornice(QStringLiteral("Sconto Valore Incondizionato"), pannello);
    casella(valore, "totvalw", QStringLiteral("Importo"), 0)->setText(QStringLiteral("0,00"));
    casella(valore, "totvalG1w", QStringLiteral("Dal"), 0, 2);
    casella(valore, "totvalG2w", QStringLiteral("Al"), 0, 4);
    aggiungi(pannello, valore);
    QGroupBox* scaglioni = cornice(QStringLiteral("Sconti in Percen. condizionati"), pannello);
    griglia(scaglioni)->addWidget(new QLabel(QStringLiteral("Soglia Minima in Euro"), scaglioni), 0, 1);
    griglia(scaglioni)->addWidget(new QLabel(QStringLiteral("Sconto"), scaglioni), 0, 3);
    // Row 0 holds the two headings, so the steps start at row 1. The null labels leave columns 0
    // and 2 empty and put the boxes in 1 and 3, under the headings.
    for (int k = 0; k < 5; ++k) {
        casella(scaglioni, soglie[k], QString(), k + 1, 0)->setText(QStringLiteral("0,00"));
        casella(scaglioni, sconti[k], QString(), k + 1, 2)->setText(QStringLiteral("0,00"));
    }
    // The two dates hold for all five steps and merely share the first two rows with them, further
    // to the right.
    casella(scaglioni, "datasco1w", QStringLiteral("Dal"), 1, 4);
    casella(scaglioni, "datasco2w", QStringLiteral("Al"), 2, 4);
    spuntaIn(scaglioni, "scontoautomaticow",
             QStringLiteral("Attivazione  calcolo automatico quando premi tasto pagamento"), 6);
    aggiungi(pannello, scaglioni);
    PulsanteTouch* conferma = pulsante(pannello, "totConf", QStringLiteral("Conferma"));
    connect(conferma, &QPushButton::clicked, this, &info01::confermaScontiTotale);
    aggiungi(pannello, conferma);
    return pannello;
}

QWidget* info01::costruisciScontiArticolo()
{
    QWidget* pannello = pannelloVuoto("sar", QStringLiteral("Sconti sull'Articolo"));
    QGroupBox* percentuale = cornice(QStringLiteral("Sconto Percentuale"), pannello);
    casella(percentuale, "artpercw", QStringLiteral("Importo"), 0)->setText(QStringLiteral("0,00"));
    casella(percentuale, "artpercG1w", QStringLiteral("Dal"), 0, 2);
    casella(percentuale, "artpercG2w", QStringLiteral("Al"), 0, 4);
    aggiungi(pannello, percentuale);
    QGroupBox* valore = cornice(QStringLiteral("Sconto Valore"), pannello);
    casella(valore, "artvalw", QStringLiteral("Importo"), 0)->setText(QStringLiteral("0,00"));
    casella(valore, "artvalG1w", QStringLiteral("Dal"), 0, 2);
    casella(valore, "artvalG2w", QStringLiteral("Al"), 0, 4);
    aggiungi(pannello, valore);
    PulsanteTouch* conferma = pulsante(pannello, "artConf", QStringLiteral("Conferma"));
    connect(conferma, &QPushButton::clicked, this, &info01::confermaScontiArticolo);
    aggiungi(pannello, conferma);
    static_cast<QVBoxLayout*>(pannello->layout())->addStretch();
    return pannello;
}

QWidget* info01::costruisciImpostazioni()
{
    QWidget* pannello = pannelloVuoto("impost", QStringLiteral("Impostazioni Generali"));
    const std::tuple<const char*, const char*, const char*> caselle[] = {
        {"Dimensione Display", "dimDisplayw", "-"},
        {"Dimensione Scontrino", "dimScontrw", "-"},
        {"Importo massimo", "importoMaxw", "0"},
        {"Ultimo Numero Fattura", "ultnumFattw", "0"},
    };
    auto* griglia4 = new QGridLayout;
    int i = 0;
    for (const auto& [titolo, nome, iniziale] : caselle) {
        QGroupBox* gruppo = cornice(QString::fromUtf8(titolo), pannello);
        // What the box shows if the first load fails; a load that succeeds replaces all four
        // texts.
        casella(gruppo, nome, QString(), 0)->setText(QString::fromLatin1(iniziale));
        // Places the four groups two by two: index 2 starts the second row.
        griglia4->addWidget(gruppo, i / 2, i % 2);
        ++i;
    }
    static_cast<QVBoxLayout*>(pannello->layout())->addLayout(griglia4);
    PulsanteTouch* conferma = pulsante(pannello, "confImp", QStringLiteral("Conferma"));
    connect(conferma, &QPushButton::clicked, this, &info01::confermaImpostazioni);
    aggiungi(pannello, conferma);
    static_cast<QVBoxLayout*>(pannello->layout())->addStretch();
    return pannello;
}

QWidget* info01::costruisciComandi()
{
    QWidget* pannello = pannelloVuoto("comand", QStringLiteral("Display comandi"));
    flex1_ = new QTableWidget(0, 4, pannello);
    flex1_->setObjectName(QStringLiteral("flex1"));
    flex1_->setHorizontalHeaderLabels({QStringLiteral("progressivo"), QStringLiteral("Codice"),
                                       QStringLiteral("Descrizione"), QStringLiteral("Stato")});
    flex1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flex1_->verticalHeader()->setFixedWidth(pixelDaTwips(500));
    // The key is in the table but not on show. Deleting works from `comandi_` and does not read
    // the cells.
    flex1_->setColumnHidden(0, true);
    flex1_->setColumnWidth(1, pixelDaTwips(1500));
    flex1_->setColumnWidth(2, pixelDaTwips(4500));
    flex1_->setColumnWidth(3, pixelDaTwips(1000));
    aggiungi(pannello, flex1_);
    PulsanteTouch* cancella = pulsante(pannello, "confComand", QStringLiteral("Cancella comandi"));
    connect(cancella, &QPushButton::clicked, this, &info01::cancellaComandi);
    aggiungi(pannello, cancella);
    return pannello;
}

// Gives null for an unknown name, and `testo` and `imposta` use the result unchecked. Names are
// case-sensitive ("SogliaMw" begins with a capital) and must be unique in the whole window,
// because the search goes through all the panels.
QLineEdit* info01::box(const char* nome) const { return findChild<QLineEdit*>(QString::fromLatin1(nome)); }
QString info01::testo(const char* nome) const { return box(nome)->text(); }
void info01::imposta(const char* nome, const QString& valore) { box(nome)->setText(valore); }
QCheckBox* info01::spunta(const char* nome) const { return findChild<QCheckBox*>(QString::fromLatin1(nome)); }
QWidget* info01::pannello(Pannello p) const { return pannelli_.value(int(p)); }

// Loads before it shows, so the panel appears already filled. The loading methods called here do
// not catch database errors themselves but leave them to this method. Each call reads the stored
// data again, so typing that was not confirmed can be overwritten.
void info01::mostraPannello(Pannello p)
{
    try {
        switch (p) {
        case Pannello::gen: leggoInformazioni(); break;
        case Pannello::agg: leggoAggiornamenti(); break;
        case Pannello::pun: leggoPunti(); break;
        case Pannello::sto: leggoScontiTotale(); break;
        case Pannello::sar: leggoScontiArticolo(); break;
        case Pannello::impost: leggoImpostazioni(); break;
        case Pannello::comand: leggoComandi(); break;
        }
    } catch (const db::ErroreDatabase& e) {
        // No return here: after the message the panel is shown all the same, with the texts its
        // boxes held.
        errore(e);
    }
    // All panels are hidden before one is shown, so it does not matter which one was visible.
    nascondiPannelli();
    pannello(p)->show();
}

void info01::nascondiPannelli()
{
    for (QWidget* p : pannelli_) p->hide();
}

void info01::leggoInformazioni()
{
    const std::map<int, RigaInfo> righe = leggiInfo(datiCassa(), 1, 2);
    const QDateTime adesso = orologio().adesso();
    const std::tuple<int, const char*, const char*, const char*> gruppi[] = {{1, "chiusGw", "chiusHw", "aggInfo1"},
                                                                             {2, "veskGw", "veskHw", "aggInfo2"}};
    for (const auto& [codice, data, ora, bottone] : gruppi) {
        // Without a row the boxes propose the present moment and the "Inserisci" button appears.
        // With a row its own date is shown, and the button is left as it is.
        const auto riga = righe.find(codice);
        // A row without a stored date shows empty boxes: no date is made up.
        const QDateTime momento = riga == righe.end() ? adesso : riga->second.dataOra;
        imposta(data, momento.isValid() ? momento.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        imposta(ora, momento.isValid() ? momento.toString(QStringLiteral("hh.mm.ss")) : QString());
        if (riga == righe.end()) findChild<QWidget*>(QString::fromLatin1(bottone))->show();
    }
    const QString versione = QCoreApplication::applicationVersion();
    // The version line is added only when the application has a version set, so no empty
    // "Versione:" appears.
    programma_->setText(QStringLiteral("Programma: %1").arg(QCoreApplication::applicationName())
                        + (versione.isEmpty() ? QString() : QStringLiteral("\nVersione: %1").arg(versione)));
}

void info01::inserisciInfo(int codice, const char* pulsanteInfo)
{
    try {
        // Takes the clock at the moment of the press and does not read the boxes. The button is
        // hidden only after the write has succeeded, so a failed one can be repeated.
        scriviInfo(datiCassa(), codice, titoloInfo(codice), orologio().adesso(), 0);
        findChild<QWidget*>(QString::fromLatin1(pulsanteInfo))->hide();
    } catch (const db::ErroreDatabase& e) {
        errore(e);
    }
}

void info01::leggoAggiornamenti()
{
    // The texts on show go into the struct first, because the function below updates it in place;
    // what it leaves alone returns to the boxes unchanged.
    PannelloAggiornamenti stato;
    for (int i = 0; i < 9; ++i) stato.conteggi[i] = testo(caselleConteggi[i]);
    stato.data = testo("quilbetGw");
    stato.ora = testo("quilbetHw");
    aggiornaPannelloAggiornamenti(stato, leggiInfo(datiCassa(), 3, 11), orologio().adesso());
    for (int i = 0; i < 9; ++i) imposta(caselleConteggi[i], stato.conteggi[i]);
    imposta("quilbetGw", stato.data);
    imposta("quilbetHw", stato.ora);
    // The button is only ever brought up here; `inserisciInfoServer` hides it again once the
    // missing rows are stored.
    if (stato.righeMancanti) findChild<QWidget*>(QStringLiteral("aggInfoR"))->show();
}

void info01::inserisciInfoServer()
{
    try {
        inserisciInfoServerMancanti(datiCassa(), orologio().adesso());
        findChild<QWidget*>(QStringLiteral("aggInfoR"))->hide();
    } catch (const db::ErroreDatabase& e) {
        errore(e);
    }
}

void info01::contaAggiornamenti()
{
    try {
        // If the count fails, the assignment does not take place and the method returns, so the
        // four boxes keep the previous counts.
        inAttesa_ = contaRigheInAttesa(caselleCassa());
    } catch (const db::ErroreDatabase& e) {
        errore(e);
        return;
    }
    imposta("attesaArticoliw", QString::number(inAttesa_.articoli));
    imposta("attesaOffertew", QString::number(inAttesa_.offerte));
    imposta("attesaRepartiw", QString::number(inAttesa_.reparti));
    imposta("attesaTesserew", QString::number(inAttesa_.tessere));
}

namespace {

// The boxes of a panel and the fields of its values, both ways.
template <typename Pannello>
struct Legame {
    const char* nome;
    QString Pannello::*campo;
};

}  // namespace

PannelloPunti info01::puntiMostrati() const
{
    // Filled by position, so the texts must follow the order of the fields in the struct. The days
    // are set in the loop below, and the loaded numbers are added by the confirmation.
    PannelloPunti p{testo("sogliaw"), testo("puntiw"), testo("SogliaMw"), testo("sogliaG1w"), testo("sogliaG2w"), {}, {}};
    for (int g = 0; g < 7; ++g) p.giorni[std::size_t(g)] = spunta(giorni[g])->isChecked();
    return p;
}

void info01::mostraPunti(const PannelloPunti& p)
{
    imposta("sogliaw", p.sogliaw);
    imposta("puntiw", p.puntiw);
    imposta("SogliaMw", p.SogliaMw);
    imposta("sogliaG1w", p.sogliaG1w);
    imposta("sogliaG2w", p.sogliaG2w);
    for (int g = 0; g < 7; ++g) spunta(giorni[g])->setChecked(p.giorni[std::size_t(g)]);
}

void info01::leggoPunti()
{
    // Starts from the texts on show, as the reading function fills the struct it is given.
    PannelloPunti p = puntiMostrati();
    leggiPunti(datiCassa(), p);
    mostraPunti(p);
    // Stores the numbers as loaded until `confermaPunti` fetches them. Without this call the
    // confirmation would judge the boxes by an earlier load.
    CaselleNumeriche::del(this)->ricorda(p.caricati);
}

void info01::confermaPunti()
{
    PannelloPunti p = puntiMostrati();
    // The boxes hold only text, so the numbers behind them are fetched from where `leggoPunti`
    // left them.
    p.caricati = CaselleNumeriche::del(this)->caricati();
    std::optional<RifiutoRegola> rifiuto;
    try {
        // The `::` is needed: inside the class the plain name means this method, which hides the
        // free function that does the checking and storing.
        rifiuto = ::confermaPunti(datiCassa(), p);
    } catch (const db::ErroreDatabase& e) {
        errore(e);
        return;
    }
    // Puts the values back after a refusal as well as after a success, in whatever form the rule
    // function left them. A database error has returned before this, so the typed texts then stay
    // untouched.
    mostraPunti(p);
    esito(rifiuto ? rifiuto->casella : QString(), rifiuto ? rifiuto->messaggio : QString());
}

namespace {

// Reading and showing both loop over this table, so a new text field needs one entry here and a
// box of that name in the builder. The steps and the check boxes are handled apart, since an array
// element or a bool does not fit a pointer to a QString member.
const Legame<PannelloScontiTotale> legamiTotale[] = {
    {"totpercw", &PannelloScontiTotale::totpercw},     {"totpercG1w", &PannelloScontiTotale::totpercG1w},
    {"totpercG2w", &PannelloScontiTotale::totpercG2w}, {"totvalw", &PannelloScontiTotale::totvalw},
    {"totvalG1w", &PannelloScontiTotale::totvalG1w},   {"totvalG2w", &PannelloScontiTotale::totvalG2w},
    {"datasco1w", &PannelloScontiTotale::datasco1w},   {"datasco2w", &PannelloScontiTotale::datasco2w},
};

const Legame<PannelloScontiArticolo> legamiArticolo[] = {
    {"artpercw", &PannelloScontiArticolo::artpercw},     {"artpercG1w", &PannelloScontiArticolo::artpercG1w},
    {"artpercG2w", &PannelloScontiArticolo::artpercG2w}, {"artvalw", &PannelloScontiArticolo::artvalw},
    {"artvalG1w", &PannelloScontiArticolo::artvalG1w},   {"artvalG2w", &PannelloScontiArticolo::artvalG2w},
};

}  // namespace

PannelloScontiTotale info01::scontiTotaleMostrati() const
{
    PannelloScontiTotale p;
    for (const auto& l : legamiTotale) p.*l.campo = testo(l.nome);
    // Index k joins the box names with the arrays of the struct; `mostraScontiTotale` must use the
    // same pairing, or thresholds and discounts would change places between a load and a
    // confirmation.
    for (int k = 0; k < 5; ++k) {
        p.soglie[std::size_t(k)] = testo(soglie[k]);
        p.sconti[std::size_t(k)] = testo(sconti[k]);
    }
    p.esclusi = spunta("esclusi")->isChecked();
    p.scontoautomatico = spunta("scontoautomaticow")->isChecked();
    return p;
}

void info01::mostraScontiTotale(const PannelloScontiTotale& p)
{
    for (const auto& l : legamiTotale) imposta(l.nome, p.*l.campo);
    for (int k = 0; k < 5; ++k) {
        imposta(soglie[k], p.soglie[std::size_t(k)]);
        imposta(sconti[k], p.sconti[std::size_t(k)]);
    }
    spunta("esclusi")->setChecked(p.esclusi);
    spunta("scontoautomaticow")->setChecked(p.scontoautomatico);
}

void info01::leggoScontiTotale()
{
    PannelloScontiTotale p = scontiTotaleMostrati();
    // Today's date is passed in from the window's clock source, so the reading function need not
    // ask for the time itself.
    leggiScontiTotale(datiCassa(), p, orologio().oggi());
    mostraScontiTotale(p);
    CaselleNumeriche::del(this)->ricorda(p.caricati);
}

void info01::confermaScontiTotale()
{
    PannelloScontiTotale p = scontiTotaleMostrati();
    p.caricati = CaselleNumeriche::del(this)->caricati();
    std::optional<RifiutoRegola> rifiuto;
    try {
        rifiuto = ::confermaScontiTotale(datiCassa(), p);
    } catch (const db::ErroreDatabase& e) {
        errore(e);
        return;
    }
    // As with the points, reached after a refusal too, but not after a database error.
    mostraScontiTotale(p);
    esito(rifiuto ? rifiuto->casella : QString(), rifiuto ? rifiuto->messaggio : QString());
}

void info01::leggoScontiArticolo()
{
    // The whole panel is covered by the table of links, so no separate methods are needed to
    // gather and show its values; the load and the confirmation each run the loop twice, once in
    // each direction.
    PannelloScontiArticolo p;
    for (const auto& l : legamiArticolo) p.*l.campo = testo(l.nome);
    leggiScontiArticolo(datiCassa(), p, orologio().oggi());
    for (const auto& l : legamiArticolo) imposta(l.nome, p.*l.campo);
    CaselleNumeriche::del(this)->ricorda(p.caricati);
}

void info01::confermaScontiArticolo()
{
    PannelloScontiArticolo p;
    for (const auto& l : legamiArticolo) p.*l.campo = testo(l.nome);
    p.caricati = CaselleNumeriche::del(this)->caricati();
    std::optional<RifiutoRegola> rifiuto;
    try {
        rifiuto = ::confermaScontiArticolo(datiCassa(), p);
    } catch (const db::ErroreDatabase& e) {
        errore(e);
        return;
    }
    // The same table in the other direction, so each value returns to the box it was taken from.
    for (const auto& l : legamiArticolo) imposta(l.nome, p.*l.campo);
    esito(rifiuto ? rifiuto->casella : QString(), rifiuto ? rifiuto->messaggio : QString());
}

void info01::leggoImpostazioni()
{
    const StatoCondiviso& stato = statoCondiviso();
    PannelloImpostazioni p;
    // Starts from a fresh struct and not from the boxes, because this load sets all four texts
    // itself. The invoice counter is the one of the current year.
    leggiImpostazioniGenerali(datiCassa(), stato.codiceAzienda, orologio().oggi().year(), p);
    imposta("dimDisplayw", p.dimDisplayw);
    imposta("dimScontrw", p.dimScontrw);
    imposta("importoMaxw", p.importoMaxw);
    imposta("ultnumFattw", p.ultnumFattw);
    CaselleNumeriche::del(this)->ricorda(p.caricati);
}

void info01::confermaImpostazioni()
{
    StatoCondiviso& stato = statoCondiviso();
    // Filled by position: the four texts in the order of the struct, then the numbers noted by the
    // last load.
    PannelloImpostazioni p{testo("dimDisplayw"), testo("dimScontrw"), testo("importoMaxw"), testo("ultnumFattw"),
                           CaselleNumeriche::del(this)->caricati()};
    std::optional<RifiutoImpostazione> rifiuto;
    try {
        // `stato` serves twice, for the company code and as the configuration that receives the
        // new widths and amount.
        rifiuto = confermaImpostazioniGenerali(datiCassa(), stato.codiceAzienda, orologio().oggi().year(), p, stato);
    } catch (const db::ErroreDatabase& e) {
        errore(e);
        return;
    }
    // Only the amount can come back with another text, for example "1500" as "1500,00"; a refusal
    // leaves it as typed.
    imposta("importoMaxw", p.importoMaxw);
    esito(rifiuto ? rifiuto->casella : QString(), rifiuto ? rifiuto->messaggio : QString());
}

void info01::leggoComandi()
{
    // The list is kept as a member because `cancellaComandi` deletes exactly these rows, the ones
    // the user has seen.
    comandi_ = leggiComandi(caselleCassa());
    flex1_->setRowCount(int(comandi_.size()));
    for (int r = 0; r < comandi_.size(); ++r) {
        const Comando& c = comandi_[r];
        // Same order as the headers, with the hidden key first. The table takes ownership of each
        // item and deletes the one it replaces.
        const QString valori[] = {QString::number(c.progressivo), c.codice, c.descrizione, c.stato};
        for (int k = 0; k < 4; ++k) flex1_->setItem(r, k, new QTableWidgetItem(valori[k]));
    }
}

void info01::cancellaComandi()
{
    if (ShowMsg(QStringLiteral("Sei sicuro di voler cancellare i comandi?"), stileMsg::siNo, this) != rispostaMsg::si)
        return;
    try {
        ::cancellaComandi(caselleCassa(), comandi_);
        // Loads the queue again, so the table and `comandi_` agree once more and commands that
        // arrived in the meantime come into view. Not reached if the deletion fails.
        leggoComandi();
    } catch (const db::ErroreDatabase& e) {
        errore(e);
    }
}

// Closes each confirmation: an empty message stands for success, so a refusal must always bring a
// text. The callers build both arguments from the optional refusal.
void info01::esito(const QString& casella, const QString& messaggio)
{
    if (messaggio.isEmpty()) {
        ShowMsg(QStringLiteral("Aggiornamento eseguito con successo ..."), stileMsg::informazione, this);
        return;
    }
    ShowMsg(messaggio, stileMsg::errore, this);
    // Focus moves after the message has been shown, so that the user returns to the refused box.
    // If no widget has that name, the focus is left alone.
    if (QWidget* bersaglio = findChild<QWidget*>(casella)) bersaglio->setFocus(Qt::OtherFocusReason);
}

void info01::errore(const std::exception& e)
{
    // Takes any exception but has a message just for database errors, the type that each caller in
    // this class catches.
    if (const auto* erroreDb = dynamic_cast<const db::ErroreDatabase*>(&e))
        ShowMsg(messaggioErroreDatabase(*erroreDb), stileMsg::errore, this);
}

void info01::impostaDD(int slot, int left, int top, QWidget* proprietario)
{
    impostaTastieraDate(slot, left, top, proprietario);
}

bool info01::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Opens the keyboard on the press, and only if the printer type in the shared state calls for
    // on-screen keyboards. The event then goes on to the base class, which does not consume it, so
    // the box still gets its focus and cursor.
    if (evento->type() == QEvent::MouseButtonPress && usaTastieraVideo(statoCondiviso().tipoStampante))
        apriTastieraDellaCasella(lanciatori, qobject_cast<QWidget*>(oggetto), this);
    return QWidget::eventFilter(oggetto, evento);
}

void info01::closeEvent(QCloseEvent* evento)
{
    // Closes the keyboards first, while the boxes of this window still exist; the window is
    // destroyed once the close is accepted.
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}
