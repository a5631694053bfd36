/*
 * Runs the window that turns the receipt in progress into a customer's credit, and lists, settles
 * and prints the credits still open. The customer panel, the grid and the database calls meet in
 * the shared state: clienteSelezionato filters the list and names whose statement is printed, and
 * both ways out reset it to 0. Each operation builds a fresh CreditiClienti through crediti(),
 * inside a try that turns a database error into a message. Printing passes through
 * stampanteDitron() first and then stampa(), whose answer decides whether credits may be settled.
 * The boxes are reached by object name, so they must exist before carica() fills them.
 */
#include "documents/cli05.h"

#include "db/numeriItaliani.h"
#include "platform/driverDitron.h"
#include "platform/orologio.h"
#include "printing/mandaFileDitron.h"
#include "printing/stampaCrediti.h"
#include "till/aliquotaNelTipo.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/modelloElenco.h"
#include "till/msgBox.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "widgets/caselleForm.h"
#include "widgets/coloriVb.h"
#include "widgets/grigliaElenco.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Keyboard slots of the credit form's boxes.
const QHash<QString, int> slotCli05{
    {QStringLiteral("ricw"), 48},    {QStringLiteral("cognomew"), 49}, {QStringLiteral("nomew"), 50},
    {QStringLiteral("indirw"), 51},  {QStringLiteral("cittaw"), 52},   {QStringLiteral("provw"), 53},
    {QStringLiteral("emailw"), 54},  {QStringLiteral("codfiw"), 55},   {QStringLiteral("notew"), 56},
    {QStringLiteral("pivaw"), 24},   {QStringLiteral("capw"), 44},     {QStringLiteral("tel1w"), 45},
    {QStringLiteral("tel2w"), 46},   {QStringLiteral("faxw"), 47},     {QStringLiteral("tesseraw"), 48},
    {QStringLiteral("scontow"), 49}, {QStringLiteral("dtnasw"), 15},
};

// Heights in twips: the grid is fourteen rows tall, 4200 / 300. The widths below follow the column
// order of CreditiClienti::queryAperti(), one for each of its six columns.
constexpr int altezzaGrigliaCrediti = 4200;
constexpr int altezzaRigaCrediti = 300;
// Anno, Numero, Data, Cliente, Totale, Pag (twips).
constexpr int larghezzeCrediti[] = {700, 700, 1300, 2500, 1000, 300};

// These names must match the boxes built in creaSituazione(): closeEvent() looks each one up and
// clears it without testing for null.
const char* const caselleTotali[] = {"pagaw", "dapaw", "totaw"};

}  // namespace

