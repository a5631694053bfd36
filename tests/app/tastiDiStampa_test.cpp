#include "app/formDisponibili.h"
#include "db/database.h"
#include "documents/cli04.h"
#include "documents/cli05.h"
#include "documents/fat02.h"
#include "documents/fatturaImmediata.h"
#include "documents/pannelloIntestatario.h"
#include "history/ristampa05.h"
#include "masterdata/ali04.h"
#include "masterdata/ope01.h"
#include "platform/orologio.h"
#include "printing/esitoStampa.h"
#include "sale/ven02a.h"
#include "shell/main.h"
#include "support/cassaDiProva.h"
#include "support/chiusuraFinestre.h"
#include "support/datiCassaOrvi.h"
#include "support/fatturaVerdi.h"
#include "support/orviDellaBuild.h"
#include "support/orviDellaCassa.h"
#include "support/tempiOrviBrevi.h"
#include "till/abilitazioni.h"
#include "till/aperturaCassa.h"
#include "till/contatoriAnno.h"
#include "till/msgBox.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

constexpr int anno = 2024;

// A till of printer type "7" whose Orvi device, the simulator, hangs on COM 3 through the build's
// control: operator 1 with every right, the receipt counters at 41, the department ALIMENTARI, a float
// of 253,80, the customer VERDI, on 10/05/2024 at 9:30. Every window it opened goes with it.
class CassaOrvi {
public:
    CassaOrvi()
    {
        const QSqlDatabase d = dati();
        preparaDatiCassaOrvi(d, anno);
        db::esegui(d,
                   QStringLiteral("INSERT INTO clienti (codcliente, cognome, piva, indirizzo, citta, codfis, "
                                  "stato) VALUES (9, 'VERDI', '01234567890', 'VIA PO 2', 'TORINO', '1', 'A')"));

        StatoCondiviso& s = stato();
        s.codiceAzienda = 1;
        s.codOperatore = 1;
        s.nomeOperatore = QStringLiteral("MASTER");
        s.annoLavoro = anno;
        caricaConfigurazioneCassa(s, d);
        registraFormDisponibili();
    }
    ~CassaOrvi() { chiudiTutteLeFinestre(); }

    QSqlDatabase dati() const { return cassa.dati(); }
    StatoCondiviso& stato() const { return cassa.stato(); }

    // VENDITA, over no menu.
    ven02a* vendita()
    {
        if (!schermo) schermo = ven02a::apri(nullptr);
        return schermo.data();
    }

    // A line of 12,50 on the department key, as the cashier rings it.
    void vendiRiga()
    {
        vendita()->findChild<QLineEdit*>(QStringLiteral("eanw"))->setText(QStringLiteral("1250"));
        premi(vendita(), "rep1");
    }

    // That line sold and paid in cash: receipt 42, printed.
    void chiudiScontrino()
    {
        vendiRiga();
        premi(vendita(), "contanti");
    }

    // The key `nome` (its name, else its caption) of `dove` that the operator sees, pressed.
    static void premi(QWidget* dove, const char* nome)
    {
        ASSERT_TRUE(dove) << nome;
        const QString testo = QString::fromUtf8(nome);
        QList<PulsanteTouch*> visti;
        for (PulsanteTouch* p : dove->findChildren<PulsanteTouch*>())
            if ((p->objectName() == testo || p->caption() == testo) && p->isVisibleTo(dove->window())) visti << p;
        ASSERT_EQ(visti.size(), 1) << "key " << nome << " of " << dove->objectName().toStdString();
        ASSERT_TRUE(visti.first()->isEnabled()) << "key " << nome;
        visti.first()->click();
    }

