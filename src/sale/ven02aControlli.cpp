// The controls of the sale screen, placed as designed (twips; 15 twips to a pixel).
#include "sale/modelloRigheScontrino.h"
#include "sale/ven02a.h"
#include "till/valoriNominati.h"
#include "widgets/caselleNumeriche.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/slotTastiere.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <functional>

namespace {

// Twips at 15 to a pixel: 12000 by 9000 is the 800 by 600 window. The left part takes 7500 (500
// px) and the right 4500 (300 px). Inside the left part the key bar takes 2175 (145 px), which
// leaves 5325 (355 px) for the home panel. The derived widths keep neighbouring frames touching
// without overlap when one of the base values changes.
constexpr int larghezzaSchermo = 12000;
constexpr int altezzaSchermo = 9000;
constexpr int altezzaMeta = 4500;  // the screen is two rows of frames
constexpr int larghezzaSinistra = 7500;
constexpr int larghezzaDestra = larghezzaSchermo - larghezzaSinistra;
constexpr int larghezzaBarra = 2175;
constexpr int larghezzaHome = larghezzaSinistra - larghezzaBarra;

QFont carattere(int punti, bool grassetto = true)
{
    QFont font;
    font.setPointSize(punti);
    font.setBold(grassetto);
    return font;
}

// The title decides the type: an empty one gives a frameless QFrame, any other a QGroupBox.
// costruisciTotali casts the result on the strength of this. The coordinates are relative to the
// parent, which also owns the new widget.
QWidget* creaCornice(QWidget* parent, const char* nome, const QString& titolo, int left, int top, int larghezza,
                     int altezza)
{
    QWidget* cornice = nullptr;
    if (titolo.isEmpty()) {
        auto* frame = new QFrame(parent);
        frame->setFrameShape(QFrame::NoFrame);
        cornice = frame;
    } else {
        cornice = new QGroupBox(titolo, parent);
    }
    cornice->setObjectName(QString::fromLatin1(nome));
    cornice->setGeometry(rettangoloDaTwips(left, top, larghezza, altezza));
    // A panel shown over others covers them: nothing of what lies under it shows through.
    cornice->setAutoFillBackground(true);
    return cornice;
}

// A key of a panel, the handler its press calls and the member that holds it, if any.
struct TastoAzione {
    // Tables of these rows are declared inside the builders of ven02a because the handlers and key
    // members they name are private there. Once formed, the member pointers can be used by a free
    // function such as collegaTasto without special access.
    const char* nome;
    const char* caption;
    void (ven02a::*azione)();
    // Left out of a row, it stays null: the key is then reachable only as a child of its frame, by
    // its object name.
    PulsanteTouch* ven02a::*membro = nullptr;
};

// Connects a key made from its row to its handler and keeps it in its member.
void collegaTasto(ven02a& schermo, PulsanteTouch* tasto, const TastoAzione& azione)
{
    // The member is stored before the connection is made, and only for rows that name one. The
    // screen is the receiver, so Qt drops the connection when either the key or the screen is
    // destroyed.
    if (azione.membro) schermo.*azione.membro = tasto;
    QObject::connect(tasto, &PulsanteTouch::clicked, &schermo, azione.azione);
}

QLineEdit* creaCampo(QWidget* parent, const char* nome, int left, int top, int larghezza, int altezza)
{
    auto* campo = new QLineEdit(parent);
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setGeometry(rettangoloDaTwips(left, top, larghezza, altezza));
    campo->setFont(carattere(16));
    return campo;
}

// A box of the Totali panel that answers a touch.
class ToccoCasella : public QObject {
public:
    // The box becomes the parent of this filter, so callers create it with new and keep no
    // pointer: it is deleted together with the box it watches.
    ToccoCasella(QWidget* casella, std::function<void()> azione)
        : QObject(casella)
        , azione_(std::move(azione))
    {
        casella->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        // Acts on the release and looks only at the event type, not at the button or the position.
        // The event is then passed on, so an edit box still does its own mouse handling after the
        // action has run.
        if (evento->type() == QEvent::MouseButtonRelease) azione_();
        return QObject::eventFilter(oggetto, evento);
    }

private:
    std::function<void()> azione_;
};

// The payment kind whose receipts a box of the Totali panel lists; 0 for the other boxes.
int tipoPagamentoCasella(const char* nome)
{
    // Names are compared by content, not by address. For example "baw" gives the bancomat kind,
    // while "ttw" matches no row and falls through to 0, which costruisciTotali takes as "no list
    // to open".
    static const std::pair<const char*, int> caselle[] = {{"tiw", tipoRecord::ticket},
                                                          {"caw", tipoRecord::carta},
                                                          {"baw", tipoRecord::bancomat},
                                                          {"cow", tipoRecord::contanti}};
    for (const auto& [casella, tipo] : caselle)
        if (qstrcmp(casella, nome) == 0) return tipo;
    return 0;
}

// Returns the label so that a caller can chain the one property that differs, such as a larger
// font or an object name.
QLabel* creaEtichetta(QWidget* parent, const QString& testo, int left, int top, int larghezza, int altezza)
{
    auto* etichetta = new QLabel(testo, parent);
    etichetta->setGeometry(rettangoloDaTwips(left, top, larghezza, altezza));
    etichetta->setAlignment(Qt::AlignCenter);
    return etichetta;
}

}  // namespace

