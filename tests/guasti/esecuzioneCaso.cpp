#include "esecuzioneCaso.h"

#include "cassaGuasti.h"
#include "datiOccupati.h"
#include "guastiOrvi.h"
#include "guastiDitron.h"
#include "guastiOrviFile.h"
#include "guastiXonXoff.h"
#include "invariantiGuasti.h"

#include "printing/chiusuraForzata.h"
#include "printing/controlloOrvi.h"
#include "printing/dispositivoFiscale.h"
#include "printing/esitoStampa.h"
#include "printing/scontrinoOrvi.h"
#include "printing/stampaDravenol.h"
#include "documents/cli04.h"
#include "documents/fat02.h"
#include "documents/pannelloIntestatario.h"
#include "history/ristampa05.h"
#include "masterdata/ali04.h"
#include "sale/ven02a.h"
#include "support/fatturaVerdi.h"
#include "till/stampaInSospeso.h"
#include "till/statoCondiviso.h"
#include "till/valoriNominati.h"
#include "widgets/pulsanteTouch.h"
#include "support/domandeDellaPorta.h"

#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace giroGuasti {

namespace {

using Passo = std::function<void(CassaGuasti&)>;

// How the operator makes a document: what comes before it, the key that prints it, and its key again.
struct PassiDocumento {
    Passo prepara;
    Passo stampa;
    int scelta = 0;  // the reprint menu's choice, for the documents of that menu
    // Its key again, when that is not its key: none where pressing it again makes another document.
    std::optional<Passo> ancora = std::nullopt;
};

void vendiRiga(CassaGuasti& c)
{
    c.digita(QStringLiteral("1250"));
    c.premi("rep1");
}

// The payment panel: 5,00 by card, the rest in cash.
void pagaConCartaEContanti(CassaGuasti& c)
{
    c.premi("pagam");
    c.digita(QStringLiteral("500"));
    c.premi("pagCar");
    c.digita(QString());
    c.premi("pagCon");
}

void leggiCodice(CassaGuasti& c, const QString& codice)
{
    c.digita(codice);
    QTest::keyClick(c.vendita()->findChild<QLineEdit*>(QStringLiteral("eanw")), Qt::Key_Return);
}

// Whether the payment panel shows its print key, the payments typed.
bool pagamentoInCorso(CassaGuasti& c)
{
    const auto* stampa = c.vendita()->findChild<PulsanteTouch*>(QStringLiteral("stampa"));
    return stampa && stampa->isVisibleTo(c.vendita()->window()) && stampa->isEnabled();
}

Passo premi(const char* nome)
{
    return [nome](CassaGuasti& c) { c.premi(nome); };
}

// A money movement begun on the functions panel, its amount of 50,00 entered.
Passo movimentoIniziato(const char* nome)
{
    return [nome](CassaGuasti& c) {
        c.premi(nome);
        c.digita(QStringLiteral("5000"));
        c.premi("ci");
    };
}

void nulla(CassaGuasti&) {}

ristampa05* prelievi()
{
    if (auto* aperto = qobject_cast<ristampa05*>(CassaGuasti::finestra("ristampa05"))) return aperto;
    ristampa05::apri(nullptr);
    return qobject_cast<ristampa05*>(CassaGuasti::finestra("ristampa05"));
}

// A withdrawal of one 20 euro note from the withdrawals form, confirmed and printed.
void preleva(CassaGuasti& c)
{
    ristampa05* form = prelievi();
    c.premiIn(form, "PRELIEVO");
    if (form) form->pezziw(3)->setText(QStringLiteral("1"));
    c.premiIn(form, "Conferma e Stampa Prelievo");
}

// The invoice of the receipt in progress to VERDI: its form opened from the payment panel unless it is
// open, the customer touched, CONFERMA.
void fattura(CassaGuasti& c)
{
    auto* form = qobject_cast<cli04*>(CassaGuasti::finestra("cli04"));
    // A sale already ended has nothing left to invoice.
    if (!form && c.stato().statoScontrinoCorrente != statoScontrino::aperto) return;
    if (!form) {
        c.premi("pagam");
        c.premi("stampaFattura");
        form = qobject_cast<cli04*>(CassaGuasti::finestra("cli04"));
    }
    if (!form) return;
    QTableView* clienti = form->pannello().flex1();
    if (clienti->model()->rowCount() > 0)
        QTest::mouseClick(clienti->viewport(), Qt::LeftButton, {},
                          clienti->visualRect(clienti->model()->index(0, 1)).center());
    c.premiIn(form, "CONFERMA");
}

// The day's receipt in the receipt view: CONSULTAZIONE SCONTRINI, the day's list, its row, VEDI. The
// operator opens it so again after a restart closed it.
void apriVistaScontrino(CassaGuasti& c)
{
    c.premi("forza");
    QWidget* elenco = CassaGuasti::finestra("ristampa01");
    if (!elenco) return;
    if (auto* giorno = elenco->findChild<QLineEdit*>(QStringLiteral("Text1"))) {
        giorno->clear();
        QTest::keyClicks(giorno, QStringLiteral("10/05/2024"));
    }
    auto* griglia = elenco->findChild<QTableView*>(QStringLiteral("flex1"));
    if (griglia && griglia->model()->rowCount() > 0)
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                          griglia->visualRect(griglia->model()->index(0, 0)).center());
    c.premiIn(elenco, "vedi");
}