    // The open window named `nome`.
    static QWidget* finestra(const char* nome)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(nome) && w->isVisible()) return w;
        return nullptr;
    }

    // The device's commands but the customer display's, which is no document.
    QStringList documenti() const
    {
        QStringList comandi;
        for (const QString& c : dispositivo.comandi())
            if (!c.startsWith(QStringLiteral("7/0/"))) comandi << c;
        return comandi;
    }

    CassaDiProva cassa;
    // Every box the till shows, answered as the operator does: the queued answers first, No to the
    // retry of a print (a device that stays busy would be asked forever), else the box's first key.
    QStringList detti;
    QList<int> risposte;
    SostituzioneMsgBox msgBox{[this](const RichiestaMsgBox& richiesta) {
        detti << richiesta.prompt;
        if (!risposte.isEmpty()) return risposte.takeFirst();
        if (domandaDiRiprova(richiesta.prompt)) return rispostaMsg::no;
        return insiemePulsanti(richiesta.stile).pulsanti.first().codice;
    }};
    OrologioFisso orologioFisso{QDateTime(QDate(anno, 5, 10), QTime(9, 30))};
    ImpostazioneOrologio impostazioneOrologio{orologioFisso};
    // Started by the test: the build's control registered, the simulator on its pty.
    OrviDellaBuild dispositivo;
    OrviDellaCassa orviDellaCassa{ControlloOrvi::portaUdpPredefinita, tempiOrviBrevi};
    QPointer<ven02a> schermo;
};

// What the journal holds while the key is pressed: a document of each kind, of a number that is not the
// sale screen's, and the sale screen's own receipt in progress.
enum class Tenuto { scontrino, movimento, fattura, copia, servizio, scontrinoInCorso };

const char* nomeTenuto(Tenuto t)
{
    switch (t) {
    case Tenuto::scontrino: return "S, another receipt";
    case Tenuto::movimento: return "M";
    case Tenuto::fattura: return "FA";
    case Tenuto::copia: return "C";
    case Tenuto::servizio: return "R";
    case Tenuto::scontrinoInCorso: return "S, the receipt in progress";
    }
    return "";
}

StampaInSospeso tenuto(Tenuto t, const StatoCondiviso& s)
{
    StampaInSospeso d;
    d.anno = s.annoLavoro;
    d.fermo = StampaInSospeso::Fermo::noto;
    switch (t) {
    case Tenuto::scontrino:
        d.numero = 90;
        d.statoRiga = QStringLiteral("F");
        d.comandi = QStringList{QStringLiteral("5/1/12.50////"), QStringLiteral("W/")};
        break;
    case Tenuto::movimento:
        d.documento = documentoInSospeso::movimento;
        d.numero = 91;
        d.statoRiga = QStringLiteral("N");
        d.comandi = QStringList{QStringLiteral("j/Operatore MASTER/"), QStringLiteral("m/")};
        break;
    case Tenuto::fattura:
        d.documento = documentoInSospeso::fattura;
        d.numero = 5;
        d.comandi = QStringList{QStringLiteral("3/F/CLOSE/")};
        break;
    case Tenuto::copia:
        d.documento = documentoInSospeso::copia;
        d.numero = 41;
        d.comandi = QStringList{QStringLiteral("7/1/1/NUMERO PEZZI 1/"), QStringLiteral("m/")};
        break;
    case Tenuto::servizio:
        d.documento = documentoInSospeso::servizio;
        d.comandi = QStringList{QStringLiteral("7/1/3/- - PRELIEVI - -/"), QStringLiteral("m/")};
        break;
    case Tenuto::scontrinoInCorso:
        d.numero = s.numeroDocumento;
        d.statoRiga = QStringLiteral("F");
        d.comandi = QStringList{QStringLiteral("W/")};
        break;
    }
    return d;
}

using Passi = std::function<void(CassaOrvi&)>;

// One key of the till that sends a document to the fiscal device: the form, the key(s) the operator
// presses, what it prints, how the till comes to it (not part of what is checked) and the presses.
struct TastoDiStampa {
    const char* nome;  // the row's name among the tests
    const char* form;
    const char* tasto;
    const char* funzione;
    Passi prepara;
    Passi premi;
    // The sale screen's key that does not itself end the receipt in progress: with that receipt held, it
    // is refused with the receipt's own message.
    bool ancheScontrinoInCorso = false;
    // The kinds the key finishes by design instead of being refused (a held invoice is finished by
    // CONFERMA of the invoice form).
    std::set<Tenuto> finisce = {};
    // What the operator is told instead of the busy message, where the key prints nothing on type "7".
    QString messaggio = {};
};

