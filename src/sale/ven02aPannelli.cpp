// The layouts of the sale screen and the keys that switch between them.
#include "db/database.h"
#include "db/numeriItaliani.h"
#include "platform/registro.h"
#include "printing/dispositivoFiscale.h"
#include "sale/tessera.h"
#include "sale/ven02a.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"
#include "till/statoCondiviso.h"
#include "till/tabellaArticoli.h"
#include "till/valoriNominati.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/slotTastiere.h"
#include "widgets/tastiere.h"

#include <QApplication>

#include <QCursor>
#include <QLabel>
#include <QLineEdit>

#include <initializer_list>

namespace {

constexpr int slotDichiarato = 51;  // numeric keyboard slot of the declared amount

// The code box of the article editor just opened over the screen, or null when none opened.
QLineEdit* casellaCodiceEditore(QWidget* schermo)
{
    QList<QWidget*> editori = schermo->findChildren<QWidget*>(QStringLiteral("art15"));
    for (QWidget* finestra : QApplication::topLevelWidgets())
        if (finestra->objectName() == QLatin1String("art15") && !editori.contains(finestra)) editori << finestra;
    for (auto e = editori.crbegin(); e != editori.crend(); ++e)
        if ((*e)->isVisible())
            if (auto* casella = (*e)->findChild<QLineEdit*>(QStringLiteral("eanw"))) return casella;
    return nullptr;
}

using Cornice = ven02a::Cornice;

struct Posizione {
    Cornice cornice;
    int left;
    int top;
};

// One of the three base layouts: the frames shown (all others hidden), where some of them go, and
// which frames it enables and disables (a frame it does not name keeps its state).
struct Disposizione {
    std::initializer_list<Cornice> mostrate;
    std::initializer_list<Posizione> posizioni;
    std::initializer_list<Cornice> abilitate;
    std::initializer_list<Cornice> disabilitate;
};

constexpr Cornice tutte[] = {Cornice::Frame1, Cornice::numeri,    Cornice::Frame2,     Cornice::home,
                             Cornice::rep1,   Cornice::pagamento, Cornice::Frame4,     Cornice::funzioni2,
                             Cornice::totax,  Cornice::Frame3,    Cornice::visualizza, Cornice::infoFr};

const Disposizione disposizioneHome{
    {Cornice::Frame1, Cornice::Frame2, Cornice::home, Cornice::numeri, Cornice::rep1},
    {{Cornice::Frame1, 0, 0},
     {Cornice::numeri, 7500, 0},
     {Cornice::Frame2, 0, 4500},
     {Cornice::home, 2175, 4500},
     {Cornice::rep1, 7500, 4500}},
    {Cornice::Frame1, Cornice::Frame2, Cornice::home, Cornice::numeri, Cornice::pagamento, Cornice::rep1},
    {Cornice::Frame3, Cornice::funzioni2, Cornice::infoFr, Cornice::totax, Cornice::visualizza},
};

const Disposizione disposizionePagamento{
    {Cornice::pagamento, Cornice::numeri, Cornice::Frame4},
    {{Cornice::pagamento, 0, 0}, {Cornice::numeri, 7500, 0}, {Cornice::Frame4, 7500, 4500}},
    {Cornice::pagamento, Cornice::numeri, Cornice::Frame4},
    {Cornice::Frame1, Cornice::Frame2, Cornice::home, Cornice::rep1, Cornice::funzioni2, Cornice::totax,
     Cornice::Frame3, Cornice::visualizza, Cornice::infoFr},
};

const Disposizione disposizioneFunzioni{
    {Cornice::Frame1, Cornice::Frame2, Cornice::funzioni2, Cornice::numeri},
    {{Cornice::Frame1, 0, 0}, {Cornice::numeri, 7500, 0}, {Cornice::Frame2, 0, 4500}, {Cornice::funzioni2, 2175, 4500}},
    {Cornice::Frame1, Cornice::Frame2, Cornice::funzioni2, Cornice::numeri},
    {Cornice::Frame3, Cornice::home, Cornice::infoFr, Cornice::pagamento, Cornice::rep1, Cornice::totax,
     Cornice::visualizza},
};

void sposta(QWidget* cornice, int left, int top) { cornice->move(pixelDaTwips(left), pixelDaTwips(top)); }

void applica(const ven02a& schermo, const Disposizione& disposizione)
{
    for (const Cornice c : tutte)
        schermo.cornice(c)->setVisible(std::find(disposizione.mostrate.begin(), disposizione.mostrate.end(), c)
                                       != disposizione.mostrate.end());
    for (const Posizione& p : disposizione.posizioni) sposta(schermo.cornice(p.cornice), p.left, p.top);
    for (const Cornice c : disposizione.abilitate) schermo.cornice(c)->setEnabled(true);
    for (const Cornice c : disposizione.disabilitate) schermo.cornice(c)->setEnabled(false);
}

}  // namespace