PulsanteTouch* ven02a::creaTasto(QWidget* cornice, const char* nome, const QString& caption, int left, int top,
                                 int larghezza, int altezza)
{
    auto* tasto = new PulsanteTouch(caption, cornice);
    // fromLatin1 makes a copy of the name, so callers may pass the buffer of a short-lived
    // QByteArray, as the keypad and the department keys do.
    tasto->setObjectName(QString::fromLatin1(nome));
    tasto->setGeometry(rettangoloDaTwips(left, top, larghezza, altezza));
    // A touched key must not take the focus: the caret stays in the box being filled, and a
    // keyboard scanner or a typed Enter keeps reaching it.
    tasto->setFocusPolicy(Qt::NoFocus);
    return tasto;
}

QLabel* ven02a::creaCasella(QWidget* cornice, const char* nome, int left, int top, int larghezza, int altezza)
{
    auto* casella = new QLabel(cornice);
    casella->setObjectName(QString::fromLatin1(nome));
    casella->setGeometry(rettangoloDaTwips(left, top, larghezza, altezza));
    casella->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    casella->setFrameShape(QFrame::Panel);
    casella->setFrameShadow(QFrame::Sunken);
    casella->setAutoFillBackground(true);
    casella->setStyleSheet(QStringLiteral("background: white; padding-right: 4px;"));
    casella->setFont(carattere(14));
    return casella;
}

// Fills the control pointers and the slots of `cornici_`, all null until then. Code that uses them
// has to run later: preparaCodici, for instance, installs its event filter on `eanw_` straight
// away.
void ven02a::costruisciControlli()
{
    setObjectName(QStringLiteral("ven02a"));
    setWindowTitle(QStringLiteral("Gestione Vendita "));
    setFixedSize(pixelDaTwips(larghezzaSchermo), pixelDaTwips(altezzaSchermo));

    // Created in stacking order: the panels over the function keys come last, so they lie on top.
    costruisciGriglia();
    // Among siblings Qt draws the later one on top. `pagamento` therefore covers the grid, the key
    // bar and the home panel when shown, `Frame4` covers the department keys, and `totax` and
    // `infoFr` cover the whole window. Moving a builder up the list can leave its panel hidden
    // under another.
    costruisciTastierino();
    costruisciBarraTasti();
    costruisciHome();
    costruisciReparti();
    costruisciPagamento();
    costruisciFrame4();
    costruisciFunzioni();
    costruisciTotali();
    costruisciPannelliFunzioni();
    costruisciInfo();
}

void ven02a::costruisciGriglia()
{
    QWidget* frame = creaCornice(this, "Frame1", {}, 0, 0, larghezzaSinistra, altezzaMeta);
    // The enumerator's position is the index here and in the other builders. The array has 12
    // places for the 12 values of Cornice, so a new frame needs both a new enumerator and a larger
    // array.
    cornici_[size_t(Cornice::Frame1)] = frame;

    // Parented to the screen because setModel does not take ownership of the model.
    righe_ = new ModelloRigheScontrino(this);
    flex1_ = new QTableView(frame);
    flex1_->setObjectName(QStringLiteral("flex1"));
    flex1_->setGeometry(rettangoloDaTwips(60, 60, 6660, 4380));
    flex1_->setModel(righe_);
    flex1_->setFont(carattere(12));
    flex1_->verticalHeader()->hide();
    flex1_->verticalHeader()->setDefaultSectionSize(pixelDaTwips(420));
    flex1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    flex1_->setSelectionMode(QAbstractItemView::SingleSelection);
    flex1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flex1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flex1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without focus the grid still reports clicks, so a line can be picked while the caret stays
    // in the entry box.
    flex1_->setFocusPolicy(Qt::NoFocus);
    connect(flex1_, &QTableView::clicked, this, &ven02a::flex1_Click);

    connect(creaTasto(frame, "suw", QStringLiteral("▲"), 6780, 60, 660, 2160), &PulsanteTouch::clicked, this,
            &ven02a::suw_Click);
    connect(creaTasto(frame, "giuw", QStringLiteral("▼"), 6780, 2280, 660, 2160), &PulsanteTouch::clicked, this,
            &ven02a::giuw_Click);
}