// The receipt just closed by CONTANTI, in the receipt view.
void vistaScontrino(CassaGuasti& c)
{
    vendiRiga(c);
    c.premi("contanti");
    apriVistaScontrino(c);
}

// The invoice editor on the invoice the case stored, as the operator opens it again after a restart
// closed it.
void apriFatturaRegistrata(CassaGuasti& c)
{
    if (c.fatturaRegistrata) fat02::apri(nullptr, *c.fatturaRegistrata, 2024, tipoDocumentoFattura);
}

// The invoice of the receipt just closed by CONTANTI to VERDI, stored, in the invoice editor.
void fatturaAperta(CassaGuasti& c)
{
    vendiRiga(c);
    c.premi("contanti");
    const FatturaRegistrata fattura = registraFatturaVerdi(c.dati(), 2024);
    if (fattura.esito != FatturaRegistrata::Esito::registrata) return;
    c.fatturaRegistrata = fattura.numero;
    fat02::apri(nullptr, fattura.numero, 2024, tipoDocumentoFattura);
}

// The key of a form, which the operator opens by `apri` when it is not open.
Passo premiNelForm(const char* form, void (*apri)(CassaGuasti&), const char* tasto)
{
    return [=](CassaGuasti& c) {
        if (!CassaGuasti::finestra(form)) apri(c);
        c.premiIn(CassaGuasti::finestra(form), tasto);
    };
}

PassiDocumento passi(Documento d)
{
    switch (d) {
    case Documento::scontrinoCartaEContanti:
        return {[](CassaGuasti& c) {
                    vendiRiga(c);
                    c.digita(QStringLiteral("300"));
                    c.premi("rep1");
                    pagaConCartaEContanti(c);
                },
                [](CassaGuasti& c) {
                    // A receipt ended has no payment panel left to print from; one voided on the device
                    // is paid again on a payment panel opened anew.
                    if (c.stato().statoScontrinoCorrente != statoScontrino::aperto) return;
                    if (!pagamentoInCorso(c)) pagaConCartaEContanti(c);
                    c.premi("stampa");
                }};
    case Documento::scontrinoConEsenti:
        return {[](CassaGuasti& c) {
                    vendiRiga(c);
                    leggiCodice(c, QStringLiteral("8000000000019"));
                },
                premi("contanti")};
    case Documento::copiaPrecedente:
        return {[](CassaGuasti& c) {
                    vendiRiga(c);
                    c.premi("contanti");
                },
                premi("ristampa"), 4};
    case Documento::preconto: return {vendiRiga, premi("ristampa"), 1};
    case Documento::nonFiscale: return {vendiRiga, premi("ristampa"), 7};
    case Documento::versamento: return {movimentoIniziato("versamento"), premi("versamento")};
    case Documento::prelievo: return {movimentoIniziato("prelievo"), premi("prelievo")};
    case Documento::fondoCassa: return {movimentoIniziato("fondo"), premi("fondo")};
    case Documento::fattura: return {vendiRiga, fattura};
    case Documento::cambioTurno:
        return {nulla, [](CassaGuasti& c) {
                    c.premi("totale");
                    c.premi("Command8");
                }};
    case Documento::controlloReparti: return {nulla, premi("MyButton8")};
    case Documento::totaliReparti:
        return {nulla, [](CassaGuasti& c) {
                    if (!CassaGuasti::finestra("ali04")) ali04::apri(nullptr);
                    c.premiIn(CassaGuasti::finestra("ali04"), "STAMPA");
                }};
    case Documento::prelievoStampato: return {nulla, preleva, 0, Passo()};
    case Documento::listaPrelievi:
        return {preleva, [](CassaGuasti& c) { c.premiIn(prelievi(), "Stampa"); }};
    case Documento::ristampaScontrino:
        return {vistaScontrino, premiNelForm("ristampa02", apriVistaScontrino, "stampa")};
    case Documento::copiaFattura:
        return {fatturaAperta, premiNelForm("fat02", apriFatturaRegistrata, "Command9")};
    }
    return {};
}