void nulla(CassaOrvi&) {}

void vendita(CassaOrvi& c) { c.vendita(); }

void rigaInVendita(CassaOrvi& c) { c.vendiRiga(); }

void conScontrinoChiuso(CassaOrvi& c) { c.chiudiScontrino(); }

// The functions panel of the sale screen, then `nomi` on it.
Passi funzioni(std::initializer_list<const char*> nomi)
{
    const QList<const char*> tasti(nomi);
    return [tasti](CassaOrvi& c) {
        CassaOrvi::premi(c.vendita(), "funz");
        for (const char* nome : tasti) CassaOrvi::premi(c.vendita(), nome);
    };
}

// `nome` of the sale screen.
Passi premiInVendita(const char* nome)
{
    return [nome](CassaOrvi& c) { CassaOrvi::premi(c.vendita(), nome); };
}

// The money movement `nome` begun on the functions panel and its amount of 50,00 entered.
Passi movimentoIniziato(const char* nome)
{
    return [nome](CassaOrvi& c) {
        funzioni({nome})(c);
        c.vendita()->findChild<QLineEdit*>(QStringLiteral("eanw"))->setText(QStringLiteral("5000"));
        CassaOrvi::premi(c.vendita(), "ci");
    };
}

// "Ristampa Scontrino" and the choice `scelta` of its menu.
Passi ristampa(int scelta)
{
    return [scelta](CassaOrvi& c) {
        c.risposte << scelta;
        CassaOrvi::premi(c.vendita(), "ristampa");
    };
}

// 10,00 typed on the sale screen.
void importoDigitato(CassaOrvi& c)
{
    c.vendita()->findChild<QLineEdit*>(QStringLiteral("eanw"))->setText(QStringLiteral("1000"));
}

// The last receipt in the receipt view, through CONSULTAZIONE SCONTRINI and the list's VEDI.
void vistaScontrino(CassaOrvi& c)
{
    c.chiudiScontrino();
    funzioni({"forza"})(c);
    QWidget* elenco = CassaOrvi::finestra("ristampa01");
    ASSERT_TRUE(elenco);
    auto* giorno = elenco->findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_TRUE(giorno);
    giorno->clear();
    QTest::keyClicks(giorno, QStringLiteral("10/05/2024"));
    auto* griglia = elenco->findChild<QTableView*>(QStringLiteral("flex1"));
    ASSERT_TRUE(griglia);
    ASSERT_GE(griglia->model()->rowCount(), 1);
    const QRect riga = griglia->visualRect(griglia->model()->index(0, 0));
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, riga.center());
    CassaOrvi::premi(elenco, "vedi");
    ASSERT_TRUE(CassaOrvi::finestra("ristampa02"));
}

// The first customer of the list of an invoice or credit form, touched.
void scegliCliente(PannelloIntestatario& pannello)
{
    QTableView* clienti = pannello.flex1();
    ASSERT_GE(clienti->model()->rowCount(), 1);
    QTest::mouseClick(clienti->viewport(), Qt::LeftButton, {},
                      clienti->visualRect(clienti->model()->index(0, 1)).center());
}

// The invoice of the last receipt to VERDI, stored, in the invoice editor.
void fatturaAperta(CassaOrvi& c)
{
    c.chiudiScontrino();
    const FatturaRegistrata fattura = registraFatturaVerdi(c.dati(), anno);
    ASSERT_EQ(fattura.esito, FatturaRegistrata::Esito::registrata);
    fat02::apri(nullptr, fattura.numero, anno, tipoDocumentoFattura);
}