void ven02a::mostraHome()
{
    applica(*this, disposizioneHome);
    indietro_->hide();
    contanti_->show();
}

void ven02a::mostraPagamento()
{
    applica(*this, disposizionePagamento);
    tot2w_->setCaption(formattaImporto(leggiNumero(totcow_->text()).value_or(0)));
    for (PulsanteTouch* casella : pagamentiCaselle_) casella->setCaption(formattaImporto(0.0));
}

void ven02a::mostraFunzioni()
{
    applica(*this, disposizioneFunzioni);
    indietro_->show();
    contanti_->hide();
}

void ven02a::toggleFunzioni(bool abilita)
{
    for (const Cornice c : {Cornice::Frame1, Cornice::numeri, Cornice::Frame2, Cornice::funzioni2})
        cornice(c)->setEnabled(abilita);
}

namespace {

// A panel over the function keys: shown in front of them, which are disabled meanwhile.
void mostraPannello(ven02a& schermo, ven02a::Cornice nome, int left, int top)
{
    schermo.mostraFunzioni();
    QWidget* pannello = schermo.cornice(nome);
    pannello->show();
    sposta(pannello, left, top);
    pannello->raise();
    schermo.toggleFunzioni(false);
    pannello->setEnabled(true);
}

}  // namespace

void ven02a::mostraTotali() { mostraPannello(*this, Cornice::totax, 0, 0); }

void ven02a::mostraTessera()
{
    mostraPannello(*this, Cornice::Frame3, 2250, 1500);
    tessw_->setFocus();
}

void ven02a::mostraPrezzo() { mostraPannello(*this, Cornice::visualizza, 2250, 1500); }

void ven02a::mostraInfo()
{
    mostraPannello(*this, Cornice::infoFr, 0, 0);
    // The retry of a held document, whichever form began it, on every printer type; the driver's
    // command file may wait for it too.
    const StatoCondiviso& c = statoCondiviso();
    bool tenuto = false;
    try {
        tenuto = DispositivoFiscale::tenuto(c).has_value();
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logSale).noquote() << "The print journal cannot be read:" << errore.testo();
    }
    Frame8_->setVisible(tenuto || c.tipoStampante == TipoStampante::orviDriver);
}

void ven02a::abilitaTastiFunzione(bool abilita, PulsanteTouch* tasto)
{
    for (PulsanteTouch* barra : {indietro_, pagam_, funz_}) barra->setEnabled(abilita);
    uscita_->setEnabled(true);
    cornice(Cornice::numeri)->setEnabled(abilita);
    for (PulsanteTouch* funzione : tastiFunzioneScontrino_) funzione->setEnabled(funzione == tasto || abilita);
}

QString ven02a::calcolaResiduo() { return testoNumero(pagamento_.calcolaResiduo()); }

void ven02a::cal_saldo()
{
    const StatoCondiviso& c = statoCondiviso();
    try {
        mostraSaldo(saldo_.calcolaSaldo(dati(), c.codiceAzienda, c.codOperatore, c.numeroCassa));
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore,
                                        QStringLiteral("ATTENZIONE!!! Impossibile calcolare i totali della cassa.\n")),
                stileMsg::errore, this);
    }
}

void ven02a::mostraSaldo(const TotaliCassa& t)
{
    const std::pair<const char*, QString> caselle[] = {
        {"cow", formattaImporto(t.contanti)},
        {"nofiscaw", formattaImporto(t.nonFiscale)},
        {"prw", formattaImporto(t.prelievi)},
        {"tiw", formattaImporto(t.tickets)},
        {"caw", formattaImporto(t.carte)},
        {"baw", formattaImporto(t.bancomat)},
        {"saw", formattaImporto(t.saldo)},
        {"apw", formattaImporto(t.apertura)},
        {"tvw", formattaImporto(t.venditeFiscali())},
        {"saldocw", formattaImporto(double(t.saldoc))},
        {"ttw", formattaImporto(t.totaleVendite())},
        {"accontow", formattaImporto(t.acconti)},
        {"versamentow", formattaImporto(t.versamenti)},
    };
    for (const auto& [nome, testo] : caselle) caselleTotali_.value(QString::fromLatin1(nome))->setText(testo);
}

void ven02a::funz_Click()
{
    stato_.pannelloFunzioniAperto = true;
    mostraFunzioni();
    eanw_->setFocus();
    QCursor::setPos(0, 0);
}

