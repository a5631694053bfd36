/*
 * Shows the lines of the receipt named by the key in the shared state, reprints it on the till's
 * printer and starts an invoice from it. The constructor builds the widgets and then calls carica,
 * which reads the receipt once into visto_; the grid, the reprint and the invoice checks work from
 * that copy. ristampa does the checks and hands over to stampa, which picks the routine for the
 * printer type. inStampa_ is set while printing and blocks a second reprint and the closing of the
 * window.
 */
#include "history/ristampa02.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "history/intestazioneStorico.h"
#include "platform/driverDitron.h"
#include "printing/controlloOrvi.h"
#include "printing/dispositivoFiscale.h"
#include "printing/riemissioneOrvi.h"
#include "printing/ristampaCustom.h"
#include "printing/ristampaDitron.h"
#include "printing/ristampaOrvi.h"
#include "shell/autorizza01.h"
#include "shell/formNonDisponibili.h"
#include "till/basiDati.h"
#include "till/dirittiCollegato.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"
#include "widgets/caselleForm.h"
#include "widgets/coloriVb.h"
#include "widgets/finestrePerChiave.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Codice, Descrizione, Quantita, Prezzo, TotRig (twips); bnumer keeps the grid's default.
constexpr int larghezze[] = {2000, 5300, 1000, 1300, 1300};
constexpr int altezzaRiga = 300;

// The printer types a stored receipt can be reprinted on.
bool ristampabile(TipoStampante tipo)
{
    // Must list the same types as the cases of stampa: a type added only here would enable
    // RISTAMPA, and stampa would return false without printing.
    return tipo == TipoStampante::xonXoffCustom || tipo == TipoStampante::orviDriver || tipo == TipoStampante::ditron
        || tipo == TipoStampante::orviControllo;
}

}  // namespace