ristampa05* prelievi(CassaOrvi&)
{
    if (auto* aperto = qobject_cast<ristampa05*>(CassaOrvi::finestra("ristampa05"))) return aperto;
    ristampa05::apri(nullptr);
    return qobject_cast<ristampa05*>(CassaOrvi::finestra("ristampa05"));
}

// A withdrawal of one 20 euro note, confirmed and printed.
void preleva(CassaOrvi& c)
{
    ristampa05* form = prelievi(c);
    ASSERT_TRUE(form);
    CassaOrvi::premi(form, "PRELIEVO");
    form->pezziw(3)->setText(QStringLiteral("1"));
    CassaOrvi::premi(form, "Conferma e Stampa Prelievo");
}

void menuPrincipale(CassaOrvi&) { mostraMenuPrincipale(); }

// Every key of the till that sends a document to the fiscal device on printer type "7". The list was
// found, and is checked again, with these searches from the project's folder, following each caller up
// to the key that runs it:
//   grep -rn 'stampanteOccupata(\|scontrinoInStampa(\|inStampa()' src --include=*.cpp
//   grep -rnE '\b(apriCassetto|stampaCambioTurno|stampaTotali|stampaControlloReparti|caricaRepartiOrvi|
//       CopiaFattura|ristampa|stampaPrelievo|stampaListaPrelievi|stampaMovimento|stampaFattura|
//       stampaScontrinoFiscale|stampaNonFiscale|chiudiNonFiscale|eseguiTestStampa|stampaProvaAvvio|
//       eseguiProgrammaChiusura|mandaFileDITRON|inviaServizioOrvi|inviaDocumentoOrvi|riprendi)\w*\('
//       src --include=*.cpp | grep -v '^src/printing/'     (the pattern and the command on one line)
//   grep -rn '\.invia(\|inizializza(' src --include=*.cpp   (a link opened outside the writers)
// Left out, on purpose: the customer display's lines ("7/0/", no document); the troubleshooting panel's
// forced close (MyButton1) and retry (MyButton2), which end the held document themselves, and its
// reprint by number (MyButton6), which has no action; `ristampa2ORVI` and the line-by-line Dravenol
// writer, which no key of type "7" reaches; the closing program's own prints, behind its key here.
const std::vector<TastoDiStampa>& tastiDiStampa()
{
    static const std::vector<TastoDiStampa> tasti = {
        // The main menu.
        {"avvio", "main", "(the login's end: the menu loads)", "stampaProvaAvvio", nulla, menuPrincipale},
        {"testStampa", "main", "TEST STAMPA", "eseguiTestStampa", menuPrincipale,
         [](CassaOrvi&) { CassaOrvi::premi(CassaOrvi::finestra("main"), "test"); }},
        {"chiusuraFiscale", "main", "CHIUSURA FISCALE MANUALE", "eseguiProgrammaChiusura (the Z closing)",
         menuPrincipale, [](CassaOrvi&) { CassaOrvi::premi(CassaOrvi::finestra("main"), "chiusfisc"); }},

        // The sale screen.
        {"contanti", "ven02a", "CONTANTI", "ChiusuraScontrino::stampaContanti -> stampaScontrinoFiscale", rigaInVendita,
         [](CassaOrvi& c) { CassaOrvi::premi(c.vendita(), "contanti"); }},
        {"stampaScontrino", "ven02a", "PAGAMENTO, STAMPA SCONTRINO",
         "ChiusuraScontrino::stampa -> stampaScontrinoFiscale", rigaInVendita,
         [](CassaOrvi& c) {
             CassaOrvi::premi(c.vendita(), "pagam");
             CassaOrvi::premi(c.vendita(), "stampa");
         }},
        {"preconto", "ven02a", "Ristampa Scontrino, preconto", "chiudiNonFiscale(P) -> stampaNonFiscale", rigaInVendita,
         ristampa(1)},
        {"nonFiscale", "ven02a", "Ristampa Scontrino, non fiscale", "chiudiNonFiscale(N) -> stampaNonFiscale",
         rigaInVendita, ristampa(7)},
        // Offered only while no receipt is in progress.
        {"copiaPrecedente", "ven02a", "Ristampa Scontrino, copia del precedente",
         "stampaPrecedenteNonFiscale -> stampaNonFiscale", conScontrinoChiuso, ristampa(4)},
        {"versamentoIniziato", "ven02a", "FUNZIONI, VERSAMENTO", "MovimentiCassa::iniziabile", vendita,
         funzioni({"versamento"}), true},
        // The end of a money movement: the movement is the document in progress, which its key resumes
        // when it is the one held.
        {"versamento", "ven02a", "VERSAMENTO (the amount typed)", "MovimentiCassa::termina -> stampaMovimentoORVIZIR",
         movimentoIniziato("versamento"), premiInVendita("versamento")},
        {"prelievo", "ven02a", "PRELIEVO (the amount typed)", "MovimentiCassa::termina -> stampaMovimentoORVIZIR",
         movimentoIniziato("prelievo"), premiInVendita("prelievo")},
        {"fondoCassa", "ven02a", "FONDO CASSA (the amount typed)", "MovimentiCassa::termina -> stampaMovimentoORVIZIR",
         movimentoIniziato("fondo"), premiInVendita("fondo")},
        {"acconto", "ven02a", "Acconto (the amount typed)", "MovimentiCassa::acconto -> stampaMovimentoORVIZIR",
         importoDigitato, premiInVendita("acconto"), true},
        {"cassetto", "ven02a", "FUNZIONI, APRI CASSETTO", "apriCassetto -> apriCassettoORVIZIR", vendita,
         funzioni({"apri"}), true},
        {"cambioTurno", "ven02a", "FUNZIONI, TOTALI, Stampa",
         "RapportiCassa -> stampaCambioTurnoORVIZIR, stampaTotaliORVIzir", vendita, funzioni({"totale", "Command8"}),
         true},
        {"controlloReparti", "ven02a", "FUNZIONI, GESTIONE PROBLEMI, Controllo Reparti",
         "RapportiCassa -> stampaControlloReparti", vendita, funzioni({"info", "MyButton8"}), true},
        {"fattura",
         "ven02a + cli04",
         "PAGAMENTO, Stampa Fattura, CONFERMA",
         "cli04::conferma -> stampaFatturaTamno/Pel",
         rigaInVendita,
         [](CassaOrvi& c) {
             CassaOrvi::premi(c.vendita(), "pagam");
             CassaOrvi::premi(c.vendita(), "stampaFattura");
             // Refused at the sale screen's key, the invoice form does not open.
             auto* fattura = qobject_cast<cli04*>(CassaOrvi::finestra("cli04"));
             if (!fattura) return;
             scegliCliente(fattura->pannello());
             CassaOrvi::premi(fattura, "CONFERMA");
         },
         true,
         {Tenuto::fattura}},

        // The receipt view, from CONSULTAZIONE SCONTRINI.
        {"ristampaScontrino", "ristampa02", "RISTAMPA", "ristampaORVIZIR", vistaScontrino,
         [](CassaOrvi&) { CassaOrvi::premi(CassaOrvi::finestra("ristampa02"), "stampa"); }},

        // The invoice editor.
        {"copiaFattura", "fat02", "RISTAMPA (Command9)", "CopiaFattura::stampaCopiaFattura", fatturaAperta,
         [](CassaOrvi&) { CassaOrvi::premi(CassaOrvi::finestra("fat02"), "Command9"); }},

        // The withdrawals.
        {"prelievoStampato", "ristampa05", "PRELIEVO, Conferma e Stampa Prelievo", "stampaPrelievoORVIZIR", nulla,
         preleva},
        {"listaPrelievi", "ristampa05", "Stampa", "stampaListaPrelieviORVIZIR", preleva,
         [](CassaOrvi& c) { CassaOrvi::premi(prelievi(c), "Stampa"); }},
        {"totaliPrelievi", "ristampa05", "TOTALI, Stampa", "stampaCambioTurnoORVIZIR, stampaTotaliORVIzir", nulla,
         [](CassaOrvi& c) {
             ristampa05* form = prelievi(c);
             ASSERT_TRUE(form);
             CassaOrvi::premi(form, "TOTALI");
             CassaOrvi::premi(form->totax(), "Stampa");
         }},

        // The departments and the operators.
        {"aggiornaReparti", "ali04", "Aggiorna Cassa Fisc.", "caricaRepartiOrvi", nulla,
         [](CassaOrvi&) {
             ali04::apri(nullptr);
             CassaOrvi::premi(CassaOrvi::finestra("ali04"), "Aggiorna Cassa Fisc.");
         }},
        {"totaliReparti", "ali04", "STAMPA", "stampaTotaliReparti -> stampaTotaliORVIzir", nulla,
         [](CassaOrvi&) {
             ali04::apri(nullptr);
             CassaOrvi::premi(CassaOrvi::finestra("ali04"), "STAMPA");
         }},
        // On type "7" the operators' report prints nothing; the key asks the journal first all the same.
        {"totaliOperatori", "ope01", "STAMPA", "stampaTotaliOperatori", nulla,
         [](CassaOrvi&) {
             auto* form = new ope01;
             form->show();
             CassaOrvi::premi(form, "STAMPA");
         }},

        // The credit form prints its statements on Ditron printers only: on type "7" it says so.
        {"saldaCrediti",
         "ven02a + cli05",
         "PAGAMENTO, Crediti, SALDA E STAMPA",
         "saldaStampaCrediti -> mandaFileDITRON",
         rigaInVendita,
         [](CassaOrvi& c) {
             CassaOrvi::premi(c.vendita(), "pagam");
             CassaOrvi::premi(c.vendita(), "MyButton3");
             auto* crediti = qobject_cast<cli05*>(CassaOrvi::finestra("cli05"));
             ASSERT_TRUE(crediti);
             scegliCliente(crediti->pannello());
             QTabWidget* schede = crediti->pannello().tab1();
             for (int i = 0; i < schede->count(); ++i)
                 if (schede->tabText(i) == QLatin1String("Situazione")) schede->setCurrentIndex(i);
             CassaOrvi::premi(crediti, "SALDA E STAMPA");
         },
         false,
         {},
         QStringLiteral("ATTENZIONE!!! La stampa dei crediti è disponibile solo con stampanti Ditron ...")},
        {"totaliCrediti",
         "ven02a + cli05",
         "PAGAMENTO, Crediti, STAMPA TOTALI",
         "stampaTotaliCrediti -> mandaFileDITRON",
         rigaInVendita,
         [](CassaOrvi& c) {
             CassaOrvi::premi(c.vendita(), "pagam");
             CassaOrvi::premi(c.vendita(), "MyButton3");
             CassaOrvi::premi(CassaOrvi::finestra("cli05"), "STAMPA TOTALI");
         },
         false,
         {},
         QStringLiteral("ATTENZIONE!!! La stampa dei crediti è disponibile solo con stampanti Ditron ...")},
    };
    return tasti;
}