void ven02a::costruisciTastierino()
{
    QWidget* frame = creaCornice(this, "numeri", {}, larghezzaSinistra, 0, larghezzaDestra, altezzaMeta);
    cornici_[size_t(Cornice::numeri)] = frame;

    eanw_ = creaCampo(frame, "eanw", 60, 60, 3780, 600);
    // The limit also cuts text set by the program: a code longer than 30 characters handed over by
    // consegnaCodice would reach eanw_Invio shortened.
    eanw_->setMaxLength(30);
    // Serves the Enter of a keyboard or keyboard scanner. The other two ways in do not raise this
    // signal: consegnaCodice calls eanw_Invio itself, and the INVIO key on screen goes to
    // `immissione_.ci_Click`.
    connect(eanw_, &QLineEdit::returnPressed, this, &ven02a::eanw_Invio);

    // The light of the void and goods-return modes: green and steady, red and blinking while armed;
    // the set-up's reset of the sale colours it.
    statov_ = new QFrame(frame);
    statov_->setObjectName(QStringLiteral("statov"));
    statov_->setGeometry(rettangoloDaTwips(3960, 150, 420, 420));

    // cx(0) "X", cx(1..9) the digits, cx(10) "0", cx(11) "00", cx(12) ",", cx(13) clears the box.
    struct PostoTasto {
        // The index is what cx_Click receives and what names the key; the column and row only
        // place it. The two are independent, so a key can be moved without changing what it
        // enters.
        int indice;
        const char* caption;
        int colonna;
        int riga;
    };
    static const PostoTasto tasti[] = {
        {7, "7", 0, 0}, {8, "8", 1, 0},  {9, "9", 2, 0},   {0, "X", 3, 0},  {4, "4", 0, 1},
        {5, "5", 1, 1}, {6, "6", 2, 1},  {13, "C", 3, 1},  {1, "1", 0, 2},  {2, "2", 1, 2},
        {3, "3", 2, 2}, {10, "0", 0, 3}, {11, "00", 1, 3}, {12, ",", 2, 3},
    };
    // The pitch is the key size plus a gap of 30. Key "8" (column 1, row 0) lies at 60 + 1110 =
    // 1170, 780. The fourth row starts at 780 + 3 x 930 = 3570 and ends at 4470, just inside the
    // frame height of 4500.
    constexpr int inizio = 780;
    constexpr int larghezza = 1080;
    constexpr int altezza = 900;
    for (const PostoTasto& t : tasti) {
        const QByteArray nome = "cx" + QByteArray::number(t.indice);
        PulsanteTouch* tasto =
            creaTasto(frame, nome.constData(), QString::fromLatin1(t.caption), 60 + t.colonna * (larghezza + 30),
                      inizio + t.riga * (altezza + 30), larghezza, altezza);
        tasto->setFont(carattere(18));
        // The index is captured by value, since the row reference of the loop is gone by the time
        // the key is pressed.
        connect(tasto, &PulsanteTouch::clicked, this, [this, indice = t.indice] { immissione_.cx_Click(indice); });
    }
    // Fills the two places the table leaves free in column 3, rows 2 and 3. It starts at 780 + 2 x
    // 930 = 2640 and is 2 x 900 + 30 = 1830 high, so it ends at 4470, level with the bottom row of
    // keys.
    ci_ = creaTasto(frame, "ci", QStringLiteral("INVIO"), 60 + 3 * (larghezza + 30), inizio + 2 * (altezza + 30),
                    larghezza, 2 * altezza + 30);
    ci_->setFont(carattere(14));
    connect(ci_, &PulsanteTouch::clicked, this, [this] { immissione_.ci_Click(); });
}

void ven02a::costruisciBarraTasti()
{
    QWidget* frame = creaCornice(this, "Frame2", {}, 0, altezzaMeta, larghezzaBarra, altezzaMeta);
    cornici_[size_t(Cornice::Frame2)] = frame;
    constexpr int altezza = 1080;
    // `indietro` and `contanti` share a place: one layout shows the first, the other the second.
    static const TastoAzione tasti[] = {
        {"pagam", "PAGAMENTO", &ven02a::pagam_Click, &ven02a::pagam_},
        {"contanti", "CONTANTI", &ven02a::contanti_Click, &ven02a::contanti_},
        {"indietro", "INDIETRO", &ven02a::indietro_Click, &ven02a::indietro_},
        {"funz", "FUNZIONI", &ven02a::funz_Click, &ven02a::funz_},
        {"uscita", "USCITA", &ven02a::uscita_Click, &ven02a::uscita_},
    };
    // Runs parallel to `tasti`, one top for each row in the same order; a row added to one needs
    // its entry in the other. The step is the key height plus 30, and the repeated 1170 is the
    // place that `contanti` and `indietro` share.
    constexpr int tops[] = {60, 1170, 1170, 2280, 3390};
    for (size_t i = 0; i < std::size(tasti); ++i) {
        PulsanteTouch* tasto =
            creaTasto(frame, tasti[i].nome, QString::fromLatin1(tasti[i].caption), 60, tops[i], 2055, altezza);
        collegaTasto(*this, tasto, tasti[i]);
    }
}