bool menuRistampa(const RichiestaMsgBox& r) { return r.prompt.contains(QStringLiteral("Scegliere una delle operazioni")); }

// The troubleshooting panel's confirmation of its retry or forced close.
bool confermaPannello(const RichiestaMsgBox& r) { return r.prompt.startsWith(QStringLiteral("Questa funzione")); }

int primoTasto(const RichiestaMsgBox& r) { return insiemePulsanti(r.stile).pulsanti.first().codice; }

// Whether the line the till names stands on the paper: as the open document shows it, or, where the paper
// cannot tell, as the device took the command the fault struck.
std::optional<bool> rigaLetta(const QString& riga, const Guasti& guasti)
{
    if (const std::optional<bool> sullaCarta = guasti.rigaSullaCarta(riga)) return sullaCarta;
    return guasti.colpitoPreso();
}

// The operator at the paper: what a shop assistant answers the door's questions about it, read literally
// from what the device printed and holds, never from the till's journal. Still open: the printer holds a
// document open now. Came out whole: since the stop the printer ended the document with all it holds when
// nothing fails (a total, a text line by line). The printer ended it: since the stop it ended one, whole or
// not. The line printed: the line named stands on the paper. An operator who errs (`sbaglia`) says the
// opposite the first time he is asked.
class Carta {
public:
    Carta(const Guasti& guasti, int segno, const Riferimento* senzaGuasto, bool sbaglia)
        : guasti_(guasti)
        , segno_(segno)
        , senzaGuasto_(senzaGuasto)
        , sbaglia_(sbaglia)
    {
    }

    // Sì or No to a question about the paper; none for any other box, or where the paper cannot tell.
    std::optional<int> risposta(const RichiestaMsgBox& r)
    {
        std::optional<bool> vera = vero(r.prompt);
        if (!vera) return std::nullopt;
        if (sbaglia_ && !sbagliata_) {
            sbagliata_ = true;
            vera = !*vera;
        }
        return *vera ? int(rispostaMsg::si) : int(rispostaMsg::no);
    }
    bool domanda(const QString& prompt) const
    {
        return chiedeSeAncoraAperto(prompt) || chiedeSeUscitoIntero(prompt) || chiedeSeChiusoDallaForzata(prompt)
            || rigaNominata(prompt);
    }
    // Whether the operator has given his wrong answer.
    bool sbagliata() const { return sbagliata_; }
    // Whether the paper shows a document still open on the printer.
    bool aperta() const { return guasti_.aperto(); }

private:
    std::optional<bool> vero(const QString& prompt) const
    {
        if (chiedeSeAncoraAperto(prompt)) return guasti_.aperto();
        if (chiedeSeUscitoIntero(prompt)) {
            const QList<DocumentoDelDispositivo> finiti = dalFermo();
            return std::any_of(finiti.cbegin(), finiti.cend(), [this](const DocumentoDelDispositivo& d) { return intero(d); });
        }
        if (chiedeSeChiusoDallaForzata(prompt)) return !dalFermo().isEmpty();
        if (const std::optional<QString> riga = rigaNominata(prompt)) return rigaLetta(*riga, guasti_);
        return std::nullopt;
    }
    // The documents the printer ended since the stop: from the one the first fault struck on.
    QList<DocumentoDelDispositivo> dalFermo() const { return guasti_.documentiDa(guasti_.segnoPrimoColpo().value_or(segno_)); }
    // Whether `d` came out as the document does when nothing fails: a receipt, invoice or money document at its
    // whole total, a text with all its lines.
    bool intero(const DocumentoDelDispositivo& d) const
    {
        if (!senzaGuasto_) return false;
        using Tipo = DocumentoDelDispositivo::Tipo;
        const bool importo = d.tipo == Tipo::fiscale || d.tipo == Tipo::fattura || d.tipo == Tipo::movimento;
        return std::any_of(senzaGuasto_->documenti.cbegin(), senzaGuasto_->documenti.cend(), [&](const DocumentoDelDispositivo& e) {
            return e.tipo == d.tipo && (importo ? e.totale == d.totale : e.righe == d.righe);
        });
    }

    const Guasti& guasti_;
    int segno_;
    const Riferimento* senzaGuasto_;
    bool sbaglia_;
    bool sbagliata_ = false;
};

