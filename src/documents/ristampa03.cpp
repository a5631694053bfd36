/*
 * Builds the invoice list window in its constructor, where it also opens the till's database and
 * keeps the connection for later queries. A change of operator or day runs caricaFatture, which
 * asks filtro for the current choice, refills the model and takes the totals from it. A touched
 * row goes through fatturaDellaRiga to the editor and is remembered in toccata_, from which vedi
 * opens the same invoice again until the next reload clears it. Without a connection the window
 * still opens, but caricaFatture does nothing.
 */
#include "documents/ristampa03.h"

#include "db/numeriItaliani.h"
#include "documents/aperturaEditorFattura.h"
#include "platform/orologio.h"
#include "till/basiDati.h"
#include "till/date.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/sessioneOperatore.h"
#include "till/statoCondiviso.h"
#include "widgets/caselleForm.h"
#include "widgets/coloriVb.h"
#include "widgets/grigliaElenco.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/slotTastiere.h"
#include "widgets/tastiere.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

namespace {

constexpr int altezzaGriglia = 4455;
constexpr int altezzaRiga = 400;
// Widths in twips of the shown columns. caricaFatture indexes this array with each column below
// colonnaFatture::mostrate, so showing one more column needs one more width here. The five add up
// to 10500 of the grid's 11175.
constexpr int larghezze[] = {900, 2300, 2300, 2500, 2500};
constexpr int slotGiorno = 3;

QRect twips(int left, int top, int width, int height)
{
    return {pixelDaTwips(left), pixelDaTwips(top), pixelDaTwips(width), pixelDaTwips(height)};
}

// The caption sits at 6500 and its box 300 twips lower. Both belong to `form`; only the box is
// returned, because mostraTotali writes to it after each query.
QLineEdit* casellaTotale(QWidget* form, const QString& etichetta, int left)
{
    auto* titolo = new QLabel(etichetta, form);
    titolo->setAlignment(Qt::AlignCenter);
    titolo->setGeometry(twips(left, 6500, 2400, 300));
    auto* casella = new QLineEdit(form);
    casella->setReadOnly(true);
    casella->setAlignment(Qt::AlignCenter);
    casella->setGeometry(twips(left, 6800, 2400, 450));
    coloraCasella(casella, coloreCasellaBloccata);
    return casella;
}

}  // namespace

