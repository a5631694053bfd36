/*
 * Books cash withdrawals from the till and lists them by day and operator, with a counting panel
 * and a totals panel laid over the list. In the counting panel an edit recomputes the amounts and
 * compares the total with saldoContanti_; stampa_Click checks again, books the withdrawal through
 * registro_, prints it and reloads the list. In the totals panel MyButton3_Click computes figure_,
 * and Command8_Click prints those same figures with the declared amount. Both panels are built
 * hidden by the constructor and share the helpers caselle_ and numeri_.
 */
#include "history/ristampa05.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "history/etichetteStorico.h"
#include "platform/driverDitron.h"
#include "platform/orologio.h"
#include "printing/dispositivoFiscale.h"
#include "printing/stampaPrelievo.h"
#include "printing/totaliRepartiOrvi.h"
#include "shell/autorizza01.h"
#include "till/basiDati.h"
#include "till/dirittiCollegato.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/sessioneOperatore.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "widgets/caselleForm.h"
#include "widgets/caselleNumeriche.h"
#include "widgets/coloriVb.h"
#include "widgets/grigliaElenco.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/slotTastiere.h"
#include "widgets/tastiere.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

const QString nomeForm = QStringLiteral("ristampa05");
const QString superiore = QStringLiteral("ATTENZIONE!!! Prelievo superiore al saldo contanti...");
// Indexes into importow_: the boxes below 9 hold the amount of each denomination, then come the
// free amount, the balance and the total. numeroTagli must therefore not exceed 9, or a
// denomination would share the box of colonnaAltro.
constexpr int colonnaAltro = 9;
constexpr int colonnaSaldo = 10;
constexpr int colonnaTotale = 11;
constexpr int larghezzaNomeOperatore = 30;

QLineEdit* casella(QWidget* padre, int left, int top, int larghezza, bool solaLettura = false)
{
    auto* c = new QLineEdit(padre);
    c->setGeometry(rettangoloDaTwips(left, top, larghezza, 400));
    c->setReadOnly(solaLettura);
    if (solaLettura) c->setAlignment(Qt::AlignRight);
    return c;
}

PulsanteTouch* pulsante(QWidget* padre, const QString& caption, int left, int top, int larghezza = 2200)
{
    auto* p = new PulsanteTouch(caption, padre);
    p->setGeometry(rettangoloDaTwips(left, top, larghezza, 700));
    return p;
}

// The boxes of the panel "Totali": name, caption, and where the figure comes from.
struct CasellaTotale {
    const char* nome;
    const char* caption;
    // A pointer to a member of FigureTotali, so one table both builds the boxes and fills them:
    // cal_saldo2 reads figure_.*(c.figura) for each entry.
    QString FigureTotali::*figura;
};
// Table order is screen order: creaTotali puts the first seven entries in the left column and the
// other six in the right. Moving an entry moves its box, which still shows the same figure.
const CasellaTotale caselleTotali[] = {
    {"cow", "Contanti", &FigureTotali::cow},
    {"caw", "Carte Credito", &FigureTotali::caw},
    {"baw", "Bancomat", &FigureTotali::baw},
    {"tiw", "Tickets", &FigureTotali::tiw},
    {"tvw", "Totale Scontrini Fiscali", &FigureTotali::tvw},
    {"nofiscaw", "Totali Scontrini Non Fiscali", &FigureTotali::nofiscaw},
    {"ttw", "Totale Vendite", &FigureTotali::ttw},
    {"apw", "Fondo Cassa", &FigureTotali::apw},
    {"prw", "Prelievi", &FigureTotali::prw},
    {"accontow", "Acconti", &FigureTotali::accontow},
    {"versamentow", "Versamenti", &FigureTotali::versamentow},
    {"saw", "Saldo Cassa", &FigureTotali::saw},
    {"saldocw", "Saldo Contanti", &FigureTotali::saldocw},
};

FigureTotali figureTotali(const TotaliCassa& t)
{
    // The values are matched to the members of FigureTotali by position alone, and all are
    // strings: swapping two of them would still compile and would put one figure under another's
    // caption.
    return FigureTotali{
        formattaImporto(t.apertura),         formattaImporto(t.contanti),   formattaImporto(t.carte),
        formattaImporto(t.bancomat),         formattaImporto(t.tickets),    formattaImporto(t.versamenti),
        formattaImporto(t.acconti),          formattaImporto(t.prelievi),   formattaImporto(t.saldo),
        formattaImporto(t.venditeFiscali()), formattaImporto(t.nonFiscale), formattaImporto(t.totaleVendite()),
        formattaImporto(double(t.saldoc))};
}

