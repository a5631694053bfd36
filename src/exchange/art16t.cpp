/*
 * Lists the promotions already in the till database or, when there are none, waits on a timer and
 * then downloads and imports new ones. The constructor picks the path by counting the promotion
 * headers, and a successful import ends in the same list. A click on a row, or the last line
 * imported, sets `scelta_`; `Command2_Click` turns that choice and the two date boxes into an
 * `art19` review form. Only one review is kept open at a time, and confirming or deleting the
 * promotion there closes this form too.
 */
#include "exchange/art16t.h"

#include "db/database.h"
#include "exchange/art19.h"
#include "exchange/registroStato.h"
#include "exchange/scaricamentoOfferte.h"
#include "exchange/tabellaPromozioni.h"
#include "shell/formNonDisponibili.h"
#include "till/basiDati.h"
#include "till/formatiColonna.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/tabellaArticoli.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(logFtp)

namespace {

// Full scale of the import progress. The bar's range ends 5 higher, so a finished import stands at
// 20000 of 20005, just short of the maximum.
constexpr int fineProgresso = 20000;
const QString formatoData = QStringLiteral("dd/MM/yyyy");

// A date box: empty is no date; anything else must be a date.
std::optional<QDate> leggiBoxData(const QLineEdit* box)
{
    const QString testo = box->text().trimmed();
    // Two kinds of "nothing" leave this function: an optional holding a null date for an empty
    // box, and `nullopt` for text that is not a date. Callers test the optional, so an empty box
    // passes.
    if (testo.isEmpty()) return QDate();
    const QDate giorno = QDate::fromString(testo, formatoData);
    if (!giorno.isValid()) return std::nullopt;
    return giorno;
}

}  // namespace

