/*
 * Builds the customer record window from a table of boxes, fills it from the register and writes
 * it back on confirmation. The constructor lays out the frames, takes the customer code from the
 * shared state, opens the register and reads the row; whether that row was found later decides
 * between update and insert. The boxes are reached by object name, and their contents travel
 * through CaselleCliente in both directions. Closing, by either button, clears the shared customer
 * code and asks the list to read its rows again.
 */
#include "documents/cli01.h"

#include "db/numeriItaliani.h"
#include "documents/aperturaClienti.h"
#include "documents/registroClienti.h"
#include "platform/orologio.h"
#include "till/abilitazioni.h"
#include "till/basiDati.h"
#include "till/dirittiCollegato.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/salvataggioCondiviso.h"
#include "till/statoCondiviso.h"
#include "widgets/caselleForm.h"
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
#include <QPlainTextEdit>

namespace {

constexpr quint32 sfondoForm = 0xF3E7BE;
constexpr quint32 sfondoFinestra = 0xFFFFFF;

// `riga` is a single-line box and `righe` a multi-line one; `grigia` is a single line painted in
// the locked colour, `sola` a single line that cannot be typed into.
enum class Tipo { riga, righe, grigia, sola };

// One box of the customer panel: its frame, caption, limit, keyboard and place in the frame.
struct CampoScheda {
    const char* nome;
    const char* caption;
    int cornice;  // 0 "Dati Generali", 1 "Altri Dati", 2 "Contatti", 3 "Tessera Fidelity", 4 notes
    // Grid place inside the frame: the caption goes to `riga` and the box to the row below, so
    // entries step by two. With `riga` 2 the caption is in row 2 and the box in row 3.
    int riga, colonna, ampiezza;
    Tipo tipo;
    int limite;  // 0: none
    // Empty for a box without an on-screen keyboard; slot, left and top are then not used.
    std::optional<TipoTastiera> tastiera;
    int slot, left, top;
};

constexpr auto alfa = TipoTastiera::alfanumerica;
constexpr auto num = TipoTastiera::numerica;
constexpr auto data = TipoTastiera::date;

// `nome` becomes the object name by which casella(), testo() and imposta() find the box, and
// several names are compared as text further down, so a rename here must be carried through there
// too.
const CampoScheda campi[] = {
    {"codicew", "Codice", 0, 0, 0, 1, Tipo::grigia, 5, {}, 0, 0, 0},
    {"cognomew", "Rag.Soc./Cogn.", 0, 0, 1, 3, Tipo::righe, 0, alfa, 25, 70, 2150},
    {"nomew", "Des.2/Nome", 0, 0, 4, 2, Tipo::riga, 0, alfa, 26, 70, 2150},
    {"scontow", "Sconto %", 0, 0, 6, 1, Tipo::riga, 0, num, 23, 7500, 2150},
    {"dtnasw", "Data nascita", 0, 2, 0, 1, Tipo::riga, 10, data, 4, 2650, 2600},
    {"codfiw", "Codice Fiscale", 0, 2, 1, 2, Tipo::riga, 16, alfa, 13, 70, 2600},
    {"pivaw", "Part. IVA", 0, 2, 3, 2, Tipo::riga, 11, num, 25, 7500, 2600},
    {"codlisw", "Listino", 0, 2, 5, 1, Tipo::sola, 2, {}, 0, 0, 0},
    {"indirw", "Indirizzo", 1, 0, 0, 3, Tipo::righe, 0, alfa, 28, 70, 4080},
    {"capw", "C.A.P.", 1, 0, 3, 1, Tipo::riga, 5, num, 26, 2400, 4080},
    {"cittaw", "Città", 1, 0, 4, 2, Tipo::riga, 20, alfa, 29, 70, 4800},
    {"provw", "Prov.", 1, 0, 6, 1, Tipo::riga, 2, alfa, 30, 70, 4800},
    {"tel1w", "1° Numero", 2, 0, 0, 1, Tipo::riga, 0, num, 27, 4750, 4600},
    {"tel2w", "2° Numero", 2, 0, 1, 1, Tipo::riga, 0, num, 28, 4750, 4600},
    {"faxw", "Tel. / Fax", 2, 2, 0, 1, Tipo::riga, 0, num, 29, 4750, 4600},
    {"emailw", "E-mail", 2, 2, 1, 1, Tipo::riga, 35, alfa, 31, 70, 1200},
    {"tesseraw", "Numero", 3, 0, 0, 2, Tipo::riga, 0, num, 30, 7500, 4800},
    {"accumulatiw", "Accumulati", 3, 2, 0, 1, Tipo::grigia, 0, {}, 0, 0, 0},
    {"calcolatiw", "Calcolati", 3, 2, 1, 1, Tipo::grigia, 0, {}, 0, 0, 0},
    {"utilizzatiw", "Utilizzati", 3, 4, 0, 1, Tipo::grigia, 0, {}, 0, 0, 0},
    {"saldow", "Saldo", 3, 4, 1, 1, Tipo::grigia, 0, {}, 0, 0, 0},
    {"notew", "Note", 4, 0, 0, 3, Tipo::righe, 0, alfa, 32, 70, 1200},
    {"dataaggw", "Data inser./mod.", 4, 0, 3, 1, Tipo::sola, 0, {}, 0, 0, 0},
};

// 5 March 2024 gives "05/03/2024"; a missing date gives an empty text.
QString dataBreve(const std::optional<QDate>& data)
{
    return data ? data->toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace

cli01::cli01(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , selw_(new QCheckBox(QStringLiteral("Mostra Cognome Nome sullo scontrino"), this))
    , command4_(new PulsanteTouch(QStringLiteral("CONFERMA"), this))
    , command6_(new PulsanteTouch(QStringLiteral("ANNULLA"), this))
{
    setObjectName(QStringLiteral("cli01"));
    setWindowTitle(QStringLiteral("Gestione Clienti"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(11910), pixelDaTwips(8520));
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, coloreVb(sfondoForm));
    setPalette(tavolozza);
    setAutoFillBackground(true);

    auto* pagina = new QGridLayout(this);
    QGridLayout* cornici[5];
    const char* const titoli[] = {"Dati Generali", "Altri Dati", "Contatti", "Tessera Fidelity", ""};
    // Row, column and columns spanned for each frame: "Contatti" and "Tessera Fidelity" share row
    // 2, the other three take the full width.
    const int posti[][3] = {{0, 0, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 1}, {3, 0, 2}};
    for (int i = 0; i < 5; ++i) {
        auto* cornice = new QGroupBox(QString::fromUtf8(titoli[i]), this);
        cornici[i] = new QGridLayout(cornice);
        // Tight rows, so the card's three rows of boxes keep their height in the fixed window.
        cornici[i]->setContentsMargins(6, 2, 6, 4);
        cornici[i]->setVerticalSpacing(1);
        pagina->addWidget(cornice, posti[i][0], posti[i][1], 1, posti[i][2]);
    }
    // Takes column 6 in rows 2 and 3 of the first frame, which the table leaves free beside
    // `codlisw` in column 5.
    cornici[0]->addWidget(selw_, 2, 6, 2, 1);

    auto* caselleForm = new CaselleForm(this);
    auto* numeri = new CaselleNumeriche(this);
    for (const CampoScheda& campo : campi) {
        const QString nome = QString::fromLatin1(campo.nome);
        QWidget* casella = nullptr;
        if (campo.tipo == Tipo::righe) {
            auto* righe = new QPlainTextEdit(this);
            righe->setFixedHeight(pixelDaTwips(campo.cornice == 4 ? 1000 : 600));
            if (campo.cornice == 4) righe->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            registraCasella(objectName(), nome, righe);
            casella = righe;
        } else {
            auto* riga = new QLineEdit(this);
            // A limit of 0 has to be skipped: setMaxLength(0) would keep the box from holding any
            // text.
            if (campo.limite > 0) riga->setMaxLength(campo.limite);
            // The grey colour does not lock a box by itself: of the grey ones, only `codicew` is
            // made read-only here.
            riga->setReadOnly(campo.tipo == Tipo::sola || nome == QLatin1String("codicew"));
            registraCasella(objectName(), nome, riga);
            casella = riga;
        }
        // Needed by casella(), which looks boxes up with findChild, and by the focus handler
        // below, which tells the points boxes apart by name.
        casella->setObjectName(nome);
        if (auto* riga = qobject_cast<QLineEdit*>(casella)) {
            if (nome == QLatin1String("scontow")) numeri->dichiara(riga, regolaScontoCliente);
            if (nome == QLatin1String("accumulatiw") || nome == QLatin1String("calcolatiw")
                || nome == QLatin1String("utilizzatiw") || nome == QLatin1String("saldow"))
                numeri->dichiara(riga, regolaPuntiCliente);
        }
        if (campo.tipo == Tipo::grigia) coloraCasella(casella, coloreCasellaBloccata);
        if (campo.cornice == 3) casella->setMinimumHeight(casella->sizeHint().height());
        // Boxes with a keyboard and the four points boxes are linked to the focus handling;
        // `codicew`, `codlisw` and `dataaggw` match neither branch and are left out.
        if (campo.tastiera)
            caselleForm->collega(casella, *campo.tastiera, campo.slot, campo.left, campo.top);
        else if (campo.tipo == Tipo::grigia && nome != QLatin1String("codicew"))
            caselleForm->collega(casella);
        QGridLayout* cornice = cornici[campo.cornice];
        cornice->addWidget(new QLabel(QString::fromUtf8(campo.caption), this), campo.riga, campo.colonna, 1,
                           campo.ampiezza);
        cornice->addWidget(casella, campo.riga + 1, campo.colonna, 1, campo.ampiezza);
    }
    // Every box with a keyboard turns yellow on focus; the points boxes only clear the others.
    caselleForm->alFuoco = [this](QWidget* casella) {
        chiaro();
        const QString nome = casella->objectName();
        if (nome == QLatin1String("accumulatiw") || nome == QLatin1String("calcolatiw")
            || nome == QLatin1String("utilizzatiw") || nome == QLatin1String("saldow"))
            return;
        coloraCasella(casella, coloreCasellaFuoco);
    };

    for (PulsanteTouch* pulsante : {command4_, command6_}) pulsante->setMinimumHeight(pixelDaTwips(800));
    pagina->addWidget(command4_, 4, 0);
    pagina->addWidget(command6_, 4, 1);
    command6_->setAnnulla(true);
    connect(command4_, &QPushButton::clicked, this, &cli01::conferma);
    connect(command6_, &QPushButton::clicked, this, &QWidget::close);

    // Opening: the register, the row, the boxes, the right.
    StatoCondiviso& stato = statoCondiviso();
    // Copied at opening, so a later choice in the list does not change which customer this window
    // saves.
    codice_ = stato.clienteSelezionato;
    tabella_ = apriRegistroClienti(stato, this);
    if (!tabella_) {
        // No register to write to: the form stays empty and can only be left.
        command4_->setEnabled(false);
        return;
    }
    try {
        // No row under this code means a new customer: `riga_` stays empty and conferma() will
        // insert.
        riga_ = tabella_->leggi(codice_);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        // With the register dropped as well as the button disabled, conferma() returns at once
        // even when it is called directly.
        tabella_.reset();
        command4_->setEnabled(false);
        return;
    }
    anagr();
    impostaAbilitazioni();
}

QWidget* cli01::casella(const QString& nome) const
{
    // The check box is given no object name, so findChild would not find it.
    if (nome == QLatin1String("selw")) return selw_;
    return findChild<QWidget*>(nome);
}

QString cli01::testo(const char* nome) const { return testoCasella(casella(QString::fromLatin1(nome))); }

void cli01::imposta(const char* nome, const QString& valore)
{
    impostaTestoCasella(casella(QString::fromLatin1(nome)), valore);
}

void cli01::azzera()
{
    scriviCaselleCliente({}, [this](const char* nome, const QString& testo) { imposta(nome, testo); });
}

void cli01::chiaro()
{
    for (const char* nome : caselleChiaroCliente) coloraCasella(casella(QString::fromLatin1(nome)), sfondoFinestra);
}

void cli01::anagr()
{
    // Blanking comes first, so nothing shown earlier survives where the row has no value; the code
    // is written even for a new customer, who has no row yet.
    azzera();
    imposta("codicew", QString::number(codice_));
    const CaselleCliente caselle = caselleDaCliente(riga_);
    scriviCaselleCliente(caselle, [this](const char* nome, const QString& testo) { imposta(nome, testo); });
    // The values as loaded are remembered here, and caselle() hands them on as `caricati` at
    // saving, next to the text then in the boxes.
    CaselleNumeriche::del(this)->ricorda(caselle.caricati, true);
    if (riga_) {
        imposta("dataaggw", dataBreve(riga_->dataagg));
        imposta("codlisw", riga_->codlis);
        selw_->setChecked(caselle.sel);
    }
    if (testo("tesseraw").isEmpty()) coloraCasella(casella(QStringLiteral("tesseraw")), sfondoFinestra);
}

// An operator without the right can still read the record; only CONFERMA is disabled, and
// conferma() tests the button's state again.
void cli01::impostaAbilitazioni()
{
    const AbilitazioniOperatore diritti = leggiDirittiCollegato(this);
    command4_->setEnabled(diritti.concessa(QStringLiteral("clienti_gestione")));
}

CaselleCliente cli01::caselle() const
{
    CaselleCliente c = leggiCaselleCliente([this](const char* nome) { return testo(nome); });
    c.sel = selw_->isChecked();
    c.caricati = CaselleNumeriche::del(this)->caricati();
    return c;
}

// Goes through the numeric checks, the customer checks and the write in that order, and stops at
// the first failure with the window still open. It reaches close() only once the register has
// accepted the row.
void cli01::conferma()
{
    if (!tabella_ || !command4_->isEnabled()) return;
    const StatoCondiviso& stato = statoCondiviso();
    if (!CaselleNumeriche::controllaForm(this)) return;
    const CaselleCliente valori = caselle();
    try {
        // The card prefix is read only when a card number was entered; otherwise the checks
        // receive no prefix.
        const std::optional<QString> prefisso =
            valori.tessera.isEmpty() ? std::nullopt : leggiPrefissoTessera(datiCassa(stato), stato.codiceAzienda);
        switch (controllaCliente(valori, prefisso, this)) {
        case CasellaRifiutata::nessuna: break;
        case CasellaRifiutata::cognome:
            chiaro();
            coloraCasella(casella(QStringLiteral("cognomew")), coloreCasellaFuoco);
            return;
        case CasellaRifiutata::dataNascita: casella(QStringLiteral("dtnasw"))->setFocus(); return;
        case CasellaRifiutata::sconto: casella(QStringLiteral("scontow"))->setFocus(); return;
        case CasellaRifiutata::tessera: return;
        }
        const Cliente cliente = clienteDaCaselle(valori, codice_, orologio().oggi());
        // The row read at opening decides, not a fresh read. aggiorna() is given that earlier row
        // along with the new values, and a false result is reported as a customer deleted
        // elsewhere.
        if (riga_) {
            if (!tabella_->aggiorna(cliente, riga_)) {
                ShowMsg(messaggioEliminatoAltrove, stileMsg::errore, this);
                return;
            }
        } else {
            const ClienteInserito inserito = tabella_->inserisci(cliente, valori.tessera.isEmpty());
            // Code 0 means that no free code was left. Otherwise the stored code can differ from
            // the one proposed at opening, say 120 proposed and 121 stored, and the operator is
            // then told both.
            if (inserito.codice == 0) {
                ShowMsg(messaggioClientiEsauriti, stileMsg::errore, this);
                return;
            }
            if (inserito.codiceCambiato)
                ShowMsg(messaggioCodiceClienteCambiato(codice_, inserito.codice), stileMsg::informazione, this);
        }
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    close();
}

// Runs for CONFERMA and ANNULLA alike. Resetting the shared code to 0 means a customer has to be
// picked in the list again before VEDI or CANCELLA will act.
void cli01::closeEvent(QCloseEvent* evento)
{
    azzera();
    statoCondiviso().clienteSelezionato = 0;
    aggiornaElencoClienti();
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}