void ven02a::costruisciHome()
{
    QWidget* frame = creaCornice(this, "home", {}, larghezzaBarra, altezzaMeta, larghezzaHome, altezzaMeta);
    cornici_[size_t(Cornice::home)] = frame;

    static const TastoAzione tasti[] = {
        {"ripUlt", "Ripeti Ultimo", &ven02a::ripUlt_Click},
        {"storno", "Storno", &ven02a::storno_Click, &ven02a::storno_},
        {"plu", "PLU", &ven02a::plu_Click},
        {"acconto", "Acconto", &ven02a::acconto_Click, &ven02a::acconto_},
        {"ristampa", "Ristampa Scontrino", &ven02a::ristampa_Click},
        {"resoMerce", "Reso Merce", &ven02a::resoMerce_Click, &ven02a::resoMerce_},
        {"scontoVal1", "Sconto €", &ven02a::scontoVal1_Click, &ven02a::scontoVal1_},
        {"scontoPerc1", "Sconto %", &ven02a::scontoPerc1_Click, &ven02a::scontoPerc1_},
        {"buonosco", "Buono Sconto", &ven02a::buonosco_Click},
    };
    constexpr int larghezza = 1700;
    constexpr int altezza = 930;
    // Row-major grid of three columns: `acconto` (i = 3) falls in column 0, row 1, at 60, 60 + 960
    // = 1020. The count is fixed at nine. A tenth key would start at 2940 and run over the titles
    // placed at 3000.
    for (int i = 0; i < 9; ++i) {
        // Read as UTF-8 because some captions hold the euro sign, which Latin-1 cannot represent.
        PulsanteTouch* tasto =
            creaTasto(frame, tasti[i].nome, QString::fromUtf8(tasti[i].caption), 60 + (i % 3) * (larghezza + 30),
                      60 + (i / 3) * (altezza + 30), larghezza, altezza);
        collegaTasto(*this, tasto, tasti[i]);
    }

    struct CasellaHome {
        const char* nome;
        const char* titolo;
    };
    static const CasellaHome caselle[] = {{"quantiw", "Quantità"}, {"totcow", "Totale Conto"}, {"restolsw", "Resto"}};
    QLabel* create[3] = {};
    for (int i = 0; i < 3; ++i) {
        const int left = 60 + i * (larghezza + 30);
        creaEtichetta(frame, QString::fromUtf8(caselle[i].titolo), left, 3000, larghezza, 360)->setFont(carattere(10));
        create[i] = creaCasella(frame, caselle[i].nome, left, 3390, larghezza, 900);
    }
    // These three assignments depend on the order of `caselle`: reordering the table alone would
    // send the quantity, the total and the change to the wrong boxes.
    quantiw_ = create[0];
    totcow_ = create[1];
    restolsw_ = create[2];
}

void ven02a::costruisciReparti()
{
    QWidget* frame = creaCornice(this, "rep1", {}, larghezzaSinistra, altezzaMeta, larghezzaDestra, altezzaMeta);
    cornici_[size_t(Cornice::rep1)] = frame;
    constexpr int larghezza = 1440;
    constexpr int altezza = 1080;
    // Counts from 1 so that the index in `rep_`, the object name and the number passed to
    // rep_Click are the same; `rep_[0]` stays null and must be skipped by loops over the array.
    // Key 5 has k - 1 = 4, so column 1, row 1, at 1530, 1170. The keys are made without a caption.
    for (int k = 1; k <= 9; ++k) {
        const QByteArray nome = "rep" + QByteArray::number(k);
        rep_[size_t(k)] = creaTasto(frame, nome.constData(), {}, 60 + ((k - 1) % 3) * (larghezza + 30),
                                    60 + ((k - 1) / 3) * (altezza + 30), larghezza, altezza);
        // k is copied into the handler; a reference to the loop variable would dangle once the
        // loop is over.
        connect(rep_[size_t(k)], &PulsanteTouch::clicked, this, [this, k] { rep_Click(k); });
    }
    connect(creaTasto(frame, "avw", QStringLiteral("<<"), 60, 3420, 2160, 1020), &PulsanteTouch::clicked, this,
            &ven02a::avw_Click);
    connect(creaTasto(frame, "inw", QStringLiteral(">>"), 2250, 3420, 2190, 1020), &PulsanteTouch::clicked, this,
            &ven02a::inw_Click);
}