// The operator once the fault is over: the menu's choice, Sì to the panel's confirmations, No to a
// retry question (a device that never prints would ask forever), the paper's truth to the questions about
// it, the first key of any other box.
std::function<int(const RichiestaMsgBox&)> operatore(int scelta, Carta& carta)
{
    return [scelta, &carta](const RichiestaMsgBox& r) {
        if (menuRistampa(r)) return scelta;
        if (confermaPannello(r)) return int(rispostaMsg::si);
        if (domandaDiRiprova(r.prompt)) return int(rispostaMsg::no);
        if (const std::optional<int> vera = carta.risposta(r)) return *vera;
        return primoTasto(r);
    };
}

// The places among `comandi` the fault of `caso` may strike: every one, or (`suUnImporto`) the document's lines
// of an amount, as the device reads them, where it has any, else the places where the till writes something.
QList<int> puntiColpibili(const QStringList& comandi, const CasoGuasto& caso, const Guasti& guasti)
{
    const auto prendi = [&comandi](const auto& colpibile) {
        QList<int> punti;
        for (int i = 0; i < comandi.size(); ++i)
            if (colpibile(comandi.at(i))) punti << i;
        return punti;
    };
    if (!caso.suUnImporto) return prendi([](const QString&) { return true; });
    QList<int> punti = prendi([&guasti](const QString& c) { return guasti.rigaDiImporto(c); });
    if (punti.isEmpty()) punti = prendi([](const QString& c) { return !c.isEmpty(); });
    return punti.isEmpty() ? prendi([](const QString&) { return true; }) : punti;
}

// The kind of document the Orvi device's status names while the document of the case is open: a money
// document by its direction, any other a fiscal one.
AperturaOrvi aperturaDi(Documento documento)
{
    switch (documento) {
    case Documento::versamento:
    case Documento::fondoCassa: return AperturaOrvi::entrata;
    case Documento::prelievo: return AperturaOrvi::uscita;
    default: return AperturaOrvi::fiscale;
    }
}

// The beginning of the door's send the second fault waits for on the Orvi device: its status request, its
// void, its forced close's end for the document's kind (on any printer type, the commands of that end one after
// the other), or the line the first fault struck, sent again.
QString inizioDelBersaglio(const CasoGuasto& caso, const QString& colpito)
{
    switch (caso.bersaglio) {
    case Bersaglio::richiestaStato: return QStringLiteral("?/");
    case Bersaglio::annullo: return comandoAnnullaOrvi;
    case Bersaglio::chiusura: {
        const bool fiscale = caso.documento == Documento::scontrinoCartaEContanti
            || caso.documento == Documento::scontrinoConEsenti || caso.documento == Documento::fattura;
        const bool movimento = caso.documento == Documento::versamento || caso.documento == Documento::prelievo
            || caso.documento == Documento::fondoCassa;
        // The end's commands one after the other: the printer took the end once it took them.
        return comandiFineForzata(tipoStampanteDaCodice(QString::number(caso.tipoStampante)),
                                  fiscale     ? DocumentoBloccato::fiscale
                                  : movimento ? DocumentoBloccato::movimento
                                              : DocumentoBloccato::nonFiscale)
            .join(QString());
    }
    case Bersaglio::rimando: return colpito;
    case Bersaglio::nessuno:
    case Bersaglio::passo: break;
    }
    return {};
}

// The commands of the document that reach the device when nothing fails.
struct Svolgimento {
    ComandiInviati comandi;
    bool nonOfferto = false;  // the printer type offers no key for the document: there is nothing to run
    Riferimento riferimento;
    EsitoCaso esito;
};

// What the device took from `segno` on and what the till said, for a case that broke an invariant.
QStringList dettagli(const CassaGuasti& cassa, const Guasti& guasti, int segno, const QString& colpito)
{
    return {QStringLiteral("comando colpito: %1").arg(colpito),
            QStringLiteral("il dispositivo ha eseguito: %1").arg(guasti.presiDa(segno)),
            QStringLiteral("messaggi: %1").arg(cassa.detti.join(QStringLiteral(" | ")))};
}

std::unique_ptr<Guasti> guastiDi(CassaGuasti& cassa)
{
    if (cassa.xonXoff) return std::make_unique<GuastiXonXoff>(*cassa.xonXoff);
    if (cassa.ditron) return std::make_unique<GuastiDitron>(*cassa.ditron);
    if (cassa.programmaOrvi) return std::make_unique<GuastiOrviFile>(*cassa.programmaOrvi);
    return std::make_unique<GuastiOrvi>(cassa.dispositivo);
}