void ven02a::indietro_Click()
{
    mostraHome();
    stato_.pannelloFunzioniAperto = false;
    eanw_->setFocus();
}

void ven02a::totale_Click()
{
    cal_saldo();
    if (!stato_.abilitazioni.visualizzaTotali) {
        // The detail boxes go with their titled frames and stay hidden while the screen lives.
        for (QLabel* dettaglio : dettagliTotali_) dettaglio->parentWidget()->hide();
    }
    mostraTotali();
}

void ven02a::Command1_Click()
{
    mostraFunzioni();
    eanw_->setFocus();
}

// The card panel in a shop with loyalty cards, the customer credit form in one without.
void ven02a::cliente_Click()
{
    if (!autorizzaTasto(stato_.abilitazioni.clienti)) return;
    if (statoCondiviso().prefissoTessera != 0)
        mostraTessera();
    else if (!inStampa())
        apriFormConStampanteLibera(FormCassa::cli05);
}

void ven02a::cercaTessera(const QString& nonTrovato)
{
    const QString testo = normalizzaTesseraCercata(tessw_->text());
    tessw_->setText(testo);
    if (testo.isEmpty() || testo.size() > 13) {
        ShowMsg(QStringLiteral("Qui devi inserire il codice Tessera del cliente..."), stileMsg::informazione, this);
        return;
    }
    std::optional<int> cliente;
    try {
        cliente = cercaClienteTessera(dati(), testo);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile leggere i clienti.\n")),
                stileMsg::errore, this);
        return;
    }
    if (!cliente) {
        ShowMsg(nonTrovato, stileMsg::errore, this);
        return;
    }
    statoCondiviso().clienteSelezionato = *cliente;
    tessw_->clear();
    mostraFunzioni();
    eanw_->setFocus();
    apriForm(FormCassa::cli01, this);
}

void ven02a::articolo_Click()
{
    if (!autorizzaTasto(stato_.abilitazioni.articoli)) return;
    mostraPrezzo();
    riceanw_->setFocus();
}

// The code of the price check opens its article in the article editor; a code not in the articles may
// be created there at once.
void ven02a::cercaPrezzo()
{
    const QString testo = riceanw_->text().trimmed();
    riceanw_->setText(testo);
    if (testo.isEmpty() || testo.size() > 13) {
        ShowMsg(QStringLiteral("Barcode non valido ..."), stileMsg::informazione, this);
        return;
    }
    StatoCondiviso& c = statoCondiviso();
    // No check digit and no digit test: the code is looked up as it was typed.
    const QString codice = testo.rightJustified(13, QLatin1Char('0'));
    bool trovato = false;
    try {
        trovato = TabellaArticoli().esiste(dati(), codice);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Impossibile leggere gli articoli.\n")),
                stileMsg::errore, this);
        return;
    }
    c.codiceCorrente = codice;
    // The editor opened from the sale screen, for a new code as well.
    c.modoEditorArticolo.clear();
    if (trovato) {
        riceanw_->clear();
        mostraFunzioni();
        eanw_->setFocus();
        apriForm(FormCassa::art15, this);
        return;
    }
    if (ShowMsg(QStringLiteral("ATTENZIONE!!! Codice EAN non trovato. Vuoi inserirlo ? "), stileMsg::siNo, this)
        == rispostaMsg::si) {
        c.articoloDaVendita = QStringLiteral("S");
        apriForm(FormCassa::art15, this);
        // The editor's code box shows the code as typed, without the zeros of the lookup.
        if (auto* codiceEditor = casellaCodiceEditore(this)) codiceEditor->setText(testo);
    }
    riceanw_->clear();
    riceanw_->repaint();
    riceanw_->setFocus();
}

void ven02a::chiudiPrezzo()
{
    riceanw_->clear();
    mostraFunzioni();
    eanw_->setFocus();
}

void ven02a::apriListaPagamenti(int tipoPagamento)
{
    statoCondiviso().tipoPagamentoRicerca = tipoPagamento;
    apriFormConStampanteLibera(FormCassa::ristampa06);
}

// With the on-screen keyboards in use the numeric one types into the box; otherwise it takes typing.
void ven02a::dichiaratow_Click()
{
    if (!usaTastieraVideo(statoCondiviso().tipoStampante)) return;
    impostaTastieraNum(slotDichiarato, 1500, 4500, this);
    mostraTastieraNum();
}

void ven02a::MyButton4_Click() { apriFormConStampanteLibera(FormCassa::ristampa03); }

void ven02a::MyButton5_Click() { apriForm(FormCassa::lis05, this); }