void ven02a::costruisciPagamento()
{
    // As wide as the left part and as high as the screen, so the keypad on the right stays
    // uncovered while a payment is composed.
    QWidget* frame = creaCornice(this, "pagamento", {}, 0, 0, larghezzaSinistra, altezzaSchermo);
    cornici_[size_t(Cornice::pagamento)] = frame;

    // Each row makes a pair: the key that is pressed, named by `tasto`, and the box beside it that
    // shows the amount, named by `casella`. `pagamento` tells the shared handler which kind was
    // pressed.
    struct RigaPagamento {
        const char* tasto;
        const char* caption;
        const char* casella;
        CasellaPagamento pagamento;
    };
    // In the order of `pagamentiCaselle_`.
    static const RigaPagamento righe[] = {
        {"pagBan", "Bancomat", "bancow", CasellaPagamento::bancomat},
        {"pagCar", "Carta Credito", "cartew", CasellaPagamento::carta},
        {"pagTic", "Ticket", "ticketw", CasellaPagamento::ticket},
        {"pagCon", "Contanti", "contaw", CasellaPagamento::contanti},
    };
    constexpr int altezza = 1050;
    for (size_t i = 0; i < 4; ++i) {
        // A step of 1110 gives tops of 120, 1230, 2340 and 3450. The last pair ends at 4500, which
        // leaves 60 before the total row at 4560.
        const int top = 120 + int(i) * (altezza + 60);
        PulsanteTouch* tasto =
            creaTasto(frame, righe[i].tasto, QString::fromLatin1(righe[i].caption), 120, top, 3000, altezza);
        // Ticket is the one kind with a handler of its own; the other three share
        // pagaImporto_Click and differ only in the value captured here.
        if (righe[i].pagamento == CasellaPagamento::ticket)
            connect(tasto, &PulsanteTouch::clicked, this, &ven02a::pagTic_Click);
        else
            connect(tasto, &PulsanteTouch::clicked, this,
                    [this, pagamento = righe[i].pagamento] { pagaImporto_Click(pagamento); });
        // The amount box is a PulsanteTouch used as a display: it cannot take the focus and no
        // handler is connected to it here. `tot2w` and `restow` below are made the same way.
        pagamentiCaselle_[i] = creaTasto(frame, righe[i].casella, {}, 3240, top, 4140, altezza);
        pagamentiCaselle_[i]->setFont(carattere(16));
    }
    creaEtichetta(frame, QStringLiteral("Totale"), 120, 4560, 3000, 1050)->setFont(carattere(16));
    tot2w_ = creaTasto(frame, "tot2w", {}, 3240, 4560, 4140, 1050);
    tot2w_->setFont(carattere(18));
    creaEtichetta(frame, QStringLiteral("Resto"), 120, 5670, 3000, 1050)->setFont(carattere(16));
    restow_ = creaTasto(frame, "restow", {}, 3240, 5670, 4140, 1050);
    restow_->setFont(carattere(18));
    // Holds the focus while the panel is open, so that a keyboard scanner types into no amount.
    appoggiow_ = creaCampo(frame, "appoggiow", 0, 0, 15, 15);
    // Read-only, it accepts the focus but drops whatever is typed. At 15 by 15 twips it measures a
    // single pixel: it has to stay visible, since a hidden widget cannot hold the focus in Qt.
    appoggiow_->setReadOnly(true);
    appoggiow_->setFrame(false);

    connect(creaTasto(frame, "stampa", QStringLiteral("STAMPA SCONTRINO"), 120, 7200, 2340, 1680),
            &PulsanteTouch::clicked, this, &ven02a::stampa_Click);
    connect(creaTasto(frame, "annPag", QStringLiteral("ANNULLA PAGAMENTI"), 2580, 7200, 2340, 1680),
            &PulsanteTouch::clicked, this, &ven02a::annPag_Click);
    // The panel covers the key bar, and the bar's own `indietro` with it, so it needs this
    // separate key to go back.
    connect(creaTasto(frame, "Command2", QStringLiteral("INDIETRO"), 5040, 7200, 2340, 1680), &PulsanteTouch::clicked,
            this, &ven02a::Command2_Click);
}