art16t::art16t(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , Label3_(new QLabel(this))
    , Offertew_(new QLabel(QStringLiteral("Offerte"), this))
    , flex1_(new QTableWidget(this))
    , Frame1_(new QGroupBox(QStringLiteral("Date validità Offerta Vendita"), this))
    , data1w_(new QLineEdit)
    , data2w_(new QLineEdit)
    , ProgressBar1_(new QProgressBar(this))
    , Command2_(new PulsanteTouch(QStringLiteral("Visualizza "), this))
    , Command6_(new PulsanteTouch(QStringLiteral("Uscita"), this))
    , txtStatus_(new RegistroStato(this))
    , Timer1_(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Gestione Articoli"));
    setFixedSize(800, 600);
    auto* Label1 = new QLabel(QStringLiteral("Gestione articoli in offerta"), this);
    Label1->setGeometry(0, 0, 800, 40);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("background: #1f3c88; color: white; font: bold 14pt;"));

    Label3_->setObjectName(QStringLiteral("Label3"));
    Label3_->setText(QStringLiteral("ATTENDERE  PREGO...  FRA QUALCHE ISTANTE VERRANNO SCARICATE LE OFFERTE"));
    Label3_->setGeometry(20, 60, 760, 220);
    Label3_->setWordWrap(true);
    Label3_->setAlignment(Qt::AlignCenter);
    Label3_->setStyleSheet(QStringLiteral("color: red; font: bold 18pt;"));

    flex1_->setObjectName(QStringLiteral("flex1"));
    flex1_->setGeometry(20, 60, 760, 220);
    flex1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flex1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    flex1_->setSelectionMode(QAbstractItemView::SingleSelection);
    flex1_->verticalHeader()->setFixedWidth(pixelDaTwips(250));
    flex1_->hide();
    connect(flex1_, &QTableWidget::cellClicked, this, [this](int riga, int) { flex1_Click(riga); });
    // The row of headings chooses nothing, then acts as Visualizza.
    connect(flex1_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int) { Command2_Click(); });

    Offertew_->setGeometry(20, 290, 200, 20);
    Offertew_->hide();
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->setRange(0, fineProgresso + 5);
    ProgressBar1_->setGeometry(20, 312, 760, 20);
    ProgressBar1_->hide();

    Frame1_->setGeometry(20, 340, 420, 70);
    // The frame is disabled and its boxes are read-only: they only display the dates that
    // `flex1_Click` copies from the chosen row.
    Frame1_->setEnabled(false);
    int x = 10;
    for (auto [box, nome, etichetta] :
         {std::tuple{data1w_, "data1w", "Data inizio offerta"}, std::tuple{data2w_, "data2w", "Data fine offerta"}}) {
        auto* titolo = new QLabel(QString::fromUtf8(etichetta), Frame1_);
        titolo->setGeometry(x, 18, 190, 18);
        box->setParent(Frame1_);
        box->setObjectName(QString::fromLatin1(nome));
        box->setGeometry(x, 38, 190, 26);
        box->setReadOnly(true);
        box->setMaxLength(10);
        box->setAlignment(Qt::AlignCenter);
        box->setStyleSheet(QStringLiteral("color: blue; font-weight: bold; background: rgb(224, 224, 224);"));
        x += 205;
    }
    // The older fixed-column import's box, which no run of this form fills.
    auto* riquadroPuntoVendita = new QGroupBox(QStringLiteral("Codice Punto vendita"), this);
    riquadroPuntoVendita->setGeometry(450, 340, 130, 70);
    codcliw_ = new QLineEdit(riquadroPuntoVendita);
    codcliw_->setObjectName(QStringLiteral("codcliw"));
    codcliw_->setGeometry(10, 30, 110, 26);
    codcliw_->setReadOnly(true);

    txtStatus_->setGeometry(20, 420, 560, 170);
    txtStatus_->setStyleSheet(QStringLiteral("background: rgb(255, 255, 192);"));
    txtStatus_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtStatus_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Command2_->setObjectName(QStringLiteral("Command2"));
    Command6_->setObjectName(QStringLiteral("Command6"));
    Command2_->setGeometry(600, 430, 180, 70);
    Command6_->setGeometry(600, 515, 180, 70);
    Command6_->setAnnulla(true);
    // Both buttons stay off until a list is shown, the run ends or the header count fails, so no
    // review can be opened from here while the download is pending or running.
    Command2_->setEnabled(false);
    Command6_->setEnabled(false);
    connect(Command2_, &QPushButton::clicked, this, &art16t::Command2_Click);
    connect(Command6_, &QPushButton::clicked, this, &QWidget::close);

    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(5000);
    // One timeout starts one download; without this the import would be started again every five
    // seconds.
    Timer1_->setSingleShot(true);
    connect(Timer1_, &QTimer::timeout, this, &art16t::scarica_offerta);

    // If the count fails, only the exit button is enabled and the timer is never started: without
    // knowing whether promotions are waiting, nothing is downloaded.
    int testate = 0;
    try {
        testate = TabellaPromozioni::contaTestate(datiCassa());
    } catch (const db::ErroreDatabase& e) {
        qCWarning(logFtp).noquote() << "promotion headers not read:" << e.testo();
        mostraMsgBoxDiSistema(messaggioErroreDatabase(e), this);
        Command6_->setEnabled(true);
        return;
    }
    // Promotions still waiting take precedence over new ones, so the timer stays stopped on this
    // path.
    if (testate > 0) {
        mostraElenco();
        Command2_->setEnabled(true);
        Command6_->setEnabled(true);
        return;
    }
    txtStatus_->scriviStato(QStringLiteral("ATTENDERE PREGO ....."));
    txtStatus_->mostra();
    Timer1_->start();
}

// Null before the first review and again once a review has been closed and deleted, because
// `revisione_` is a `QPointer`.
art19* art16t::revisione() const { return revisione_.data(); }