ristampa02::ristampa02(QWidget* parent, std::unique_ptr<DriverDitron> driver)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , CoEcrCom1_(driver ? std::move(driver) : nuovoDriverDitron())
    , griglia_(new QStandardItemModel(this))
    , flex1_(new QTableView(this))
    , stampa_(new PulsanteTouch(QStringLiteral("RISTAMPA"), this))
    , fattura_(new PulsanteTouch(QStringLiteral("CREA FATTURA"), this))
{
    setObjectName(QStringLiteral("ristampa02"));
    setWindowTitle(QStringLiteral("Visualizza Scontrino"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(11910), pixelDaTwips(8520));
    move(pixelDaTwips(45), pixelDaTwips(435));

    auto* pagina = new QGridLayout(this);
    pagina->addWidget(intestazioneStorico(QStringLiteral("DETTAGLI SCONTRINO"), this), 0, 0, 1, 4);

    flex1_->setObjectName(QStringLiteral("flex1"));
    flex1_->setModel(griglia_);
    flex1_->setFixedSize(pixelDaTwips(11175), pixelDaTwips(6450));
    flex1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flex1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    flex1_->verticalHeader()->hide();
    flex1_->verticalHeader()->setDefaultSectionSize(pixelDaTwips(altezzaRiga));
    flex1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pagina->addWidget(flex1_, 1, 0, 2, 3);
    auto* suw = new PulsanteTouch(this);
    auto* giuw = new PulsanteTouch(this);
    suw->setObjectName(QStringLiteral("suw"));
    giuw->setObjectName(QStringLiteral("giuw"));
    impostaFrecceSuGiu(suw, giuw);
    for (PulsanteTouch* p : {suw, giuw}) p->setFixedSize(pixelDaTwips(750), pixelDaTwips(3210));
    pagina->addWidget(suw, 1, 3);
    pagina->addWidget(giuw, 2, 3);

    auto* esci = new PulsanteTouch(QStringLiteral("ESCI"), this);
    stampa_->setObjectName(QStringLiteral("stampa"));
    fattura_->setObjectName(QStringLiteral("MyButton1"));
    esci->setObjectName(QStringLiteral("esci"));
    esci->setAnnulla(true);
    int colonna = 0;
    for (PulsanteTouch* p : {stampa_, fattura_, esci}) {
        p->setMinimumHeight(pixelDaTwips(800));
        pagina->addWidget(p, 3, colonna++);
    }

    connect(stampa_, &QPushButton::clicked, this, &ristampa02::ristampa);
    connect(fattura_, &QPushButton::clicked, this, &ristampa02::creaFattura);
    connect(esci, &QPushButton::clicked, this, &QWidget::close);
    connect(suw, &QPushButton::clicked, this, [this] { scorri(-1); });
    connect(giuw, &QPushButton::clicked, this, [this] { scorri(1); });

    // Last step: carica touches the buttons, the grid and the window title, so the widgets must
    // exist and the default title must already be set.
    carica();
}

ristampa02::~ristampa02() = default;

ristampa02* ristampa02::apri(QWidget* proprietario)
{
    // One view per receipt: a second VEDI on the same receipt brings its view forward.
    static FinestrePerChiave viste;
    // The key is read from the shared state twice, here to find the view and in carica to fill it,
    // so it must not change in between.
    return qobject_cast<ristampa02*>(viste.apri(statoCondiviso().chiaveScontrino, [proprietario] {
        auto* vista = new ristampa02(proprietario);
        mostraSopra(vista, proprietario);
        return vista;
    }));
}

void ristampa02::carica()
{
    StatoCondiviso& stato = statoCondiviso();
    stampa_->setEnabled(ristampabile(stato.tipoStampante));
    const auto chiave = leggiChiave(stato.chiaveScontrino);
    // Without a readable key, or after a database error, visto_ keeps its initial value: the
    // window still opens, with headers and no rows.
    if (chiave) {
        try {
            visto_ = leggiScontrinoVisto(datiCassa(stato), *chiave);
        } catch (const db::ErroreDatabase& errore) {
            ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        }
    }
    const QList<RigaMovimento>& righe = visto_.ristampa.righe;
    // The number is the bnumer of the first line, the year comes from the key's day. For
    // "venmo-05/03/2024-12" the year is 2024, while 12 is the daily progressive and not the number
    // stored here. 0 stands for no lines, or for no readable key.
    stato.numeroScontrinoFattura = righe.isEmpty() ? 0 : righe.first().bnumer;
    stato.annoScontrinoFattura = chiave ? chiave->giorno.year() : 0;
    if (!visto_.titolo.isEmpty()) setWindowTitle(visto_.titolo);

    // Setting six labels gives the model six columns even when no row follows, so the widths at
    // the end have columns to act on.
    griglia_->setHorizontalHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Descrizione"),
                                         QStringLiteral("Quantita"), QStringLiteral("Prezzo"), QStringLiteral("TotRig"),
                                         QStringLiteral("bnumer")});
    for (const RigaMovimento& r : righeInOrdine(righe)) {
        QList<QStandardItem*> celle{new QStandardItem(r.eanrig),
                                    new QStandardItem(r.descrizione),
                                    new QStandardItem(testoNumero(r.quantita)),
                                    new QStandardItem(formattaImporto(r.prezzo)),
                                    new QStandardItem(formattaImporto(r.totrig)),
                                    new QStandardItem(QString::number(r.bnumer))};
        for (int i : {2, 3, 4}) celle[i]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        griglia_->appendRow(celle);
    }
    for (int i = 0; i < 5; ++i) flex1_->setColumnWidth(i, pixelDaTwips(larghezze[i]));
}

void ristampa02::scorri(int passo)
{
    // A page is the grid height divided by the row height, less one row for the header; max(1,
    // ...) rules out a division by zero. rigaIniziale_ counts from 1 while the scroll bar counts
    // from 0. With 25 rows and 20 per page it can rise from 1 to 6, which sets the bar to 5; a
    // further step returns without moving.
    const int righePerPagina = flex1_->height() / std::max(1, flex1_->verticalHeader()->defaultSectionSize()) - 1;
    const int numeroRecord = griglia_->rowCount();
    if (passo > 0 && rigaIniziale_ - 1 < numeroRecord - righePerPagina)
        ++rigaIniziale_;
    else if (passo < 0 && rigaIniziale_ >= 2)
        --rigaIniziale_;
    else
        return;
    flex1_->verticalScrollBar()->setValue(rigaIniziale_ - 1);
}