// A driver handed in is taken over by the form; without one it creates its own through
// nuovoDriverDitron().
cli05::cli05(QWidget* parent, std::unique_ptr<DriverDitron> driver)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , command2_(new PulsanteTouch(QStringLiteral("NUOVO"), this))
    , command4_(new PulsanteTouch(QStringLiteral("CONFERMA"), this))
    , command6_(new PulsanteTouch(QStringLiteral("ANNULLA"), this))
    , stampaTotali_(new PulsanteTouch(QStringLiteral("STAMPA TOTALI"), this))
    , CoEcrCom1_(driver ? std::move(driver) : nuovoDriverDitron())
{
    setObjectName(QStringLiteral("cli05"));
    setWindowTitle(QStringLiteral("Seleziona Intestatario Credito"));
    // Qt destroys the form once it has closed, so close() comes last in conferma() and annulla(),
    // and a pointer got from apri() must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(11910), pixelDaTwips(8520));

    PannelloIntestatario::Opzioni opzioni;
    opzioni.nomeForm = objectName();
    opzioni.corniceCliente = QStringLiteral("Cliente");
    opzioni.corniceIndirizzo = QStringLiteral("Informazioni Cliente");
    opzioni.corniceDocumento = QStringLiteral("Dati Credito");
    opzioni.slot = slotCli05;
    opzioni.rifilaTutto = true;
    opzioni.perCredito = true;
    // The panel opens the customer register through this callback. A database error is shown here
    // and comes back as an empty optional, so the exception does not travel through the panel. The
    // lambda captures the form, which is the panel's parent and so outlives it.
    opzioni.apriRegistro = [this]() -> std::optional<TabellaClienti> {
        try {
            return TabellaClienti(datiCassa(statoCondiviso()), CopiaClienti::locale);
        } catch (const db::ErroreDatabase& errore) {
            ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
            return std::nullopt;
        }
    };
    pannello_ = new PannelloIntestatario(std::move(opzioni), this);
    pannello_->move(0, 0);

    pannello_->creaCaselleDocumento(tipoDocumentoCredito, QStringLiteral("Credito"));
    // Comes after the panel is built, because the page is added to the panel's own tab widget.
    creaSituazione();

    // Left edges in twips: each button is 2955 wide and the step is 2985, which leaves a gap of
    // 30. The last one ends at 8955 + 2955 = 11910, exactly the width of the form.
    const std::pair<PulsanteTouch*, int> pulsanti[] = {
        {command2_, 0}, {command4_, 2985}, {command6_, 5970}, {stampaTotali_, 8955}};
    for (auto [pulsante, left] : pulsanti)
        pulsante->setGeometry(pixelDaTwips(left), pixelDaTwips(6960), pixelDaTwips(2955), pixelDaTwips(1575));
    command6_->setAnnulla(true);
    connect(command2_, &QPushButton::clicked, pannello_, &PannelloIntestatario::nuovo);
    connect(command4_, &QPushButton::clicked, this, &cli05::conferma);
    connect(command6_, &QPushButton::clicked, this, &cli05::annulla);
    connect(stampaTotali_, &QPushButton::clicked, this, &cli05::stampaTotaliCrediti);
    // After the panel has shown the customer touched, that customer's credits.
    connect(pannello_->flex1(), &QTableView::clicked, this, [this](const QModelIndex& indice) {
        // A touch below the last customer chooses nobody, so the credit list stays as it is.
        if (indice.row() < pannello_->modello().rowCount()) mostraCreditiAperti();
    });
}

cli05::~cli05() = default;

// Builds the "Situazione" page: the three total boxes and the settle button above the open-credit
// grid. The page and its widgets start without a parent; the layouts and addTab() give them one,
// which then frees them.
void cli05::creaSituazione()
{
    auto* situazione = new QWidget;
    auto* layout = new QVBoxLayout(situazione);
    auto* totali = new QGroupBox(QStringLiteral("Totali"));
    auto* griglia = new QGridLayout(totali);
    const std::pair<const char*, const char*> caselle[] = {
        {"pagaw", "Pagato"}, {"dapaw", "Da pagare"}, {"totaw", "Totale"}};
    int colonna = 0;
    for (auto [nome, caption] : caselle) {
        auto* casella = new QLineEdit;
        // casellaDocumento() finds the box by this name, so renaming it here means renaming it in
        // mostraCreditiAperti() and caselleTotali too.
        casella->setObjectName(QString::fromLatin1(nome));
        casella->setReadOnly(true);
        casella->setAlignment(Qt::AlignRight);
        coloraCasella(casella, coloreCasellaBloccata);
        griglia->addWidget(new QLabel(QString::fromLatin1(caption)), 0, colonna);
        // The column moves on only here, after the caption has been placed in row 0 above its box.
        // After three boxes it stands at 3, the column where the button below spans both rows.
        griglia->addWidget(casella, 1, colonna++);
    }
    saldaStampa_ = new PulsanteTouch(QStringLiteral("SALDA E STAMPA"));
    saldaStampa_->setMinimumHeight(pixelDaTwips(700));
    griglia->addWidget(saldaStampa_, 0, colonna, 2, 1);
    layout->addWidget(totali);

    flex2_ = new QTableView;
    flex2_->setObjectName(QStringLiteral("flex2"));
    modelloCrediti_ = new ModelloElenco(this);
    impostaGrigliaElenco(flex2_, modelloCrediti_, altezzaGrigliaCrediti, altezzaRigaCrediti);
    layout->addWidget(flex2_);
    pannello_->tab1()->addTab(situazione, QStringLiteral("Situazione"));

    connect(saldaStampa_, &QPushButton::clicked, this, &cli05::saldaStampaCrediti);
    // Every touch on a row of this grid leads to the settle question, since saldaCredito() takes
    // the row number and reads the credit's key from it.
    connect(flex2_, &QTableView::clicked, this, [this](const QModelIndex& indice) { saldaCredito(indice.row()); });
}

