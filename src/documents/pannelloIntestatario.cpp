/*
 * Builds the panel where the operator finds a customer or starts a new one, edits its boxes and
 * confirms it as the document's holder. Choosing a list row puts its code in the shared state, and
 * the boxes are then loaded from the register under that code. Loading also keeps what the boxes
 * showed, the code and the row's stamp, which the confirmation hands to the save so that it can
 * tell the operator's changes from the rest. Clearing the boxes drops that memory and the
 * new-customer mark, so it comes first in both loading and starting anew. The register is opened
 * again for each operation, and database errors end in a message on the form.
 */
#include "documents/pannelloIntestatario.h"

#include "db/numeriItaliani.h"
#include "documents/aperturaClienti.h"
#include "platform/orologio.h"
#include "till/messaggioErroreDatabase.h"
#include "till/modelloElenco.h"
#include "till/msgBox.h"
#include "till/salvataggioCondiviso.h"
#include "till/statoCondiviso.h"
#include "widgets/caselleForm.h"
#include "widgets/caselleNumeriche.h"
#include "widgets/coloriVb.h"
#include "widgets/grigliaElenco.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/slotTastiere.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

namespace {

constexpr quint32 sfondoFinestra = 0xFFFFFF;
// Measures are in twips, 1440 to the inch. This height goes both to the grid's set-up and to its
// geometry, so the two agree.
constexpr int altezzaGriglia = 6135;
constexpr int altezzaRiga = 400;
// Code, name, tax code (twips): only the name and the tax code are seen.
constexpr int larghezze[] = {0, 2700, 1600};

// `riga` becomes a QLineEdit, `righe` a QPlainTextEdit, and `grigia` a read-only QLineEdit in the
// locked colour.
enum class Tipo { riga, righe, grigia };

// One holder box: its frame (0-2 on "Dati Generali", 3-6 on "Altri Dati"), caption, limit, keyboard,
// place in the frame and the keyboard's position (twips).
struct CampoPannello {
    // The name is the widget's object name, the key of its keyboard slot and the key by which
    // casella() finds it, so a rename must reach all of these.
    const char* nome;
    const char* caption;
    // `riga` is the caption's grid row and the box goes on the next one, so rows advance by two:
    // "cognomew" has its caption on row 2 and its box on row 3, and "nomew" starts on row 4.
    int cornice, riga, colonna, ampiezza;
    Tipo tipo;
    // 0 sets no limit on the box.
    int limite;
    std::optional<TipoTastiera> tastiera;
    int left, top;
};

constexpr auto alfa = TipoTastiera::alfanumerica;
constexpr auto num = TipoTastiera::numerica;

// No entry may name frame 2: its layout is null while these boxes are placed, because the
// document's boxes are added apart.
const CampoPannello campi[] = {
    {"codicew", "Codice", 0, 0, 0, 1, Tipo::grigia, 5, {}, 0, 0},
    {"cognomew", "Descrizione 1", 0, 2, 0, 3, Tipo::riga, 30, alfa, 70, 2850},
    {"nomew", "Descrizione 2", 0, 4, 0, 3, Tipo::riga, 30, alfa, 70, 3250},
    {"pivaw", "Part.IVA", 0, 0, 1, 2, Tipo::riga, 11, num, 6500, 3700},
    {"indirw", "Indirizzo", 1, 0, 0, 3, Tipo::righe, 45, alfa, 70, 4700},
    {"cittaw", "Città", 1, 2, 0, 1, Tipo::riga, 20, alfa, 70, 5200},
    {"capw", "CAP", 1, 2, 1, 1, Tipo::riga, 5, num, 7500, 3900},
    {"provw", "Prov.", 1, 2, 2, 1, Tipo::riga, 2, alfa, 70, 500},
    {"codfiw", "Cod.Fisc.", 3, 0, 0, 2, Tipo::riga, 16, alfa, 70, 4700},
    {"dtnasw", "Data nascita", 3, 2, 0, 1, Tipo::riga, 10, TipoTastiera::date, 6300, 4800},
    {"scontow", "Sconto %", 3, 2, 1, 1, Tipo::riga, 10, num, 7000, 5550},
    {"notew", "", 4, 0, 0, 1, Tipo::righe, 0, alfa, 70, 500},
    {"tel1w", "Tel. 1", 5, 0, 0, 1, Tipo::riga, 16, num, 6150, 2300},
    {"tel2w", "Tel. 2", 5, 0, 1, 1, Tipo::riga, 16, num, 7500, 2300},
    {"faxw", "Fax", 5, 2, 0, 1, Tipo::riga, 25, num, 5150, 3000},
    {"emailw", "E-mail", 5, 2, 1, 1, Tipo::riga, 50, alfa, 70, 3250},
    {"tesseraw", "", 6, 0, 0, 2, Tipo::riga, 13, num, 7500, 4500},
    {"accumulatiw", "Accumulati", 6, 2, 0, 1, Tipo::grigia, 0, {}, 0, 0},
    {"calcolatiw", "Calcolati", 6, 2, 1, 1, Tipo::grigia, 0, {}, 0, 0},
    {"utilizzatiw", "Utilizzati", 6, 4, 0, 1, Tipo::grigia, 0, {}, 0, 0},
    {"saldow", "Saldo", 6, 4, 1, 1, Tipo::grigia, 0, {}, 0, 0},
};

// The focus handler gives these boxes no focus colour.
const char* const caselleSoloPunti[] = {"accumulatiw", "calcolatiw", "utilizzatiw", "saldow"};

bool unoDi(const QString& nome, const auto& elenco)
{
    for (const char* n : elenco)
        if (nome == QLatin1String(n)) return true;
    return false;
}

}  // namespace

