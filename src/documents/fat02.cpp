/*
 * Builds the invoice editor window in code and turns the operator's keys into its steps. apri
 * creates the window, loads the document and shows it; costruisci places the boxes and buttons and
 * registers them by name, and the other methods find them through casella and pulsante. One event
 * filter serves the line boxes: focus highlights them, function keys open selectors through
 * tastoFunzione, and Enter moves on or runs the step of its box, such as storing the header or a
 * row. The document is held in documento_, the entry line in riga_, and database work can be run
 * through conDatabase, which shows a failure to the operator.
 */
#include "documents/fat02.h"
#include "documents/fat02Caselle.h"

#include "db/numeriItaliani.h"
#include "documents/aperturaClienti.h"
#include "documents/aperturaEditorFattura.h"
#include "documents/cancellazioneFattura.h"
#include "documents/cli04.h"
#include "documents/selettoreCodiceFattura.h"
#include "documents/totaliFattura.h"
#include "platform/orologio.h"
#include "printing/stampaCopiaFattura.h"
#include "till/basiDati.h"
#include "till/date.h"
#include "till/formAperti.h"
#include "till/importi.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/caselleForm.h"
#include "widgets/caselleNumeriche.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>

#include <array>

using namespace fat02Caselle;

namespace {

// The boxes chiaro puts back to the window colour. Each name must be one that costruisci
// registers, since chiaro passes the result of the look-up straight on.
const QString nomiChiaro[] = {QStringLiteral("codarw"),  QStringLiteral("prezzow"), QStringLiteral("quanw"),
                              QStringLiteral("numerw"),  QStringLiteral("dataw"),   QStringLiteral("codcliw"),
                              QStringLiteral("codsedw"), QStringLiteral("scow"),    QStringLiteral("descrw")};
// The boxes that turn yellow when they take the focus. The comparison with the object name is
// exact, so capitals count, as in "Ivaw".
const QString nomiEvidenziati[] = {QStringLiteral("numerw"),  QStringLiteral("dataw"),   QStringLiteral("codcliw"),
                                   QStringLiteral("descliw"), QStringLiteral("codsedw"), QStringLiteral("codarw"),
                                   QStringLiteral("quanw"),   QStringLiteral("prezzow"), QStringLiteral("Ivaw"),
                                   QStringLiteral("umw"),     QStringLiteral("bolliw")};

}  // namespace

fat02::fat02(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("fat02"));
    // Closing deletes the window, so whatever may outlive it has to hold it through a QPointer, as
    // the callbacks of tastoFunzione do.
    setAttribute(Qt::WA_DeleteOnClose);
    // Sizes and positions here are written in twips, 1440 to the inch, and converted to pixels by
    // the helper.
    setFixedSize(pixelDaTwips(12135), pixelDaTwips(8340));
    move(pixelDaTwips(120), pixelDaTwips(450));
    QFont carattere(QStringLiteral("Courier"));
    carattere.setPointSizeF(9.75);
    setFont(carattere);
    costruisci();
}

// The document is loaded before the window is shown, and the owner is noted in elenco_ before the
// load. The window belongs to its owner and deletes itself on close, so the pointer returned must
// not be kept beyond that.
fat02* fat02::apri(QWidget* proprietario, int numero, int anno, const QString& codtipdoc, const QString& tipoPrecedente)
{
    auto* editor = new fat02(proprietario);
    editor->elenco_ = proprietario;
    editor->caricaDocumento(numero, anno, codtipdoc, tipoPrecedente);
    mostraSopra(editor, proprietario);
    return editor;
}

// Creates a box and registers it under its object name. That name is also what the event filter
// reads to choose an action, so renaming a box means changing the name tables and the key handling
// too. The height is fixed at 315 twips, a measure the VAT rows rely on.
QLineEdit* fat02::nuovaCasella(const QString& nome, int left, int top, int width, bool bloccata)
{
    auto* casella = new QLineEdit(this);
    casella->setObjectName(nome);
    casella->setGeometry(rettangoloDaTwips(left, top, width, 315));
    casella->setReadOnly(bloccata);
    casella->installEventFilter(this);
    caselle_.insert(nome, casella);
    return casella;
}