// The callbacks are stored and the boxes filled before the form is shown, so the operator never
// meets it empty or without its link to the sale.
cli05* cli05::apri(QWidget* apertoDa, Vendita vendita, std::unique_ptr<DriverDitron> driver)
{
    auto* form = new cli05(apertoDa, std::move(driver));
    form->vendita_ = std::move(vendita);
    form->carica();
    mostraSopra(form, apertoDa);
    return form;
}

// Gives null for a name that no box below the panel carries. The callers in this class use the
// result directly, so they must pass a name that exists.
QLineEdit* cli05::casellaDocumento(const QString& nome) const { return pannello_->findChild<QLineEdit*>(nome); }

// Call it inside a try for db::ErroreDatabase, as the methods here do, since opening the till's
// data belongs to the guarded work.
CreditiClienti cli05::crediti() const { return CreditiClienti(datiCassa(statoCondiviso())); }

// Fills the customer list, the document boxes and the credit list when the form opens. The number
// shown is only a forecast: registra() draws the real one when the credit is booked, and
// conferma() never reads numw back.
void cli05::carica()
{
    const StatoCondiviso& stato = statoCondiviso();
    pannello_->elenca([](const TabellaClienti& t) { return queryIntestatari(t, QString()); });
    const int anno = orologio().oggi().year();
    casellaDocumento(QStringLiteral("annow"))->setText(QString::number(anno));
    try {
        CreditiClienti registro = crediti();
        const NumerazioneDocumento numerazione = registro.preparaContatore(anno, stato.codiceAzienda);
        casellaDocumento(QStringLiteral("tipdocw"))->setText(numerazione.descrizione);
        casellaDocumento(QStringLiteral("numw"))->setText(QString::number(numerazione.prossimo));
        casellaDocumento(QStringLiteral("importow"))
            ->setText(formattaImporto(registro.importoAperto(stato.annoLavoro, stato.numeroDocumento)));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
    // Outside the try on purpose of order: the open credits are listed even when the counter or
    // the amount could not be read.
    mostraCreditiAperti();
}

// Reloads grid and totals for the selected customer, or for all customers when clienteSelezionato
// is 0. Both use the filter of queryAperti(), so the amount due is the sum of the credits the grid
// lists.
void cli05::mostraCreditiAperti()
{
    const StatoCondiviso& stato = statoCondiviso();
    try {
        const CreditiClienti registro = crediti();
        modelloCrediti_->esegui(datiCassa(stato),
                                CreditiClienti::queryAperti(stato.codiceAzienda, stato.clienteSelezionato));
        // Only open credits are listed: nothing of them is paid.
        const Valuta daPagare = registro.totaleAperti(stato.codiceAzienda, stato.clienteSelezionato);
        casellaDocumento(QStringLiteral("pagaw"))->setText(formattaImporto(Valuta()));
        casellaDocumento(QStringLiteral("dapaw"))->setText(formattaImporto(daPagare));
        casellaDocumento(QStringLiteral("totaw"))->setText(formattaImporto(daPagare));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
    int colonna = 0;
    // Applied after every load, failed ones included, so the columns keep their widths whatever
    // the model did.
    for (int larghezza : larghezzeCrediti) flex2_->setColumnWidth(colonna++, pixelDaTwips(larghezza));
}

// Books the receipt as a credit of the chosen customer. A missing holder, a No, a refusal told
// below or a database error returns early, with the form still open and the sale not closed, so
// the operator can correct and press again.
void cli05::conferma()
{
    StatoCondiviso& stato = statoCondiviso();
    const std::optional<int> codice = pannello_->confermaIntestatario();
    if (!codice) return;
    if (ShowMsg(QStringLiteral("Sei sicuro di voler confermare ?"), stileMsg::siNo, this) != rispostaMsg::si) return;
    const CaselleIntestatario h = pannello_->caselle();
    RichiestaCredito richiesta;
    // The credit is numbered in the year written in the box, while the receipt is looked up under
    // annoLavoro. The two may differ: with 2025 in the box and 2024 as working year, a 2024
    // receipt becomes a 2025 credit.
    richiesta.anno = int(numeroIniziale(casellaDocumento(QStringLiteral("annow"))->text()));
    richiesta.intestatario = {*codice, h.cognome, h.nome, h.indirizzo, h.cap, h.citta, h.provincia, h.piva};
    richiesta.numeroScontrino = stato.numeroDocumento;
    richiesta.annoScontrino = stato.annoLavoro;
    richiesta.commesso = stato.codOperatore;
    richiesta.codiceAzienda = stato.codiceAzienda;
    richiesta.momento = orologio().adesso();
    try {
        // Refusals come back as an outcome and database failures as an exception, hence the chain
        // of tests inside the try. Each refusal has its own message because the operator has to
        // act differently on it.
        const CreditoRegistrato esito = crediti().registra(richiesta);
        if (esito.esito == CreditoRegistrato::Esito::inStampa) {
            ShowMsg(messaggioScontrinoInStampa(), stileMsg::errore, this);
            return;
        }
        if (esito.esito == CreditoRegistrato::Esito::apertoInDiretta) {
            ShowMsg(messaggioScontrinoApertoInDiretta(), stileMsg::errore, this);
            return;
        }
        if (esito.esito == CreditoRegistrato::Esito::ottavaAliquota) {
            ShowMsg(QStringLiteral("ATTENZIONE!!! Lo scontrino ha più di sette aliquote IVA: il credito non può "
                                   "essere registrato."),
                    stileMsg::errore, this);
            return;
        }
        if (esito.esito == CreditoRegistrato::Esito::aliquotaNonValida) {
            ShowMsg(messaggioAliquotaNonValida(esito.aliquotaRifiutata), stileMsg::errore, this);
            return;
        }
        if (esito.esito == CreditoRegistrato::Esito::scontoSenzaMerce) {
            ShowMsg(messaggioScontoSenzaMerce(esito.scontoSenzaCodice,
                                              QStringLiteral("il credito non può essere registrato")),
                    stileMsg::errore, this);
            return;
        }
    } catch (const db::ErroreDatabase& errore) {
        // Nothing booked: the sale stays open.
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    // The sale screen may have left this callback unset. It runs before close(), while the form
    // and its stored callbacks are still in use.
    if (vendita_.chiudiVendita) vendita_.chiudiVendita();
    stato.clienteSelezionato = 0;
    close();
}

// Leaves without touching the sale: only the chosen customer is forgotten, so the next list is not
// filtered by it.
void cli05::annulla()
{
    statoCondiviso().clienteSelezionato = 0;
    close();
}

void cli05::saldaCredito(int riga)
{
    if (riga < 0 || riga >= modelloCrediti_->rowCount()) return;
    const StatoCondiviso& stato = statoCondiviso();
    // Year and number come from columns 0 and 1 of the grid, the first two of queryAperti().
    // Moving those columns would build the key of another credit.
    const ChiaveCredito chiave{stato.codiceAzienda, modelloCrediti_->valore(riga, 0).toInt(),
                               modelloCrediti_->valore(riga, 1).toInt()};
    try {
        const CreditiClienti registro = crediti();
        // The total is read again from the database, not taken from the grid. A credit settled
        // since the list was loaded gives no total, so no question is asked and the reload below
        // removes its row.
        if (const std::optional<Valuta> totale = registro.totaleAperto(chiave)) {
            if (ShowMsg(QStringLiteral("Vuoi saldare questo scontrino %1 - Totale =  %2 ?")
                            .arg(QString::number(chiave.numero), testoNumero(*totale)),
                        stileMsg::siNo | stileMsg::secondoPulsante, this)
                == rispostaMsg::si)
                registro.salda({chiave});
        }
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
    mostraCreditiAperti();
}

// True only when the printer reports the document as printed; saldaStampaCrediti() relies on this
// before it marks anything as settled.
bool cli05::stampa(const QStringList& righe)
{
    return mandaFileDITRON(*CoEcrCom1_, statoCondiviso(), righe, false, modoPropriaDITRON(), this).stampato();
}

void cli05::saldaStampaCrediti()
{
    if (ShowMsg(QStringLiteral("Sei sicuro di voler Saldare e Stampare tutti gli scontrini?"),
                stileMsg::siNo | stileMsg::domanda | stileMsg::secondoPulsante, this)
        != rispostaMsg::si)
        return;
    const StatoCondiviso& stato = statoCondiviso();
    const int cliente = stato.clienteSelezionato;
    // With no customer selected the grid shows everybody's credits, but a statement belongs to one
    // person, so nothing is printed or settled.
    if (cliente == 0) return;
    // The statement is a Ditron document: elsewhere it would settle credits nobody saw printed.
    if (!stampanteDitron()) return;
    try {
        const CreditiClienti registro = crediti();
        const std::optional<Cliente> trovato = TabellaClienti(datiCassa(stato), CopiaClienti::locale).leggi(cliente);
        QList<CreditoDelCliente> aperti;
        // A customer no longer in the register gets an empty list, so none of their credits is
        // settled here.
        if (trovato) aperti = registro.apertiDelCliente(stato.codiceAzienda, cliente);
        QList<CreditoEstratto> estratto;
        QList<ChiaveCredito> chiavi;
        // Statement lines and keys are gathered from the same read. Three open credits give three
        // lines and three keys, and one booked while the printer works is in neither, so it stays
        // open.
        for (const CreditoDelCliente& c : aperti) {
            estratto.append({c.data, c.totale});
            chiavi.append(c.chiave);
        }
        const QStringList righe =
            righeEstrattoCrediti(estratto, trovato ? trovato->cognome.trimmed() : QString(), stato.larghezzaScontrino,
                                 stato.nomeOperatore, stato.numeroCassa);
        // Settled only once the printer took the statement.
        if (stampa(righe) && !chiavi.isEmpty()) registro.salda(chiavi);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
}

// The credit printouts are Ditron documents; on another printer the operator is told so.
bool cli05::stampanteDitron()
{
    // Even on a Ditron till the answer is no while stampanteOccupata() reports the printer as
    // taken.
    if (statoCondiviso().tipoStampante == TipoStampante::ditron) return !stampanteOccupata(statoCondiviso(), this);
    ShowMsg(QStringLiteral("ATTENZIONE!!! La stampa dei crediti è disponibile solo con stampanti Ditron ..."),
            stileMsg::avviso, this);
    return false;
}

// Prints one total per customer for the whole company, whatever customer is selected. It changes
// no credit, so the result of stampa() is not needed.
void cli05::stampaTotaliCrediti()
{
    const StatoCondiviso& stato = statoCondiviso();
    if (!stampanteDitron()) return;
    try {
        stampa(righeTotaliCrediti(crediti().totaliPerCliente(stato.codiceAzienda), stato.larghezzaScontrino,
                                  stato.nomeOperatore, stato.numeroCassa));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
}

// Both conferma() and annulla() end here through close(), so the port goes back to the sale screen
// on either way out. The callback is optional and matters only on a Ditron till.
void cli05::closeEvent(QCloseEvent* evento)
{
    if (statoCondiviso().tipoStampante == TipoStampante::ditron && vendita_.riapriPorta) vendita_.riapriPorta();
    pannello_->azzera();
    for (const char* nome : caselleTotali) casellaDocumento(QString::fromLatin1(nome))->clear();
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}