void ven02a::costruisciFrame4()
{
    // Takes exactly the place of the department keys in `rep1`, so a layout shows one or the
    // other.
    QWidget* frame = creaCornice(this, "Frame4", {}, larghezzaSinistra, altezzaMeta, larghezzaDestra, altezzaMeta);
    cornici_[size_t(Cornice::Frame4)] = frame;

    QWidget* promozioni = creaCornice(frame, "Frame9", QStringLiteral("Promozioni"), 60, 0, 4380, 1740);
    creaEtichetta(promozioni, QStringLiteral("Differenza Ticket"), 60, 300, 2100, 360);
    tpagtkw_ = creaCasella(promozioni, "tpagtkw", 60, 720, 2100, 840);
    creaEtichetta(promozioni, QStringLiteral("Importo"), 2220, 300, 2100, 360);
    tpromow_ = creaCasella(promozioni, "tpromow", 2220, 720, 2100, 840);

    static const TastoAzione tasti[] = {
        {"scontoPerc2", "Sconto %", &ven02a::scontoPerc2_Click, &ven02a::scontoPerc2_},
        {"scontoVal2", "Sconto €", &ven02a::scontoVal2_Click, &ven02a::scontoVal2_},
        {"MyButton3", "Crediti", &ven02a::MyButton3_Click},
        {"stampaFattura", "Stampa Fattura", &ven02a::stampaFattura_Click},
    };
    // Two columns, two rows: `stampaFattura` (i = 3) lies at 60 + 2220 = 2280, 1860 + 1320 = 3180.
    for (int i = 0; i < 4; ++i) {
        PulsanteTouch* tasto = creaTasto(frame, tasti[i].nome, QString::fromUtf8(tasti[i].caption), 60 + (i % 2) * 2220,
                                         1860 + (i / 2) * 1320, 2160, 1260);
        collegaTasto(*this, tasto, tasti[i]);
    }
}

void ven02a::costruisciFunzioni()
{
    // Same rectangle as the `home` frame. Being created later, this one lies on top if both are
    // visible.
    QWidget* frame = creaCornice(this, "funzioni2", {}, larghezzaBarra, altezzaMeta, larghezzaHome, altezzaMeta);
    cornici_[size_t(Cornice::funzioni2)] = frame;

    struct TastoFunzione {
        TastoAzione tasto;
        bool scontrino;  // disabled while a money movement is entered
    };
    static const TastoFunzione tasti[] = {
        {{"ultSco", "ULTIMO SCONTRINO", &ven02a::ultSco_Click, &ven02a::ultSco_}, true},
        {{"annSco", "ANNULLA SCONTRINO", &ven02a::annSco_Click}, true},
        {{"sosSco", "SOSPENDI SCONTRINO", &ven02a::sosSco_Click, &ven02a::sosSco_}, true},
        {{"prelievo", "PRELIEVO", &ven02a::prelievo_Click, &ven02a::prelievo_}, true},
        {{"versamento", "VERSAMENTO", &ven02a::versamento_Click, &ven02a::versamento_}, true},
        {{"fondo", "FONDO CASSA", &ven02a::fondo_Click, &ven02a::fondo_}, true},
        {{"totale", "TOTALI", &ven02a::totale_Click}, true},
        {{"info", "GESTIONE PROBLEMI", &ven02a::mostraInfo}, true},
        {{"cliente", "VISUALIZZA CLIENTI", &ven02a::cliente_Click}, true},
        {{"articolo", "VISUALIZZA PREZZO", &ven02a::articolo_Click}, true},
        {{"forza", "CONSULTAZIONE SCONTRINI", &ven02a::forza_Click}, true},
        {{"apri", "APRI CASSETTO", &ven02a::apri_Click}, true},
        {{"MyButton4", "FATTURE", &ven02a::MyButton4_Click}, false},
        {{"MyButton5", "CONTROLLO BILANCE", &ven02a::MyButton5_Click}, false},
    };
    constexpr int larghezza = 1275;
    constexpr int altezza = 1065;
    // Four keys to a row: `MyButton5` (i = 13) is in column 1, row 3, at 1365, 3345. That fourth
    // row ends at 4410, within the 4500 of the frame, so two places remain before the panel is
    // full.
    for (int i = 0; i < 14; ++i) {
        const TastoAzione& t = tasti[i].tasto;
        PulsanteTouch* tasto = creaTasto(frame, t.nome, QString::fromLatin1(t.caption), 60 + (i % 4) * (larghezza + 30),
                                         60 + (i / 4) * (altezza + 30), larghezza, altezza);
        // The smaller font is for the long captions: a key here is only 1275 twips, or 85 pixels,
        // wide.
        tasto->setFont(carattere(8));
        // The keys of the money movements are in this list too, which is why abilitaTastiFunzione
        // is also given the key of the movement in progress, the one that has to stay usable.
        if (tasti[i].scontrino) tastiFunzioneScontrino_ << tasto;
        collegaTasto(*this, tasto, t);
    }
}

