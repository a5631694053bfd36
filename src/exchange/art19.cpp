/*
 * Lets the user review one promotion line by line: search it, mark lines, then confirm, delete or
 * print it. The searches go through `mostra`, which runs a query in the model and remembers it in
 * `query_` if it succeeded; re-reading, marking all and printing then work from that same query.
 * Marks live in the database and are read back after each change, while the bold type of clicked
 * lines lives only in the model. Confirming or deleting closes the form and emits
 * `promozioneChiusa`; any database error is logged and shown, and the form stays open.
 */
#include "exchange/art19.h"

#include "db/database.h"
#include "exchange/confermaOfferte.h"
#include "exchange/stampaOfferte.h"
#include "exchange/tabellaPromozioni.h"
#include "platform/orologio.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/tabellaArticoli.h"
#include "till/valoriCampo.h"
#include "widgets/coloriVb.h"
#include "widgets/grigliaElenco.h"
#include "widgets/pulsanteTouch.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>

Q_DECLARE_LOGGING_CATEGORY(logFtp)

namespace {

const QColor giallo(255, 255, 0);
const QColor magenta(255, 0, 255);
const QColor gialloChiaro(255, 255, 192);
// Positions in the column table of `colonneRevisione()` and in the query result: the mark, and the
// line number that identifies a row in the database. They must change together with the order of
// those columns.
constexpr int colonnaSel = 0;
constexpr int colonnaBns = 18;

// Recognises the margin columns by name, so they may move within the column table without a change
// here.
bool colonnaMargine(int colonna)
{
    const QLatin1String nome(colonneRevisione().at(colonna).colonna);
    return nome == QLatin1String("marg") || nome == QLatin1String("ric");
}

}  // namespace

// The review grid's rows: amounts as "##0.00", margins yellow from 0 up and magenta below (no colour
// without a margin), in bold the marked lines among those clicked since the grid was last filled.
class ModelloRevisione : public QSqlQueryModel {
public:
    using QSqlQueryModel::QSqlQueryModel;

    // Runs the query and replaces the rows. A failed prepare or execution throws before
    // `setQuery`, so the previous rows stay in the grid. The set of clicked lines is left alone on
    // purpose of its callers: `mostra` clears it first, `flex1_Click` keeps it.
    void esegui(const QSqlDatabase& dati, const QueryRevisione& query)
    {
        QSqlQuery q(dati);
        if (!q.prepare(query.sql())) throw db::erroreSql(dati, q.lastError(), query.sql());
        // Values are bound by position, so their order in `valori` must match the placeholders in
        // the SQL.
        for (const QVariant& valore : query.valori) q.addBindValue(valore);
        if (!q.exec()) throw db::erroreSql(dati, q.lastError(), query.sql());
        // The base model may load a large result in batches. The loop after this fetches the rest,
        // so that `rowCount()` and scrolling to a row cover the whole result.
        setQuery(std::move(q));
        while (canFetchMore()) fetchMore();
    }