// `opzioni` is moved into the member first, and the later initialisers and the body read
// `opzioni_`. The member must therefore stay declared ahead of `corniceDocumento_`, which takes
// its title from it.
PannelloIntestatario::PannelloIntestatario(Opzioni opzioni, QWidget* form)
    : QWidget(form)
    , opzioni_(std::move(opzioni))
    , form_(form)
    , modello_(new ModelloElenco(this))
    , ricw_(new QLineEdit(this))
    , flex1_(new QTableView(this))
    , dsuw_(new PulsanteTouch(this))
    , suw_(new PulsanteTouch(this))
    , giuw_(new PulsanteTouch(this))
    , dgiuw_(new PulsanteTouch(this))
    , tab1_(new QTabWidget(this))
    , corniceDocumento_(new QGroupBox(opzioni_.corniceDocumento))
    , selw_(new QCheckBox(QStringLiteral("Mostra Cognome Nome sullo scontrino")))
{
    setObjectName(QStringLiteral("pannelloIntestatario"));
    setFixedSize(pixelDaTwips(11910), pixelDaTwips(6975));
    auto* etichetta = new QLabel(QStringLiteral("Ricerca per Cognome Nome"), this);
    etichetta->setGeometry(0, 0, pixelDaTwips(4935), pixelDaTwips(375));
    ricw_->setObjectName(QStringLiteral("ricw"));
    ricw_->setGeometry(0, pixelDaTwips(360), pixelDaTwips(4935), pixelDaTwips(495));
    impostaGrigliaElenco(flex1_, modello_, altezzaGriglia, altezzaRiga);
    flex1_->setGeometry(0, pixelDaTwips(840), pixelDaTwips(4335), pixelDaTwips(altezzaGriglia));
    const std::pair<PulsanteTouch*, int> scorrimento[] = {{dsuw_, 840}, {suw_, 2370}, {giuw_, 3920}, {dgiuw_, 5450}};
    const char* const frecce[] = {"▲▲", "▲", "▼", "▼▼"};
    for (int i = 0; i < 4; ++i) {
        auto [pulsante, top] = scorrimento[i];
        pulsante->setCaption(QString::fromUtf8(frecce[i]));
        pulsante->setGeometry(pixelDaTwips(4320), pixelDaTwips(top), pixelDaTwips(630), pixelDaTwips(1550));
    }
    flex1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tab1_->setGeometry(pixelDaTwips(4940), 0, pixelDaTwips(6975), pixelDaTwips(6975));

    // Frames: "Dati Cliente", the address, the document on the first tab; the rest on the second.
    auto* generali = new QWidget;
    auto* altri = new QWidget;
    auto* layoutGenerali = new QVBoxLayout(generali);
    layoutGenerali->setSpacing(2);
    auto* layoutAltri = new QGridLayout(altri);
    const QString titoli[] = {opzioni_.corniceCliente,        opzioni_.corniceIndirizzo, QString(),
                              QStringLiteral("Altri Dati"),   QStringLiteral("Note"),    QStringLiteral("Contatti"),
                              QStringLiteral("Tessera Punti")};
    QGridLayout* cornici[7];
    for (int i = 0; i < 7; ++i) {
        QGroupBox* cornice = i == 2 ? corniceDocumento_ : new QGroupBox(titoli[i]);
        // Frame 2 gets no layout here because creaCaselleDocumento installs one, and a Qt widget
        // takes only one.
        if (i != 2) cornici[i] = new QGridLayout(cornice);
        // The first three frames are stacked on the first tab, the other four fill a grid of two
        // columns on the second: frame 5 gives row 1, column 0.
        if (i < 3)
            layoutGenerali->addWidget(cornice);
        else
            layoutAltri->addWidget(cornice, (i - 3) / 2, (i - 3) % 2);
    }
    // The array starts uninitialised and the loop skips this entry, so it is set to null by hand.
    cornici[2] = nullptr;
    // Row 4 is the first free one in this frame: the birth date and the discount have their
    // captions on row 2 and their boxes on row 3.
    cornici[3]->addWidget(selw_, 4, 0, 1, 2);
    tab1_->addTab(generali, QStringLiteral("Dati Generali"));
    tab1_->addTab(altri, QStringLiteral("Altri Dati"));

    auto* tastiere = new CaselleForm(form_);
    numeri_ = new CaselleNumeriche(form_);
    const QString nomeForm = opzioni_.nomeForm;
    registraCasella(nomeForm, QStringLiteral("ricw"), ricw_);
    // The search box gets a keyboard only when the form's options give it a slot; the same rule
    // holds for the boxes below.
    if (opzioni_.slot.contains(QStringLiteral("ricw")))
        tastiere->collega(ricw_, alfa, opzioni_.slot.value(QStringLiteral("ricw")), 70, 1700);
    for (const CampoPannello& campo : campi) {
        const QString nome = QString::fromLatin1(campo.nome);
        QWidget* casella = nullptr;
        if (campo.tipo == Tipo::righe) {
            auto* righe = new QPlainTextEdit;
            righe->setFixedHeight(pixelDaTwips(nome == u"notew" ? 1500 : 520));
            if (nome == u"notew") righe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            registraCasella(nomeForm, nome, righe);
            casella = righe;
        } else {
            auto* riga = new QLineEdit;
            if (campo.limite > 0) riga->setMaxLength(campo.limite);
            riga->setReadOnly(campo.tipo == Tipo::grigia);
            riga->setMinimumHeight(riga->sizeHint().height());
            registraCasella(nomeForm, nome, riga);
            casella = riga;
        }
        casella->setObjectName(nome);
        // The cast holds because "scontow" is declared as `Tipo::riga` in the table, which makes
        // it a QLineEdit.
        if (nome == u"scontow") numeri_->dichiara(static_cast<QLineEdit*>(casella), regolaScontoCliente);
        if (campo.tipo == Tipo::grigia) coloraCasella(casella, coloreCasellaBloccata);
        // A box with both a keyboard type and a slot is tied to that keyboard, at its own
        // position. The others are tied without one, except the code box, which is not tied at
        // all.
        if (campo.tastiera && opzioni_.slot.contains(nome))
            tastiere->collega(casella, *campo.tastiera, opzioni_.slot.value(nome), campo.left, campo.top);
        else if (nome != u"codicew")
            tastiere->collega(casella);
        QGridLayout* cornice = cornici[campo.cornice];
        if (*campo.caption)
            cornice->addWidget(new QLabel(QString::fromUtf8(campo.caption)), campo.riga, campo.colonna, 1,
                               campo.ampiezza);
        cornice->addWidget(casella, campo.riga + 1, campo.colonna, 1, campo.ampiezza);
    }
    // The colours are reset before the new box is painted, so that the box left behind does not
    // keep the focus colour. A read-only card box is painted as locked even while it has the
    // focus.
    tastiere->alFuoco = [this](QWidget* casella) {
        chiaro();
        const QString nome = casella->objectName();
        if (unoDi(nome, caselleSoloPunti)) return;
        if (nome == u"tesseraw" && static_cast<QLineEdit*>(casella)->isReadOnly())
            coloraCasella(casella, coloreCasellaBloccata);
        else
            coloraCasella(casella, coloreCasellaFuoco);
    };

    connect(ricw_, &QLineEdit::textChanged, this, &PannelloIntestatario::cerca);
    connect(suw_, &QPushButton::clicked, this, &PannelloIntestatario::scorriSu);
    connect(giuw_, &QPushButton::clicked, this, &PannelloIntestatario::scorriGiu);
    connect(dsuw_, &QPushButton::clicked, this, &PannelloIntestatario::paginaSu);
    connect(dgiuw_, &QPushButton::clicked, this, &PannelloIntestatario::paginaGiu);
    connect(flex1_, &QTableView::clicked, this, [this](const QModelIndex& indice) { scegliRiga(indice.row()); });
    // These come last because they look the boxes up by name inside the tabs and use `numeri_`:
    // all of it must exist by now.
    azzera();
    chiaro();
}

