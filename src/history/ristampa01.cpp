/*
 * Builds the window that searches stored receipts, or payment lines of one kind, and shows them
 * with count, sum and average. The choices go through caricaScontrini, which applies one change to
 * ricerca_, queries again and refreshes columns and totals; only a day that does not parse is
 * stored without a query. A click on a row puts its key in the shared state, and vedi opens the
 * detail view from that key. The constructor loads the operators and the first list before it
 * connects the filter widgets, so filling them starts no extra queries.
 */
#include "history/ristampa01.h"

#include "db/database.h"
#include "db/numeriItaliani.h"
#include "history/intestazioneStorico.h"
#include "history/ristampa02.h"
#include "shell/formNonDisponibili.h"
#include "till/basiDati.h"
#include "till/messaggioErroreDatabase.h"
#include "till/date.h"
#include "till/modelloElenco.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"
#include "widgets/caselleForm.h"
#include "widgets/coloriVb.h"
#include "widgets/grigliaElenco.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/slotTastiere.h"
#include "widgets/tastiere.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace {

constexpr int altezzaGriglia = 4455;
constexpr int altezzaRiga = 300;
// Nr, Tipo, Data, Ora, CodCommesso, Totale, Progressivo (twips); the row header is hidden.
constexpr int larghezze[] = {900, 700, 1900, 1900, 2400, 2500, 0};
constexpr int slotGiorno = 3;

QLineEdit* casellaTotale(QWidget* form, const char* nome)
{
    auto* casella = new QLineEdit(form);
    casella->setObjectName(QLatin1String(nome));
    casella->setReadOnly(true);
    casella->setAlignment(Qt::AlignCenter);
    return casella;
}

}  // namespace