    QVariant data(const QModelIndex& indice, int ruolo) const override
    {
        // The raw value from the base class, whatever role was asked for: colours are decided on
        // the number, not on its formatted text.
        const QVariant valore = QSqlQueryModel::data(indice, Qt::DisplayRole);
        const ColonnaRevisione& colonna = colonneRevisione().at(indice.column());
        switch (ruolo) {
        case Qt::DisplayRole:
            // 12.5 is shown as "12,50". A null amount skips this and stays empty instead of
            // becoming "0,00".
            if (colonna.importo && !valore.isNull())
                return QString::number(valore.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
            if (indice.column() == colonnaSel) return valore.toString().trimmed();
            return valore;
        case Qt::BackgroundRole:
            // An empty margin must return before the comparison, since it would convert to 0 and
            // be painted yellow. A margin of 0 is yellow, one of -3.2 magenta.
            if (!colonnaMargine(indice.column()) || valore.isNull() || valore.toString().trimmed().isEmpty()) return {};
            return valore.toDouble() >= 0 ? giallo : magenta;
        case Qt::FontRole: {
            // Both conditions are needed: a marked line that was not clicked stays plain, and a
            // clicked line loses its bold type once its mark is removed.
            if (!cliccate_.contains(bns(indice.row())) || !marcata(indice.row())) return {};
            QFont grassetto;
            grassetto.setBold(true);
            return grassetto;
        }
        default: return QSqlQueryModel::data(indice, ruolo);
        }
    }

    bool marcata(int riga) const
    {
        return QSqlQueryModel::data(index(riga, colonnaSel)).toString().trimmed() == QLatin1String("X");
    }
    int bns(int riga) const { return QSqlQueryModel::data(index(riga, colonnaBns)).toInt(); }

    void segnaCliccata(int riga)
    {
        cliccate_.insert(bns(riga));
        // Only the font can have changed, but over the whole row, so every column of it is
        // announced to the view.
        emit dataChanged(index(riga, 0), index(riga, columnCount() - 1), {Qt::FontRole});
    }
    void dimenticaCliccate() { cliccate_.clear(); }

private:
    // Line numbers rather than row positions, so the set still fits after the grid has been read
    // again.
    QSet<int> cliccate_;  // by line number
};

art19::art19(int numero, int anno, const QDate& dal, const QDate& al, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , numero_(numero)
    , anno_(anno)
    , dataIniziale_(dal)
    , dataFinale_(al)
    , modello_(new ModelloRevisione(this))
    , Label1_(new QLabel(QStringLiteral("Aggiornamento Articoli in Offerta da Sede Centrale"), this))
    , nrartw_(new QLineEdit(this))
    , ricw_(new QLineEdit(this))
    , Eanw_(new QLineEdit(this))
    , gruw_(new QLineEdit(this))
    , forw_(new QLineEdit(this))
    , codw_(new QLineEdit(this))
    , flex1_(new QTableView(this))
    , command1_(new PulsanteTouch(QStringLiteral("SELEZIONA O  DESELEZIONA TUTTI"), this))
    , cmdconf_(new PulsanteTouch(QStringLiteral("CONFERMA OFFERTA"), this))
    , Command4_(new PulsanteTouch(QStringLiteral("CANCELLA"), this))
    , Command10_(new PulsanteTouch(QStringLiteral("STAMPA"), this))
    , Command2_(new PulsanteTouch(QStringLiteral("ESCI"), this))
{
    const StatoCondiviso& stato = statoCondiviso();
    setWindowTitle(QStringLiteral("Gestione Articoli  %1 %2 %3")
                       .arg(stato.codiceAzienda)
                       .arg(testoFisso(stato.ragioneSociale, 30))
                       .arg(stato.annoLavoro));
    setFixedSize(1000, 700);
    Label1_->setGeometry(0, 0, 880, 40);
    Label1_->setAlignment(Qt::AlignCenter);
    Label1_->setStyleSheet(QStringLiteral("background: #1f3c88; color: white; font: bold 14pt;"));
    nrartw_->setObjectName(QStringLiteral("nrartw"));
    nrartw_->setGeometry(890, 5, 100, 30);
    nrartw_->setReadOnly(true);
    nrartw_->setAlignment(Qt::AlignCenter);
    nrartw_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));

    int x = 10;
    for (auto [box, nome, etichetta] :
         {std::tuple{ricw_, "ricw", "Ricerca alfabetica"}, std::tuple{Eanw_, "Eanw", "Per Ean"},
          std::tuple{gruw_, "gruw", "Per cod. art. For."}, std::tuple{forw_, "forw", "Ricerca pe gruppo merceol."},
          std::tuple{codw_, "codw", "Per Codice"}}) {
        auto* titolo = new QLabel(QString::fromUtf8(etichetta), this);
        titolo->setGeometry(x, 45, 190, 20);
        box->setObjectName(QString::fromLatin1(nome));
        box->setGeometry(x, 66, 190, 30);
        // `eventFilter` handles the highlighting of the box in use and the Down key for these five
        // boxes.
        box->installEventFilter(this);
        x += 198;
    }
    Eanw_->setMaxLength(13);
    chiaro();
    // All five boxes start pale yellow. The first mouse press in one of them returns the others to
    // the form's palette through `chiaro()` and turns the pressed one bright yellow.
    for (QLineEdit* box : {ricw_, Eanw_, gruw_, forw_, codw_}) {
        QPalette tavolozza = box->palette();
        tavolozza.setColor(QPalette::Base, gialloChiaro);
        box->setPalette(tavolozza);
    }
    using Campo = RicercaRevisione::Campo;
    connect(ricw_, &QLineEdit::returnPressed, this, [this] { cerca({Campo::descrizione, ricw_->text()}); });
    // This box searches in two ways: at each edit by the user with `descrizioneDa`, and on Enter
    // with `descrizione`. `textEdited` is not emitted when code sets the text, so filling the box
    // from code starts no search.
    connect(ricw_, &QLineEdit::textEdited, this, [this](const QString& t) { cerca({Campo::descrizioneDa, t}); });
    connect(Eanw_, &QLineEdit::returnPressed, this, [this] { cerca({Campo::ean, Eanw_->text()}); });
    connect(gruw_, &QLineEdit::returnPressed, this, [this] { cerca({Campo::codiceFornitore, gruw_->text()}); });
    connect(forw_, &QLineEdit::returnPressed, this, [this] { cerca({Campo::gruppo, forw_->text()}); });
    connect(codw_, &QLineEdit::returnPressed, this, [this] { cerca({Campo::codice, codw_->text()}); });

