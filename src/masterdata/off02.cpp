/*
 * Edits one offer: its description, period, type, amounts and articles. The constructor fills in
 * the values of a new offer, then a stored row, if there is one, replaces them. The type decides
 * which amount boxes are open, and CONFERMA passes the texts of the boxes through a check before
 * anything is saved, together with what was loaded. Removing an article is written at once,
 * without waiting for CONFERMA, so ANNULLA does not bring it back. After a successful save the
 * opener's callback runs and the window closes.
 */
#include "masterdata/off02.h"

#include "db/numeriItaliani.h"
#include "masterdata/archivioOfferte.h"
#include "masterdata/art06b.h"
#include "masterdata/formArticoli.h"
#include "masterdata/formElenco.h"
#include "platform/orologio.h"
#include "till/basiDati.h"
#include "till/dirittiCollegato.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/salvataggioCondiviso.h"
#include "till/statoCondiviso.h"
#include "widgets/caselleNumeriche.h"
#include "widgets/coloriVb.h"
#include "widgets/grigliaElenco.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/slotTastiere.h"
#include "widgets/tastiere.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>

namespace {

constexpr quint32 bianco = 0xFFFFFF;

// The options from top to bottom, with their controls' names.
struct Opzione {
    TipoOfferta tipo;
    const char* nome;
    const char* caption;
};
// In a Qt caption a doubled && shows as one ampersand, while a single one would mark a shortcut
// key. Captions are decoded as UTF-8 because of the accented letter in the last; the names are
// plain ASCII.
constexpr Opzione opzioniTipo[] = {
    {TipoOfferta::sogliaOmaggio, "sow", "Soglia && Omaggio"},
    {TipoOfferta::sogliaSenzaOmaggio, "smow", "Soglia senza Omaggio"},
    {TipoOfferta::taglioPrezzo, "tagliow", "Taglio Prezzo"},
    {TipoOfferta::scontoPercentuale, "spw", "Sconto Percentuale"},
    {TipoOfferta::scontoValore, "svw", "Sconto Valore"},
    {TipoOfferta::puntiFedelta, "pfw", "Punti Fedeltà"},
};

QString comeIntero(double valore) { return formattaIntero(valore); }

}  // namespace

