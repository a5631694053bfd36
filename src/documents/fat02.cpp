#include "documents/fat02.h"

#include "db/numeriItaliani.h"
#include "documents/aperturaClienti.h"
#include "documents/cancellazioneFattura.h"
#include "documents/cli04.h"
#include "documents/selettoreCodiceFattura.h"
#include "documents/totaliFattura.h"
#include "platform/orologio.h"
#include "printing/stampaCopiaFattura.h"
#include "shell/formNonDisponibili.h"
#include "till/basiDati.h"
#include "till/date.h"
#include "till/formAperti.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "widgets/caselleForm.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiere.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>

#include <array>

namespace {

constexpr quint32 coloreFinestra = 0xFFFFFF;  // the boxes' own background
constexpr quint32 coloreGiallo = 0x00FFFF;
constexpr quint32 coloreGialloChiaro = 0xC0FFFF;
constexpr quint32 coloreGrigio = 0xE0E0E0;
constexpr int larghezzeGriglia[] = {250, 500, 800, 1400, 3500, 800, 1000, 800, 650, 350, 350};
constexpr int colonneImporto[] = {6, 7, 11};

const QString nomiChiaro[] = {QStringLiteral("codarw"),  QStringLiteral("prezzow"), QStringLiteral("quanw"),
                              QStringLiteral("numerw"),  QStringLiteral("dataw"),   QStringLiteral("codcliw"),
                              QStringLiteral("codsedw"), QStringLiteral("scow"),    QStringLiteral("descrw")};
const QString nomiEvidenziati[] = {QStringLiteral("numerw"),  QStringLiteral("dataw"),   QStringLiteral("codcliw"),
                                   QStringLiteral("descliw"), QStringLiteral("codsedw"), QStringLiteral("codarw"),
                                   QStringLiteral("quanw"),   QStringLiteral("prezzow"), QStringLiteral("Ivaw"),
                                   QStringLiteral("umw"),     QStringLiteral("bolliw")};

// The boxes of line n of the VAT summary: code, taxable amount, tax, description.
std::array<QString, 4> nomiRiepilogo(int n)
{
    const QString s = QString::number(n);
    return {n == 6 ? QStringLiteral("Text10") : QStringLiteral("iva%1w").arg(s),
            n == 6 ? QStringLiteral("Text12") : QStringLiteral("impo%1w").arg(s), QStringLiteral("imps%1w").arg(s),
            QStringLiteral("divaw%1").arg(s)};
}

QString testoData(const QDate& data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace

fat02::fat02(QWidget* parent, int portaUdp)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , orviCTL1_(portaUdp)
{
    setObjectName(QStringLiteral("fat02"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(pixelDaTwips(12135), pixelDaTwips(8340));
    move(pixelDaTwips(120), pixelDaTwips(450));
    QFont carattere(QStringLiteral("Courier"));
    carattere.setPointSizeF(9.75);
    setFont(carattere);
    costruisci();
}

fat02* fat02::apri(QWidget* proprietario, int numero, int anno, const QString& codtipdoc, int portaUdp)
{
    auto* editor = new fat02(proprietario, portaUdp);
    editor->elenco_ = proprietario;
    editor->caricaDocumento(numero, anno, codtipdoc);
    mostraSopra(editor, proprietario);
    return editor;
}

QLineEdit* fat02::nuovaCasella(const QString& nome, int left, int top, int width, bool bloccata)
{
    auto* casella = new QLineEdit(this);
    casella->setObjectName(nome);
    casella->setGeometry(rettangoloDaTwips(left, top, width, 315));
    casella->setReadOnly(bloccata);
    casella->installEventFilter(this);
    caselle_.insert(nome, casella);
    return casella;
}

PulsanteTouch* fat02::nuovoPulsante(const QString& nome, const QString& caption, const QString& tooltip, int left)
{
    auto* pulsante = new PulsanteTouch(caption, this);
    pulsante->setObjectName(nome);
    pulsante->setToolTip(tooltip);
    pulsante->setGeometry(rettangoloDaTwips(left, 7560, 960, 600));
    pulsanti_.insert(nome, pulsante);
    return pulsante;
}

void fat02::costruisci()
{
    const auto etichetta = [this](const QString& testo, int left, int top, int width) {
        auto* l = new QLabel(testo, this);
        l->setGeometry(rettangoloDaTwips(left, top, width, 240));
    };
    // Header.
    etichetta(QStringLiteral("Numero"), 120, 60, 1100);
    nuovaCasella(QStringLiteral("numerw"), 120, 300, 1100);
    etichetta(QStringLiteral("Data"), 1300, 60, 1300);
    nuovaCasella(QStringLiteral("dataw"), 1300, 300, 1300)->setMaxLength(10);
    etichetta(QStringLiteral("Tipo documento"), 2700, 60, 1900);
    nuovaCasella(QStringLiteral("tipnumw"), 2700, 300, 500, true);
    nuovaCasella(QStringLiteral("tipdocw"), 3250, 300, 3300, true);
    etichetta(QStringLiteral("Trasportatore"), 6700, 60, 1900);
    nuovaCasella(QStringLiteral("codtraw"), 6700, 300, 800);
    nuovaCasella(QStringLiteral("destraw"), 7550, 300, 4400, true);
    etichetta(QStringLiteral("Cliente"), 120, 700, 1100);
    nuovaCasella(QStringLiteral("codcliw"), 120, 940, 1100);
    etichetta(QStringLiteral("Ragione Sociale"), 1300, 700, 2500);
    nuovaCasella(QStringLiteral("descliw"), 1300, 940, 4400)->setMaxLength(45);
    etichetta(QStringLiteral("Sede "), 5800, 700, 900);
    nuovaCasella(QStringLiteral("codsedw"), 5800, 940, 700);
    nuovaCasella(QStringLiteral("desedew"), 6550, 940, 2700, true)->setMaxLength(35);
    nuovaCasella(QStringLiteral("indisew"), 9300, 940, 2650, true)->setMaxLength(35);

    // Grid: a fixed column, then the row query's columns.
    flex1_ = new QTableWidget(0, 29, this);
    flex1_->setObjectName(QStringLiteral("flex1"));
    flex1_->setGeometry(rettangoloDaTwips(120, 1380, 11775, 3255));
    flex1_->verticalHeader()->hide();
    flex1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flex1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    flex1_->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList titoli{QString()};
    for (const ColonnaGriglia& c : colonneGrigliaFattura) titoli << QString::fromLatin1(c.titolo);
    flex1_->setHorizontalHeaderLabels(titoli);
    connect(flex1_, &QTableWidget::cellClicked, this, [this](int r, int) { scegliRiga(r); });

    // Entry line.
    struct CasellaRiga {
        const char* nome;
        const char* titolo;
        int larghezza;
        int lunghezza;
    };
    const CasellaRiga righe[] = {{"bnsw", " Ns", 500, 0},
                                 {"codarw", " Codice", 1000, 0},
                                 {"eanw", "   Codice Ean", 1500, 0},
                                 {"descrw", " Descrizione Articolo", 3500, 50},
                                 {"quanw", " Qua.tà", 900, 0},
                                 {"prezzow", "Prezzo V.", 1100, 0},
                                 {"scow", "Scon.", 650, 0},
                                 {"Ivaw", "Iva", 500, 2},
                                 {"umw", "UM", 500, 2},
                                 {"Statow", "Sta", 500, 1}};
    int left = 120;
    for (const CasellaRiga& r : righe) {
        etichetta(QString::fromUtf8(r.titolo), left, 4700, r.larghezza);
        QLineEdit* c = nuovaCasella(QString::fromLatin1(r.nome), left, 4940, r.larghezza);
        if (r.lunghezza) c->setMaxLength(r.lunghezza);
        left += r.larghezza + 30;
    }
    casella(QStringLiteral("bnsw"))->setReadOnly(true);
    casella(QStringLiteral("descrw"))->setReadOnly(true);
    coloraCasella(casella(QStringLiteral("descrw")), coloreGrigio);
    casella(QStringLiteral("codarw"))
        ->setToolTip(QStringLiteral("Clicca qui e poi premi F3 per ricercare un Articolo"));
    casella(QStringLiteral("quanw"))->setToolTip(QStringLiteral("Per note di credito quantità in negativo..."));
    casella(QStringLiteral("Ivaw"))
        ->setToolTip(QStringLiteral("Clicca qui e poi premi F3 per selezionare una Aliquota Iva"));
    casella(QStringLiteral("Statow"))->setToolTip(QStringLiteral("Immettere V=Vendita,O=Omaggio,S=Sconto Marce"));

    // VAT summary and totals.
    etichetta(QStringLiteral("Iva"), 120, 5350, 500);
    etichetta(QStringLiteral("  Imponibile"), 650, 5350, 1500);
    etichetta(QStringLiteral("  Imposta"), 2200, 5350, 1300);
    etichetta(QStringLiteral("Descrizione"), 3550, 5350, 2200);
    for (int n = 1; n <= 6; ++n) {
        const int top = 5590 + (n - 1) * 315;
        const std::array<QString, 4> nomi = nomiRiepilogo(n);
        nuovaCasella(nomi[0], 120, top, 500, true);
        nuovaCasella(nomi[1], 650, top, 1500, true);
        nuovaCasella(nomi[2], 2200, top, 1300, true);
        nuovaCasella(nomi[3], 3550, top, 2200, true);
    }
    const std::pair<const char*, const char*> totali[] = {
        {"quantiw", "Totale Quantità"}, {"timplw", "Imponibile "},    {"bolliw", "Bolli"},
        {"totscw", "Omaggi"},           {"tsconw", "Sconti"},         {"timpw", "Imponibile netto"},
        {"tivaw", "Totale imposta"},    {"totalew", "Totale Fattura"}};
    for (int i = 0; i < 8; ++i) {
        const int x = 6000 + (i % 2) * 3000;
        const int top = 5350 + (i / 2) * 540;
        etichetta(QString::fromUtf8(totali[i].second), x, top, 1750);
        nuovaCasella(QString::fromLatin1(totali[i].first), x + 1750, top, 1200, i != 2);
    }

    // Commands.
    const std::tuple<const char*, const char*, const char*> comandi[] = {
        {"Command1", "Ricalcola", "Ricalcola Totali"},
        {"Command3", "Canc.Riga", "Cancella riga selezionata"},
        {"Command7", "Annulla", "Annulla operazione di cancellazione riga"},
        {"Command8", "Note", "Inserisce Note"},
        {"Command11", "<<", "Fattura successiva "},
        {"Command12", ">>", "Fattura precedente"},
        {"Command4", "Nuova", "Nuova Fattura"},
        {"Command5", "Importa", "Importa scontrino da vendita"},
        {"Command10", "Blocca", "Blocca/sblocca fattura trasmessa in contabilità"},
        {"Command9", "Stampa", "Stampa Fattura"},
        {"Command6", "Cancella", "Cancella tutta la fattura"},
        {"Command2", "Esci", "Uscita programma"}};
    left = 120;
    for (const auto& [nome, caption, tooltip] : comandi) {
        nuovoPulsante(QString::fromLatin1(nome), QString::fromUtf8(caption), QString::fromUtf8(tooltip), left);
        left += 990;
    }
    pulsante(QStringLiteral("Command8"))->setColoreSfondo(coloreVb(coloreGialloChiaro));
    pulsante(QStringLiteral("Command5"))->setEnabled(false);
    pulsante(QStringLiteral("Command10"))->setEnabled(false);
    connect(pulsante(QStringLiteral("Command1")), &QPushButton::clicked, this, &fat02::caltot);
    connect(pulsante(QStringLiteral("Command3")), &QPushButton::clicked, this, &fat02::cancellaRiga);
    connect(pulsante(QStringLiteral("Command7")), &QPushButton::clicked, this, &fat02::annulla);
    connect(pulsante(QStringLiteral("Command8")), &QPushButton::clicked, this, &fat02::note);
    connect(pulsante(QStringLiteral("Command11")), &QPushButton::clicked, this, &fat02::indietro);
    connect(pulsante(QStringLiteral("Command12")), &QPushButton::clicked, this, &fat02::avanti);
    connect(pulsante(QStringLiteral("Command4")), &QPushButton::clicked, this, &fat02::nuovaFattura);
    connect(pulsante(QStringLiteral("Command9")), &QPushButton::clicked, this, &fat02::stampaCopia);
    connect(pulsante(QStringLiteral("Command6")), &QPushButton::clicked, this, &fat02::cancellaFattura);
    connect(pulsante(QStringLiteral("Command2")), &QPushButton::clicked, this, &fat02::esci);

    // The notes frame over the grid.
    frame1_ = new QGroupBox(QStringLiteral("Note"), this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(rettangoloDaTwips(2000, 1500, 7000, 2900));
    frame1_->setAutoFillBackground(true);
    box1_ = new QTextEdit(frame1_);
    box1_->setObjectName(QStringLiteral("box1"));
    box1_->setGeometry(rettangoloDaTwips(120, 300, 5700, 2450));
    auto* conferma = new PulsanteTouch(QStringLiteral("OK"), frame1_);
    conferma->setObjectName(QStringLiteral("Command14"));
    conferma->setToolTip(QStringLiteral("Conferma nota"));
    conferma->setGeometry(rettangoloDaTwips(5950, 300, 900, 700));
    auto* chiudi = new PulsanteTouch(QStringLiteral("Esci"), frame1_);
    chiudi->setObjectName(QStringLiteral("Command13"));
    chiudi->setToolTip(QStringLiteral("Uscita programma"));
    chiudi->setGeometry(rettangoloDaTwips(5950, 2050, 900, 700));
    pulsanti_.insert(QStringLiteral("Command14"), conferma);
    pulsanti_.insert(QStringLiteral("Command13"), chiudi);
    connect(conferma, &QPushButton::clicked, this, &fat02::confermaNota);
    connect(chiudi, &QPushButton::clicked, frame1_, &QWidget::hide);
    frame1_->hide();

    connect(casella(QStringLiteral("dataw")), &QLineEdit::textEdited, this, [this] { passoData(); });
    // The EAN of the line follows what is typed in its box.
    connect(casella(QStringLiteral("eanw")), &QLineEdit::textEdited, this,
            [this](const QString& testo) { riga_.codiceCorrente = testo.left(13).trimmed(); });
}

QLineEdit* fat02::casella(const QString& nome) const { return caselle_.value(nome); }

PulsanteTouch* fat02::pulsante(const QString& nome) const { return pulsanti_.value(nome); }

RigheFattura& fat02::righe()
{
    if (!righe_) righe_.emplace(dati_);
    return *righe_;
}

template <typename F>
bool fat02::conDatabase(F&& lavoro)
{
    try {
        lavoro();
        return true;
    } catch (const db::ErroreDatabase& e) {
        ShowMsg(messaggioErroreDatabase(e), stileMsg::errore, this);
        return false;
    }
}

void fat02::messaggio(const QString& testo, const QString& casellaFuoco, bool informazione)
{
    if (!testo.isEmpty())
        mostraMsgBoxDiSistema(testo, informazione ? stileMsg::informazione : stileMsg::errore, QString(), this);
    if (QLineEdit* c = casella(casellaFuoco)) {
        chiaro();
        c->setFocus();
        coloraCasella(c, coloreGiallo);
    }
}

void fat02::chiaro()
{
    for (const QString& nome : nomiChiaro) coloraCasella(casella(nome), coloreFinestra);
}

void fat02::evidenzia(QLineEdit* c)
{
    chiaro();
    coloraCasella(c, coloreGiallo);
}

void fat02::caricaDocumento(int numero, int anno, const QString& codtipdoc)
{
    const StatoCondiviso& stato = statoCondiviso();
    documento_ = {};
    documento_.chiave = {stato.codiceAzienda, anno, numero, codtipdoc,
                         codtipdoc == QLatin1String("F1") && anno == 2005 ? QStringLiteral("FA") : QString()};
    riga_ = {};
    numeroRiga_ = 0;
    riempimento_ = true;
    casella(QStringLiteral("tipnumw"))->setText(codtipdoc);
    casella(QStringLiteral("Statow"))->setText(QStringLiteral("V"));
    const bool letto = conDatabase([&] {
        dati_ = datiCassa(stato);
        ArchivioFattura& archivio = righe().archivio();
        archivio.carica(documento_);
        archivio.applicaAnagrafica(documento_);
    });
    casella(QStringLiteral("numerw"))->setText(QString::number(numero));
    casella(QStringLiteral("dataw"))->setText(testoData(documento_.nuovo ? orologio().oggi() : documento_.data));
    ultimaData_ = casella(QStringLiteral("dataw"))->text();
    casella(QStringLiteral("bolliw"))->setText(documento_.bolli);
    casella(QStringLiteral("codtraw"))->setText(documento_.codtra);
    casella(QStringLiteral("tipdocw"))->setText(documento_.descrizioneTipo);
    riempimento_ = false;
    abilitaRigaScelta(false);
    segnaFormAperto(formApertoCli03);
    setWindowTitle(QStringLiteral("Gestione Documenti  %1  %2  %3")
                       .arg(stato.codiceAzienda)
                       .arg(stato.ragioneSociale.leftJustified(30).left(30))
                       .arg(stato.annoLavoro));
    if (!letto) return;
    anagr();
    caltot();
}

TestataDigitata fat02::testataDigitata() const
{
    return {casella(QStringLiteral("numerw"))->text(),  casella(QStringLiteral("dataw"))->text(),
            casella(QStringLiteral("codsedw"))->text(), casella(QStringLiteral("desedew"))->text(),
            casella(QStringLiteral("bolliw"))->text(),  casella(QStringLiteral("codtraw"))->text()};
}

void fat02::anagr()
{
    AnagraficaFattura a;
    if (!conDatabase([&] { a = righe().archivio().applicaAnagrafica(documento_); })) return;
    riempimento_ = true;
    casella(QStringLiteral("descliw"))->clear();
    casella(QStringLiteral("desedew"))->clear();
    casella(QStringLiteral("indisew"))->clear();
    if (a.stato == AnagraficaFattura::Stato::sospeso) {
        riempimento_ = false;
        mostraMsgBoxDiSistema(messaggioClienteSospeso, stileMsg::informazione, QString(), this);
        return;
    }
    if (a.stato == AnagraficaFattura::Stato::attivo) {
        casella(QStringLiteral("codcliw"))->setText(QString::number(documento_.cliente));
        casella(QStringLiteral("descliw"))->setText(a.cognome);
    }
    if (a.sedeTrovata) {
        casella(QStringLiteral("desedew"))->setText(a.descrizioneSede);
        casella(QStringLiteral("indisew"))->setText(a.indirizzoSede);
        casella(QStringLiteral("codsedw"))->setText(QString::number(documento_.sede));
    }
    riempimento_ = false;
}

void fat02::creot()
{
    RifiutoTestata rifiuto = RifiutoTestata::nessuno;
    if (!conDatabase(
            [&] { rifiuto = righe().archivio().creot(documento_, testataDigitata(), statoCondiviso().codOperatore); }))
        return;
    if (rifiuto == RifiutoTestata::nessuno) {
        casella(QStringLiteral("bolliw"))->setText(documento_.bolli);
        return;
    }
    if (rifiuto == RifiutoTestata::senzaCliente) return;
    messaggio(messaggioRifiutoTestata(rifiuto), {}, rifiuto == RifiutoTestata::dataNonValida);
}

void fat02::mostraRiga()
{
    riempimento_ = true;
    const std::pair<const char*, const QString*> valori[] = {
        {"codarw", &riga_.codarw}, {"eanw", &riga_.eanw},       {"descrw", &riga_.descrw},
        {"quanw", &riga_.quanw},   {"prezzow", &riga_.prezzow}, {"scow", &riga_.scow},
        {"Ivaw", &riga_.ivaw},     {"umw", &riga_.umw},         {"Statow", &riga_.statow}};
    for (const auto& [nome, valore] : valori) casella(QString::fromLatin1(nome))->setText(*valore);
    box1_->setPlainText(riga_.nota);
    riempimento_ = false;
}

void fat02::leggiRiga()
{
    const std::pair<const char*, QString*> valori[] = {
        {"codarw", &riga_.codarw}, {"eanw", &riga_.eanw},       {"descrw", &riga_.descrw},
        {"quanw", &riga_.quanw},   {"prezzow", &riga_.prezzow}, {"scow", &riga_.scow},
        {"Ivaw", &riga_.ivaw},     {"umw", &riga_.umw},         {"Statow", &riga_.statow}};
    for (const auto& [nome, valore] : valori) *valore = casella(QString::fromLatin1(nome))->text();
    riga_.nota = box1_->toPlainText();
}

void fat02::dear()
{
    leggiRiga();
    std::optional<QString> esito;
    if (!conDatabase([&] { esito = righe().dear(riga_, documento_.cliente, documento_.chiave.codutente); })) return;
    mostraRiga();
    if (esito) messaggio(*esito);
}

void fat02::carica()
{
    leggiRiga();
    RigheFattura::Esito esito;
    const bool ok = conDatabase([&] {
        esito = righe().carica(documento_, riga_, testataDigitata(), casella(QStringLiteral("codcliw"))->text(),
                               statoCondiviso().codOperatore);
    });
    if (ok && esito.rifiuto) {
        // A refused store keeps the line, with the "0" put into an empty price or quantity.
        mostraRiga();
        messaggio(esito.rifiuto->messaggio, esito.rifiuto->casella, esito.rifiuto->informazione);
    } else if (ok) {
        numeroRiga_ = esito.numeroRiga;
        mostraRiga();
        casella(QStringLiteral("bnsw"))->clear();
        casella(QStringLiteral("numerw"))->setText(QString::number(documento_.chiave.numero));
        abilitaRigaScelta(false);
        casella(QStringLiteral("descrw"))->setReadOnly(true);
        coloraCasella(casella(QStringLiteral("descrw")), coloreGrigio);
        pulsante(QStringLiteral("Command8"))->setCaption(QStringLiteral("Note"));
        pulsante(QStringLiteral("Command8"))->setColoreSfondo(coloreVb(coloreGialloChiaro));
        casella(QStringLiteral("codarw"))->setFocus();
    }
    caltot();
}

void fat02::caltot()
{
    std::optional<TotaliFattura> totali;
    if (!conDatabase([&] {
            totali = CalcoloTotaliFattura(dati_).caltot(documento_.chiave, casella(QStringLiteral("bolliw"))->text());
        }))
        return;
    if (!totali) {
        messaggio(messaggioDatiNonValidi, QStringLiteral("bolliw"));
        return;
    }
    const TotaliFattura& t = *totali;
    if (t.righePresenti) {
        casella(QStringLiteral("quantiw"))->setText(testoNumero(t.quantita));
        casella(QStringLiteral("timplw"))->setText(formattaImporto(t.imponibileCalcolato));
        casella(QStringLiteral("totscw"))->setText(formattaImporto(t.omaggi));
        casella(QStringLiteral("tsconw"))->setText(formattaImporto(t.sconti));
        casella(QStringLiteral("timpw"))->setText(formattaImporto(t.imponibile));
        casella(QStringLiteral("tivaw"))->setText(formattaImporto(t.iva));
        casella(QStringLiteral("totalew"))->setText(formattaImporto(t.totale));
        casella(QStringLiteral("bolliw"))->setText(t.bolli);
        for (int n = 0; n < TotaliFattura::righeRiepilogo; ++n) {
            const std::array<QString, 4> nomi = nomiRiepilogo(n + 1);
            const std::optional<RigaRiepilogoFattura>& r = t.righeSchermo[n];
            casella(nomi[0])->setText(r ? r->codice : QString());
            casella(nomi[1])->setText(r ? formattaImporto(r->imponibile) : QString());
            casella(nomi[2])->setText(r ? formattaImporto(r->iva) : QString());
            casella(nomi[3])->setText(r ? r->descrizione : QString());
        }
    } else {
        for (const char* nome : {"quantiw", "timplw", "totscw", "tsconw", "timpw", "tivaw", "totalew"})
            casella(QString::fromLatin1(nome))->clear();
        for (int n = 1; n <= 6; ++n)
            for (const QString& nome : nomiRiepilogo(n)) casella(nome)->clear();
    }
    const std::optional<int> bns = leggiIntero(casella(QStringLiteral("bnsw"))->text());
    casella(QStringLiteral("bnsw"))->setText(QString::number(t.prossimaRiga.value_or(bns.value_or(0) + 1)));
    leggiPagina(paginaDellaRiga(numeroRiga_));
    riga_.statow = QStringLiteral("V");
    casella(QStringLiteral("Statow"))->setText(riga_.statow);
}

void fat02::leggiPagina(int inizio)
{
    if (!conDatabase([&] { pagina_ = righe().leggiPagina(documento_.chiave, inizio); })) return;
    vedo();
}

std::optional<int> fat02::primaRigaMostrata() const
{
    if (pagina_.isEmpty()) return std::nullopt;
    return pagina_.first().valori.value(colonnaRiga::ns).toInt();
}

void fat02::vedo()
{
    flex1_->setRowCount(static_cast<int>(pagina_.size()));
    for (int r = 0; r < pagina_.size(); ++r) {
        const QVariantList& valori = pagina_[r].valori;
        for (int c = 0; c < valori.size(); ++c) {
            const QVariant& v = valori[c];
            const bool importo =
                std::find(std::begin(colonneImporto), std::end(colonneImporto), c + 1) != std::end(colonneImporto);
            QString testo;
            if (!v.isNull())
                testo = importo ? formattaImporto(v.toDouble())
                                : (v.typeId() == QMetaType::Double ? testoNumero(v.toDouble()) : v.toString());
            flex1_->setItem(r, c + 1, new QTableWidgetItem(testo));
        }
    }
    for (int c = 0; c < static_cast<int>(std::size(larghezzeGriglia)); ++c)
        if (c != 6) flex1_->setColumnWidth(c, pixelDaTwips(larghezzeGriglia[c]));
}

void fat02::indietro() { leggiPagina(paginaPrecedente(primaRigaMostrata())); }

void fat02::avanti() { leggiPagina(paginaSuccessiva(primaRigaMostrata())); }

void fat02::abilitaRigaScelta(bool abilitata)
{
    pulsante(QStringLiteral("Command7"))->setEnabled(abilitata);
    pulsante(QStringLiteral("Command3"))->setEnabled(abilitata);
}

void fat02::scegliRiga(int r)
{
    if (r < 0 || r >= pagina_.size()) return;
    RigheFattura::prendiRiga(riga_, pagina_[r]);
    mostraRiga();
    casella(QStringLiteral("bnsw"))->setText(QString::number(riga_.rigaSelezionata));
    chiaro();
    abilitaRigaScelta(true);
    if (!riga_.rigaNota) {
        evidenzia(casella(QStringLiteral("codarw")));
        casella(QStringLiteral("codarw"))->setFocus();
        return;
    }
    casella(QStringLiteral("descrw"))->setReadOnly(false);
    evidenzia(casella(QStringLiteral("descrw")));
    casella(QStringLiteral("descrw"))->setFocus();
    frame1_->show();
    frame1_->raise();
}

void fat02::annulla()
{
    const QString scow = casella(QStringLiteral("scow"))->text();
    const QString statow = casella(QStringLiteral("Statow"))->text();
    const bool nota = riga_.rigaNota;
    const QString testoNota = box1_->toPlainText();
    riga_.svuota();
    riga_.scow = scow;
    riga_.statow = statow;
    riga_.rigaNota = nota;
    riga_.nota = testoNota;
    mostraRiga();
    casella(QStringLiteral("bnsw"))->clear();
    abilitaRigaScelta(false);
    coloraCasella(casella(QStringLiteral("descrw")), coloreGrigio);
}

void fat02::cancellaRiga()
{
    if (riga_.rigaSelezionata == 0) return;
    bool trasmessa = false;
    const bool ok = conDatabase([&] { trasmessa = !righe().cancellaRiga(documento_, riga_.rigaSelezionata); });
    if (!ok) return;
    if (trasmessa) {
        messaggio(messaggioFatturaTrasmessa);
        return;
    }
    annulla();
    caltot();
}

void fat02::note()
{
    if (frame1_->isVisible()) {
        frame1_->hide();
        if (riga_.rigaNota && !box1_->toPlainText().isEmpty()) carica();
    } else {
        frame1_->show();
        frame1_->raise();
        box1_->setFocus();
    }
    if (riga_.rigaNota) return;
    riga_.rigaNota = true;
    riempimento_ = true;
    casella(QStringLiteral("Ivaw"))->setText(QStringLiteral("0"));
    casella(QStringLiteral("prezzow"))->setText(QStringLiteral("0"));
    casella(QStringLiteral("umw"))->setText(QStringLiteral("PZ"));
    casella(QStringLiteral("quanw"))->setText(QStringLiteral("0"));
    riempimento_ = false;
    chiaro();
    casella(QStringLiteral("descrw"))->setReadOnly(false);
    coloraCasella(casella(QStringLiteral("descrw")), coloreGiallo);
    pulsante(QStringLiteral("Command8"))->setColoreSfondo(coloreVb(coloreGiallo));
    pulsante(QStringLiteral("Command8"))->setCaption(QStringLiteral("Ins.Note"));
}

void fat02::confermaNota()
{
    frame1_->hide();
    casella(QStringLiteral("descrw"))->setText(box1_->toPlainText().left(50));
    casella(QStringLiteral("quanw"))->setFocus();
}

void fat02::esci()
{
    // A new invoice is kept or discarded whole: answered No, it goes as a deletion would take it.
    const std::optional<int> bns = leggiIntero(casella(QStringLiteral("bnsw"))->text());
    bool haRighe = false;
    conDatabase([&] { haRighe = !righe().leggiPagina(documento_.chiave, 1).isEmpty(); });
    if (documento_.nuovo && haRighe && bns.value_or(0) > 1) {
        const int risposta = mostraMsgBoxDiSistema(QStringLiteral("Vuoi conferma questa fattura?"),
                                                   stileMsg::siNo | stileMsg::domanda, QString(), this);
        if (risposta == rispostaMsg::si) {
            creot();
        } else if (!conDatabase([&] { CancellazioneFattura(dati_).cancella(documento_); })) {
            return;
        }
    }
    close();
}

void fat02::nuovaFattura()
{
    creot();
    const StatoCondiviso& stato = statoCondiviso();
    std::optional<int> ultimo;
    if (!conDatabase([&] {
            ultimo =
                righe().archivio().ultimoNumero(stato.codiceAzienda, documento_.chiave.codtipdoc, stato.annoLavoro);
        }))
        return;
    const int numero = ultimo ? *ultimo + 1 : documento_.chiave.numero;
    const int anno = ultimo ? stato.annoLavoro : documento_.chiave.anno;
    const QString tipo = documento_.chiave.codtipdoc;
    QWidget* elenco = elenco_;
    close();
    apri(elenco, numero, anno, tipo);
}

void fat02::cancellaFattura()
{
    const int risposta = mostraMsgBoxDiSistema(
        QStringLiteral("Attenzione!!! Sei sicuro di voler Cancellare questa Fattura ?"),
        stileMsg::siNo | stileMsg::errore | stileMsg::secondoPulsante, QStringLiteral("Cancellazione Fattura"), this);
    if (risposta != rispostaMsg::si) return;
    bool cancellata = false;
    if (!conDatabase([&] { cancellata = CancellazioneFattura(dati_).cancella(documento_); })) return;
    if (!cancellata) {
        messaggio(messaggioFatturaTrasmessa);
        return;
    }
    QPointer<QWidget> elenco = elenco_;
    close();
    // The list is built again without the deleted invoice.
    if (elenco && elenco->objectName() == QLatin1String("ristampa03")) {
        QWidget* sopra = elenco->parentWidget();
        elenco->close();
        apriForm(FormCassa::ristampa03, sopra);
    }
}

void fat02::stampaCopia()
{
    const StatoCondiviso& stato = statoCondiviso();
    const int risposta =
        ShowMsg(QStringLiteral("Sei sicuro di voler ristampare la fattura? La stampa sarà NON fiscale."),
                stileMsg::siNo | stileMsg::domanda, titoloVesk, this, 0, -1, -1);
    if (risposta != rispostaMsg::si || stato.tipoStampante != TipoStampante::orviControllo) return;
    conDatabase(
        [&] { CopiaFattura(stato, orviCTL1_).stampaCopiaFattura(documento_.chiave, stato.codOperatore, this); });
}

void fat02::passoData()
{
    if (riempimento_) return;
    QLineEdit* dataw = casella(QStringLiteral("dataw"));
    const PassoData passo = ::passoData(dataw->text(), ultimaData_, orologio().oggi());
    if (!passo.cambiata) return;
    if (passo.rifiutata)
        mostraMsgBoxDiSistema(messaggioDataNonCorretta, stileMsg::informazione, QString(), this);
    else
        ultimaData_ = passo.testo;
    dataw->setText(passo.testo);
}

void fat02::passoAnagrafica(const QString& nome)
{
    const bool sede = nome == QLatin1String("codsedw");
    const std::optional<int> codice = leggiIntero(casella(nome)->text());
    if (!codice) {
        messaggio(messaggioDatiNonValidi, nome);
        return;
    }
    (sede ? documento_.sede : documento_.cliente) = *codice;
    anagr();
    casella(sede ? QStringLiteral("codarw") : QStringLiteral("codsedw"))->setFocus();
    if (casella(QStringLiteral("descliw"))->text().isEmpty() && documento_.cliente != 0) {
        messaggio(messaggioClienteNonTrovato, QStringLiteral("codcliw"));
    } else if (sede && casella(QStringLiteral("desedew"))->text().isEmpty() && documento_.sede != 0) {
        messaggio(QStringLiteral("ATTENZIONE !!!! Codice Sede non esistente in Archivio ..."), nome);
    } else {
        creot();
    }
}

void fat02::passoArticolo()
{
    const PassoArticolo passo = ::passoArticolo(casella(QStringLiteral("codarw"))->text());
    if (passo.esito == PassoArticolo::Esito::nulla) return;
    if (passo.esito == PassoArticolo::Esito::nonValido) {
        messaggio(messaggioDatiNonValidi);
        return;
    }
    leggiRiga();
    riga_.codiceCorrente = passo.codiceCorrente;
    riga_.codiceArticoloCorrente = passo.codiceArticolo;
    if (passo.cerca) {
        std::optional<QString> esito;
        if (!conDatabase([&] { esito = righe().dear(riga_, documento_.cliente, documento_.chiave.codutente); })) return;
        mostraRiga();
        if (esito) messaggio(*esito);
    }
    evidenzia(casella(QStringLiteral("quanw")));
    casella(QStringLiteral("quanw"))->setFocus();
}

void fat02::passoRiga(const QString& nome)
{
    // A picked row keeps its article: another article is a new row after the old one is deleted.
    const QString codarw = casella(QStringLiteral("codarw"))->text();
    const bool controllo =
        !riga_.codiceArticoloScelto.isEmpty() && (nome != QLatin1String("Ivaw") || !codarw.isEmpty());
    if (controllo && codarw != riga_.codiceArticoloScelto) {
        messaggio(nome == QLatin1String("prezzow")
                      ? QStringLiteral("ATTENZIONE!!! Codici articoli diversi. Devi prima cancellare il vecchio "
                                       "articolo e inserire il nuovo ...")
                      : QStringLiteral("ATTENZIONE !!!! Codici articoli diversi. Devi prima cancellare il vecchio "
                                       "articolo e inserire il nuovo ..."));
        return;
    }
    if (nome == QLatin1String("prezzow")) {
        QLineEdit* prezzow = casella(nome);
        prezzow->setText(prezzow->text().replace(QLatin1Char('.'), QLatin1Char(',')));
    }
    carica();
}

void fat02::tastoFunzione(const QString& nome, int tasto)
{
    QLineEdit* box = casella(nome);
    const auto selettore = [this, box](const QString& titolo, const QueryElenco& query,
                                       QLineEdit* descrizione = nullptr) {
        QPointer<QLineEdit> destinazione = box;
        QPointer<QLineEdit> dsc = descrizione;
        SelettoreCodiceFattura::apri(this, titolo, query,
                                     [destinazione, dsc](const QString& codice, const QString& testo) {
                                         if (destinazione) destinazione->setText(codice);
                                         if (dsc) dsc->setText(testo);
                                         if (destinazione) destinazione->setFocus();
                                     });
    };
    const auto clienti = [this] {
        QPointer<fat02> editor = this;
        cli04::apriSelettore(this, [editor](int codice) {
            if (editor) editor->casella(QStringLiteral("codcliw"))->setText(QString::number(codice));
        });
    };
    if (nome == QLatin1String("codarw") && tasto == Qt::Key_F12) {
        close();
    } else if (nome == QLatin1String("codarw") && tasto == Qt::Key_F3) {
        selettore(QStringLiteral("Articoli"), queryArticoliFattura());
    } else if (nome == QLatin1String("Ivaw") && tasto == Qt::Key_F3) {
        selettore(QStringLiteral("Aliquote Iva"), queryAliquoteFattura());
    } else if (nome == QLatin1String("codsedw") && tasto == Qt::Key_F3) {
        selettore(QStringLiteral("Sedi"), querySediFattura(documento_.cliente));
    } else if (nome == QLatin1String("codtraw") && (tasto == Qt::Key_F3 || tasto == Qt::Key_F4)) {
        selettore(QStringLiteral("Trasportatori"), queryTrasportatoriFattura(), casella(QStringLiteral("destraw")));
    } else if ((nome == QLatin1String("codcliw") || nome == QLatin1String("descliw")) && tasto == Qt::Key_F3) {
        clienti();
    } else if (nome == QLatin1String("codcliw") && tasto == Qt::Key_F4) {
        const std::optional<int> codice = leggiIntero(box->text());
        bool esiste = false;
        if (codice && *codice != 0)
            conDatabase(
                [&] { esiste = righe().archivio().anagr(*codice, 0).stato != AnagraficaFattura::Stato::nonTrovato; });
        if (!esiste) {
            clienti();
            return;
        }
        // The customer record reads the customer it opens on from the hand-over value.
        statoCondiviso().clienteSelezionato = *codice;
        apriSchedaCliente(this);
    } else if (nome == QLatin1String("descliw") && tasto == Qt::Key_F4) {
        clienti();
    }
}

bool fat02::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* box = qobject_cast<QLineEdit*>(oggetto);
    if (!box) return QWidget::eventFilter(oggetto, evento);
    const QString nome = box->objectName();
    if (evento->type() == QEvent::FocusIn) {
        if (std::find(std::begin(nomiEvidenziati), std::end(nomiEvidenziati), nome) != std::end(nomiEvidenziati)) {
            evidenzia(box);
            if (nome == QLatin1String("quanw") || nome == QLatin1String("prezzow")) box->selectAll();
        }
        return false;
    }
    if (evento->type() == QEvent::MouseButtonDblClick && box->text().isEmpty()) {
        if (nome == QLatin1String("codarw") || nome == QLatin1String("codsedw")) tastoFunzione(nome, Qt::Key_F3);
        if (nome == QLatin1String("codcliw")) tastoFunzione(nome, Qt::Key_F3);
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    const int tasto = static_cast<QKeyEvent*>(evento)->key();
    if (tasto == Qt::Key_F3 || tasto == Qt::Key_F4 || tasto == Qt::Key_F12) {
        tastoFunzione(nome, tasto);
        return true;
    }
    if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
    const auto fuoco = [this](const char* c) { casella(QString::fromLatin1(c))->setFocus(); };
    if (nome == QLatin1String("numerw"))
        fuoco("dataw");
    else if (nome == QLatin1String("dataw")) {
        creot();
        fuoco("codcliw");
    } else if (nome == QLatin1String("codcliw") || nome == QLatin1String("codsedw"))
        passoAnagrafica(nome);
    else if (nome == QLatin1String("descliw") || nome == QLatin1String("desedew"))
        fuoco("codarw");
    else if (nome == QLatin1String("codtraw"))
        creot();
    else if (nome == QLatin1String("codarw"))
        passoArticolo();
    else if (nome == QLatin1String("descrw"))
        fuoco("quanw");
    else if (nome == QLatin1String("eanw")) {
        riga_.codiceCorrente = box->text().left(13).trimmed();
        if (!box->text().isEmpty()) carica();
    } else if (nome == QLatin1String("quanw")) {
        box->setText(box->text().left(15).replace(QLatin1Char('.'), QLatin1Char(',')));
        fuoco("prezzow");
    } else if (nome == QLatin1String("prezzow") || nome == QLatin1String("scow") || nome == QLatin1String("Ivaw"))
        passoRiga(nome);
    else if (nome == QLatin1String("umw") || nome == QLatin1String("Statow"))
        carica();
    else if (nome == QLatin1String("bolliw"))
        caltot();
    else
        return false;
    return true;
}

void fat02::closeEvent(QCloseEvent* evento)
{
    chiudiTastiereCaricate();
    QWidget::closeEvent(evento);
}