    flex1_->setObjectName(QStringLiteral("flex1"));
    flex1_->setGeometry(10, 105, 980, 500);
    flex1_->setModel(modello_);
    flex1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flex1_->setSelectionMode(QAbstractItemView::SingleSelection);
    flex1_->verticalHeader()->setFixedWidth(pixelDaTwips(300));
    flex1_->verticalHeader()->setDefaultSectionSize(22);
    connect(flex1_, &QTableView::clicked, this, &art19::flex1_Click);

    int xp = 10;
    for (auto [pulsante, nome] :
         {std::pair{command1_, "command1"}, std::pair{cmdconf_, "cmdconf"}, std::pair{Command4_, "Command4"},
          std::pair{Command10_, "Command10"}, std::pair{Command2_, "Command2"}}) {
        pulsante->setObjectName(QString::fromLatin1(nome));
        pulsante->setGeometry(xp, 615, 186, 75);
        xp += 198;
    }
    Command2_->setAnnulla(true);
    connect(command1_, &QPushButton::clicked, this, &art19::command1_Click);
    connect(cmdconf_, &QPushButton::clicked, this, &art19::cmdconf_Click);
    connect(Command4_, &QPushButton::clicked, this, &art19::Command4_Click);
    connect(Command10_, &QPushButton::clicked, this, &art19::stampa2);
    connect(Command2_, &QPushButton::clicked, this, &QWidget::close);

    mostra(queryRevisione(numero_, anno_, {}));
    try {
        // Counts the lines of the promotion, not those of the current search. It is read once, so
        // later searches leave the number unchanged; with no lines the box stays empty.
        const int righe = TabellaPromozioni::contaRighe(datiCassa(), numero_, anno_);
        if (righe > 0) nrartw_->setText(QString::number(righe));
    } catch (const db::ErroreDatabase& e) {
        segnalaErrore(e);
    }
}

void art19::segnalaErrore(const db::ErroreDatabase& errore)
{
    qCWarning(logFtp).noquote() << "promotion review:" << errore.testo();
    mostraMsgBoxDiSistema(messaggioErroreDatabase(errore), this);
}

void art19::mostra(const QueryRevisione& query)
{
    // A new search starts without bold lines, even if it shows lines that were clicked before.
    modello_->dimenticaCliccate();
    try {
        modello_->esegui(datiCassa(), query);
        // Reached only when the query ran. After a failure `query_` still describes the rows in
        // the grid, so a later print or re-read matches what the user sees.
        query_ = query;
    } catch (const db::ErroreDatabase& e) {
        segnalaErrore(e);
    }
    vedo();
    if (modello_->rowCount() > 0) flex1_->scrollToTop();
}

void art19::cerca(const RicercaRevisione& ricerca) { mostra(queryRevisione(numero_, anno_, ricerca)); }

void art19::vedo()
{
    // The designed widths, each column at least as wide as its heading, a whole code and its amounts.
    constexpr int colonnaEan = 2;
    QList<int> twips;
    QList<int> importi;
    // The same table drives the formatting in `data()`, so widths and amount columns stay in step
    // with the cells.
    const auto& colonne = colonneRevisione();
    for (int i = 0; i < colonne.size(); ++i) {
        twips << (colonne.at(i).larghezza > 0 ? colonne.at(i).larghezza : -1);
        if (colonne.at(i).importo) importi << i;
    }
    impostaColonneElenco(flex1_, twips, -1, {colonnaEan}, importi);
}

void art19::chiaro()
{
    for (QLineEdit* box : {ricw_, Eanw_, gruw_, forw_, codw_}) box->setPalette(palette());
}

bool art19::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* box = qobject_cast<QLineEdit*>(oggetto);
    // `chiaro()` first resets all the boxes, which keeps at most one of them bright yellow. The
    // event is then passed on, so the click still places the cursor.
    if (box && evento->type() == QEvent::MouseButtonPress) {
        chiaro();
        QPalette tavolozza = box->palette();
        tavolozza.setColor(QPalette::Base, giallo);
        box->setPalette(tavolozza);
    }
    // Down moves from a search box into the grid, except from the `Eanw` box. Returning true
    // consumes the key, so the box does not handle it as well.
    if (box && box != Eanw_ && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Down) {
        flex1_->setFocus();
        return true;
    }
    return QWidget::eventFilter(oggetto, evento);
}