// The number may belong to a stored offer or to one not yet stored; caricaOfferta finds out which.
// The callback may be empty. The window flags leave a title bar without the usual system buttons.
off02::off02(int offerta, std::function<void()> aggiornaElenco, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , offerta_(offerta)
    , aggiornaElenco_(std::move(aggiornaElenco))
    , modello_(new ModelloElenco(this))
    , codw_(new QLineEdit(this))
    , descw_(new QLineEdit(this))
    , chkfid_(new QCheckBox(QStringLiteral("Solo Fidelity"), this))
    , dat1w_(new QLineEdit(this))
    , h1w_(new QLineEdit(this))
    , dat2w_(new QLineEdit(this))
    , h2w_(new QLineEdit(this))
    , sogliavw_(new QLineEdit(this))
    , flex1_(new QTableView(this))
    , suw_(new PulsanteTouch(this))
    , giuw_(new PulsanteTouch(this))
    , command1_(new PulsanteTouch(QStringLiteral("CONFERMA"), this))
    , command2_(new PulsanteTouch(QStringLiteral("ANNULLA"), this))
    , command3_(new PulsanteTouch(QStringLiteral("AGGIUNGI ARTICOLO"), this))
    , command4_(new PulsanteTouch(QStringLiteral("TOGLI ARTICOLO"), this))
{
    setObjectName(QStringLiteral("off02"));
    setWindowTitle(QStringLiteral("Gestione offerta"));
    // The window frees itself after closing, so whoever keeps a pointer to it beyond that must
    // guard it, as the callback in aggiungiArticolo does.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(11910), pixelDaTwips(8520));
    // The confirmation reads the open ones by these rules.
    auto* numeri = new CaselleNumeriche(this);
    // The index doubles as the CasellaImporto value, here and in scegliTipo. These boxes must
    // exist before the layout, the keyboard links and the first scegliTipo, which all use them.
    for (size_t i = 0; i < importi_.size(); ++i) {
        importi_[i] = new QLineEdit(this);
        importi_[i]->setObjectName(nomeCasellaImporto(CasellaImporto(i)));
        importi_[i]->setMaxLength(10);
        numeri->dichiara(importi_[i], regolaImportoOfferta(CasellaImporto(i)));
    }
    sogliavw_->setMaxLength(10);
    // The value threshold is for display only: it is not among importi_, so scegliTipo never opens
    // it and testiCaselle does not read it.
    sogliavw_->setReadOnly(true);
    coloraCasella(sogliavw_, coloreCasellaBloccata);
    codw_->setReadOnly(true);
    descw_->setObjectName(QStringLiteral("descw"));
    descw_->setMaxLength(50);
    // Ten characters hold a date such as 31/12/2030, and the eight allowed below hold a time such
    // as 23:59:59.
    for (QLineEdit* data : {dat1w_, dat2w_}) data->setMaxLength(10);
    for (QLineEdit* ora : {h1w_, h2w_}) ora->setMaxLength(8);

    // "DATI OFFERTA"
    auto* dati = new QGroupBox(QStringLiteral("DATI OFFERTA"), this);
    auto* datiGriglia = new QGridLayout(dati);
    datiGriglia->addWidget(new QLabel(QStringLiteral("NUM."), dati), 0, 0);
    datiGriglia->addWidget(codw_, 1, 0);
    datiGriglia->addWidget(new QLabel(QStringLiteral("DESCRIZIONE"), dati), 0, 1, 1, 2);
    datiGriglia->addWidget(descw_, 1, 1, 1, 2);
    datiGriglia->addWidget(chkfid_, 1, 3);
    auto* dal = new QGroupBox(QStringLiteral("Dal"), dati);
    auto* dalStrato = new QVBoxLayout(dal);
    dalStrato->addWidget(dat1w_);
    dalStrato->addWidget(h1w_);
    auto* al = new QGroupBox(QStringLiteral("Al"), dati);
    auto* alStrato = new QVBoxLayout(al);
    alStrato->addWidget(dat2w_);
    alStrato->addWidget(h2w_);
    datiGriglia->addWidget(dal, 2, 0);
    datiGriglia->addWidget(al, 3, 0);
    auto* tipi = new QGroupBox(QStringLiteral("Tipo offerta"), dati);
    auto* tipiGriglia = new QGridLayout(tipi);
    int rigaOpzione = 0;
    for (const Opzione& o : opzioniTipo) {
        auto* opzione = new QRadioButton(QString::fromUtf8(o.caption), tipi);
        opzione->setObjectName(QString::fromLatin1(o.nome));
        tipiGriglia->addWidget(opzione, rigaOpzione++, 0);
        // Stored by the value of the type and not by its place on screen, so the table above can
        // be reordered without touching scegliTipo.
        opzioni_[size_t(o.tipo)] = opzione;
        const TipoOfferta tipo = o.tipo;
        // The click signal is used because setChecked does not emit it: scegliTipo can tick the
        // button itself without being called again.
        connect(opzione, &QRadioButton::clicked, this, [this, tipo] { scegliTipo(tipo); });
    }
    // Three rows of amounts: Prezzo and Punti Fidelity; Soglia (with the value threshold) and
    // Omaggio; Percentuale and Valore.
    struct Posto {
        QLineEdit* casella;
        const char* etichetta;
        int riga, colonna;
    };
    // Each entry puts its label on `riga` and its box on the row below, hence the rows 0, 2 and 4:
    // "Soglia" stands on row 2 and its box on row 3. The six rows used match the six options in
    // column 0.
    const Posto posti[] = {
        {importo(CasellaImporto::przw), "Prezzo", 0, 1},
        {importo(CasellaImporto::puntifw), "Punti Fidelity", 0, 3},
        {importo(CasellaImporto::sogliaw), "Soglia", 2, 1},
        {sogliavw_, "Soglia", 2, 2},
        {importo(CasellaImporto::omaggiow), "Omaggio", 2, 3},
        {importo(CasellaImporto::percw), "Percentuale", 4, 1},
        {importo(CasellaImporto::valw), "Valore", 4, 3},
    };
    for (const Posto& p : posti) {
        tipiGriglia->addWidget(new QLabel(QString::fromLatin1(p.etichetta), tipi), p.riga, p.colonna);
        tipiGriglia->addWidget(p.casella, p.riga + 1, p.colonna);
    }
    datiGriglia->addWidget(tipi, 2, 1, 2, 3);

    // "ARTICOLI IN OFFERTA"
    auto* articoli = new QGroupBox(QStringLiteral("ARTICOLI IN OFFERTA"), this);
    auto* articoliGriglia = new QGridLayout(articoli);
    impostaGrigliaElenco(flex1_, modello_, 2055, 400);
    articoliGriglia->addWidget(flex1_, 0, 0, 1, 2);
    articoliGriglia->addLayout(frecceElenco(suw_, giuw_, modello_, 700), 0, 2);
    articoliGriglia->addWidget(command3_, 1, 0);
    articoliGriglia->addWidget(command4_, 1, 1);

    auto* strato = new QVBoxLayout(this);
    strato->addWidget(dati);
    strato->addWidget(articoli);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(command1_);
    pulsanti->addStretch();
    pulsanti->addWidget(command2_);
    strato->addLayout(pulsanti);
    for (PulsanteTouch* p : {command1_, command2_, command3_, command4_}) p->setMinimumHeight(pixelDaTwips(700));
    command2_->setAnnulla(true);

    connect(command1_, &QPushButton::clicked, this, &off02::conferma);
    connect(command2_, &QPushButton::clicked, this, &QWidget::close);
    connect(command3_, &QPushButton::clicked, this, &off02::aggiungiArticolo);
    connect(command4_, &QPushButton::clicked, this, &off02::togli);
    connect(flex1_, &QTableView::clicked, this, [this](const QModelIndex& i) { scegliRiga(i.row()); });
    // A double click does not pass through the TOGLI button, so it checks that the button is
    // enabled; without the right it only chooses the row.
    connect(flex1_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        scegliRiga(i.row());
        if (command4_->isEnabled()) togli();
    });

    // The boxes are registered under the form's object name, so this has to follow setObjectName.
    const QString nome = objectName();
    registraCasella(nome, QStringLiteral("dat1w"), dat1w_);
    registraCasella(nome, QStringLiteral("dat2w"), dat2w_);
    registraCasella(nome, QStringLiteral("h1w"), h1w_);
    registraCasella(nome, QStringLiteral("h2w"), h2w_);
    registraCasella(nome, QStringLiteral("przw"), importo(CasellaImporto::przw));
    auto* caselle = new CaselleForm(this);
    caselle->collega(dat1w_, TipoTastiera::date, 1, 2850, 1800);
    caselle->collega(h1w_, TipoTastiera::date, 16, 2850, 1800);
    caselle->collega(dat2w_, TipoTastiera::date, 2, 2850, 3300);
    caselle->collega(h2w_, TipoTastiera::date, 17, 2850, 3300);
    caselle->collega(importo(CasellaImporto::przw), TipoTastiera::numerica, 52, 6480, 2700);
    for (QLineEdit* c : {codw_, descw_}) caselle->collega(c);
    // Starts at 1 to pass over the price box, already linked above with its numeric keyboard; this
    // relies on przw being the first CasellaImporto.
    for (size_t i = 1; i < importi_.size(); ++i) caselle->collega(importi_[i]);
    // All colours are put back first, so that only the box holding the focus is highlighted.
    // Locked boxes return early and keep their locked colour. Dates and times are selected whole,
    // so typing replaces them.
    caselle->alFuoco = [this](QWidget* preso) {
        ripristinaColoriCampi();
        auto* casella = qobject_cast<QLineEdit*>(preso);
        if (!casella || casella == codw_ || casella->isReadOnly()) return;
        coloraCasella(casella, coloreCasellaFuoco);
        if (casella == dat1w_ || casella == dat2w_ || casella == h1w_ || casella == h2w_) casella->selectAll();
    };

    // Opening: the number, today, the whole day, a price cut.
    statoCondiviso().codiceCorrente.clear();
    codw_->setText(QString::number(offerta_));
    const QString oggi = orologio().oggi().toString(QStringLiteral("dd/MM/yyyy"));
    dat1w_->setText(oggi);
    dat2w_->setText(oggi);
    h1w_->setText(QStringLiteral("00:00:00"));
    h2w_->setText(QStringLiteral("23:59:59"));
    scegliTipo(TipoOfferta::taglioPrezzo);
    // Comes after the default values because it overwrites them only when a row is found: a new
    // number keeps today's date, the whole day and the price cut.
    caricaOfferta();
    abilitaPulsanti();
}