// To be called once for each panel, since the frame can hold a single layout. From then on
// casella() finds these boxes too, because their frame lies inside the tabs.
void PannelloIntestatario::creaCaselleDocumento(const QString& tipo, const QString& descrizione)
{
    auto* documento = new QGridLayout(corniceDocumento_);
    const std::pair<const char*, const char*> caselle[] = {
        {"coddocw", "Tipo Docum."}, {"tipdocw", ""}, {"annow", "Anno"}, {"numw", "Num."}, {"importow", "Importo"}};
    // Type and its description on the first row; year, number and amount, light grey, on the second.
    const int posti[][3] = {{0, 0, 1}, {0, 1, 2}, {2, 0, 1}, {2, 1, 1}, {2, 2, 1}};
    int i = 0;
    for (auto [nome, caption] : caselle) {
        auto* casella = new QLineEdit;
        casella->setObjectName(QString::fromLatin1(nome));
        casella->setReadOnly(true);
        // The first two boxes, type and description, are read-only as well but keep their normal
        // colour.
        if (i >= 2) coloraCasella(casella, coloreCasellaBloccata);
        const auto [riga, colonna, ampiezza] = posti[i++];
        documento->addWidget(new QLabel(QString::fromLatin1(caption)), riga, colonna, 1, ampiezza);
        documento->addWidget(casella, riga + 1, colonna, 1, ampiezza);
    }
    corniceDocumento_->findChild<QLineEdit*>(QStringLiteral("coddocw"))->setText(tipo);
    corniceDocumento_->findChild<QLineEdit*>(QStringLiteral("tipdocw"))->setText(descrizione);
}