void ven02a::costruisciTotali()
{
    QWidget* frame = creaCornice(this, "totax", QStringLiteral("Totali"), 0, 0, larghezzaSchermo, altezzaSchermo);
    cornici_[size_t(Cornice::totax)] = frame;
    // Valid only while the title passed above is not empty: with an empty one creaCornice would
    // return a plain QFrame and this unchecked cast would be wrong.
    totax_ = static_cast<QGroupBox*>(frame);

    struct CasellaTotale {
        const char* nome;
        const char* titolo;
        bool dettaglio;  // shown only with the right to see the totals
    };
    static const CasellaTotale caselle[] = {
        {"ttw", "Totale Vendite", false},
        {"saldocw", "Saldo Contanti", false},
        {"tvw", "Totale Scontrini Fiscali", false},
        {"nofiscaw", "Totali Scontrini Non Fiscali", false},
        {"dichiaratow", "Dichiarato", false},
        {"accontow", "Acconti", true},
        {"versamentow", "Versamenti", true},
        {"cow", "Contanti", true},
        {"apw", "Fondo Cassa", true},
        {"baw", "Bancomat", true},
        {"caw", "Carte Credito", true},
        {"tiw", "Tickets", true},
        {"prw", "Prelievi", true},
        {"saw", "Saldo Cassa", true},
    };
    constexpr int larghezza = 3780;
    constexpr int altezza = 1020;
    // Three boxes to a row: `dichiaratow` (i = 4) lies at 180 + 3930 = 4110, 360 + 1110 = 1470.
    // The fifth row starts at 4800 and ends at 5820, above the caption at 6000.
    for (int i = 0; i < 14; ++i) {
        const int left = 180 + (i % 3) * (larghezza + 150);
        const int top = 360 + (i / 3) * (altezza + 90);
        QWidget* riquadro = creaCornice(frame, "", QString::fromUtf8(caselle[i].titolo), left, top, larghezza, altezza);
        // The one box that takes input is a QLineEdit, not a QLabel. It leaves the loop early and
        // so enters neither `caselleTotali_` nor `dettagliTotali_`; code that looks boxes up by
        // name in that map has to treat it apart.
        if (qstrcmp(caselle[i].nome, "dichiaratow") == 0) {
            // Typed by the operator, or through the numeric keyboard.
            dichiaratow_ = creaCampo(riquadro, "dichiaratow", 120, 300, larghezza - 240, 600);
            dichiaratow_->setAlignment(Qt::AlignRight);
            registraCasella(QStringLiteral("ven02a"), QStringLiteral("dichiaratow"), dichiaratow_);
            numeriTotali_ = new CaselleNumeriche(this);
            numeriTotali_->dichiara(dichiaratow_, regolaDichiarato);
            // The touch is added through the event filter because a QLineEdit has no clicked
            // signal; typing in the box keeps working beside it.
            new ToccoCasella(dichiaratow_, [this] { dichiaratow_Click(); });
            continue;
        }
        QLabel* casella = creaCasella(riquadro, caselle[i].nome, 120, 300, larghezza - 240, 600);
        // The payment boxes list the receipts paid that way.
        if (const int tipo = tipoPagamentoCasella(caselle[i].nome); tipo != 0)
            new ToccoCasella(casella, [this, tipo] { apriListaPagamenti(tipo); });
        // Only the value box is listed, not the titled frame around it. A detail box also goes
        // into the map below, so its text can be set whether or not the operator may see it.
        if (caselle[i].dettaglio) dettagliTotali_ << casella;
        caselleTotali_.insert(QString::fromLatin1(caselle[i].nome), casella);
    }
    creaEtichetta(frame, QStringLiteral("Totale Vendite + Fondo Cassa - Prelievi"), 180, 6000, 7700, 420)
        ->setObjectName(QStringLiteral("Label28"));
    connect(creaTasto(frame, "Command8", QStringLiteral("Stampa"), 6360, 7440, 2520, 1260), &PulsanteTouch::clicked,
            this, &ven02a::Command8_Click);
    connect(creaTasto(frame, "Command1", QStringLiteral("Uscita"), 9060, 7440, 2520, 1260), &PulsanteTouch::clicked,
            this, &ven02a::Command1_Click);
}