void off02::ripristinaColoriCampi()
{
    coloraCasella(codw_, coloreCasellaBloccata);
    for (QLineEdit* c : {descw_, dat1w_, h1w_, dat2w_, h2w_}) coloraCasella(c, bianco);
    // The colour follows the read-only state, so a change of that state must come before this
    // call, as it does in scegliTipo.
    for (QLineEdit* c : importi_) coloraCasella(c, c->isReadOnly() ? coloreCasellaBloccata : bianco);
}

void off02::scegliTipo(TipoOfferta tipo)
{
    tipo_ = tipo;
    // Needed when the type is set from code, at opening or on loading; after a touch the button is
    // already ticked.
    opzioni_[size_t(tipo)]->setChecked(true);
    for (size_t i = 0; i < importi_.size(); ++i) {
        // Amounts typed for one type must not be carried into another, so every box is emptied,
        // open or not. Code that fills the boxes must therefore choose the type first.
        importi_[i]->clear();
        importi_[i]->setReadOnly(!casellaAperta(tipo, CasellaImporto(i)));
    }
    ripristinaColoriCampi();
}

void off02::caricaOfferta()
{
    // There are three outcomes: a row, no row, or a failed read. The last two both leave this
    // empty, and the flag below tells them apart.
    std::optional<OffertaLetta> letta;
    bool erroreLettura = false;
    try {
        letta = leggiOffertaEditor(datiCassa(statoCondiviso()), offerta_);
    } catch (const db::ErroreDatabase& errore) {
        erroreLettura = true;
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
    }
    // Only an offer known to have no row is new: a failed read saves nothing new over a stored one.
    nuova_ = !letta && !erroreLettura;
    if (letta) {
        const OffertaLetta& o = *letta;
        descw_->setText(o.descrizione);
        dat1w_->setText(o.dataInizio.toString(QStringLiteral("dd/MM/yyyy")));
        // A missing time shows as an empty box, not as midnight, and also replaces the default set
        // at opening.
        h1w_->setText(o.oraInizio ? o.oraInizio->toString(QStringLiteral("HH:mm:ss")) : QString());
        dat2w_->setText(o.dataFine.toString(QStringLiteral("dd/MM/yyyy")));
        h2w_->setText(o.oraFine ? o.oraFine->toString(QStringLiteral("HH:mm:ss")) : QString());
        // The type is worked out from the loaded amounts. It is chosen before they are shown
        // because scegliTipo empties their boxes.
        const TipoOfferta tipo = tipoOfferta(o.importi);
        scegliTipo(tipo);
        const ImportiOfferta& i = o.importi;
        // Each amount is remembered with the text it is shown by: left as shown, it is stored again
        // exactly (a head-office price in thousandths, an older discount of 150 %).
        CaselleNumeriche* numeri = CaselleNumeriche::del(this);
        numeri->ricorda({}, true);
        const auto mostra = [&](CasellaImporto casella, const QString& testo, double valore) {
            numeri->carica(importo(casella), testo, Valuta::daDouble(valore));
        };
        // Only the amounts that belong to the type are shown, and a missing one shows as 0.
        switch (tipo) {
        case TipoOfferta::sogliaOmaggio:
            mostra(CasellaImporto::sogliaw, comeIntero(i.soglia.value_or(0)), i.soglia.value_or(0));
            mostra(CasellaImporto::omaggiow, comeIntero(i.omaggio.value_or(0)), i.omaggio.value_or(0));
            break;
        case TipoOfferta::puntiFedelta:
            mostra(CasellaImporto::sogliaw, comeIntero(i.soglia.value_or(0)), i.soglia.value_or(0));
            mostra(CasellaImporto::puntifw, comeIntero(i.puntif.value_or(0)), i.puntif.value_or(0));
            break;
        case TipoOfferta::sogliaSenzaOmaggio:
            mostra(CasellaImporto::sogliaw, comeIntero(i.soglia.value_or(0)), i.soglia.value_or(0));
            // Set directly and not through `mostra`, as this box is not one of importi_; with no
            // stored value it stays blank.
            if (o.sogliav) sogliavw_->setText(comeIntero(*o.sogliav));
            break;
        case TipoOfferta::scontoPercentuale:
            mostra(CasellaImporto::percw, formattaPercentuale(i.sconto.value_or(0)), i.sconto.value_or(0));
            break;
        case TipoOfferta::scontoValore:
            mostra(CasellaImporto::valw, formattaImporto(i.scoval.value_or(0)), i.scoval.value_or(0));
            break;
        // Nothing of its own to show: the price is filled in after the switch for every type.
        case TipoOfferta::taglioPrezzo: break;
        }
        mostra(CasellaImporto::przw, formattaImporto(o.prezzo), o.prezzo);
        // Only the value 1 ticks the box; any other unticks it, and a missing one leaves it as it
        // was built.
        if (o.soloclienti) chkfid_->setChecked(*o.soloclienti == 1);
        // An offer its own check refuses as loaded has no such reading: the save writes it whole.
        const EsitoControlloOfferta mostrata = controllaOfferta(testiCaselle());
        // The reading comes from the same check that conferma runs, so the offer as loaded and the
        // offer as saved are expressed alike. For a new offer or a failed read this stays unset,
        // and the save receives it so.
        caricata_ = OffertaCaricata{
            o.timbro,
            mostrata.errore ? std::nullopt : std::optional(offertaCaricata(mostrata.offerta, tipo, o.importi))};
    }
    // Runs without a stored row too, so the grid has a query behind it when ricaricaArticoli
    // refreshes it after an article is added.
    eseguiElenco(*modello_, queryArticoliOfferta(offerta_), this);
    vedo();
}