// The search box lies outside the tabs and the check box has no object name, so both are answered
// directly. The rest are searched through all levels of the tabs; an unknown name gives null.
QWidget* PannelloIntestatario::casella(const QString& nome) const
{
    if (nome == u"selw") return selw_;
    if (nome == u"ricw") return ricw_;
    return tab1_->findChild<QWidget*>(nome);
}

QString PannelloIntestatario::testo(const char* nome) const { return testoCasella(casella(QString::fromLatin1(nome))); }

void PannelloIntestatario::imposta(const char* nome, const QString& valore)
{
    impostaTestoCasella(casella(QString::fromLatin1(nome)), valore);
}

// A width of 0 hides the column. The code column is hidden this way, yet its value stays in the
// model, where scegliRiga reads it.
void PannelloIntestatario::larghezzeColonne()
{
    int colonna = 0;
    for (int larghezza : larghezze) {
        flex1_->setColumnWidth(colonna, pixelDaTwips(larghezza));
        flex1_->setColumnHidden(colonna++, larghezza == 0);
    }
}

// Opens the register, runs the query the caller builds for it and sets the columns again. The
// query is built only once the register is open, because its column names depend on which copy of
// the customers that is. False when the register did not open, or after a message when the
// database failed.
bool PannelloIntestatario::elenca(const std::function<QueryElenco(const TabellaClienti&)>& query)
{
    const std::optional<TabellaClienti> registro = opzioni_.apriRegistro();
    if (!registro) return false;
    try {
        modello_->esegui(registro->database(), query(*registro));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, form_);
        return false;
    }
    larghezzeColonne();
    return true;
}