// The widths are in twips and cover the first four columns. It has to run after `caricaTestate`,
// which creates the columns.
void art16t::vedo()
{
    const int larghezze[] = {800, 1000, 1500, 1500};
    for (int i = 0; i < 4; ++i) flex1_->setColumnWidth(i, pixelDaTwips(larghezze[i]));
}

void art16t::caricaTestate()
{
    QSqlQuery q = TabellaPromozioni::testate(datiCassa());
    // The headings are the field names of the query, so their number follows the query. The
    // positions do not: the date columns here and the cells read in `flex1_Click` are fixed
    // indexes, and a change in the order of the fields must be carried over to both.
    const QSqlRecord intestazione = q.record();
    flex1_->clear();
    // `clear()` empties the cells but keeps the table's dimensions, so the old rows have to be
    // removed separately before new ones are appended.
    flex1_->setRowCount(0);
    flex1_->setColumnCount(intestazione.count());
    QStringList titoli;
    for (int i = 0; i < intestazione.count(); ++i) titoli.append(intestazione.fieldName(i));
    flex1_->setHorizontalHeaderLabels(titoli);
    while (q.next()) {
        const int riga = flex1_->rowCount();
        flex1_->insertRow(riga);
        for (int c = 0; c < intestazione.count(); ++c) {
            const bool data = c == 2 || c == 3 || c == 5;
            flex1_->setItem(riga, c, new QTableWidgetItem(data ? colonnaData(q.value(c)) : q.value(c).toString()));
        }
    }
}

void art16t::mostraElenco()
{
    // Filling comes first: if the query throws, the message label has not been hidden yet and the
    // table has not been shown.
    caricaTestate();
    Label3_->hide();
    flex1_->show();
    vedo();
}

void art16t::flex1_Click(int riga)
{
    if (riga < 0 || riga >= flex1_->rowCount()) return;
    // A missing cell reads as an empty string, which becomes 0 as a number and "no date" in a date
    // box.
    const auto cella = [this, riga](int colonna) {
        const QTableWidgetItem* item = flex1_->item(riga, colonna);
        return item ? item->text() : QString();
    };
    // The grid has the year in column 0 and the number in column 1, the reverse of the struct. A
    // row starting with 2024 and 17 becomes `{17, 2024}`.
    scelta_ = PromozioneScelta{cella(1).toInt(), cella(0).toInt()};
    data1w_->setText(cella(2));
    data2w_->setText(cella(3));
    Command2_Click();
}

void art16t::Command2_Click()
{
    // The dates are checked before the choice, so a wrong date is reported even when no promotion
    // is selected. Neither member is changed until both boxes have been read successfully.
    const auto dal = leggiBoxData(data1w_);
    if (!dal) {
        mostraMsgBoxDiSistema(QStringLiteral("La data iniziale inserita non è corretta !!!"),
                              stileMsg::ok | stileMsg::informazione, QString(), this);
        return;
    }
    const auto al = leggiBoxData(data2w_);
    if (!al) {
        mostraMsgBoxDiSistema(QStringLiteral("La data finale inserita non è corretta !!!"),
                              stileMsg::ok | stileMsg::informazione, QString(), this);
        return;
    }
    dataIniziale_ = *dal;
    dataFinale_ = *al;
    if (!scelta_) {
        mostraMsgBoxDiSistema(QStringLiteral("Non è stata selezionata alcuna promozione!!!"),
                              stileMsg::ok | stileMsg::informazione, QString(), this);
        return;
    }
    // Closing the previous review does not close this form: `promozioneChiusa` is emitted only by
    // the confirm and delete handlers of `art19`, not by a plain close.
    if (revisione_) revisione_->close();
    revisione_ = new art19(scelta_->numero, scelta_->anno, dataIniziale_, dataFinale_, this);
    // Deletion on close is what resets `revisione_` to null, so the test above never meets a
    // review that is already gone.
    revisione_->setAttribute(Qt::WA_DeleteOnClose);
    // Deleting or confirming the promotion ends this form too: back to the administration menu.
    connect(revisione_, &art19::promozioneChiusa, this, &QWidget::close);
    revisione_->show();
    revisione_->raise();
}