void art19::flex1_Click(const QModelIndex& indice)
{
    if (!indice.isValid()) return;
    const int riga = indice.row();
    // A click outside the mark column changes nothing in the database; the line turns bold if it
    // is already marked.
    if (indice.column() != colonnaSel) {
        modello_->segnaCliccata(riga);
        return;
    }
    try {
        // The line number is read from the model before the grid is refreshed, while `riga` still
        // refers to the clicked line.
        TabellaPromozioni::invertiSelezione(datiCassa(), numero_, anno_, modello_->bns(riga));
        // The grid keeps its place: the same query, read again.
        const int primaRiga = flex1_->rowAt(0);
        // Running the query resets the view's scroll position and selection, so both are restored
        // afterwards from the row numbers. `esegui` is called instead of `mostra` because `mostra`
        // would forget the clicked lines and scroll to the top.
        modello_->esegui(datiCassa(), query_);
        if (primaRiga >= 0) flex1_->scrollTo(modello_->index(primaRiga, 0), QAbstractItemView::PositionAtTop);
        flex1_->selectRow(riga);
        modello_->segnaCliccata(riga);
    } catch (const db::ErroreDatabase& e) {
        segnalaErrore(e);
    }
}

void art19::command1_Click()
{
    try {
        TabellaPromozioni::selezionaTutte(datiCassa(), query_);
    } catch (const db::ErroreDatabase& e) {
        segnalaErrore(e);
    }
    // The grid is read again even after an error, so it shows the marks as the database has them.
    // No line is bold until it is clicked again.
    mostra(query_);
}

void art19::cmdconf_Click()
{
    if (mostraMsgBoxDiSistema(
            QStringLiteral("Attenzione  !!  Sei sicuro di voler confermare questi articoli in offerta ?"),
            stileMsg::siNo | stileMsg::errore | stileMsg::secondoPulsante,
            QStringLiteral("Conferma articoli in offerta"), this)
        != rispostaMsg::si)
        return;
    try {
        // Checked before the confirmation starts: with nothing marked the form stays open, drops
        // the current search and shows the promotion again through the `perDescrizione` query.
        if (!ConfermaOfferte::ciSonoMarcate(datiCassa(), numero_, anno_)) {
            mostraMsgBoxDiSistema(QStringLiteral("ATTENZIONE !!! Non è stata fatta nessuna selezione !!!"),
                                  stileMsg::ok | stileMsg::informazione, QString(), this);
            mostra(queryRevisione(numero_, anno_, {RicercaRevisione::Campo::perDescrizione, {}}));
            return;
        }
        TabellaArticoli articoli;
        ConfermaOfferte(datiCassa(), articoli).conferma(numero_, anno_, orologio().adesso().date());
    } catch (const db::ErroreDatabase& e) {
        segnalaErrore(e);
        return;
    }
    // The opener sets `WA_DeleteOnClose`, but Qt defers that deletion to the event loop, so the
    // object still exists when the signal is emitted on the next line.
    close();
    emit promozioneChiusa();
}

void art19::Command4_Click()
{
    if (mostraMsgBoxDiSistema(QStringLiteral("Sei sicuro di voler cancellare questa promozione ?"),
                              stileMsg::siNo | stileMsg::domanda | stileMsg::secondoPulsante, QString(), this)
        != rispostaMsg::si)
        return;
    try {
        // When false comes back the form stays open and emits nothing, so the opener stays open
        // too.
        if (!TabellaPromozioni::cancellaPromozione(datiCassa(), numero_, anno_)) return;
    } catch (const db::ErroreDatabase& e) {
        segnalaErrore(e);
        return;
    }
    close();
    emit promozioneChiusa();
}

void art19::stampa2()
{
    ElencoOfferte elenco;
    elenco.numero = numero_;
    elenco.dal = dataIniziale_;
    elenco.al = dataFinale_;
    elenco.ragioneSociale = statoCondiviso().ragioneSociale;
    elenco.oggi = orologio().adesso().date();
    try {
        // The lines come from the last query that ran, so after a search the printout follows that
        // search and not the whole promotion.
        elenco.righe = righeElencoOfferte(datiCassa(), query_);
    } catch (const db::ErroreDatabase& e) {
        segnalaErrore(e);
        return;
    }
    if (!stampaOfferteSuStampantePredefinita(elenco))
        mostraMsgBoxDiSistema(messaggioStampanteNonDisponibile, stileMsg::ok | stileMsg::errore, QString(), this);
}