void off02::vedo()
{
    impostaColonneElenco(flex1_, {1800, 5500, 1300, 2000, 0}, 1);
}

void off02::ricaricaArticoli()
{
    ricaricaElenco(*modello_, this);
    vedo();
}

// A missing `commessi` row grants nothing.
void off02::abilitaPulsanti()
{
    const bool gestione = leggiDirittiCollegato(this).concessa(QStringLiteral("offerte_gestione"));
    // Without the right the offer can be looked at and left with ANNULLA, but neither stored nor
    // given or relieved of articles. The boxes themselves are not locked by this.
    for (PulsanteTouch* p : {command1_, command3_, command4_}) p->setEnabled(gestione);
}

// Turns the box named by a failed check into its widget, so that conferma can put the focus where
// the mistake is.
QLineEdit* off02::casella(CasellaOfferta c) const
{
    switch (c) {
    case CasellaOfferta::descw: return descw_;
    case CasellaOfferta::dat1w: return dat1w_;
    case CasellaOfferta::dat2w: return dat2w_;
    case CasellaOfferta::h1w: return h1w_;
    case CasellaOfferta::h2w: return h2w_;
    case CasellaOfferta::przw: return importo(CasellaImporto::przw);
    case CasellaOfferta::sogliaw: return importo(CasellaImporto::sogliaw);
    case CasellaOfferta::omaggiow: return importo(CasellaImporto::omaggiow);
    case CasellaOfferta::percw: return importo(CasellaImporto::percw);
    case CasellaOfferta::valw: return importo(CasellaImporto::valw);
    case CasellaOfferta::puntifw: return importo(CasellaImporto::puntifw);
    }
    // Reached only by a value that no case names; the focus then falls on the description.
    return descw_;
}