// The buttons share one row at 7560 twips from the top, so only the left edge varies. Registration
// by name lets costruisci connect them afterwards.
PulsanteTouch* fat02::nuovoPulsante(const QString& nome, const QString& caption, const QString& tooltip, int left)
{
    auto* pulsante = new PulsanteTouch(caption, this);
    pulsante->setObjectName(nome);
    pulsante->setToolTip(tooltip);
    pulsante->setGeometry(rettangoloDaTwips(left, 7560, 960, 600));
    pulsanti_.insert(nome, pulsante);
    return pulsante;
}

// The order matters: boxes and buttons are looked up by name further down, for number rules,
// tooltips and connections, and a name not yet registered gives a null pointer. The labels are
// owned by the window through their parent and need no member.
void fat02::costruisci()
{
    const auto etichetta = [this](const QString& testo, int left, int top, int width) {
        auto* l = new QLabel(testo, this);
        l->setGeometry(rettangoloDaTwips(left, top, width, 240));
    };
    // Header.
    etichetta(QStringLiteral("Numero"), 120, 60, 1100);
    nuovaCasella(QStringLiteral("numerw"), 120, 300, 1100);
    etichetta(QStringLiteral("Data"), 1300, 60, 1300);
    nuovaCasella(QStringLiteral("dataw"), 1300, 300, 1300)->setMaxLength(10);
    etichetta(QStringLiteral("Tipo documento"), 2700, 60, 1900);
    // The last argument makes the box read-only: the type's code and description are shown here
    // but cannot be typed.
    nuovaCasella(QStringLiteral("tipnumw"), 2700, 300, 500, true);
    nuovaCasella(QStringLiteral("tipdocw"), 3250, 300, 3300, true);
    etichetta(QStringLiteral("Trasportatore"), 6700, 60, 1900);
    nuovaCasella(QStringLiteral("codtraw"), 6700, 300, 800);
    nuovaCasella(QStringLiteral("destraw"), 7550, 300, 4400, true);
    etichetta(QStringLiteral("Cliente"), 120, 700, 1100);
    nuovaCasella(QStringLiteral("codcliw"), 120, 940, 1100);
    etichetta(QStringLiteral("Ragione Sociale"), 1300, 700, 2500);
    nuovaCasella(QStringLiteral("descliw"), 1300, 940, 4400)->setMaxLength(45);
    etichetta(QStringLiteral("Sede "), 5800, 700, 900);
    nuovaCasella(QStringLiteral("codsedw"), 5800, 940, 700);
    nuovaCasella(QStringLiteral("desedew"), 6550, 940, 2700, true)->setMaxLength(35);
    nuovaCasella(QStringLiteral("indisew"), 9300, 940, 2650, true)->setMaxLength(35);

    // Grid: a fixed column, then the row query's columns.
    flex1_ = new QTableWidget(0, 29, this);
    flex1_->setObjectName(QStringLiteral("flex1"));
    flex1_->setGeometry(rettangoloDaTwips(120, 1380, 11775, 3255));
    flex1_->verticalHeader()->hide();
    flex1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flex1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    flex1_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The empty first title belongs to the fixed column, so entry n of colonneGrigliaFattura,
    // counted from 0, heads grid column n + 1. The 29 columns of the table have to hold that table
    // plus one.
    QStringList titoli{QString()};
    for (const ColonnaGriglia& c : colonneGrigliaFattura) titoli << QString::fromLatin1(c.titolo);
    flex1_->setHorizontalHeaderLabels(titoli);
    // Only the row counts; a click on any cell of it selects the same invoice row.
    connect(flex1_, &QTableWidget::cellClicked, this, [this](int r, int) { scegliRiga(r); });

    // Entry line.
    struct CasellaRiga {
        const char* nome;
        const char* titolo;
        int larghezza;
        int lunghezza;
    };
    // Each entry gives name, title, width in twips and greatest text length, where 0 sets no
    // limit.
    const CasellaRiga righe[] = {{"bnsw", " Ns", 500, 0},
                                 {"codarw", " Codice", 1000, 0},
                                 {"eanw", "   Codice Ean", 1500, 0},
                                 {"descrw", " Descrizione Articolo", 3500, 50},
                                 {"quanw", " Qua.tà", 900, 0},
                                 {"prezzow", "Prezzo V.", 1100, 0},
                                 {"scow", "Scon.", 650, 0},
                                 {"Ivaw", "Iva", 500, 2},
                                 {"umw", "UM", 500, 2},
                                 {"Statow", "Sta", 500, 1}};
    // Each box starts 30 twips after the end of the one before: bnsw at 120, codarw at 120 + 500 +
    // 30 = 650, eanw at 650 + 1000 + 30 = 1680. A wider box pushes all those after it to the
    // right; the last one now ends at 11040.
    int left = 120;
    for (const CasellaRiga& r : righe) {
        etichetta(QString::fromUtf8(r.titolo), left, 4700, r.larghezza);
        QLineEdit* c = nuovaCasella(QString::fromLatin1(r.nome), left, 4940, r.larghezza);
        if (r.lunghezza) c->setMaxLength(r.lunghezza);
        left += r.larghezza + 30;
    }
    // The loop creates these boxes editable, so the two that are not for typing are locked here.
    casella(QStringLiteral("bnsw"))->setReadOnly(true);
    casella(QStringLiteral("descrw"))->setReadOnly(true);
    coloraCasella(casella(QStringLiteral("descrw")), coloreGrigio);
    casella(QStringLiteral("codarw"))
        ->setToolTip(QStringLiteral("Clicca qui e poi premi F3 per ricercare un Articolo"));
    casella(QStringLiteral("quanw"))->setToolTip(QStringLiteral("Per note di credito quantità in negativo..."));
    casella(QStringLiteral("Ivaw"))
        ->setToolTip(QStringLiteral("Clicca qui e poi premi F3 per selezionare una Aliquota Iva"));
    casella(QStringLiteral("Statow"))->setToolTip(QStringLiteral("Immettere V=Vendita,O=Omaggio,S=Sconto Marce"));

    // VAT summary and totals.
    etichetta(QStringLiteral("Iva"), 120, 5350, 500);
    etichetta(QStringLiteral("  Imponibile"), 650, 5350, 1500);
    etichetta(QStringLiteral("  Imposta"), 2200, 5350, 1300);
    etichetta(QStringLiteral("Descrizione"), 3550, 5350, 2200);
    // The rows are as far apart as a box is high, 315 twips, and so touch: the first is at 5590,
    // the sixth at 7165, ending at 7480, just above the buttons at 7560. A seventh would run into
    // them.
    for (int n = 1; n <= 6; ++n) {
        const int top = 5590 + (n - 1) * 315;
        // The four names are taken by position: VAT code, taxable amount, tax, description.
        const std::array<QString, 4> nomi = nomiRiepilogo(n);
        nuovaCasella(nomi[0], 120, top, 500, true);
        nuovaCasella(nomi[1], 650, top, 1500, true);
        nuovaCasella(nomi[2], 2200, top, 1300, true);
        nuovaCasella(nomi[3], 3550, top, 2200, true);
    }
    const std::pair<const char*, const char*> totali[] = {
        {"quantiw", "Totale Quantità"}, {"timplw", "Imponibile "},    {"bolliw", "Bolli"},
        {"totscw", "Omaggi"},           {"tsconw", "Sconti"},         {"timpw", "Imponibile netto"},
        {"tivaw", "Totale imposta"},    {"totalew", "Totale Fattura"}};
    // Two columns, filled row by row: bolliw, at index 2, gets x = 6000 and top = 5350 + 540 =
    // 5890. The same index leaves it the one box here open to typing, so reordering the table
    // would unlock another total instead.
    for (int i = 0; i < 8; ++i) {
        const int x = 6000 + (i % 2) * 3000;
        const int top = 5350 + (i / 2) * 540;
        etichetta(QString::fromUtf8(totali[i].second), x, top, 1750);
        nuovaCasella(QString::fromLatin1(totali[i].first), x + 1750, top, 1200, i != 2);
    }
    // The saves of the head and of a row read these boxes by the same rules.
    auto* numeri = new CaselleNumeriche(this);
    // The entry check and the store must agree, so the boxes are given the very rule objects the
    // reading uses; a box with another rule here could accept a text that the store then refuses.
    const std::pair<const char*, const RegolaNumero*> numeriche[] = {
        {"numerw", &regolaNumeroFattura},  {"codtraw", &regolaCodiceFattura}, {"codcliw", &regolaCodiceFattura},
        {"codsedw", &regolaCodiceFattura}, {"bolliw", &regolaBolliFattura},   {"prezzow", &regolaPrezzoRiga},
        {"quanw", &regolaQuantitaRiga},    {"scow", &regolaScontoRiga}};
    for (const auto& [nome, regola] : numeriche) numeri->dichiara(casella(QString::fromLatin1(nome)), *regola);

    // Commands.
    const std::tuple<const char*, const char*, const char*> comandi[] = {
        {"Command1", "Ricalcola", "Ricalcola Totali"},
        {"Command3", "Canc.Riga", "Cancella riga selezionata"},
        {"Command7", "Annulla", "Annulla operazione di cancellazione riga"},
        {"Command8", "Note", "Inserisce Note"},
        {"Command11", "<<", "Fattura successiva "},
        {"Command12", ">>", "Fattura precedente"},
        {"Command4", "Nuova", "Nuova Fattura"},
        {"Command5", "Importa", "Importa scontrino da vendita"},
        {"Command10", "Blocca", "Blocca/sblocca fattura trasmessa in contabilità"},
        {"Command9", "Stampa", "Stampa Fattura"},
        {"Command6", "Cancella", "Cancella tutta la fattura"},
        {"Command2", "Esci", "Uscita programma"}};
    // A step of 990 twips leaves 30 between buttons 960 wide. The twelfth starts at 120 + 11 * 990
    // = 11010 and ends at 11970, within the window's 12135, so there is no room for another.
    left = 120;
    for (const auto& [nome, caption, tooltip] : comandi) {
        nuovoPulsante(QString::fromLatin1(nome), QString::fromUtf8(caption), QString::fromUtf8(tooltip), left);
        left += 990;
    }
    pulsante(QStringLiteral("Command8"))->setColoreSfondo(coloreVb(coloreGialloChiaro));
    pulsante(QStringLiteral("Command5"))->setEnabled(false);
    pulsante(QStringLiteral("Command10"))->setEnabled(false);
    connect(pulsante(QStringLiteral("Command1")), &QPushButton::clicked, this, &fat02::caltot);
    // "Canc.Riga" goes on and off with "Annulla" and has no action of its own.
    connect(pulsante(QStringLiteral("Command7")), &QPushButton::clicked, this, &fat02::annulla);
    connect(pulsante(QStringLiteral("Command8")), &QPushButton::clicked, this, &fat02::note);
    connect(pulsante(QStringLiteral("Command11")), &QPushButton::clicked, this, &fat02::indietro);
    connect(pulsante(QStringLiteral("Command12")), &QPushButton::clicked, this, &fat02::avanti);
    connect(pulsante(QStringLiteral("Command4")), &QPushButton::clicked, this, &fat02::nuovaFattura);
    connect(pulsante(QStringLiteral("Command9")), &QPushButton::clicked, this, &fat02::stampaCopia);
    connect(pulsante(QStringLiteral("Command6")), &QPushButton::clicked, this, &fat02::cancellaFattura);
    connect(pulsante(QStringLiteral("Command2")), &QPushButton::clicked, this, &fat02::esci);

    // The notes frame over the grid.
    frame1_ = new QGroupBox(QStringLiteral("Note"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(rettangoloDaTwips(2000, 1500, 7000, 2900));
    // Without its own background the frame would let the grid show through.
    frame1_->setAutoFillBackground(true);
    box1_ = new QTextEdit(frame1_);
    box1_->setObjectName(QStringLiteral("box1"));
    box1_->setGeometry(rettangoloDaTwips(120, 300, 5700, 2450));
    auto* conferma = new PulsanteTouch(QStringLiteral("OK"), frame1_);
    conferma->setObjectName(QStringLiteral("Command14"));
    conferma->setToolTip(QStringLiteral("Conferma nota"));
    conferma->setGeometry(rettangoloDaTwips(5950, 300, 900, 700));
    auto* chiudi = new PulsanteTouch(QStringLiteral("Esci"), frame1_);
    chiudi->setObjectName(QStringLiteral("Command13"));
    chiudi->setToolTip(QStringLiteral("Uscita programma"));
    chiudi->setGeometry(rettangoloDaTwips(5950, 2050, 900, 700));
    // These two are not made by nuovoPulsante, so they are registered by hand to be found by name
    // like the others.
    pulsanti_.insert(QStringLiteral("Command14"), conferma);
    pulsanti_.insert(QStringLiteral("Command13"), chiudi);
    connect(conferma, &QPushButton::clicked, this, &fat02::confermaNota);
    // Leaving only hides the frame: nothing is stored and the text stays in box1_.
    connect(chiudi, &QPushButton::clicked, frame1_, &QWidget::hide);
    frame1_->hide();

    // textEdited comes only from the operator's typing, not from setText, so a date filled in by
    // the program does not start the date step. The EAN connection below has the same limit, which
    // is why Enter in that box reads its text again.
    connect(casella(QStringLiteral("dataw")), &QLineEdit::textEdited, this, [this] { passoData(); });
    // The EAN of the line follows what is typed in its box.
    connect(casella(QStringLiteral("eanw")), &QLineEdit::textEdited, this,
            [this](const QString& testo) { riga_.codiceCorrente = testo.left(13).trimmed(); });
}

// An unknown name gives a null pointer, not an error; messaggio counts on this when it is given no
// box to focus.
QLineEdit* fat02::casella(const QString& nome) const { return caselle_.value(nome); }

PulsanteTouch* fat02::pulsante(const QString& nome) const { return pulsanti_.value(nome); }

// Built on first use and then kept for the life of the window, so its statements are not set up
// again at every step. The first call may already reach the database and belongs inside
// conDatabase, as in tastoFunzione.
RigheFattura& fat02::righe()
{
    if (!righe_) righe_.emplace(dati_);
    return *righe_;
}

// Runs the work and tells whether it came to its end. A database failure is shown and turned into
// false, while any other exception passes through. What the work had set before failing stays set,
// so callers start their results from a value that suits a failure.
bool fat02::conDatabase(const std::function<void()>& lavoro)
{
    try {
        lavoro();
        return true;
    } catch (const db::ErroreDatabase& e) {
        ShowMsg(messaggioErroreDatabase(e), stileMsg::errore, this);
        return false;
    }
}

// An empty text shows no message but still moves the focus, which suits refusals without a text,
// such as a header waiting for its customer. Without a known box the focus stays where it is.
void fat02::messaggio(const QString& testo, const QString& casellaFuoco, bool informazione)
{
    if (!testo.isEmpty())
        mostraMsgBoxDiSistema(testo, informazione ? stileMsg::informazione : stileMsg::errore, QString(), this);
    if (QLineEdit* c = casella(casellaFuoco)) {
        chiaro();
        c->setFocus();
        // Coloured here as well because a box that already has the focus gets no new focus event,
        // and some boxes are not among those the event filter highlights.
        coloraCasella(c, coloreGiallo);
    }
}

void fat02::chiaro()
{
    for (const QString& nome : nomiChiaro) coloraCasella(casella(nome), coloreFinestra);
}

// The clearing comes first, since it may also reset the box about to be highlighted.
void fat02::evidenzia(QLineEdit* c)
{
    chiaro();
    coloraCasella(c, coloreGiallo);
}

// Maps F3, F4 and F12 to an action by the box they were pressed in; a pair with no branch does
// nothing. The double click on an empty box also comes through here, as F3.
void fat02::tastoFunzione(const QString& nome, int tasto)
{
    QLineEdit* box = casella(nome);
    const auto selettore = [this, box](const QString& titolo, const QueryElenco& query,
                                       QLineEdit* descrizione = nullptr) {
        // The selector answers later, when the editor may have been closed and its boxes deleted;
        // the QPointers are then null and the answer is dropped.
        QPointer<QLineEdit> destinazione = box;
        QPointer<QLineEdit> dsc = descrizione;
        SelettoreCodiceFattura::apri(this, titolo, query,
                                     [destinazione, dsc](const QString& codice, const QString& testo) {
                                         if (destinazione) destinazione->setText(codice);
                                         if (dsc) dsc->setText(testo);
                                         // The focus goes back to the box so that the operator can
                                         // confirm the code with Enter: setText alone does not run
                                         // the box's step.
                                         if (destinazione) destinazione->setFocus();
                                     });
    };
    // The chosen code goes into codcliw even when the list was opened from the name box, because
    // the customer is identified by code.
    const auto clienti = [this] {
        QPointer<fat02> editor = this;
        cli04::apriSelettore(this, [editor](int codice) {
            if (editor) editor->casella(QStringLiteral("codcliw"))->setText(QString::number(codice));
        });
    };
    if (nome == QLatin1String("codarw") && tasto == Qt::Key_F12) {
        close();
    } else if (nome == QLatin1String("codarw") && tasto == Qt::Key_F3) {
        selettore(QStringLiteral("Articoli"), queryArticoliFattura());
    } else if (nome == QLatin1String("Ivaw") && tasto == Qt::Key_F3) {
        selettore(QStringLiteral("Aliquote Iva"), queryAliquoteFattura());
    } else if (nome == QLatin1String("codsedw") && tasto == Qt::Key_F3) {
        // The branches listed are those of the document's customer, not of a code typed in codcliw
        // and not yet taken over.
        selettore(QStringLiteral("Sedi"), querySediFattura(documento_.cliente));
    } else if (nome == QLatin1String("codtraw") && (tasto == Qt::Key_F3 || tasto == Qt::Key_F4)) {
        // The one selector here that also fills a description, since the carrier's name has its
        // own read-only box beside the code.
        selettore(QStringLiteral("Trasportatori"), queryTrasportatoriFattura(), casella(QStringLiteral("destraw")));
    } else if ((nome == QLatin1String("codcliw") || nome == QLatin1String("descliw")) && tasto == Qt::Key_F3) {
        clienti();
    } else if (nome == QLatin1String("codcliw") && tasto == Qt::Key_F4) {
        // F4 opens the customer's record only for a code found in the register. A blank, zero or
        // unreadable code, an unknown one, or a failed look-up after its message, leads to the
        // list instead. Branch 0 is passed because only the customer's state matters here.
        const std::optional<int> codice = leggiInteroCasella(regolaCodiceFattura, box->text());
        bool esiste = false;
        if (codice && *codice != 0)
            conDatabase(
                [&] { esiste = righe().archivio().anagr(*codice, 0).stato != AnagraficaFattura::Stato::nonTrovato; });
        if (!esiste) {
            clienti();
            return;
        }
        // The customer record reads the customer it opens on from the hand-over value.
        statoCondiviso().clienteSelezionato = *codice;
        apriSchedaCliente(this);
    } else if (nome == QLatin1String("descliw") && tasto == Qt::Key_F4) {
        clienti();
    }
}

// Receives the events of the boxes made by nuovaCasella. Returning false lets the box handle the
// event as usual, returning true ends it here; so focus and double clicks always go on to the box,
// and only keys with a meaning for the editor are taken.
bool fat02::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* box = qobject_cast<QLineEdit*>(oggetto);
    if (!box) return QWidget::eventFilter(oggetto, evento);
    const QString nome = box->objectName();
    if (evento->type() == QEvent::FocusIn) {
        if (std::find(std::begin(nomiEvidenziati), std::end(nomiEvidenziati), nome) != std::end(nomiEvidenziati)) {
            evidenzia(box);
            // Quantity and price are selected whole, so the first key typed replaces the old
            // value.
            if (nome == QLatin1String("quanw") || nome == QLatin1String("prezzow")) box->selectAll();
        }
        return false;
    }
    // Only on an empty box, so that a double click on a filled one keeps its usual effect of
    // selecting text.
    if (evento->type() == QEvent::MouseButtonDblClick && box->text().isEmpty()) {
        if (nome == QLatin1String("codarw") || nome == QLatin1String("codsedw")) tastoFunzione(nome, Qt::Key_F3);
        if (nome == QLatin1String("codcliw")) tastoFunzione(nome, Qt::Key_F3);
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    const int tasto = static_cast<QKeyEvent*>(evento)->key();
    // These keys are taken in every box, even where tastoFunzione has no action for them.
    if (tasto == Qt::Key_F3 || tasto == Qt::Key_F4 || tasto == Qt::Key_F12) {
        tastoFunzione(nome, tasto);
        return true;
    }
    // Return is the main key and Enter the one on the numeric pad; both confirm.
    if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
    const auto fuoco = [this](const char* c) { casella(QString::fromLatin1(c))->setFocus(); };
    if (nome == QLatin1String("numerw"))
        fuoco("dataw");
    else if (nome == QLatin1String("dataw")) {
        creot();
        fuoco("codcliw");
    } else if (nome == QLatin1String("codcliw") || nome == QLatin1String("codsedw"))
        passoAnagrafica(nome);
    else if (nome == QLatin1String("descliw") || nome == QLatin1String("desedew"))
        fuoco("codarw");
    else if (nome == QLatin1String("codtraw"))
        creot();
    else if (nome == QLatin1String("codarw"))
        passoArticolo();
    else if (nome == QLatin1String("descrw"))
        fuoco("quanw");
    else if (nome == QLatin1String("eanw")) {
        // Read again here because the textEdited connection misses a code put into the box by the
        // program. It is cut to 13 characters, then trimmed, the same way as there.
        riga_.codiceCorrente = box->text().left(13).trimmed();
        // An empty EAN stores nothing, yet Enter is still taken.
        if (!box->text().isEmpty()) carica();
    } else if (nome == QLatin1String("quanw")) {
        // The conversion works on this local copy, cut to 15 characters, and the box then shows
        // the result before the focus moves to the price.
        QString quantita = box->text().left(15);
        box->setText(convertiPuntoInVirgola(quantita));
        fuoco("prezzow");
    } else if (nome == QLatin1String("prezzow") || nome == QLatin1String("scow") || nome == QLatin1String("Ivaw"))
        passoRiga(nome);
    else if (nome == QLatin1String("umw") || nome == QLatin1String("Statow"))
        carica();
    else if (nome == QLatin1String("bolliw"))
        caltot();
    else
        return false;
    // Reached by each box with an action above, so the line edit does not process the same Enter
    // again; the remaining boxes left through the false just before.
    return true;
}

void fat02::closeEvent(QCloseEvent* evento)
{
    // The keyboards are closed first, while the window still exists: once the close is accepted,
    // it is set to delete itself.
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}