// The troubleshooting panel's key `tasto` as the operator reaches it: a money movement in progress leaves only
// its own key in use, which ends it (going on with its document); the previous receipt left on view is left
// by its key first. A key still out of reach is pressed all the same and noted.
void premiDalPannello(CassaGuasti& c, const PassiDocumento& p, const char* tasto)
{
    if (c.premiSeRaggiungibile(tasto)) return;
    const std::optional<StampaInSospeso> tenuto = documentoSulDispositivo(c.dati());
    if (tenuto && tenuto->documento == documentoInSospeso::movimento) {
        p.stampa(c);
        return;
    }
    auto* richiamo = c.vendita()->findChild<PulsanteTouch*>(QStringLiteral("ultSco"));
    if (richiamo && richiamo->premuto()) {
        richiamo->click();
        if (c.premiSeRaggiungibile(tasto)) return;
    }
    c.premi(tasto);
}

// The few presses that end what the till holds: the panel's retry, then its forced close; and a sale
// left open on the screen, unprinted, printed by its key.
void concludi(CassaGuasti& c, const PassiDocumento& p, Carta& carta)
{
    c.risponditore = operatore(p.scelta, carta);
    const auto pannello = [&c, &p] {
        for (const char* tasto : {"MyButton2", "MyButton1"}) {
            c.prendiFileOrvi();
            if (!documentoSulDispositivo(c.dati())) break;
            premiDalPannello(c, p, tasto);
        }
        c.prendiFileOrvi();
    };
    pannello();
    if (c.stato().statoScontrinoCorrente == statoScontrino::aperto && !documentoSulDispositivo(c.dati())) {
        p.stampa(c);
        pannello();
    }
    // An operator whose wrong answer left the till knowing nothing of what the printer holds sees it open on
    // the paper, and ends it with the forced close, which ends whatever the printer holds.
    if (carta.sbagliata() && carta.aperta()) premiDalPannello(c, p, "MyButton1");
}

// The documents a printer type prints nothing of: on the Orvi driver program's file the invoice (stored,
// its sale closed), the invoice copy and the withdrawal slip and list, which only other types print.
bool nonStampato(Documento documento, int tipoStampante)
{
    return tipoStampante == 3
        && (documento == Documento::fattura || documento == Documento::copiaFattura
            || documento == Documento::prelievoStampato || documento == Documento::listaPrelievi);
}