// Exit is possible after every ended run, Visualizza only after an import. The label text is seen
// only if the list has not replaced the label.
void art16t::terminaElaborazione(bool conVisualizza)
{
    Command6_->setEnabled(true);
    Command2_->setEnabled(conVisualizza);
    Label3_->setText(QStringLiteral("ELABORAZIONE TERMINATA"));
}

void art16t::scarica_offerta()
{
    // The single-shot timer is already inactive when it fires; the stop matters when this public
    // method is called directly while the timer is still waiting.
    Timer1_->stop();
    auto& stato = statoCondiviso();
    const ImpostazioniSede impostazioni = leggiImpostazioniSede(stato.cartellaBase);
    TabellaArticoli articoli;
    ScaricamentoOfferte scaricamento({ftp_, impostazioni, stato.cartellaBase, datiCassa(), articoli});
    scaricamento.impostaStato([this](const QString& messaggio) { txtStatus_->scriviStato(messaggio); });
    // Shared by reference between the two callbacks below: the first stores the number of lines,
    // the second scales its progress against it.
    int totale = 0;
    scaricamento.impostaInizioImportazione([this, &totale](int righe) {
        // From here the transaction is open: the form serves nothing until the import ends.
        totale = righe;
        ProgressBar1_->setValue(0);
        ProgressBar1_->show();
        Offertew_->show();
        // Paints at once instead of waiting for the event loop, which would otherwise show the bar
        // only later.
        repaint();
    });
    scaricamento.impostaAvanzamento([this, &totale](int fatte) {
        // 500 lines of 2000 give 500 * 20000 / 2000 = 5000. The product is computed in 64 bits
        // because it exceeds an `int` from 107375 lines on; a total of 0 gives 0 instead of a
        // division by zero.
        const int valore = totale > 0 ? static_cast<int>(qint64(fatte) * fineProgresso / totale) : 0;
        txtStatus_->avanza(ProgressBar1_, valore, fatte >= totale);
    });
    ftp_.impostaAvanzamento([this](qint64, qint64) { txtStatus_->avanza(); });
    const EsitoScaricamento esito = scaricamento.esegui();
    // `ftp_` belongs to the form and outlives this run, so its callback is removed once the
    // download is over.
    ftp_.impostaAvanzamento({});
    // Stored before the outcome is looked at, so it is set after an interrupted run as well.
    stato.codiceListino = scaricamento.codiceListino();
    txtStatus_->mostra();
    ProgressBar1_->hide();

    switch (esito) {
    case EsitoScaricamento::datiPvMancanti:
        ShowMsg(QStringLiteral("ATTENZIONE !!! Dati PV non configurati ..."), stileMsg::errore, this);
        apriForm(FormCassa::ute01, this);
        close();
        return;
    case EsitoScaricamento::interrotto:
    case EsitoScaricamento::nessunaOfferta: terminaElaborazione(false); return;
    case EsitoScaricamento::importato: break;
    }
    const EsitoImportazione& importazione = scaricamento.importazione();
    // The import has already succeeded at this point. A failure to read the list back is therefore
    // only logged, and the run still ends as a success.
    try {
        mostraElenco();
    } catch (const db::ErroreDatabase& e) {
        qCWarning(logFtp).noquote() << "promotion headers not read:" << e.testo();
    }
    // Visualizza without a click opens the promotion of the last line imported.
    if (importazione.righe > 0) scelta_ = PromozioneScelta{importazione.numero, importazione.anno};
    terminaElaborazione(true);
    // Whatever the file held, blank lines only included.
    mostraMsgBoxDiSistema(QStringLiteral("Offerte scaricate con successo "), stileMsg::ok | stileMsg::informazione,
                          QString(), this);
}