void PannelloIntestatario::cerca()
{
    const QString ricerca = ricw_->text();
    // Capturing the text by reference is enough, as elenca calls the function before it returns.
    // The numeric tax code filter stays off, so an empty search lists every customer.
    elenca([&ricerca](const TabellaClienti& tabella) { return queryIntestatari(tabella, ricerca); });
}

void PannelloIntestatario::scorriSu() { modello_->scorriSu(); }

void PannelloIntestatario::scorriGiu() { modello_->scorriGiu(); }

void PannelloIntestatario::paginaSu()
{
    // A page is made of single-row steps, as many as the model says fit in one.
    for (int i = 0; i < modello_->righePerPagina(); ++i) modello_->scorriSu();
}

void PannelloIntestatario::paginaGiu()
{
    for (int i = 0; i < modello_->righePerPagina(); ++i) modello_->scorriGiu();
}

void PannelloIntestatario::scegliRiga(int riga)
{
    if (riga < 0 || riga >= modello_->rowCount()) return;
    // The code must be in the shared state before the load, which reads it from there and takes no
    // argument.
    statoCondiviso().clienteSelezionato = modello_->valore(riga, 0).toInt();
    caricaIntestatario();
}

// Fills the boxes with the customer selected in the shared state. When no row is found or the read
// fails, the code is still shown but `mostrate_` stays empty, so a later confirmation has no shown
// customer to compare with.
void PannelloIntestatario::caricaIntestatario()
{
    azzera();
    const int codice = statoCondiviso().clienteSelezionato;
    imposta("codicew", QString::number(codice));
    std::optional<Cliente> cliente;
    if (const std::optional<TabellaClienti> registro = opzioni_.apriRegistro()) {
        try {
            cliente = registro->leggi(codice);
        } catch (const db::ErroreDatabase& errore) {
            ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, form_);
        }
    }
    CaselleCliente caselle = caselleDaCliente(cliente);
    // The texts without their blanks; the invoice form shows the columns the server names otherwise as
    // stored.
    for (const CampoCliente& campo : campiCliente) {
        // Pointers to members tell which field the loop is on: only the surname and the e-mail can
        // keep their blanks, and only when the form does not ask for every text to be trimmed.
        const bool comeSalvato = !opzioni_.rifilaTutto
            && (campo.testo == &CaselleCliente::cognome || campo.testo == &CaselleCliente::email);
        if (!comeSalvato) caselle.*campo.testo = (caselle.*campo.testo).trimmed();
    }
    scriviCaselleCliente(caselle, [this](const char* nome, const QString& testo) { imposta(nome, testo); });
    selw_->setChecked(caselle.sel);
    // A number stored by another path (a discount of 150 from before the check) is given back as it
    // was while its box shows it as loaded.
    numeri_->ricorda(caselle.caricati, true);
    auto* tessera = static_cast<QLineEdit*>(casella(QStringLiteral("tesseraw")));
    // A customer without a card can be given one: the box is opened for typing and painted white.
    if (tessera->text().isEmpty()) {
        tessera->setReadOnly(false);
        coloraCasella(tessera, sfondoFinestra);
    }
    if (cliente) {
        // Read back from the boxes and not taken from the row, because a box can hold less: a
        // QLineEdit cuts a text at its maximum length. Compared with the row, a surname of 35
        // characters in a box of 30 would look changed by the operator. It must follow `ricorda`,
        // since caselle() also collects the loaded numbers.
        mostrate_ = this->caselle();
        codiceMostrato_ = codice;
        timbroMostrato_ = cliente->timbro;
    }
}