void PrintTo(const TastoDiStampa& tasto, std::ostream* os) { *os << tasto.form << " | " << tasto.tasto; }

class TastiDiStampa : public ::testing::TestWithParam<TastoDiStampa> {};

// While the device holds any kind of document in part, every key that prints on it sends nothing and
// tells the operator why: the receipt's own message where the held document is the sale screen's
// receipt in progress, the busy message otherwise. The journal keeps the held document as it was.
TEST_P(TastiDiStampa, RifiutatoMentreIlDispositivoTieneUnDocumento)
{
    const TastoDiStampa& tasto = GetParam();
    for (const Tenuto tipo : {Tenuto::scontrino, Tenuto::movimento, Tenuto::fattura, Tenuto::copia, Tenuto::servizio,
                              Tenuto::scontrinoInCorso}) {
        if (tasto.finisce.count(tipo)) continue;
        if (tipo == Tenuto::scontrinoInCorso && !tasto.ancheScontrinoInCorso) continue;
        SCOPED_TRACE(std::string(tasto.form) + " | " + tasto.tasto + " | " + tasto.funzione + " | held "
                     + nomeTenuto(tipo));
        CassaOrvi cassa;
        if (!cassa.dispositivo.avviaSuPty()) return;

        if (tipo == Tenuto::scontrinoInCorso) cassa.vendiRiga();
        tasto.prepara(cassa);
        const StampaInSospeso tenuta = tenuto(tipo, cassa.stato());
        salvaStampaInSospeso(cassa.dati(), tenuta);
        cassa.dispositivo.azzeraRegistrazioni();
        const qsizetype prima = cassa.detti.size();

        tasto.premi(cassa);

        EXPECT_TRUE(cassa.documenti().isEmpty()) << cassa.documenti().join('\n').toStdString();
        const QStringList detti = cassa.detti.mid(prima);
        const QString atteso = tipo == Tenuto::scontrinoInCorso ? messaggioScontrinoInStampa()
            : tasto.messaggio.isEmpty()                         ? messaggioStampanteOccupata()
                                                                : tasto.messaggio;
        EXPECT_EQ(detti.count(atteso), 1) << detti.join('\n').toStdString();
        EXPECT_EQ(detti.value(detti.size() - 1).toStdString(), atteso.toStdString());
        const std::optional<StampaInSospeso> dopo = documentoSulDispositivo(cassa.dati());
        ASSERT_TRUE(dopo);
        EXPECT_TRUE(dopo->stessoDocumento(tenuta));
        EXPECT_EQ(dopo->comandi, tenuta.comandi);
    }
}

