#include "esecuzioneCaso.h"

#include "cassaGuasti.h"
#include "datiOccupati.h"
#include "guastiOrvi.h"
#include "guastiDitron.h"
#include "guastiOrviFile.h"
#include "guastiXonXoff.h"
#include "invariantiGuasti.h"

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
#include <QScopeGuard>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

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

// Whether the held document is a non-fiscal text on the Orvi device, which no status names.
bool testoSuOrvi(const CassaGuasti& cassa, const std::optional<StampaInSospeso>& tenuto)
{
    if (!tenuto || cassa.tipoStampante() != 7) return false;
    return tenuto->documento == documentoInSospeso::copia || tenuto->documento == documentoInSospeso::servizio
        || (tenuto->documento == documentoInSospeso::scontrino && tenuto->statoRiga != QStringLiteral("F"));
}

// The answer of an operator who looks at the paper when the till asks whether a document whose end
// went unconfirmed came out whole: Sì when the device ended it since `segno` (the exempt-goods list
// after a receipt, when only the list's end was on its way; the last text it began, for a text), No
// otherwise.
std::function<int()> rispostaVera(CassaGuasti& cassa, const Guasti& guasti, int segno)
{
    return [&cassa, &guasti, segno] {
        const std::optional<StampaInSospeso> tenuto = documentoSulDispositivo(cassa.dati());
        if (testoSuOrvi(cassa, tenuto)) return int(guasti.ultimoTestoFinitoDa(segno) ? rispostaMsg::si : rispostaMsg::no);
        const bool elenco = tenuto && tenuto->comandi.size() == 1
            && appendiceDelloScontrinoOrvi(tenuto->comandi).size() == 1;
        // A printer that answers nothing is asked so of its texts too; its money documents are texts on
        // type "1", a document of their own on type "4".
        const bool testo = tenuto && (cassa.xonXoff || tenuto->documento != documentoInSospeso::movimento)
            && tenuto->documento != documentoInSospeso::fattura
            && !(tenuto->documento == documentoInSospeso::scontrino && tenuto->statoRiga == QStringLiteral("F"));
        for (const DocumentoDelDispositivo& d : guasti.documentiDa(segno)) {
            const bool transazione = d.tipo == DocumentoDelDispositivo::Tipo::fiscale
                || d.tipo == DocumentoDelDispositivo::Tipo::fattura || d.tipo == DocumentoDelDispositivo::Tipo::movimento;
            const bool finito = elenco ? d.tipo == DocumentoDelDispositivo::Tipo::elencoEsenti
                : testo               ? d.tipo == DocumentoDelDispositivo::Tipo::nonFiscale
                        || d.tipo == DocumentoDelDispositivo::Tipo::movimento
                                      : transazione;
            if (finito) return int(rispostaMsg::si);
        }
        return int(rispostaMsg::no);
    };
}

// The answer of an operator who looks at a printer that answers nothing when the till asks whether it
// still holds the document: what the printer holds.
std::function<int()> apertoVero(const Guasti& guasti)
{
    return [&guasti] { return guasti.aperto() ? int(rispostaMsg::si) : int(rispostaMsg::no); };
}


// The truth the operator tells the till's questions about the paper, if `r` is one of them: whether the
// document came out whole (`vero`), whether the printer still holds it, whether the line the till names
// printed (the command the fault struck, which the question names).
std::optional<int> verita(const RichiestaMsgBox& r, const std::function<int()>& vero, const Guasti& guasti)
{
    if (chiedeSeUscitoIntero(r.prompt) || chiedeSeChiusoDallaForzata(r.prompt)) return vero();
    if (chiedeSeAncoraAperto(r.prompt)) return apertoVero(guasti)();
    return rigaVera(r, guasti);
}