void ven02a::costruisciPannelliFunzioni()
{
    // Centred across the screen: (12000 - 7500) / 2 = 2250. The price panel uses the same
    // rectangle, and destinazioneCodice tests this one first, so with both visible a scanned code
    // would go to the card box.
    QWidget* tessera = creaCornice(this, "Frame3", QStringLiteral("Tessera Punti Cliente"), 2250, 1500, 7500, 3000);
    cornici_[size_t(Cornice::Frame3)] = tessera;
    tessw_ = creaCampo(tessera, "tessw", 240, 420, 7020, 720);
    // Reached by a typed Enter and also by a scanned card, for which consegnaCodice sends the box
    // a Return key press. The Ricerca key runs the same search and differs only in the message for
    // a customer not found.
    connect(tessw_, &QLineEdit::returnPressed, this,
            [this] { cercaTessera(QStringLiteral("ATTENZIONE!!! Cliente non trovato...")); });
    connect(creaTasto(tessera, "Command5", QStringLiteral("Ricerca"), 240, 1500, 3420, 1260), &PulsanteTouch::clicked,
            this, [this] { cercaTessera(QStringLiteral("ATTENZIONE!!! Nessun cliente trovato...")); });
    connect(creaTasto(tessera, "Command6", QStringLiteral("Annulla"), 3840, 1500, 3420, 1260), &PulsanteTouch::clicked,
            this, [this] {
                // The layout changes first and the focus is set after it: when a layout hides the
                // box that has the focus, Qt moves the focus elsewhere, which would undo an
                // earlier setFocus.
                mostraFunzioni();
                eanw_->setFocus();
            });

    QWidget* prezzo =
        creaCornice(this, "visualizza", QStringLiteral("Visualizza Prezzo Articolo"), 2250, 1500, 7500, 3000);
    cornici_[size_t(Cornice::visualizza)] = prezzo;
    riceanw_ = creaCampo(prezzo, "riceanw", 240, 420, 7020, 720);
    // Same limit as the entry box, so a code is accepted at the same length in both places.
    riceanw_->setMaxLength(30);
    connect(riceanw_, &QLineEdit::returnPressed, this, &ven02a::cercaPrezzo);
    connect(creaTasto(prezzo, "Command3", QStringLiteral("Ricerca"), 240, 1500, 3420, 1260), &PulsanteTouch::clicked,
            this, &ven02a::cercaPrezzo);
    connect(creaTasto(prezzo, "Command4", QStringLiteral("Annulla"), 3840, 1500, 3420, 1260), &PulsanteTouch::clicked,
            this, &ven02a::chiudiPrezzo);
}

void ven02a::costruisciInfo()
{
    // Created last and as large as the window, so it covers every other panel while it is visible.
    QWidget* frame = creaCornice(this, "infoFr", QStringLiteral("Risoluzione dei problemi Stampa Scontrino"), 0, 0,
                                 larghezzaSchermo, altezzaSchermo);
    cornici_[size_t(Cornice::infoFr)] = frame;

    QWidget* ristampa =
        creaCornice(frame, "Frame23", QStringLiteral("Ristampa Scontrino Fiscale"), 240, 480, 5640, 2640);
    creaEtichetta(ristampa, QStringLiteral("Numero"), 120, 360, 1200, 600);
    // No member keeps this field or the date field beside it; they can be found only by object
    // name under `Frame23`.
    creaCampo(ristampa, "sogliaG1w", 1380, 360, 1500, 600);
    creaEtichetta(ristampa, QStringLiteral("Del"), 2940, 360, 900, 600);
    creaCampo(ristampa, "sogliaG2w", 3900, 360, 1560, 600);
    // The reprint of a fiscal receipt by number and date has no action.
    creaTasto(ristampa, "MyButton6", QStringLiteral("Stampa"), 120, 1200, 5340, 1260);

    // The doubled ampersand shows as a single one: QGroupBox reads a lone "&" in its title as the
    // mark of a shortcut letter.
    QWidget* bloccato =
        creaCornice(frame, "Frame7", QStringLiteral("Scontrino bloccato && SALDO sul display"), 6120, 480, 5640, 2640);
    connect(creaTasto(bloccato, "MyButton1", QStringLiteral("Risolvi problema"), 120, 600, 5340, 1680),
            &PulsanteTouch::clicked, this, &ven02a::MyButton1_Click);

    // The only group of this panel kept in a member, so other methods can reach it after the
    // build; the others are plain locals owned by `infoFr`.
    Frame8_ = creaCornice(frame, "Frame8", QStringLiteral("Scontrino non stampato"), 240, 3360, 5640, 2640);
    connect(creaTasto(Frame8_, "MyButton2", QStringLiteral("Risolvi problema"), 120, 600, 5340, 1680),
            &PulsanteTouch::clicked, this, &ven02a::MyButton2_Click);

    QWidget* reparti = creaCornice(frame, "Frame21", {}, 6120, 3360, 5640, 2640);
    connect(creaTasto(reparti, "MyButton8", QStringLiteral("Controllo Reparti"), 120, 600, 5340, 1680),
            &PulsanteTouch::clicked, this, &ven02a::MyButton8_Click);

    connect(creaTasto(frame, "Command7", QStringLiteral("CHIUDI"), 4500, 6600, 3000, 1560), &PulsanteTouch::clicked,
            this, &ven02a::Command7_Click);
}