INSTANTIATE_TEST_SUITE_P(OgniTasto, TastiDiStampa, ::testing::ValuesIn(tastiDiStampa()),
                         [](const ::testing::TestParamInfo<TastoDiStampa>& info) {
                             return std::string(info.param.nome);
                         });

// The departments' programming the device refuses in part: the refusal's box comes once the journal
// holds where the device stopped. A setting refused leaves nothing open on the device, so a till stopped
// at the box holds nothing journaled: the device is not taken for busy. The next department still goes.
TEST(ProgrammazioneReparti, RifiutoNelDiarioPrimaDelMessaggio)
{
    CassaOrvi cassa;
    if (!cassa.dispositivo.avviaSuPty()) return;
    db::esegui(cassa.dati(),
               QStringLiteral("INSERT INTO reparti (reparto, posizione, descrizione, iva, flagAttiv) "
                              "VALUES (2, 2, 'BEVANDE', '22', 'S')"));
    SimulatoreOrvi::RispostaComando rifiuto;
    rifiuto.errore = "15";
    cassa.dispositivo.rifiuta(QStringLiteral("D/1/"), rifiuto, 1);
    const QString avviso = QStringLiteral("Reparto non aggiornato o inserito=1");
    bool mostrato = false;
    std::optional<StampaInSospeso> alMessaggio;
    const SostituzioneMsgBox fermata([&](const RichiestaMsgBox& richiesta) {
        if (richiesta.prompt == avviso) {
            mostrato = true;
            alMessaggio = DispositivoFiscale::tenuto(cassa.stato());
        }
        return insiemePulsanti(richiesta.stile).pulsanti.first().codice;
    });

    ali04::apri(nullptr);
    CassaOrvi::premi(CassaOrvi::finestra("ali04"), "Aggiorna Cassa Fisc.");

    ASSERT_TRUE(mostrato);
    EXPECT_FALSE(alMessaggio) << alMessaggio->comandi.join('\n').toStdString();
    const QStringList inviati = cassa.documenti();
    EXPECT_TRUE(std::any_of(inviati.cbegin(), inviati.cend(),
                            [](const QString& c) { return c.startsWith(QStringLiteral("D/2/")); }))
        << inviati.join('\n').toStdString();
    EXPECT_FALSE(documentoSulDispositivo(cassa.dati()));
}