// ricerca_ keeps a reference to *modello_, so modello_ has to be declared before it in the class:
// members are built in declaration order, whatever the order of this list.
ristampa01::ristampa01(int tiporecord, std::function<void()> allaChiusura, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , tiporecord_(tiporecord)
    , allaChiusura_(std::move(allaChiusura))
    , modello_(new ModelloElenco(this))
    , ricerca_(statoCondiviso(), *modello_, tiporecord)
    , flex1_(new QTableView(this))
    , option1_(new QRadioButton(QStringLiteral("CHIUSURE PRECEDENTI"), this))
    , option2_(new QRadioButton(QStringLiteral("SENZA CHIUSURA"), this))
    , oper_(new QComboBox(this))
    , text1_(new QLineEdit(this))
    , nrtotw_(casellaTotale(this, "nrtotw"))
    , imptotw_(casellaTotale(this, "imptotw"))
    , impmedw_(casellaTotale(this, "impmedw"))
    , suw_(new PulsanteTouch(this))
    , giuw_(new PulsanteTouch(this))
{
    // One class serves two windows: with the totals kind it is ristampa01 and gets the INVIA
    // VENDITE button, with another kind it is ristampa06, slightly taller and without that button.
    const bool scontrini = tiporecord == tipoRecord::totale;
    setObjectName(scontrini ? QStringLiteral("ristampa01") : QStringLiteral("ristampa06"));
    setWindowTitle(QStringLiteral("Gestione Scontrini"));
    // Closing deletes the window, so the pointer apri returns is valid only until then.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(11910), pixelDaTwips(scontrini ? 8520 : 8730));
    move(pixelDaTwips(45), pixelDaTwips(435));

    auto* pagina = new QGridLayout(this);
    pagina->addWidget(intestazioneStorico(QStringLiteral("RICERCA SCONTRINO"), this), 0, 0, 1, 5);

    auto* stati = new QHBoxLayout;
    const std::tuple<const char*, const char*, const char*> comandiStato[] = {
        {"FISCA", "FISCALI", "F"}, {"NOFISCA", "NON FISCALI", "N"}, {"PRECO", "PRECONTI", "P"}};
    for (auto [nome, caption, stato] : comandiStato) {
        auto* pulsante = new PulsanteTouch(QLatin1String(caption), this);
        pulsante->setObjectName(QLatin1String(nome));
        pulsante->setMinimumHeight(pixelDaTwips(700));
        stati->addWidget(pulsante);
        // stato points to a string literal, which outlives this loop and its array, so the lambda
        // may keep the bare pointer. It is turned into a QString when the button is pressed.
        connect(pulsante, &QPushButton::clicked, this,
                [this, stato] { caricaScontrini([this, stato] { ricerca_.scegliStato(QLatin1String(stato)); }); });
    }
    auto* annullati = new PulsanteTouch(QStringLiteral("SCONTRINI ANNULLATI"), this);
    annullati->setObjectName(QStringLiteral("MyButton2"));
    annullati->setMinimumHeight(pixelDaTwips(700));
    stati->addWidget(annullati);
    connect(annullati, &QPushButton::clicked, this,
            [this] { caricaScontrini([this] { ricerca_.scegliAnnullati(); }); });
    pagina->addLayout(stati, 1, 0, 1, 5);

    auto* chiusura = new QGroupBox(QStringLiteral("Chiusura fiscale"), this);
    auto* opzioni = new QVBoxLayout(chiusura);
    option1_->setObjectName(QStringLiteral("Option1"));
    option2_->setObjectName(QStringLiteral("Option2"));
    opzioni->addWidget(option1_);
    opzioni->addWidget(option2_);
    // Checked before toggled is connected below, to match the corrente period ricerca_ starts
    // with.
    option2_->setChecked(true);
    pagina->addWidget(chiusura, 2, 0, 1, 2);

    auto* dati = new QGroupBox(QStringLiteral("Dati Scontrino"), this);
    auto* caselle = new QGridLayout(dati);
    oper_->setObjectName(QStringLiteral("oper"));
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setMaxLength(10);
    text1_->setAlignment(Qt::AlignCenter);
    caselle->addWidget(new QLabel(QStringLiteral("Operatore"), this), 0, 0);
    caselle->addWidget(oper_, 1, 0);
    caselle->addWidget(new QLabel(QStringLiteral("Del giorno"), this), 0, 1);
    caselle->addWidget(text1_, 1, 1);
    pagina->addWidget(dati, 2, 2, 1, 3);

    impostaGrigliaElenco(flex1_, modello_, altezzaGriglia, altezzaRiga);
    flex1_->setObjectName(QStringLiteral("flex1"));
    flex1_->setFixedWidth(pixelDaTwips(11175));
    pagina->addWidget(flex1_, 3, 0, 2, 4);
    suw_->setObjectName(QStringLiteral("suw"));
    giuw_->setObjectName(QStringLiteral("giuw"));
    impostaFrecceSuGiu(suw_, giuw_);
    for (PulsanteTouch* p : {suw_, giuw_}) p->setFixedSize(pixelDaTwips(750), pixelDaTwips(2100));
    pagina->addWidget(suw_, 3, 4, Qt::AlignBottom);
    pagina->addWidget(giuw_, 4, 4, Qt::AlignTop);

    auto* totali = new QHBoxLayout;
    const std::pair<const char*, QLineEdit*> caselleTotali[] = {
        {"Nr. Scontrini", nrtotw_}, {"Totale Importo ", imptotw_}, {"Scontrino Medio", impmedw_}};
    for (auto [etichetta, casella] : caselleTotali) {
        totali->addWidget(new QLabel(QLatin1String(etichetta), this));
        totali->addWidget(casella);
    }
    pagina->addLayout(totali, 5, 0, 1, 5);

    auto* comandi = new QHBoxLayout;
    auto* vedi = new PulsanteTouch(QStringLiteral("VEDI"), this);
    vedi->setObjectName(QStringLiteral("vedi"));
    comandi->addWidget(vedi);
    if (scontrini) {
        auto* invia = new PulsanteTouch(QStringLiteral("INVIA VENDITE"), this);
        invia->setObjectName(QStringLiteral("MyButton1"));
        comandi->addWidget(invia);
        connect(invia, &QPushButton::clicked, this, &ristampa01::inviaVendite);
    }
    auto* esci = new PulsanteTouch(QStringLiteral("ESCI"), this);
    esci->setObjectName(QStringLiteral("esci"));
    esci->setAnnulla(true);
    comandi->addWidget(esci);
    // Runs after the last button is added, so all get the same height. Each item of this layout
    // has to be a widget: for a stretch or a nested layout widget() would return null.
    for (int i = 0; i < comandi->count(); ++i) comandi->itemAt(i)->widget()->setMinimumHeight(pixelDaTwips(800));
    pagina->addLayout(comandi, 6, 0, 1, 5);

    // The operators, the empty choice first: no operator condition.
    oper_->addItem(QString());
    const StatoCondiviso& stato = statoCondiviso();
    try {
        for (const auto& [codice, nome] : StoricoScontrini::operatori(datiCassa(stato))) oper_->addItem(nome, codice);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
    // Opens on today's fiscal receipts of the logged operator (his name without its padding).
    const int collegato = oper_->findText(stato.nomeOperatore.trimmed());
    // Index 0 is the empty entry and -1 means the name was not found; both end on the empty entry,
    // which sets no operator condition.
    oper_->setCurrentIndex(collegato > 0 ? collegato : 0);
    text1_->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // Operator and day are set in one call, so the first list costs one load instead of two. The
    // empty entry has no data, so its QVariant is invalid and becomes nullopt.
    caricaScontrini([this] {
        const QVariant codice = oper_->currentData();
        ricerca_.scegliOperatore(codice.isValid() ? std::optional<int>(codice.toInt()) : std::nullopt);
        ricerca_.scegliGiorno(giornoDaTesto(text1_->text()));
    });

    // The two buttons share a parent and exclude each other, so toggled of option1_ covers both
    // directions: true selects the closed periods, false goes back to the current one.
    connect(option1_, &QRadioButton::toggled, this, [this](bool scelta) {
        caricaScontrini([this, scelta] {
            ricerca_.scegliPeriodo(scelta ? PeriodoScontrini::chiusure : PeriodoScontrini::corrente);
        });
    });
    connect(oper_, &QComboBox::currentIndexChanged, this, [this] {
        const QVariant codice = oper_->currentData();
        caricaScontrini([this, codice] {
            ricerca_.scegliOperatore(codice.isValid() ? std::optional<int>(codice.toInt()) : std::nullopt);
        });
    });
    connect(text1_, &QLineEdit::textChanged, this, [this](const QString& testo) {
        // A day still being typed rebuilds nothing; the next rebuild then has no day condition.
        const auto giorno = giornoDaTesto(testo);
        if (giorno)
            caricaScontrini([this, giorno] { ricerca_.scegliGiorno(giorno); });
        else
            ricerca_.scegliGiorno(std::nullopt);
    });
    connect(flex1_, &QTableView::clicked, this,
            [this](const QModelIndex& indice) { ricerca_.scegliRiga(indice.row()); });
    connect(suw_, &QPushButton::clicked, this, [this] { modello_->scorriSu(); });
    connect(giuw_, &QPushButton::clicked, this, [this] { modello_->scorriGiu(); });
    connect(vedi, &QPushButton::clicked, this, &ristampa01::vedi);
    connect(esci, &QPushButton::clicked, this, &QWidget::close);

    // The box is registered under the object name, so setObjectName must have run: the two windows
    // register under different names.
    registraCasella(objectName(), QStringLiteral("Text1"), text1_);
    auto* tastiere = new CaselleForm(this);
    tastiere->collega(text1_, TipoTastiera::date, slotGiorno, 7500, 2300);
    tastiere->alFuoco = [this](QWidget* casella) {
        if (casella == text1_) text1_->selectAll();
    };
}

ristampa01::~ristampa01() = default;

ristampa01* ristampa01::apri(QWidget* proprietario, int tiporecord, std::function<void()> allaChiusura)
{
    auto* elenco = new ristampa01(tiporecord, std::move(allaChiusura), proprietario);
    mostraSopra(elenco, proprietario);
    return elenco;
}

// Applies one change of the filter and runs the list again. The change comes in as a function, so
// it runs inside the same try as the query. After a database error the message is shown and the
// rest still runs, with the totals of the last load that succeeded.
void ristampa01::caricaScontrini(const std::function<void()>& filtro)
{
    try {
        filtro();
        ricerca_.carica();
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
    // larghezze has seven entries, so the list query must not return more columns than that. Width
    // 0 hides a column: the progressive stays in the model, where scegliRiga needs it, but is not
    // shown.
    for (int colonna = 0; colonna < modello_->columnCount(); ++colonna) {
        flex1_->setColumnWidth(colonna, pixelDaTwips(larghezze[colonna]));
        flex1_->setColumnHidden(colonna, larghezze[colonna] == 0);
    }
    calcolaTotali();
}

void ristampa01::calcolaTotali()
{
    const TotaliElenco& t = ricerca_.totali();
    nrtotw_->setText(QString::number(t.numero));
    imptotw_->setText(formattaImporto(t.somma));
    impmedw_->setText(formattaImporto(t.media()));
}

void ristampa01::vedi()
{
    // carica clears the key, so after a reload a row has to be clicked again before VEDI opens
    // anything. The detail view reads the same key itself, which is why none is passed to it.
    if (statoCondiviso().chiaveScontrino.isEmpty()) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Selezionare lo scontrino desiderato..."), stileMsg::informazione, this);
        return;
    }
    ristampa02::apri(this);
}

void ristampa01::inviaVendite()
{
    // A day that does not parse is handed on as a null date. The shared state is set before the
    // form opens.
    statoCondiviso().dataIniziale = giornoDaTesto(text1_->text()).value_or(QDate());
    apriForm(FormCassa::art16o, this);
}

void ristampa01::closeEvent(QCloseEvent* evento)
{
    // The callback runs only when the till uses a Ditron printer, and before the base class
    // handles the event. It may be empty, as apri defaults to none, and calling an empty
    // std::function would throw.
    if (allaChiusura_ && statoCondiviso().tipoStampante == TipoStampante::ditron) allaChiusura_();
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}