QSqlDatabase dati() { return datiCassa(statoCondiviso()); }

// The logged operator's name as the printouts take it: 30 characters, padded.
QString nomeOperatore()
{
    // The last argument, true, also cuts: a name of 5 letters gets 25 spaces, one of 34 loses its
    // last 4.
    return statoCondiviso().nomeOperatore.leftJustified(larghezzaNomeOperatore, QLatin1Char(' '), true);
}

}  // namespace

ristampa05::ristampa05(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , dataw_(nullptr)
    , oper_(new QComboBox(this))
    , modello_(new ModelloElenco(this))
    , flex1_(new QTableView(this))
    , suw_(new PulsanteTouch(this))
    , giuw_(new PulsanteTouch(this))
    , nrtotw_(nullptr)
    , imptotw_(nullptr)
    , impmedw_(nullptr)
    , vedi_(nullptr)
    , MyButton2_(nullptr)
    , MyButton3_(nullptr)
    , esci_(nullptr)
    , Frame10_(new QFrame(this))
    , totax_(new QFrame(this))
    , caselle_(new CaselleForm(this))
    , numeri_(new CaselleNumeriche(this))
{
    setObjectName(nomeForm);
    setWindowTitle(QStringLiteral("Gestione Prelievi"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(11910), pixelDaTwips(8520));
    caselle_->alFuoco = [](QWidget* c) { coloraCasella(c, coloreCasellaFuoco); };

    // The widget pointers set to null above are filled by these four methods, so each must have
    // run before anything reads its widgets. caricaPrelievi comes last because it needs the date
    // box, the operator list and the totals boxes.
    creaFiltro();
    creaElenco();
    creaConteggio();
    creaTotali();

    dataw_->setText(orologio().oggi().toString(QStringLiteral("dd/MM/yyyy")));
    caricaPrelievi();
}

ristampa05::~ristampa05() = default;

void ristampa05::apri(QWidget* apertoDa, std::function<void()> allaChiusura)
{
    auto* form = new ristampa05;
    form->allaChiusura_ = std::move(allaChiusura);
    mostraSopra(form, apertoDa);
}

void ristampa05::creaFiltro()
{
    titoloForm(this, QStringLiteral("GESTIONE PRELIEVI"));

    etichetta(this, QStringLiteral("Dati Prelievi"), 120, 600, 3000);
    etichetta(this, QStringLiteral("Del giorno"), 120, 1000, 1200);
    dataw_ = casella(this, 1300, 1000, 1500);
    dataw_->setObjectName(QStringLiteral("dataw"));
    etichetta(this, QStringLiteral("Operatore"), 3100, 1000, 1200);
    oper_->setGeometry(rettangoloDaTwips(4300, 1000, 3500, 400));
    oper_->addItem(QString(), QVariant());
    const StatoCondiviso& s = statoCondiviso();
    try {
        for (const Operatore& o : elencaOperatori(dati())) oper_->addItem(o.nome, o.codice);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
    // findData gives -1 when the logged operator is not in the list, for example after a failed
    // read; max turns that into 0, the empty entry.
    oper_->setCurrentIndex(std::max(0, oper_->findData(s.codOperatore)));
    // activated fires only on a choice by the user, so the preset above loads nothing, and
    // choosing the same entry again still reloads. The date box has no signal connected here: a
    // day typed there counts from the next reload.
    connect(oper_, &QComboBox::activated, this, &ristampa05::caricaPrelievi);
}

void ristampa05::creaElenco()
{
    impostaGrigliaElenco(flex1_, modello_, 4600, 400);
    flex1_->setGeometry(rettangoloDaTwips(120, 1600, 10500, 4600));
    flex1_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(flex1_, &QTableView::clicked, this, [this](const QModelIndex& i) { flex1_Click(i.row()); });
    impostaFrecceSuGiu(suw_, giuw_);
    suw_->setGeometry(rettangoloDaTwips(10800, 1600, 900, 900));
    giuw_->setGeometry(rettangoloDaTwips(10800, 2600, 900, 900));
    connect(suw_, &QPushButton::clicked, this, [this] { modello_->scorriSu(); });
    connect(giuw_, &QPushButton::clicked, this, [this] { modello_->scorriGiu(); });

    etichetta(this, QStringLiteral("GESTIONE PRELIEVI"), 120, 6300, 3000);
    etichetta(this, QStringLiteral("Nr. Prelievi"), 120, 6700, 1500);
    nrtotw_ = casella(this, 1700, 6700, 1200, true);
    etichetta(this, QStringLiteral("Totale Importo "), 3100, 6700, 1700);
    imptotw_ = casella(this, 4800, 6700, 1600, true);
    etichetta(this, QStringLiteral("Prelievo Medio"), 6600, 6700, 1700);
    impmedw_ = casella(this, 8300, 6700, 1600, true);

    vedi_ = pulsante(this, QStringLiteral("PRELIEVO"), 120, 7500);
    MyButton2_ = pulsante(this, QStringLiteral("Stampa"), 2500, 7500);
    MyButton3_ = pulsante(this, QStringLiteral("TOTALI"), 4880, 7500);
    esci_ = pulsante(this, QStringLiteral("USCITA"), 9500, 7500);
    esci_->setAnnulla(true);
    connect(vedi_, &QPushButton::clicked, this, &ristampa05::vedi_Click);
    connect(MyButton2_, &QPushButton::clicked, this, &ristampa05::MyButton2_Click);
    connect(MyButton3_, &QPushButton::clicked, this, &ristampa05::MyButton3_Click);
    connect(esci_, &QPushButton::clicked, this, &QWidget::close);
}

void ristampa05::creaConteggio()
{
    Frame10_->setGeometry(rettangoloDaTwips(0, 60, 11910, 8400));
    Frame10_->setFrameShape(QFrame::Box);
    Frame10_->setAutoFillBackground(true);
    for (int r = 0; r < numeroTagli; ++r) {
        const int top = 300 + r * 560;
        etichetta(Frame10_, descrizioneTaglio(r).mid(3), 300, top, 3200);
        pezziw_[std::size_t(r)] = casella(Frame10_, 3600, top, 1200);
        importow_[std::size_t(r)] = casella(Frame10_, 5000, top, 1800, true);
        registraCasella(nomeForm, QStringLiteral("pezziw"), pezziw_[std::size_t(r)], r);
        // The row index also numbers the keyboard slot, 55 + r. Slot 64 goes to the free amount
        // below, so at most nine rows, with slots 55 to 63, fit before it.
        caselle_->collega(pezziw_[std::size_t(r)], TipoTastiera::numerica, 55 + r, r < 6 ? 7800 : 1000, 2800);
        numeri_->dichiara(pezziw_[std::size_t(r)], regolaPezzi);
        connect(pezziw_[std::size_t(r)], &QLineEdit::textChanged, this, [this, r] { pezziCambiati(r); });
    }
    etichetta(Frame10_, QStringLiteral("Nr.Pezzi"), 3600, 0, 1200);
    etichetta(Frame10_, QStringLiteral("Importo"), 5000, 0, 1800);
    const int topAltro = 300 + numeroTagli * 560;
    etichetta(Frame10_, QStringLiteral("Altro"), 300, topAltro, 3200);
    importow_[colonnaAltro] = casella(Frame10_, 5000, topAltro, 1800);
    registraCasella(nomeForm, QStringLiteral("importow"), importow_[colonnaAltro], colonnaAltro);
    caselle_->collega(importow_[colonnaAltro], TipoTastiera::numerica, 64, 500, 1800);
    numeri_->dichiara(importow_[colonnaAltro], regolaAltro);
    connect(importow_[colonnaAltro], &QLineEdit::textChanged, this, &ristampa05::altroCambiato);
    etichetta(Frame10_, QStringLiteral("SALDO CONTANTI"), 7300, 1200, 2500);
    importow_[colonnaSaldo] = casella(Frame10_, 7300, 1600, 2500, true);
    etichetta(Frame10_, QStringLiteral("TOTALE PRELIEVO"), 7300, 2400, 2500);
    importow_[colonnaTotale] = casella(Frame10_, 7300, 2800, 2500, true);
    for (int r = 0; r < int(importow_.size()); ++r)
        if (r != colonnaAltro) caselle_->collega(importow_[std::size_t(r)]);

    stampa_ = pulsante(Frame10_, QStringLiteral("Conferma e Stampa Prelievo"), 7300, 6200, 4000);
    MyButton1_ = pulsante(Frame10_, QStringLiteral("ESCI"), 7300, 7100, 4000);
    connect(stampa_, &QPushButton::clicked, this, &ristampa05::stampa_Click);
    connect(MyButton1_, &QPushButton::clicked, this, &ristampa05::MyButton1_Click);
    Frame10_->hide();
}

void ristampa05::creaTotali()
{
    totax_->setGeometry(rettangoloDaTwips(0, 60, 11910, 8400));
    totax_->setFrameShape(QFrame::Box);
    totax_->setAutoFillBackground(true);
    etichetta(totax_, QStringLiteral("Totali"), 300, 60, 3000);
    int i = 0;
    for (const CasellaTotale& c : caselleTotali) {
        // Entry 0 lands at top 500 and entry 6 at 5300; entry 7 starts the right column at 500
        // again, and entry 12 ends it at 4500.
        const int left = i < 7 ? 300 : 6000;
        const int top = 500 + (i % 7) * 800;
        etichetta(totax_, QString::fromLatin1(c.caption), left, top, 3000);
        QLineEdit* box = casella(totax_, left + 3100, top, 2000, true);
        // The pointer is not stored, so this name is the way back to the box: casellaTotali looks
        // it up by name.
        box->setObjectName(QString::fromLatin1(c.nome));
        ++i;
    }
    etichetta(totax_, QStringLiteral("Totale Vendite + Fondo Cassa - Prelievi"), 6000, 6100, 5000);
    etichetta(totax_, QStringLiteral("Dichiarato"), 300, 6300, 3000);
    QLineEdit* dichiarato = casella(totax_, 3400, 6300, 2000);
    dichiarato->setObjectName(QStringLiteral("dichiaratow"));
    // Not an entry of caselleTotali, so cal_saldo2 leaves what was typed here untouched.
    numeri_->dichiara(dichiarato, regolaDichiarato);
    caselle_->collega(dichiarato);
    Command8_ = pulsante(totax_, QStringLiteral("Stampa"), 300, 7300);
    Command1_ = pulsante(totax_, QStringLiteral("Uscita"), 2800, 7300);
    connect(Command8_, &QPushButton::clicked, this, &ristampa05::Command8_Click);
    connect(Command1_, &QPushButton::clicked, totax_, &QWidget::hide);
    totax_->hide();
}

QLineEdit* ristampa05::casellaTotali(const QString& nome) const
{
    // Returns null for a name no box has, and the callers use the result without a test. Names and
    // boxes must therefore agree, which holds for the computed figures because creaTotali builds
    // their boxes from the table cal_saldo2 walks.
    return totax_->findChild<QLineEdit*>(nome, Qt::FindDirectChildrenOnly);
}

FiltroPrelievi ristampa05::filtro() const
{
    FiltroPrelievi f;
    f.oggi = orologio().oggi();
    f.giorno = QDate::fromString(dataw_->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    const QVariant operatore = oper_->currentData();
    if (operatore.isValid()) f.operatore = operatore.toInt();
    return f;
}

void ristampa05::caricaPrelievi()
{
    const FiltroPrelievi f = filtro();
    // Remembered with the rows being loaded, because the date box can be edited without a reload:
    // flex1_Click must judge the rows on screen and not the day now typed.
    periodoCorrente_ = f.periodoCorrente();
    try {
        const QSqlDatabase database = dati();
        modello_->esegui(database, queryElencoPrelievi(f));
        const TotaliPrelievi t = totaliPrelievi(database, f);
        nrtotw_->setText(QString::number(t.numero));
        imptotw_->setText(formattaImporto(t.totale));
        impmedw_->setText(formattaImporto(t.medio()));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    for (const auto& [colonna, twips] :
         {std::pair{0, 800}, {1, 600}, {2, 1300}, {3, 1200}, {4, 3300}, {5, 1300}, {6, 1000}})
        flex1_->setColumnWidth(colonna, pixelDaTwips(twips));
    // Hidden but still in the model: flex1_Click reads the year from it as part of the key of the
    // line to delete.
    flex1_->setColumnHidden(colonnaPrelievi::anno, true);
}

void ristampa05::cal_saldo()
{
    const StatoCondiviso& s = statoCondiviso();
    try {
        // Kept as a number for superaSaldo and shown formatted in the panel. On a database error
        // both keep their earlier value.
        saldoContanti_ = saldo_.leggiTotali(dati(), s.codiceAzienda, s.codOperatore).saldoContanti();
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    importow_[colonnaSaldo]->setText(formattaImporto(saldoContanti_));
}

void ristampa05::cal_saldo2()
{
    const StatoCondiviso& s = statoCondiviso();
    try {
        // figure_ is replaced only when the calculation succeeds. It stays for cambioTurno, so the
        // printout carries the figures last shown and not a new calculation.
        figure_ = figureTotali(saldo_.calcolaSaldo(dati(), s.codiceAzienda, s.codOperatore, s.numeroCassa));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    for (const CasellaTotale& c : caselleTotali)
        casellaTotali(QString::fromLatin1(c.nome))->setText(figure_.*(c.figura));
}

void ristampa05::vedi_Click()
{
    cal_saldo();
    Frame10_->show();
    Frame10_->raise();
}

std::optional<ConteggioPrelievo> ristampa05::conteggio() const
{
    // An empty box counts nothing.
    ConteggioPrelievo c;
    for (int r = 0; r < numeroTagli; ++r) {
        // A reading has two levels. False outside means the text is not valid, and the whole count
        // is given up; true outside with nothing inside means an empty box, which leaves the
        // default count.
        const LetturaCasella pezzi = numeri_->valore(pezziw_[std::size_t(r)]);
        if (!pezzi) return std::nullopt;
        // The value arrives as a scaled number; dividing by the scale gives the pieces back, so a
        // typed 3, held as 3 times the scale, becomes 3.
        if (*pezzi) c.pezzi[std::size_t(r)] = int((*pezzi)->decimillesimi() / Valuta::decimillesimiPerUnita);
    }
    const LetturaCasella altro = numeri_->valore(importow_[colonnaAltro]);
    if (!altro) return std::nullopt;
    if (*altro) c.altro = **altro;
    return c;
}

void ristampa05::aggiornaImporti()
{
    // A text that is no count shows no total, never the one of what was typed before; the confirmation
    // names its box.
    const std::optional<ConteggioPrelievo> c = conteggio();
    if (!c) {
        importow_[colonnaTotale]->clear();
        return;
    }
    // Writes only the rows below numeroTagli. The box of colonnaAltro is input: its textChanged
    // calls altroCambiato, which comes back here, so writing to it would disturb the typing and
    // re-enter this method.
    for (int r = 0; r < numeroTagli; ++r) importow_[std::size_t(r)]->setText(formattaImporto(c->importoRiga(r)));
    importow_[colonnaTotale]->setText(formattaImporto(c->totale()));
}

bool ristampa05::superaSaldo() const
{
    const std::optional<ConteggioPrelievo> c = conteggio();
    // Strictly greater, so taking out the whole balance is allowed: with 100.00 in cash, 100.00
    // passes and 100.01 does not. An unreadable count gives false, so a caller that books must run
    // controlla first.
    return c && c->totale() > saldoContanti_;
}

void ristampa05::segnalaSuperiore() { ShowMsg(superiore, stileMsg::ok + stileMsg::errore, this); }

void ristampa05::pezziCambiati(int riga)
{
    QLineEdit* box = pezziw_[std::size_t(riga)];
    aggiornaImporti();
    if (superaSaldo()) {
        segnalaSuperiore();
        // setText fires textChanged and enters this method again, which recomputes the amounts
        // with 0 pieces. With a balance of 50, two pieces of 50 make 100: the message appears, the
        // box goes to 0 and the total drops to what the other boxes hold. Setting 0 over 0 emits
        // nothing, so the nesting ends.
        box->setText(QStringLiteral("0"));
    }
}

void ristampa05::altroCambiato()
{
    QLineEdit* box = importow_[colonnaAltro];
    aggiornaImporti();
    if (superaSaldo()) {
        segnalaSuperiore();
        box->setText(QStringLiteral("0"));
    }
}

bool ristampa05::autorizzato()
{
    // The right is looked up first; an authorisation is asked for only when the operator lacks it,
    // because || stops at the first true.
    return leggiDirittiCollegato(this).concessa(QStringLiteral("prelievo")) || richiediAutorizzazione(this);
}

void ristampa05::stampa_Click()
{
    if (!autorizzato()) return;
    // Nothing is booked that the printer could not print now.
    if (stampanteOccupata(statoCondiviso(), this)) return;
    // Needed before *conteggio() below: that optional is empty when a box is unreadable and must
    // not be dereferenced then.
    if (!numeri_->controlla()) return;
    // The balance may have moved since the panel opened: the count is checked against it once more.
    cal_saldo();
    if (superaSaldo()) {
        segnalaSuperiore();
        return;
    }
    const StatoCondiviso& s = statoCondiviso();
    const ContestoPrelievo contesto{s.codiceAzienda, s.annoLavoro,      s.numeroCassa,
                                    s.codOperatore,  s.numeroDocumento, s.progressivoScontrino};
    EsitoPrelievo esito;
    try {
        // Booked first and printed after. prelievo_ goes in here because stampaPrelievo and
        // documento take the lines and the number from it afterwards.
        esito = registro_.registra(dati(), contesto, *conteggio(), orologio().adesso(), prelievo_);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile registrare il prelievo.\n")),
                stileMsg::errore, this);
        return;
    }
    if (esito == EsitoPrelievo::senzaNumeratore) {
        ShowMsg(QStringLiteral("Vendita non possibile. Per favore uscire e rientrare ..."),
                stileMsg::ok + stileMsg::errore, this);
        return;
    }
    // Only registrato prints. Another outcome that reaches this line closes the panel and reloads
    // the list without a printout.
    if (esito == EsitoPrelievo::registrato) stampaPrelievo();
    Frame10_->hide();
    caricaPrelievi();
}

DocumentoPrelievo ristampa05::documento(const QList<RigaMovimento>& righe) const
{
    const StatoCondiviso& s = statoCondiviso();
    DocumentoPrelievo d;
    d.righe = righe;
    d.nomeOperatore = nomeOperatore();
    d.numeroCassa = s.numeroCassa;
    d.numeroDocumento = prelievo_.numero;
    d.larghezzaScontrino = s.larghezzaScontrino;
    return d;
}

void ristampa05::stampaPrelievo()
{
    const StatoCondiviso& s = statoCondiviso();
    // Starts true so that a printer type with no branch below counts as done and raises no
    // message.
    bool stampato = true;
    try {
        if (s.tipoStampante == TipoStampante::xonXoffCustom)
            stampato = stampaPrelievoXONXOFFc(s, documento(prelievo_.righe));
        else if (s.tipoStampante == TipoStampante::orviControllo)
            stampato = stampaPrelievoORVIZIR(DispositivoFiscale::cassa().orvi(), s, documento(prelievo_.righe));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    // The withdrawal is stored and closed all the same: the money has left the drawer.
    if (!stampato) ShowMsg(QStringLiteral("ATTENZIONE!!! Documento non stampato..."), stileMsg::errore, this);
}

void ristampa05::MyButton1_Click()
{
    modello_->ricarica();
    cal_saldo();
    Frame10_->hide();
}

void ristampa05::MyButton2_Click()
{
    const StatoCondiviso& s = statoCondiviso();
    if (s.tipoStampante != TipoStampante::orviControllo) return;
    if (stampanteOccupata(s, this)) return;
    try {
        if (!stampaListaPrelieviORVIZIR(DispositivoFiscale::cassa().orvi(), s,
                                        documento(righeElencoPrelievi(dati(), filtro()))))
            ShowMsg(QStringLiteral("ATTENZIONE!!! Documento non stampato..."), stileMsg::errore, this);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
}

void ristampa05::MyButton3_Click()
{
    cal_saldo2();
    totax_->show();
    totax_->raise();
}

void ristampa05::flex1_Click(int riga)
{
    if (riga < 0 || riga >= modello_->rowCount()) return;
    // A closed day's lines are in `venmo` and stay as they are.
    if (periodoCorrente_) {
        // Year, number and bns together name the line. They are read before anything reloads the
        // model, since a reload can change which line the row index means.
        const int anno = modello_->valore(riga, colonnaPrelievi::anno).toInt();
        const int numero = modello_->valore(riga, colonnaPrelievi::nr).toInt();
        const int bns = modello_->valore(riga, colonnaPrelievi::bns).toInt();
        try {
            const auto linea = registro_.rigaPrelievo(dati(), anno, numero, bns);
            // The && chain fixes the order: the line must still be found, then the right is
            // checked, then the question is asked, and only a yes reaches elimina.
            if (linea && autorizzato()
                && ShowMsg(QStringLiteral("Vuoi cancellare l'articolo ") + linea->descrizione.trimmed()
                               + QStringLiteral(" - prezzo ") + formattaImporto(linea->prezzo) + QStringLiteral(" ?"),
                           stileMsg::siNo + stileMsg::secondoPulsante, this)
                    == rispostaMsg::si)
                registro_.elimina(dati(), anno, numero, bns);
        } catch (const db::ErroreDatabase& errore) {
            ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        }
    }
    // Runs after a click on an existing row even when nothing was deleted, so a line that has gone
    // meanwhile disappears from the list.
    caricaPrelievi();
}

CambioTurno ristampa05::cambioTurno() const
{
    const StatoCondiviso& s = statoCondiviso();
    CambioTurno turno;
    turno.nomeOperatore = nomeOperatore();
    turno.numeroCassa = s.numeroCassa;
    turno.larghezzaScontrino = s.larghezzaScontrino;
    turno.figure = figure_;
    const LetturaCasella dichiarato = numeri_->valore(casellaTotali(QStringLiteral("dichiaratow")));
    turno.dichiarato = dichiarato && *dichiarato ? **dichiarato : Valuta();
    return turno;
}

bool ristampa05::stampaCambioTurno(const CambioTurno& turno)
{
    const StatoCondiviso& s = statoCondiviso();
    switch (s.tipoStampante) {
    case TipoStampante::xonXoffCustom: return stampaCambioTurnoXONXOFFc(s, turno);
    case TipoStampante::orviDriver: return stampaCambioTurnoORVI(s, turno);
    case TipoStampante::orviControllo: return stampaCambioTurnoORVIZIR(DispositivoFiscale::cassa().orvi(), s, turno);
    case TipoStampante::ditron:
        // Made at the first Ditron printout and kept in ditron_ for the next ones.
        if (!ditron_) ditron_ = nuovoDriverDitron();
        return stampaCambioTurnoDITRON(*ditron_, s, turno, this);
    // Listed one by one instead of under a default, so a compiler can warn when a new printer type
    // has no case. Command8_Click returns early for these three, so a call from there does not
    // reach this branch.
    case TipoStampante::senzaStampa:
    case TipoStampante::xonXoffDravenol:
    case TipoStampante::nessuna: break;
    }
    return true;
}

void ristampa05::Command8_Click()
{
    const StatoCondiviso& s = statoCondiviso();
    if (s.tipoStampante == TipoStampante::senzaStampa || s.tipoStampante == TipoStampante::xonXoffDravenol
        || s.tipoStampante == TipoStampante::nessuna)
        return;
    if (stampanteOccupata(s, this)) return;
    QLineEdit* dichiarato = casellaTotali(QStringLiteral("dichiaratow"));
    // An empty box counts as a declared 0. Writing it into the box before the check shows the
    // operator the figure that will be printed.
    if (dichiarato->text().trimmed().isEmpty()) dichiarato->setText(QStringLiteral("0"));
    if (!numeri_->controlla()) return;
    try {
        if (!stampaCambioTurno(cambioTurno())) {
            ShowMsg(QStringLiteral("ATTENZIONE!!! Documento non stampato..."), stileMsg::errore, this);
            return;
        }
        // Only this printer type goes on to stampaTotaliORVIzir, and then the form closes; with
        // the others the totals panel stays open.
        if (s.tipoStampante == TipoStampante::orviControllo) {
            stampaTotaliORVIzir(s);
            close();
        }
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
}

void ristampa05::closeEvent(QCloseEvent* evento)
{
    // allaChiusura_ is empty unless apri was given a callback. It runs only with a Ditron printer,
    // before the base class handles the close.
    if (allaChiusura_ && statoCondiviso().tipoStampante == TipoStampante::ditron) allaChiusura_();
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}