// An invoice whose closing payment the device took with its reply lost, the till then stopped with
// its form: the restarted till's sale screen, on a sale of its own, ends it from the troubleshooting
// panel. The device ended one invoice; the journal keeps nothing of it, since the stored invoice is
// its booking and no form is left to end it.
TEST(FatturaTenuta, FinitaDalPannelloDiUnAltraVenditaNonRestaNelDiario)
{
    CassaOrvi cassa;
    if (!cassa.dispositivo.avviaSuPty()) return;
    const SostituzioneMsgBox risposte([&cassa](const RichiestaMsgBox& richiesta) {
        cassa.detti << richiesta.prompt;
        if (domandaDiRiprova(richiesta.prompt) || richiesta.prompt.contains(QStringLiteral("Forzare")))
            return int(rispostaMsg::no);
        return insiemePulsanti(richiesta.stile).pulsanti.first().codice;
    });
    cassa.vendiRiga();
    cassa.dispositivo.perdiRispostaDa(QStringLiteral("5/1/0"));
    CassaOrvi::premi(cassa.vendita(), "pagam");
    CassaOrvi::premi(cassa.vendita(), "stampaFattura");
    auto* form = qobject_cast<cli04*>(CassaOrvi::finestra("cli04"));
    ASSERT_TRUE(form);
    scegliCliente(form->pannello());
    CassaOrvi::premi(form, "CONFERMA");
    const std::optional<StampaInSospeso> fattura = DispositivoFiscale::tenuto(cassa.stato());
    ASSERT_TRUE(fattura);
    ASSERT_EQ(fattura->documento, documentoInSospeso::fattura);
    ASSERT_EQ(cassa.dispositivo.documento().totaliChiusi(), QList<qint64>{1250});

    // The till stopped with its windows; restarted, the sale screen has a sale of its own.
    chiudiTutteLeFinestre();
    cassa.vendiRiga();
    funzioni({"info", "MyButton2"})(cassa);

    EXPECT_EQ(cassa.dispositivo.documento().totaliChiusi(), QList<qint64>{1250})
        << cassa.documenti().join('\n').toStdString();
    EXPECT_FALSE(cassa.dispositivo.documento().aperto());
    const std::optional<StampaInSospeso> dopo = leggiFatturaInSospeso(cassa.dati(), fattura->anno, fattura->numero);
    EXPECT_FALSE(dopo) << "journal row left, stop " << int(dopo->fermo);
}