// Gathers the boxes as typed, with no conversion, so that loading and confirming give
// controllaOfferta the same kind of input.
CaselleOffertaTesto off02::testiCaselle() const
{
    CaselleOffertaTesto testi;
    testi.descrizione = descw_->text();
    testi.dataInizio = dat1w_->text();
    testi.oraInizio = h1w_->text();
    testi.dataFine = dat2w_->text();
    testi.oraFine = h2w_->text();
    for (size_t i = 0; i < importi_.size(); ++i) testi.importi[i] = importi_[i]->text();
    testi.tipo = tipo_;
    testi.soloFidelity = chkfid_->isChecked();
    // The remembered amounts travel with the texts, so the check can give back the exact stored
    // value for a box left as it was shown.
    testi.caricati = CaselleNumeriche::del(this)->caricati();
    return testi;
}

void off02::conferma()
{
    // The check comes before the question, so the user is asked to confirm only an offer that can
    // be saved. `esito` holds the values from here on; later changes to the boxes do not reach it.
    const EsitoControlloOfferta esito = controllaOfferta(testiCaselle());
    if (esito.errore) {
        ShowMsg(esito.errore->messaggio, stileMsg::informazione, this);
        casella(esito.errore->casella)->setFocus();
        return;
    }
    if (ShowMsg(QStringLiteral("Sei sicuro di voler procedere?"), stileMsg::siNo + stileMsg::domanda, this)
        != rispostaMsg::si)
        return;
    // This changes only what is shown, as the offer to save is already in `esito`. If the save
    // fails, the zeros stay and the next CONFERMA reads them as typed.
    for (QLineEdit* c : importi_)
        if (c->text().trimmed().isEmpty()) c->setText(QStringLiteral("0"));
    OffertaSalvata salvata;
    try {
        // A thrown error leaves the window open with its texts, so CONFERMA can be tried again.
        salvata = salvaOfferta(datiCassa(statoCondiviso()), offerta_, nuova_, esito.offerta, orologio().adesso(),
                               caricata_);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    // When the offer was deleted elsewhere or no number is left, the window stays open and nuova_
    // is unchanged; only `salvata` goes on to the refresh and the close.
    switch (salvata.esito) {
    case OffertaSalvata::Esito::eliminata: ShowMsg(messaggioEliminatoAltrove, stileMsg::errore, this); return;
    case OffertaSalvata::Esito::esaurite: ShowMsg(messaggioOfferteEsaurite, stileMsg::errore, this); return;
    case OffertaSalvata::Esito::salvata: break;
    }
    if (salvata.numero != offerta_) {
        ShowMsg(QStringLiteral("ATTENZIONE!!! Il numero %1 è stato usato da un'altra postazione: l'offerta è stata "
                               "salvata con il numero %2.")
                    .arg(offerta_)
                    .arg(salvata.numero),
                stileMsg::informazione, this);
        // Updated after the message, which needs both numbers: an offer opened as 12 and stored as
        // 13 is reported with 12 first, then 13.
        offerta_ = salvata.numero;
        codw_->setText(QString::number(offerta_));
    } else {
        ShowMsg(QStringLiteral("Operazione eseguita con successo..."), stileMsg::informazione, this);
    }
    nuova_ = false;
    // The list is refreshed only after the save, so it reads the stored offer. An empty callback
    // is skipped.
    if (aggiornaElenco_) aggiornaElenco_();
    close();
}

void off02::scegliRiga(int riga)
{
    // A row out of range is ignored and the earlier choice stays, unlike in the list of offers,
    // where it is dropped.
    if (riga < 0 || riga >= modello_->rowCount()) return;
    // Kept as text, so a code such as 00123 does not lose its leading zeros.
    articoloSelezionato_ = modello_->valore(riga, 0).toString();
}

void off02::togli()
{
    if (!articoloSelezionato_) {
        ShowMsg(QStringLiteral("Selezionare prima l'articolo..."), stileMsg::informazione, this);
        return;
    }
    if (ShowMsg(QStringLiteral("Sei sicuro di voler togliere l'articolo selezionato dall'offerta?"),
                stileMsg::siNo + stileMsg::domanda, this)
        != rispostaMsg::si)
        return;
    try {
        // Only the link between the article and this offer is passed on; unsaved changes in the
        // boxes stay as they are. If it throws, the choice is kept and TOGLI can be repeated
        // without a new touch.
        togliArticoloDaOfferta(datiCassa(statoCondiviso()), *articoloSelezionato_, offerta_);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, this);
        return;
    }
    // The next removal needs a new touch: the rows have moved.
    articoloSelezionato_.reset();
    ricaricaArticoli();
}

void off02::aggiungiArticolo()
{
    statoCondiviso().codiceCorrente.clear();
    // The callback may run after this editor has been closed and freed; the guarded pointer is
    // then null and the refresh is skipped.
    QPointer<off02> editor = this;
    mostraSopra(new art06b(offerta_,
                           [editor] {
                               if (editor) editor->ricaricaArticoli();
                           }),
                this);
}

void off02::closeEvent(QCloseEvent* evento)
{
    // ANNULLA and a successful CONFERMA both leave through close(), so the on-screen keyboards are
    // put away here for either.
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}