// `pulito`: the same document when nothing fails, null for that run itself.
Svolgimento svolgi(const CasoGuasto& caso, const Svolgimento* pulito)
{
    const ComandiInviati* comandiSenzaGuasto = pulito ? &pulito->comandi : nullptr;
    Svolgimento s;
    CassaGuasti cassa(caso.tipoStampante);
    if (!cassa.avviata()) {
        s.esito.saltato = true;
        return s;
    }
    const std::unique_ptr<Guasti> dispositivo = guastiDi(cassa);
    Guasti& guasti = *dispositivo;
    const PassiDocumento p = passi(caso.documento);
    // The boxes the till shows while it closes are answered without what this run leaves behind.
    const auto fine = qScopeGuard([&cassa] { cassa.risponditore = {}; });
    Carta primaDelDocumento(guasti, guasti.segno(), nullptr, false);
    cassa.risponditore = operatore(p.scelta, primaDelDocumento);
    cassa.vendita();
    p.prepara(cassa);
    cassa.prendiFileOrvi();
    const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
    const int segno = guasti.segno();
    const int segnoPresi = guasti.segnoComandi();
    Carta carta(guasti, segno, pulito ? &pulito->riferimento : nullptr, caso.specie == Specie::operatoreSbaglia);
    cassa.nascosti.clear();

    // Nothing is booked before its print, looked at each box, at a kill and after each key; the device the
    // till hands files to is not watched (the file is booked once handed over).
    // What a killed till still does until it is started again is lost with it and not looked at.
    QString primaDellaStampa;
    bool morta = false;
    const bool movimentiSenzaDocumento = pulito && pulito->riferimento.movimentiSenzaDocumento > 0;
    const auto guarda = [&] {
        if (primaDellaStampa.isEmpty() && !cassa.programmaOrvi && !morta)
            primaDellaStampa = registratoPrimaDellaStampa(cassa, guasti, prima, segno, movimentiSenzaDocumento);
    };
    cassa.aOgniMessaggio = guarda;
    const auto nonGuardare = qScopeGuard([&cassa] { cassa.aOgniMessaggio = {}; });

    Istantanea istantanea;
    bool ucciso = false;
    const auto uccidi = [&] {
        guarda();
        istantanea.prendi(cassa.cartellaBase());
        guasti.rifiutaTutto();
        ucciso = true;
        morta = true;
    };
    // The database held by another process, let go at the operator's first box.
    const QString fileDati = cassa.cartellaBase() + QStringLiteral("/dati.mdb");
    std::optional<DatiOccupati> occupati;
    const auto occupa = [&] {
        guarda();
        occupati.emplace(fileDati);
    };
    const auto libera = [&] { occupati.reset(); };
    QString colpito;
    if (comandiSenzaGuasto && !comandiSenzaGuasto->testi.isEmpty()) {
        const QList<int> colpibili = puntiColpibili(comandiSenzaGuasto->testi, caso, guasti);
        const int indice = colpibili.at(int(caso.punto % std::uint32_t(colpibili.size())));
        colpito = comandiSenzaGuasto->testi.at(indice);
        if (caso.datiOccupati)
            guasti.allArrivo = occupa;
        else
            guasti.allArrivo = uccidi;
        guasti.arma(caso.guasto, comandiSenzaGuasto->punti.at(indice), colpito, caso.volte, caso.eseguito);
    }
    bool primo = true;
    int si = 0;
    int messaggi = 0;
    bool spentoAlMessaggio = false;
    bool altroAperto = false;
    cassa.risponditore = [&](const RichiestaMsgBox& r) {
        if (menuRistampa(r)) return p.scelta;
        if (comandiSenzaGuasto && guasti.colpito() && ++messaggi == caso.uccisaAlMessaggio && !ucciso) uccidi();
        if (primo && comandiSenzaGuasto && guasti.colpito()) {
            primo = false;
            libera();
            guasti.alPrimoMessaggio();
            if (caso.specie == Specie::spentoAlMessaggio || caso.specie == Specie::altroDocumento) {
                guasti.spegniEAccendiOra();
                spentoAlMessaggio = true;
            }
            if (caso.specie == Specie::altroDocumento) altroAperto = guasti.apriAltroDocumento(aperturaDi(caso.documento));
            if (caso.risposta == Risposta::riavvio && !ucciso) uccidi();
        }
        if (const std::optional<int> vera = carta.risposta(r)) return *vera;
        if (ucciso) return domandaDiRiprova(r.prompt) ? int(rispostaMsg::no) : primoTasto(r);
        if (domandaDiRiprova(r.prompt))
            return caso.risposta == Risposta::si && si++ == 0 ? int(rispostaMsg::si) : int(rispostaMsg::no);
        return primoTasto(r);
    };
    p.stampa(cassa);
    libera();
    cassa.prendiFileOrvi();
    guarda();
    const bool colpitoAllaStampa = guasti.colpito();
    s.comandi = guasti.comandiDa(segnoPresi);
    if (!comandiSenzaGuasto) {
        // Some printer types lack some documents (the reprint on type "4"): their key is not there.
        // The Dravenol printer holds the sale's receipt open from its first line and refuses any other
        // document of the sale: the operator ends the sale by its payment, which must end whole.
        const bool inDiretta = cassa.detti.contains(messaggioScontrinoApertoInDiretta());
        s.nonOfferto = cassa.tipoStampante() != 7 && s.comandi.testi.isEmpty()
                       && (!cassa.nascosti.isEmpty() || inDiretta);
        if (s.nonOfferto && !inDiretta) return s;
        if (inDiretta) cassa.premi("contanti");
        s.riferimento = riferimento(cassa, guasti, prima, segno);
        s.esito.violati = invarianti(cassa, guasti, prima, segno, caso.documento, s.riferimento);
        if (nonStampato(caso.documento, cassa.tipoStampante()) && !s.comandi.testi.isEmpty())
            s.esito.violati << QStringLiteral("documento stampato dove il tipo di stampante non lo stampa");
        if (!s.esito.violati.isEmpty()) s.esito.violati << dettagli(cassa, guasti, segno, QString());
        // A document that sends nothing to this printer type leaves no command for a fault to strike: its
        // cases are this run alone.
        if (s.comandi.testi.isEmpty()) s.nonOfferto = true;
        return s;
    }

    guasti.sana();
    cassa.risponditore = operatore(p.scelta, carta);
    if (ucciso) cassa.riavvia(istantanea);
    morta = false;
    // The second kill: at the first place the XON/XOFF printer's port pauses, elsewhere at the command
    // struck the first time, sent anew.
    const bool doppio = caso.doppio && ucciso;
    if (doppio) {
        ucciso = false;
        if (caso.doppioAllaDomanda) {
            const auto risponde = operatore(p.scelta, carta);
            cassa.risponditore = [&, risponde](const RichiestaMsgBox& r) {
                if (!ucciso && (domandaDiRiprova(r.prompt) || carta.domanda(r.prompt))) uccidi();
                if (ucciso) return domandaDiRiprova(r.prompt) ? int(rispostaMsg::no) : primoTasto(r);
                return risponde(r);
            };
        } else {
            // Armed again, the fault forgets what the first one struck: until the second strikes, the line
            // the till names is still the one the first struck, which the operator saw on the paper.
            const std::optional<bool> presoPrima = guasti.colpitoPreso();
            guasti.arma(Guasto::cassaUccisa, cassa.xonXoff ? 1 : 0, colpito, 1, caso.eseguitoDoppio);
            const auto risponde = operatore(p.scelta, carta);
            cassa.risponditore = [&guasti, presoPrima, risponde](const RichiestaMsgBox& r) {
                if (presoPrima && !guasti.colpito() && rigaNominata(r.prompt))
                    return *presoPrima ? int(rispostaMsg::si) : int(rispostaMsg::no);
                return risponde(r);
            };
        }
    }
    // A second fault at one of the door's own sends in the answer's step: its first box brings the device
    // back, as the first fault's did; a kill there restarts the till, and where the kind says so the operator
    // then does his step again.
    const bool uccisaDallaPorta = caso.specie == Specie::chiusuraUccisa || caso.specie == Specie::annulloUcciso;
    const bool secondo = (caso.specie == Specie::secondoGuasto || uccisaDallaPorta) && !doppio;
    bool secondoColpito = false;
    if (secondo) {
        ucciso = false;
        guasti.allArrivo = uccidi;
        const std::optional<bool> presoPrima = guasti.colpitoPreso();
        guasti.armaSecondo(caso.guastoSecondo, inizioDelBersaglio(caso, colpito), caso.passoSecondo,
                           caso.eseguitoSecondo);
        const auto risponde = operatore(p.scelta, carta);
        cassa.risponditore = [&, presoPrima, risponde](const RichiestaMsgBox& r) {
            if (guasti.colpito() && !secondoColpito) {
                secondoColpito = true;
                guasti.alPrimoMessaggio();
            }
            if (ucciso) return domandaDiRiprova(r.prompt) ? int(rispostaMsg::no) : primoTasto(r);
            if (presoPrima && !guasti.colpito() && rigaNominata(r.prompt))
                return *presoPrima ? int(rispostaMsg::si) : int(rispostaMsg::no);
            return risponde(r);
        };
    }
    // The printer type changed in the settings while the document is held, set back before the ending:
    // meanwhile no key sends anything to the device (nor books what it did not end, watched at every box).
    const bool tipoCambiato = caso.specie == Specie::tipoCambiato && documentoSulDispositivo(cassa.dati());
    const TipoStampante tipoConfigurato = cassa.stato().tipoStampante;
    const int segnoTipo = guasti.segnoComandi();
    const int segnoRisposta = guasti.segno();
    if (tipoCambiato) cassa.stato().tipoStampante = TipoStampante::senzaStampa;
    const QStringList nascostiPrima = cassa.nascosti;
    const auto rispondi = [&] {
        switch (caso.risposta) {
        // The panel offers its retry while a document is held: with nothing held the operator has nothing
        // to retry.
        case Risposta::riprovaPannello:
            if (documentoSulDispositivo(cassa.dati())) premiDalPannello(cassa, p, "MyButton2");
            break;
        case Risposta::chiusuraForzata: premiDalPannello(cassa, p, "MyButton1"); break;
        case Risposta::tastoDocumento:
        case Risposta::confermaForm:
            if (p.ancora.value_or(p.stampa)) p.ancora.value_or(p.stampa)(cassa);
            break;
        default: break;
        }
    };
    rispondi();
    cassa.prendiFileOrvi();
    guarda();
    if (tipoCambiato) {
        if (guasti.segnoComandi() != segnoTipo)
            s.esito.violati << QStringLiteral("con un altro tipo di stampante la cassa ha mandato al dispositivo: %1")
                                   .arg(guasti.comandiDa(segnoTipo).testi.join(QStringLiteral(" | ")));
        // A printer type that prints nothing offers no key of a printed document: what the operator missed
        // meanwhile is that type's, not the till's.
        cassa.nascosti = nascostiPrima;
        cassa.stato().tipoStampante = tipoConfigurato;
    }
    if (doppio || secondo) {
        secondoColpito = secondoColpito || (secondo && guasti.colpito());
        guasti.sana();
        cassa.risponditore = operatore(p.scelta, carta);
        const bool riavviata = ucciso;
        if (riavviata) cassa.riavvia(istantanea);
        morta = false;
        if (riavviata && uccisaDallaPorta) rispondi();
        cassa.prendiFileOrvi();
        guarda();
    }
    // The other document goes from the device once the operator's step is over: meanwhile nothing of the till's
    // went into it.
    if (altroAperto) {
        guasti.togliAltroDocumento();
        if (const QStringList mandati = guasti.mandatiNellAltro(); !mandati.isEmpty())
            s.esito.violati << QStringLiteral("mandato dentro un documento di altro genere aperto sul dispositivo: %1")
                                   .arg(mandati.join(QStringLiteral(" | ")));
    }
    // Printed again by its key, a copy or a report is a second document of its own.
    const bool ancora = caso.risposta == Risposta::tastoDocumento || caso.risposta == Risposta::confermaForm;
    // What the door left, before any key of the ending.
    s.esito.violati << invariantiARiposo(cassa, guasti, segno, pulito->riferimento, ancora ? 2 : 1);
    if (caso.risposta == Risposta::chiusuraForzata) s.esito.violati << tenutoDopoLAnnullo(cassa, guasti, segnoRisposta);
    concludi(cassa, p, carta);
    // A case whose fault never struck the document's print tried nothing.
    if (!colpitoAllaStampa) s.esito.violati << QStringLiteral("il guasto non ha colpito");
    s.esito.violati << invarianti(cassa, guasti, prima, segno, caso.documento, pulito->riferimento, ancora ? 2 : 1);
    s.esito.violati << primaDellaStampa;
    s.esito.violati.removeAll(QString());
    // Two unknown stops may each leave a text the door cut with its own end before the whole one, and a
    // fault armed again forgets where the first stop was: the count of texts, which allows one, is not
    // checked on a till killed twice or a second fault armed (nor that of the Ditron printer's money
    // documents, which are texts there). The XON/XOFF printers take no end of the door's own after such a
    // stop: a text there is cut only by the forced close, which books it as cut, so a second fault leaves
    // their count checked.
    const bool testiTagliatiDallaPorta = doppio || (secondo && !cassa.xonXoff);
    if (testiTagliatiDallaPorta)
        s.esito.violati.removeIf([&cassa](const QString& v) {
            return v.startsWith(QStringLiteral("documenti non fiscali")) || v.startsWith(QStringLiteral("elenco degli esenti"))
                || (cassa.ditron && v.startsWith(QStringLiteral("movimenti di cassa")));
        });
    if (carta.sbagliata()) s.esito.violati = soloConRispostaSbagliata(s.esito.violati);
    s.esito.secondoColpito = secondoColpito;
    s.esito.tipoCambiato = tipoCambiato;
    s.esito.sbagliata = carta.sbagliata();
    s.esito.spentoAlMessaggio = spentoAlMessaggio;
    s.esito.altroAperto = altroAperto;
    if (!s.esito.violati.isEmpty()) s.esito.violati << dettagli(cassa, guasti, segno, colpito);
    return s;
}