// The drawer's command taken by the device with its reply lost, the retry declined: the drawer is open
// and nothing fiscal was begun. CONTANTI pressed again prints the receipt once and leaves the drawer as
// it is: a command the device took is never sent again for the same receipt.
TEST(CassettoDelloScontrino, RispostaPersaNonLoRiapreAlSecondoContanti)
{
    CassaOrvi cassa;
    if (!cassa.dispositivo.avviaSuPty()) return;
    cassa.vendiRiga();
    cassa.dispositivo.perdiRispostaDa(QStringLiteral("q/"));
    CassaOrvi::premi(cassa.vendita(), "contanti");
    ASSERT_TRUE(cassa.detti.contains(domandaRiprovaStampa)) << cassa.detti.join('\n').toStdString();
    ASSERT_TRUE(cassa.dispositivo.documento().totaliChiusi().isEmpty());

    CassaOrvi::premi(cassa.vendita(), "contanti");

    const QStringList eseguiti = cassa.dispositivo.eseguiti();
    EXPECT_EQ(cassa.dispositivo.documento().totaliChiusi(), QList<qint64>{1250}) << eseguiti.join('\n').toStdString();
    EXPECT_EQ(eseguiti.filter(QRegularExpression(QStringLiteral("^q/"))).size(), 1) << eseguiti.join('\n').toStdString();
}

}  // namespace