void ristampa02::ristampa()
{
    // The checks run in order: the right or an authorisation, then the free printer, then the
    // question. The flag is set only after a yes, so an early return leaves inStampa_ and the
    // button as they were.
    if (inStampa_) return;
    if (!leggiDirittiCollegato(this).concessa(QStringLiteral("ristampa_scontrino")) && !richiediAutorizzazione(this))
        return;
    if (stampanteOccupata(statoCondiviso(), this)) return;
    if (ShowMsg(QStringLiteral("Sei sicuro di voler ristampare lo scontrino? La stampa sarà NON fiscale."),
                stileMsg::siNo + stileMsg::domanda, this)
        != rispostaMsg::si)
        return;
    // The Orvi control lets events run while it waits: no second reprint and no close meanwhile.
    inStampa_ = true;
    stampa_->setEnabled(false);
    stampa();
    inStampa_ = false;
    stampa_->setEnabled(ristampabile(statoCondiviso().tipoStampante));
}

bool ristampa02::stampa()
{
    const StatoCondiviso& stato = statoCondiviso();
    ControlloOrvi& orvi = DispositivoFiscale::cassa().orvi();
    // The same stored receipt, visto_.ristampa, goes to each routine. A type without a routine
    // returns false and prints nothing.
    switch (stato.tipoStampante) {
    case TipoStampante::xonXoffCustom: return ristampaCUSTOM(stato, visto_.ristampa, this);
    case TipoStampante::orviDriver: return ristampaORVI(orvi, stato, visto_.ristampa, this);
    case TipoStampante::ditron: return ristampaDITRON(*CoEcrCom1_, stato, visto_.ristampa, this);
    case TipoStampante::orviControllo: return ristampaORVIZIR(orvi, stato, visto_.ristampa, this);
    default: return false;
    }
}

// The leading :: reaches the free function; without it the name would mean this method, which
// takes no arguments, and the call would not compile.
bool ristampa02::ristampa2ORVI() { return ::ristampa2ORVI(statoCondiviso(), visto_.ristampa); }

void ristampa02::creaFattura()
{
    StatoCondiviso& stato = statoCondiviso();
    // The invoice form finds the receipt by number among the current period's lines: a closed
    // period's number may name another receipt there.
    if (visto_.chiave.periodo == PeriodoScontrini::chiusure) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Lo scontrino appartiene ad una chiusura precedente, impossibile creare "
                               "la fattura..."),
                stileMsg::informazione, this);
        return;
    }
    // Of the four states the lists offer, F and N pass; P and A stop here.
    if (visto_.statoRiga == QLatin1String("P") || visto_.statoRiga == QLatin1String("A")) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Impossibile creare la fattura di un preconto o di uno scontrino "
                               "annullato..."),
                stileMsg::informazione, this);
        return;
    }
    // clienteSelezionato is reset before the form opens, so no earlier choice is carried into it.
    // With either Orvi printer type the link is closed first as well; the other types leave it
    // alone.
    stato.clienteSelezionato = 0;
    if (stato.tipoStampante == TipoStampante::orviControllo || stato.tipoStampante == TipoStampante::orviDriver)
        DispositivoFiscale::cassa().orvi().chiudi();
    apriForm(FormCassa::cli04, this);
}

void ristampa02::closeEvent(QCloseEvent* evento)
{
    // The window deletes itself on closing. A close accepted while stampa is still running could
    // destroy visto_ and the driver under the running reprint, so the event is ignored until the
    // flag falls.
    if (inStampa_) {
        evento->ignore();
        return;
    }
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}