// Each document on each printer type when nothing fails, run once.
const Svolgimento& senzaGuasto(Documento documento, int tipo)
{
    static QHash<int, Svolgimento> trovati;
    const int chiave = int(documento) * 100 + tipo;
    if (!trovati.contains(chiave)) {
        CasoGuasto pulito;
        pulito.documento = documento;
        pulito.tipoStampante = tipo;
        trovati.insert(chiave, svolgi(pulito, nullptr));
    }
    return trovati[chiave];
}

}  // namespace

std::optional<int> rigaVera(const RichiestaMsgBox& r, const Guasti& guasti)
{
    const std::optional<QString> riga = rigaNominata(r.prompt);
    if (!riga) return std::nullopt;
    const std::optional<bool> stampata = rigaLetta(*riga, guasti);
    if (!stampata) return std::nullopt;
    return *stampata ? int(rispostaMsg::si) : int(rispostaMsg::no);
}

EsitoCaso eseguiCaso(const CasoGuasto& dalSeme)
{
    // A document the printer type prints nothing of leaves no command to strike: the case takes the next
    // document the seed draws that it prints, so that every case arms its fault.
    CasoGuasto caso = dalSeme;
    std::mt19937 g(caso.seme ^ 0xd0c5u);
    const Svolgimento* pulito = &senzaGuasto(caso.documento, caso.tipoStampante);
    for (int tentativo = 0; pulito->nonOfferto && !pulito->esito.saltato && tentativo < 4 * numeroDocumenti; ++tentativo) {
        caso.documento = Documento(g() % numeroDocumenti);
        pulito = &senzaGuasto(caso.documento, caso.tipoStampante);
    }
    if (pulito->esito.saltato || pulito->nonOfferto) return pulito->esito;
    if (!pulito->esito.violati.isEmpty()) {
        EsitoCaso esito = pulito->esito;
        esito.violati.prepend(QStringLiteral("già senza guasto"));
        esito.documento = caso.documento;
        return esito;
    }
    EsitoCaso esito = svolgi(caso, pulito).esito;
    esito.documento = caso.documento;
    return esito;
}

void fatturaDellaVendita(CassaGuasti& cassa) { fattura(cassa); }

}  // namespace giroGuasti