// Clears the boxes and proposes a code, without reserving it: the final one is settled by the
// insert at confirmation. The selected customer in the shared state is left as it was.
void PannelloIntestatario::nuovo()
{
    azzera();
    const std::optional<TabellaClienti> registro = opzioni_.apriRegistro();
    if (!registro) return;
    try {
        const std::optional<int> codice = registro->codiceNuovo();
        if (!codice) {
            ShowMsg(messaggioClientiEsauriti, stileMsg::errore, form_);
            return;
        }
        imposta("codicew", QString::number(*codice));
        // Set only once a code was obtained; after a failure the panel is left cleared and is not
        // marked as holding a new customer.
        nuovo_ = true;
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, form_);
    }
}

// `codiceMostrato_` and `timbroMostrato_` need no reset, because they are read only while
// `mostrate_` holds a value. The check box goes back to ticked, its state for a new customer.
void PannelloIntestatario::azzera()
{
    imposta("codicew", QString());
    scriviCaselleCliente({}, [this](const char* nome, const QString& testo) { imposta(nome, testo); });
    selw_->setChecked(true);
    nuovo_ = false;
    mostrate_.reset();
    numeri_->ricorda({}, true);
}

void PannelloIntestatario::chiaro()
{
    for (const char* nome : caselleChiaroCliente) coloraCasella(casella(QString::fromLatin1(nome)), sfondoFinestra);
}

CaselleIntestatario PannelloIntestatario::caselle() const
{
    // The reader collects texts only, so the check box and the loaded numbers are added
    // afterwards.
    CaselleIntestatario c{leggiCaselleCliente([this](const char* nome) { return testo(nome); }), testo("codicew")};
    c.sel = selw_->isChecked();
    c.caricati = numeri_->caricati();
    return c;
}