ristampa03::ristampa03(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , modello_(new ModelloElenco(this))
    , oper_(new QComboBox(this))
    , text1_(new QLineEdit(this))
    , flex1_(new QTableView(this))
    , suw_(new PulsanteTouch(this))
    , giuw_(new PulsanteTouch(this))
    , nrtotw_(nullptr)
    , imptotw_(nullptr)
    , impmedw_(nullptr)
    , vedi_(new PulsanteTouch(QStringLiteral("VEDI"), this))
    , esci_(new PulsanteTouch(QStringLiteral("ESCI"), this))
{
    setObjectName(QStringLiteral("ristampa03"));
    setWindowTitle(QStringLiteral("Gestione Fatture"));
    // The window deletes itself once closed, so a pointer obtained from apri must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(11910), pixelDaTwips(8520));
    move(pixelDaTwips(45), pixelDaTwips(435));

    auto* titolo = new QLabel(QStringLiteral("RICERCA FATTURE"), this);
    QFont grande = titolo->font();
    grande.setPointSize(16);
    grande.setBold(true);
    titolo->setFont(grande);
    titolo->setAlignment(Qt::AlignCenter);
    titolo->setGeometry(twips(0, 100, 11910, 500));

    auto* cornice = new QGroupBox(QStringLiteral("Selezione fatture per Operatore"), this);
    cornice->setGeometry(twips(120, 650, 11000, 1200));
    (new QLabel(QStringLiteral("Operatore"), cornice))->setGeometry(twips(200, 300, 1500, 300));
    // The combo was created as a child of the window; moved into the frame first, it takes its
    // geometry in the frame's coordinates. The day box below gets the same treatment.
    oper_->setParent(cornice);
    oper_->setGeometry(twips(200, 600, 4000, 450));
    auto* corniceData = new QGroupBox(QStringLiteral("Selezione Fatture per Data"), cornice);
    corniceData->setGeometry(twips(6500, 150, 4300, 950));
    (new QLabel(QStringLiteral("Del giorno"), corniceData))->setGeometry(twips(200, 400, 1300, 300));
    text1_->setParent(corniceData);
    text1_->setGeometry(twips(1600, 350, 2000, 450));
    text1_->setMaxLength(10);
    text1_->setAlignment(Qt::AlignCenter);
    text1_->setObjectName(QStringLiteral("Text1"));

    impostaGrigliaElenco(flex1_, modello_, altezzaGriglia, altezzaRiga);
    flex1_->setGeometry(twips(0, 1920, 11175, altezzaGriglia));
    impostaFrecceSuGiu(suw_, giuw_);
    suw_->setGeometry(twips(11175, 1920, 750, 1500));
    // The lower arrow ends level with the grid: its top is 1920 + 4455 - 1500 = 4875, its bottom
    // 6375, which is also 1920 + 4455.
    giuw_->setGeometry(twips(11175, 1920 + altezzaGriglia - 1500, 750, 1500));

    nrtotw_ = casellaTotale(this, QStringLiteral("Num. Tot."), 1500);
    imptotw_ = casellaTotale(this, QStringLiteral("Importo Tot."), 4700);
    impmedw_ = casellaTotale(this, QStringLiteral("Importo Medio"), 7900);
    vedi_->setGeometry(twips(120, 7450, 1800, 850));
    esci_->setGeometry(twips(9900, 7450, 1800, 850));
    esci_->setAnnulla(true);

    registraCasella(objectName(), QStringLiteral("Text1"), text1_);
    auto* tastiere = new CaselleForm(this);
    tastiere->collega(text1_, TipoTastiera::date, slotGiorno, 7500, 2300);
    // A touched day box is selected whole, so the first key replaces the day.
    tastiere->alFuoco = [this](QWidget*) { QTimer::singleShot(0, text1_, &QLineEdit::selectAll); };

    connect(suw_, &QPushButton::clicked, this, [this] { modello_->scorriSu(); });
    connect(giuw_, &QPushButton::clicked, this, [this] { modello_->scorriGiu(); });
    connect(flex1_, &QTableView::clicked, this, [this](const QModelIndex& indice) { apriFattura(indice.row()); });
    connect(vedi_, &QPushButton::clicked, this, &ristampa03::vedi);
    connect(esci_, &QPushButton::clicked, this, &QWidget::close);

    const StatoCondiviso& stato = statoCondiviso();
    try {
        dati_ = datiCassa(stato);
        for (const Operatore& operatore : elencaOperatori(*dati_)) oper_->addItem(operatore.nome, operatore.codice);
    } catch (const db::ErroreDatabase& errore) {
        // The connection may already be set when reading the operators fails. Dropping it makes
        // each later caricaFatture return at once instead of querying.
        dati_.reset();
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
    // The combo opens on the logged operator, whose name is kept padded with blanks.
    oper_->setCurrentIndex(oper_->findText(stato.nomeOperatore.trimmed()));
    text1_->setText(orologio().oggi().toString(QStringLiteral("dd/MM/yyyy")));
    caricaFatture();

    // Connected only after the combo and the day box have their first values: adding the first
    // operator already changes the current index, and each such change would run a query of its
    // own.
    connect(oper_, &QComboBox::currentIndexChanged, this, &ristampa03::caricaFatture);
    connect(text1_, &QLineEdit::textChanged, this, [this](const QString& testo) {
        // While a date is half typed the text is no day, and the list stays as it is. An emptied
        // box does reload, for all days.
        if (testo.trimmed().isEmpty() || giornoDaTesto(testo)) caricaFatture();
    });
}

ristampa03* ristampa03::apri(QWidget* proprietario)
{
    auto* elenco = new ristampa03(proprietario);
    mostraSopra(elenco, proprietario);
    return elenco;
}

FiltroFatture ristampa03::filtro() const
{
    FiltroFatture f;
    if (const QVariant codice = oper_->currentData(); oper_->currentIndex() >= 0 && codice.isValid())
        f.operatore = codice.toInt();
    f.giorno = giornoDaTesto(text1_->text());
    return f;
}

void ristampa03::caricaFatture()
{
    if (!dati_) return;
    // The remembered row belongs to the list being replaced; kept, it would let VEDI open an
    // invoice that the new list may not show.
    toccata_.reset();
    try {
        modello_->esegui(*dati_, queryElencoFatture(filtro()));
        // Not reached when the query throws, so the three boxes then keep their previous texts.
        mostraTotali(totaliFatture(*modello_));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    // Set again after each query. The columns from colonnaFatture::mostrate on stay in the model
    // and are only hidden from view.
    for (int colonna = 0; colonna < modello_->columnCount(); ++colonna) {
        const bool mostrata = colonna < colonnaFatture::mostrate;
        flex1_->setColumnHidden(colonna, !mostrata);
        if (mostrata) flex1_->setColumnWidth(colonna, pixelDaTwips(larghezze[colonna]));
    }
}

void ristampa03::mostraTotali(const TotaliElencoFatture& totali)
{
    nrtotw_->setText(QString::number(totali.numero));
    imptotw_->setText(formattaImporto(totali.importo));
    impmedw_->setText(formattaImporto(totali.medio));
}

void ristampa03::apriFattura(int riga)
{
    const std::optional<FatturaElencata> fattura = fatturaDellaRiga(*modello_, riga);
    // A row that yields no invoice leaves toccata_ as it was.
    if (!fattura) return;
    toccata_ = fattura;
    apriEditorFattura(this, fattura->numero, fattura->anno, fattura->codtipdoc);
}

void ristampa03::vedi()
{
    if (!toccata_) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Selezionare la Fattura desiderata..."), stileMsg::informazione, this);
        return;
    }
    apriEditorFattura(this, toccata_->numero, toccata_->anno, toccata_->codtipdoc);
}

void ristampa03::closeEvent(QCloseEvent* evento)
{
    // The keyboards go first, then the signal is sent while this object still exists; its deletion
    // follows only after the close has been accepted.
    chiudiTastiereCaricate();
    emit scaricato();
    QWidget::closeEvent(evento);
}