// The operator once the fault is over: the menu's choice, Sì to the panel's confirmations, No to a
// retry question (a device that never prints would ask forever), the truth to the questions about the
// paper, the first key of any other box.
std::function<int(const RichiestaMsgBox&)> operatore(int scelta, const std::function<int()>& vero,
                                                     const Guasti& guasti)
{
    return [scelta, vero, &guasti](const RichiestaMsgBox& r) {
        if (menuRistampa(r)) return scelta;
        if (confermaPannello(r)) return int(rispostaMsg::si);
        if (domandaDiRiprova(r.prompt)) return int(rispostaMsg::no);
        if (const std::optional<int> vera = verita(r, vero, guasti)) return *vera;
        return primoTasto(r);
    };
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
void concludi(CassaGuasti& c, const PassiDocumento& p, const std::function<int()>& vero, const Guasti& guasti)
{
    c.risponditore = operatore(p.scelta, vero, guasti);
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
    const std::function<int()> nessunDocumento = [] { return int(rispostaMsg::no); };
    cassa.risponditore = operatore(p.scelta, nessunDocumento, guasti);
    cassa.vendita();
    p.prepara(cassa);
    cassa.prendiFileOrvi();
    const Bilancio prima = bilancio(cassa.dati(), cassa.esentiDopoLoScontrino());
    const int segno = guasti.segno();
    const int segnoPresi = guasti.segnoComandi();
    const std::function<int()> vero = rispostaVera(cassa, guasti, segno);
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
    // The database held by another process, let go at the operator's first box; meanwhile the till's
    // statements wait for it only briefly.
    const QString fileDati = cassa.cartellaBase() + QStringLiteral("/dati.mdb");
    std::optional<DatiOccupati> occupati;
    const auto occupa = [&] {
        guarda();
        impostaAttesaBlocco(fileDati, 20);
        occupati.emplace(fileDati);
    };
    const auto libera = [&] {
        if (!occupati) return;
        occupati.reset();
        impostaAttesaBlocco(fileDati, 5000);
    };
    QString colpito;
    if (comandiSenzaGuasto && !comandiSenzaGuasto->testi.isEmpty()) {
        const int indice = int(caso.punto % std::uint32_t(comandiSenzaGuasto->testi.size()));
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
    cassa.risponditore = [&](const RichiestaMsgBox& r) {
        if (menuRistampa(r)) return p.scelta;
        if (comandiSenzaGuasto && guasti.colpito() && ++messaggi == caso.uccisaAlMessaggio && !ucciso) uccidi();
        if (primo && comandiSenzaGuasto && guasti.colpito()) {
            primo = false;
            libera();
            guasti.alPrimoMessaggio();
            if (caso.risposta == Risposta::riavvio && !ucciso) uccidi();
        }
        if (const std::optional<int> vera = verita(r, vero, guasti)) return *vera;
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
    cassa.risponditore = operatore(p.scelta, vero, guasti);
    if (ucciso) cassa.riavvia(istantanea);
    morta = false;
    // The second kill: at the first place the XON/XOFF printer's port pauses, elsewhere at the command
    // struck the first time, sent anew.
    const bool doppio = caso.doppio && ucciso;
    if (doppio) {
        ucciso = false;
        if (caso.doppioAllaDomanda) {
            const auto risponde = operatore(p.scelta, vero, guasti);
            cassa.risponditore = [&, risponde](const RichiestaMsgBox& r) {
                if (!ucciso && (domandaDiRiprova(r.prompt) || verita(r, vero, guasti))) uccidi();
                if (ucciso) return domandaDiRiprova(r.prompt) ? int(rispostaMsg::no) : primoTasto(r);
                return risponde(r);
            };
        } else {
            // Armed again, the fault forgets what the first one struck: until the second strikes, the line
            // the till names is still the one the first struck, which the operator saw on the paper.
            const std::optional<bool> presoPrima = guasti.colpitoPreso();
            guasti.arma(Guasto::cassaUccisa, cassa.xonXoff ? 1 : 0, colpito, 1, caso.eseguitoDoppio);
            const auto risponde = operatore(p.scelta, vero, guasti);
            cassa.risponditore = [&guasti, presoPrima, risponde](const RichiestaMsgBox& r) {
                if (presoPrima && !guasti.colpito() && rigaNominata(r.prompt))
                    return *presoPrima ? int(rispostaMsg::si) : int(rispostaMsg::no);
                return risponde(r);
            };
        }
    }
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
    cassa.prendiFileOrvi();
    guarda();
    if (doppio) {
        guasti.sana();
        cassa.risponditore = operatore(p.scelta, vero, guasti);
        if (ucciso) cassa.riavvia(istantanea);
        morta = false;
        cassa.prendiFileOrvi();
        guarda();
    }
    s.esito.violati << tenutoSenzaDiario(cassa, guasti);
    concludi(cassa, p, vero, guasti);
    // A case whose fault never struck the document's print tried nothing.
    if (!colpitoAllaStampa) s.esito.violati << QStringLiteral("il guasto non ha colpito");
    // Printed again by its key, a copy or a report is a second document of its own.
    const bool ancora = caso.risposta == Risposta::tastoDocumento || caso.risposta == Risposta::confermaForm;
    s.esito.violati << invarianti(cassa, guasti, prima, segno, caso.documento, pulito->riferimento, ancora ? 2 : 1);
    s.esito.violati << primaDellaStampa;
    s.esito.violati.removeAll(QString());
    // Two unknown stops may each leave a text the door cut with its own end before the whole one: the
    // count of texts, which allows one, is not checked on a till killed twice (nor that of the Ditron
    // printer's money documents, which are texts there).
    if (doppio)
        s.esito.violati.removeIf([&cassa](const QString& v) {
            return v.startsWith(QStringLiteral("documenti non fiscali")) || v.startsWith(QStringLiteral("elenco degli esenti"))
                || (cassa.ditron && v.startsWith(QStringLiteral("movimenti di cassa")));
        });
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
    std::optional<bool> stampata = guasti.colpitoPreso();
    if (!stampata) stampata = guasti.rigaSullaCarta(*riga);
    if (!stampata) return std::nullopt;
    return *stampata ? int(rispostaMsg::si) : int(rispostaMsg::no);
}

EsitoCaso eseguiCaso(const CasoGuasto& caso)
{
    const Svolgimento& pulito = senzaGuasto(caso.documento, caso.tipoStampante);
    if (pulito.esito.saltato || pulito.nonOfferto) return pulito.esito;
    if (!pulito.esito.violati.isEmpty()) {
        EsitoCaso esito = pulito.esito;
        esito.violati.prepend(QStringLiteral("già senza guasto"));
        return esito;
    }
    return svolgi(caso, &pulito).esito;
}

void fatturaDellaVendita(CassaGuasti& cassa) { fattura(cassa); }

}  // namespace giroGuasti