// Checks and saves the holder, and returns the code it is stored under. Empty means the document
// must not go on: in nearly every case a message has been shown, by the step that refused or by
// this method, while `controlloDocumento` and a register that does not open answer for themselves.
// The boxes keep their texts, so the operator can correct and confirm again.
std::optional<int> PannelloIntestatario::confermaIntestatario(const std::function<bool()>& controlloDocumento)
{
    CaselleIntestatario c = caselle();
    rifilaIntestatario(c);
    const std::pair<const char*, QString*> rifilate[] = {
        {"cognomew", &c.cognome}, {"nomew", &c.nome},       {"tesseraw", &c.tessera}, {"dtnasw", &c.dataNascita},
        {"pivaw", &c.piva},       {"indirw", &c.indirizzo}, {"cittaw", &c.citta}};
    // The trimmed texts go back on screen, so the operator sees what is checked and saved.
    for (auto [nome, valore] : rifilate) imposta(nome, *valore);
    const bool credito = opzioni_.perCredito;
    // Only the screen changes: `c.codice` stays blank, which is read as 0 just the same.
    if (!credito && c.codice.trimmed().isEmpty()) imposta("codicew", QStringLiteral("0"));
    const int codice = credito ? codiceIntestatarioCredito(c, form_) : codiceIntestatario(c, form_);
    // Stored even when it is 0, so a refused code also clears the earlier selection.
    statoCondiviso().clienteSelezionato = codice;
    if (codice == 0) return std::nullopt;
    // One window writes a customer: its record open elsewhere would undo this save, or this one its.
    if (schedaClienteAperta(codice)) {
        ShowMsg(messaggioClienteInAltraFinestra(codice), stileMsg::errore, form_);
        return std::nullopt;
    }
    // The document's own check is optional. It runs once a customer is known and before the
    // holder's fields, so its refusal is the first one told.
    if (controlloDocumento && !controlloDocumento()) return std::nullopt;
    const CasellaIntestatario rifiutata =
        credito ? controllaIntestatarioCredito(c, form_) : controllaIntestatario(c, form_);
    if (rifiutata != CasellaIntestatario::nessuna) {
        // Indexed by the value of CasellaIntestatario, so the names must follow the enum's order:
        // `dataNascita` is 3 and gives "dtnasw", `sconto` is 7 and gives "scontow".
        const char* nomi[] = {"", "codicew", "cognomew", "dtnasw", "pivaw", "indirw", "cittaw", "scontow"};
        if (QWidget* box = casella(QString::fromLatin1(nomi[int(rifiutata)]))) box->setFocus();
        return std::nullopt;
    }
    const std::optional<TabellaClienti> registro = opzioni_.apriRegistro();
    if (!registro) return std::nullopt;
    try {
        if (credito && !tesseraDelNegozio(c.tessera, registro->database(), form_)) return std::nullopt;
        // The boxes as filled, read as these were: a box is changed only when its text is.
        std::optional<ClienteMostrato> mostrato;
        // The memory counts only for the customer it was taken from. For a different code, or for
        // a new holder, the save gets no shown boxes.
        if (mostrate_ && codiceMostrato_ == codice) {
            CaselleIntestatario prima{*mostrate_, c.codice};
            // Trimmed like the current boxes, so that blanks alone are no change: "Rossi " as
            // loaded and "Rossi" as confirmed are equal.
            rifilaIntestatario(prima);
            mostrato = ClienteMostrato{prima, timbroMostrato_};
        }
        const std::optional<ClienteInserito> scritto =
            salvaIntestatario(*registro, c, codice, nuovo_, orologio().oggi(), !credito, mostrato);
        if (!scritto) {
            ShowMsg(messaggioEliminatoAltrove, stileMsg::errore, form_);
            return std::nullopt;
        }
        // Code 0 is a different failure from the empty result above: no code was free for the new
        // customer.
        if (scritto->codice == 0) {
            ShowMsg(messaggioClientiEsauriti, stileMsg::errore, form_);
            return std::nullopt;
        }
        const int salvato = scritto->codice;
        // If 120 was proposed and another till took it, the customer may be stored as 121, and the
        // operator has to know the new number.
        if (nuovo_ && salvato != codice)
            ShowMsg(messaggioCodiceClienteCambiato(codice, salvato), stileMsg::informazione, form_);
        // Without this, a second confirmation would add the customer again instead of updating the
        // one just stored.
        nuovo_ = false;
        // What is stored now is what the boxes show.
        mostrate_ = caselle();
        codiceMostrato_ = salvato;
        // The stamp belongs to the row just saved, so the next confirmation from these boxes is
        // matched against it.
        timbroMostrato_ = scritto->timbro;
        imposta("codicew", QString::number(salvato));
        statoCondiviso().clienteSelezionato = salvato;
        return salvato;
    } catch (const db::ErroreDatabase& errore) {
        // An error in the save comes before the new-customer mark and the shown boxes are changed,
        // so a further confirmation starts from the same state.
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, form_);
        return std::nullopt;
    }
}
