#include "printing/dispositivoFiscale.h"

#include "db/database.h"
#include "platform/driverDitron.h"
#include "platform/registro.h"
#include "printing/chiusuraForzata.h"
#include "printing/codificaDitron.h"
#include "printing/controlloOrvi.h"
#include "printing/domandeSullaCarta.h"
#include "printing/fileScontrinoOrvi.h"
#include "printing/invioDocumentoOrvi.h"
#include "printing/invioXonXoff.h"
#include "printing/linguaggioStampante.h"
#include "printing/mandaFileDitron.h"
#include "printing/scontrinoOrvi.h"
#include "printing/stampaFatturaOrvi.h"
#include "printing/stampaDravenol.h"
#include "printing/stampaOrviControllo.h"
#include "printing/stampaProvaComandi.h"
#include "till/basiDati.h"
#include "till/configurazioneCassa.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QScopedValueRollback>
#include <QScopeGuard>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

const QString statoRigaFiscale = QStringLiteral("F");
// The end of a non-fiscal text; a device that holds none takes it all the same.
const QString comandoFineTestoOrvi = QStringLiteral("m/");

bool fiscale(const StampaInSospeso& s)
{
    return s.documento == documentoInSospeso::fattura
        || (s.documento == documentoInSospeso::scontrino && s.statoRiga == statoRigaFiscale);
}

// A document that ends with the void of what it opened: the invoice probe, an invoice opened only to
// learn that the device has invoices.
bool finisceAnnullato(const StampaInSospeso& s) { return !s.intero.isEmpty() && s.intero.last() == comandoAnnullaOrvi; }

// The documents the device's status request names while it holds one open: fiscal receipts, invoices
// (the probe's too) and money documents.
bool transazione(const StampaInSospeso& s)
{
    return fiscale(s) || s.documento == documentoInSospeso::movimento || finisceAnnullato(s);
}

// Whether the device took all of a document before its last payment, the one that ends it: the
// commands kept (what is left of the whole, command for command) begin at that payment or after it
// (the writers journal each payment before it goes).
bool presoFinoAllUltimoPagamento(const StampaInSospeso& s, bool (*pagamento)(const QString&))
{
    const auto ultimo = std::find_if(s.intero.crbegin(), s.intero.crend(), pagamento);
    return ultimo != s.intero.crend() && s.intero.size() - s.comandi.size() >= s.intero.crend() - ultimo - 1;
}

// Whether the device took all of a transaction before what ends it, so that one it no longer holds
// open may have been ended by it: a receipt or an invoice from its last payment on, a money document
// (whose amounts are payments of their own) at its closing payment, its last command.
bool presoFinoAllaChiusura(const StampaInSospeso& s)
{
    if (s.documento == documentoInSospeso::fattura) return presoFinoAllUltimoPagamento(s, pagamentoDellaFatturaOrvi);
    if (s.documento == documentoInSospeso::scontrino)
        return presoFinoAllUltimoPagamento(s, pagamentoDelloScontrinoOrvi);
    return s.comandi.size() <= 1;
}

// The printer type whose language goes on with a held document: the one that took it (rows from before
// the type was kept: the configured one).
TipoStampante tipoDi(const ConfigurazioneCassa& c, const StampaInSospeso& s)
{
    return s.tipo == TipoStampante::nessuna ? c.tipoStampante : s.tipo;
}

bool altroTipo(const ConfigurazioneCassa& c, const StampaInSospeso& s) { return tipoDi(c, s) != c.tipoStampante; }

// The XON/XOFF printers answer nothing, and the Ditron printer cannot be asked what it holds (its driver's
// log says only how far the driver got): after a stop whose effect the till cannot see, only the operator,
// who sees the printer, can say where a document stands.
bool senzaRisposta(TipoStampante tipo)
{
    return tipo == TipoStampante::xonXoffCustom || tipo == TipoStampante::xonXoffDravenol
        || tipo == TipoStampante::ditron;
}

// A held document journaled at its start and never told more: the till stopped while sending it, and
// where the printer stands in it is unknown.
bool posizioneIgnota(const StampaInSospeso& s)
{
    return s.fermo == StampaInSospeso::Fermo::ignoto || s.fermo == StampaInSospeso::Fermo::alComando;
}

// The Ditron driver's run of a document the till stopped with on its way: what the run's log on disk says
// of the commands kept. None on another printer, for a row not on its way, or without that run's log.
std::optional<DriverDitron::CorsaNelLog> corsaDitron(const ConfigurazioneCassa& c, const StampaInSospeso& s)
{
    if (s.fermo != StampaInSospeso::Fermo::ignoto || tipoDi(c, s) != TipoStampante::ditron) return std::nullopt;
    return DriverDitron::corsaNelLog(c.fileLogDitron, s.comandi);
}

// A Ditron document whose run's log says the printer took all before the first of its commands kept and
// nothing after it: the fate of that one line alone is unknown.
bool unaRigaIgnota(const ConfigurazioneCassa& c, const StampaInSospeso& s)
{
    const std::optional<DriverDitron::CorsaNelLog> corsa = corsaDitron(c, s);
    return corsa && corsa->inviate == 0 && !corsa->fermo && !s.comandi.isEmpty();
}

// Whether the commands kept are what is left of the document as a whole: not so for a run the door
// made up of its own end before the document anew, where the printer held part of it.
bool restoDellIntero(const StampaInSospeso& s)
{
    return s.comandi.size() <= s.intero.size()
        && std::equal(s.comandi.cbegin(), s.comandi.cend(), s.intero.cend() - s.comandi.size());
}

// Whether the printer may hold the document. The Ditron printer cannot be asked, but from a known stop
// its driver's log says what it took, and the line it failed at may have gone through all the same: a
// document none of whose commands up to that line opens anything there (reset, clear, key) is not on it.
// Any other printer type, or commands that are not the document's rest, may hold it.
bool forseSullaStampante(const ConfigurazioneCassa& c, const StampaInSospeso& s)
{
    const bool fermoNoto = s.fermo == StampaInSospeso::Fermo::noto || unaRigaIgnota(c, s);
    if (!fermoNoto || tipoDi(c, s) != TipoStampante::ditron || !restoDellIntero(s)) return true;
    const QStringList forsePresi = s.intero.mid(0, std::max<qsizetype>(0, s.intero.size() - s.comandi.size()) + 1);
    return std::any_of(forsePresi.cbegin(), forsePresi.cend(), CodificaDitron::apreDocumento);
}

// A held document that nothing of reached the printer, or nothing that opens anything there: the till
// knows it holds none of it.
bool nienteSullaStampante(const ConfigurazioneCassa& c, const StampaInSospeso& s)
{
    return (s.fermo == StampaInSospeso::Fermo::noto && s.comandi == s.intero) || !forseSullaStampante(c, s);
}

// A non-fiscal text on the Orvi device: no status names it and no void reaches it, so after an unknown
// stop the device may hold part of it, all of it or nothing (switched off and on).
bool testoSuOrvi(const ConfigurazioneCassa& c, const StampaInSospeso& s)
{
    return tipoDi(c, s) == TipoStampante::orviControllo && !transazione(s);
}

// Whether only the end of an Orvi text was on its way, its fate unknown: the text's own "m/" or the
// forced close's. The device ended the text and the reply was lost, or it lost the text (switched off
// and on), or it still holds it: no status names a text, so nothing it answers tells which.
bool fineTestoInViaggio(const ConfigurazioneCassa& c, const StampaInSospeso& s)
{
    return testoSuOrvi(c, s) && (posizioneIgnota(s) || s.fermo == StampaInSospeso::Fermo::chiusura)
        && s.comandi == QStringList{comandoFineTestoOrvi};
}

// A Ditron invoice a forced close ended before the printer took all of it: the stored invoice still holds
// what the printer left out.
bool conRigheTolte(const StampaInSospeso& s)
{
    return s.documento == documentoInSospeso::fattura && s.tipo == TipoStampante::ditron && !s.tagliati.isEmpty();
}

// Who takes off a stored invoice what the printer left out.
DispositivoFiscale::RegistrazioneFattura& registrazioneFattura()
{
    static DispositivoFiscale::RegistrazioneFattura registrazione;
    return registrazione;
}

// Documents the till books once they are printed keep their row, as printed, until the booking. An
// invoice is booked before its print (the stored invoice): its row goes when it ends, unless the printer
// left some of it out.
bool siRegistra(const StampaInSospeso& s)
{
    return s.registraAllaFine
        && (s.documento == documentoInSospeso::scontrino || s.documento == documentoInSospeso::movimento
            || conRigheTolte(s));
}

// A receipt's live line (the Dravenol printer's), which opens or grows the receipt the printer holds
// open while selling and books nothing.
bool inDirettaSoltanto(const StampaInSospeso& s)
{
    return !s.registraAllaFine && s.documento == documentoInSospeso::scontrino;
}

// Whether the document on its way goes on with the one the device holds. Every service document is
// journaled under one key, so a held one is never taken for the next: only the door's retry goes on
// with it. A document with a number of its own goes on under that number.
bool continuaTenuto(const StampaInSospeso& tenuto, const StampaInSospeso& descrizione, bool ripresa)
{
    return tenuto.stessoDocumento(descrizione) && (ripresa || descrizione.documento != documentoInSospeso::servizio);
}

// Whether the document on its way is the invoice that follows the held probe: its own opening stands
// over the probe's open invoice, and its row takes the probe's place in one step.
bool seguitoDellaSonda(const StampaInSospeso& tenuto, const StampaInSospeso& descrizione)
{
    return finisceAnnullato(tenuto) && descrizione.documento == documentoInSospeso::fattura;
}

// One journal row in place of another, in one step.
void sostituisci(const QSqlDatabase& dati, const StampaInSospeso& via, const StampaInSospeso& nuova)
{
    diarioStampe::sostituisci(dati, via, nuova);
}

// A receipt whose rest lies in the exempt-goods list: the device ended the receipt and holds the list.
bool nellElencoDegliEsenti(const StampaInSospeso& s)
{
    return s.documento == documentoInSospeso::scontrino && !s.comandi.isEmpty()
        && appendiceDelloScontrinoOrvi(s.comandi).size() == s.comandi.size();
}

DocumentoBloccato bloccato(const StampaInSospeso& s)
{
    if (s.documento == documentoInSospeso::movimento) return DocumentoBloccato::movimento;
    if (nellElencoDegliEsenti(s)) return DocumentoBloccato::nonFiscale;
    if (finisceAnnullato(s)) return DocumentoBloccato::sonda;
    return fiscale(s) ? DocumentoBloccato::fiscale : DocumentoBloccato::nonFiscale;
}

// Whether a document the device holds nothing of and ended nothing of is free again, its row gone, as
// after a refusal of its first command or its void: a receipt, pre-bill or non-fiscal receipt of the sale
// screen, which its keys print anew, change or cancel. An invoice or a money document keeps its row, from
// which its form or key prints it whole (an invoice's row dropped is an invoice never printed). So does a
// Dravenol receipt: its sale lines went to the printer while selling, so its key would send only the
// closing part, and only the row still holds the whole. So does a receipt whose rest is its exempt-goods
// list: the device ended the receipt, and only the list waits.
bool liberoSenzaStampa(const ConfigurazioneCassa& c, const StampaInSospeso& s)
{
    return s.documento == documentoInSospeso::scontrino && !nellElencoDegliEsenti(s)
        && tipoDi(c, s) != TipoStampante::xonXoffDravenol;
}

// One change of the journal, told to the operator when it cannot be made.
bool nelDiario(const ConfigurazioneCassa& c, QWidget* proprietario,
               const std::function<void(const QSqlDatabase&)>& scrittura)
{
    try {
        scrittura(datiCassa(c));
        return true;
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal cannot be written:" << errore.testo();
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Stampa non effettuata...\n")),
                stileMsg::errore, proprietario);
        return false;
    }
}

// A document printed anew whole opens no drawer again: its first print opened it.
QStringList senzaCassetto(const QStringList& intero)
{
    QStringList comandi;
    for (const QString& comando : intero)
        if (!cassettoOrvi(comando)) comandi << comando;
    return comandi;
}

// Whether a held document holds a drawer, which its first print may have opened.
bool cassettoNelDocumento(const QStringList& intero) { return std::any_of(intero.cbegin(), intero.cend(), cassettoOrvi); }

// A print that no caller described is a service document of the device (a report, a list, a test
// print, the drawer).
StampaInSospeso documentoDiServizio()
{
    StampaInSospeso s;
    s.documento = documentoInSospeso::servizio;
    s.anno = QDate::currentDate().year();
    return s;
}


// The stop of a document whose writer hands the device one command at a time and reports the one whose
// fate is unknown; a writer that hands it a run reports only that the run was on its way.
StampaInSospeso::Fermo fermoIncerto(const StampaInSospeso& s)
{
    return linguaggioDocumento(s.tipo, bloccato(s)).diarioPerComando ? StampaInSospeso::Fermo::alComando
                                                                     : StampaInSospeso::Fermo::ignoto;
}

// What the journal says of a held document, as the door's table names it.
StatoDocumento statoNelDiario(const StampaInSospeso& s)
{
    switch (s.fermo) {
    case StampaInSospeso::Fermo::stampataTutta:
    case StampaInSospeso::Fermo::restaLaFattura: return StatoDocumento::stampatoDaRegistrare;
    case StampaInSospeso::Fermo::chiusura: return StatoDocumento::chiusuraDellaPorta;
    case StampaInSospeso::Fermo::annullo: return StatoDocumento::annulloDellaPorta;
    case StampaInSospeso::Fermo::ignoto:
    case StampaInSospeso::Fermo::alComando: return StatoDocumento::fermoIgnoto;
    case StampaInSospeso::Fermo::inDiretta: return StatoDocumento::fermoNoto;
    case StampaInSospeso::Fermo::noto: break;
    }
    return s.comandi == s.intero ? StatoDocumento::nonIniziato : StatoDocumento::fermoNoto;
}

// What the language of the printer that took it can do with a document of its kind.
LinguaggioDocumento linguaggioDi(const ConfigurazioneCassa& c, const StampaInSospeso& s)
{
    return linguaggioDocumento(tipoDi(c, s), bloccato(s));
}

// Whether the language's void of the document is its own end: a text, which is ended where it stands and
// goes anew whole behind that end.
bool annullatoDallaFine(const LinguaggioDocumento& l) { return !l.annullo.isEmpty() && l.annullo == l.fine; }

// Whether the command in doubt is the one that opens the document: nothing before it opened it.
bool comandoCheApre(const LinguaggioDocumento& l, const StampaInSospeso& s)
{
    if (!posizioneIgnota(s) || s.comandi.isEmpty() || !l.apre || !l.apre(s.comandi.first()))
        return false;
    const qsizetype prima = std::clamp<qsizetype>(s.intero.size() - s.comandi.size(), 0, s.intero.size());
    return std::none_of(s.intero.cbegin(), s.intero.cbegin() + prima, l.apre);
}

// Whether the command the journal names is what ends the document: the device that holds nothing after
// it went either ended the document or lost it. The door's own void ends nothing; its forced close does.
bool comandoFinale(const ConfigurazioneCassa& c, const LinguaggioDocumento& l, const StampaInSospeso& s)
{
    if (s.comandi.isEmpty() || s.fermo == StampaInSospeso::Fermo::annullo) return false;
    if (s.fermo == StampaInSospeso::Fermo::chiusura) return true;
    // The live lines of a Dravenol receipt end nothing: its closing part, which its payment composes, does.
    if (senzaChiusuraDRAVENOL(s)) return false;
    // An Orvi receipt or invoice ends at its last payment, before the exempt-goods list that may follow.
    if (tipoDi(c, s) == TipoStampante::orviControllo && fiscale(s) && !nellElencoDegliEsenti(s))
        return presoFinoAllaChiusura(s);
    if (s.comandi.size() == 1) return true;
    return l.finale && l.finale(s.comandi.first())
        && std::none_of(s.comandi.cbegin() + 1, s.comandi.cend(), l.finale);
}

// Whether the device took any of the document's amounts before its stop.
bool importoPreso(const LinguaggioDocumento& l, const StampaInSospeso& s)
{
    const qsizetype presi = std::clamp<qsizetype>(s.intero.size() - s.comandi.size(), 0, s.intero.size());
    return l.importo && std::any_of(s.intero.cbegin(), s.intero.cbegin() + presi, l.importo);
}

// The command `riga` of those `s` keeps, as the operator reads it on the paper; where lines alike stand in the
// document, which of them: "ALIMENTARI 2,00 (2ª di 3 uguali)".
QString nomeDellaRiga(TipoStampante tipo, const LinguaggioDocumento& l, const StampaInSospeso& s, qsizetype riga)
{
    const QString nome = descriviComando(tipo, s.comandi.at(riga));
    const qsizetype inIntero = s.intero.size() - s.comandi.size() + riga;
    if (!l.importo || inIntero < 0 || inIntero >= s.intero.size()) return nome;
    int prima = 0;
    int uguali = 0;
    for (qsizetype i = 0; i < s.intero.size(); ++i) {
        if (!l.importo(s.intero.at(i)) || descriviComando(tipo, s.intero.at(i)) != nome) continue;
        ++uguali;
        if (i <= inIntero) ++prima;
    }
    if (uguali < 2) return nome;
    return QStringLiteral("%1 (%2ª di %3 uguali)").arg(nome).arg(prima).arg(uguali);
}

// `s` stopped at its first command that makes an amount: the device holds none of its amounts.
StampaInSospeso dalPrimoImporto(const LinguaggioDocumento& l, const StampaInSospeso& s)
{
    StampaInSospeso daCapo = s;
    daCapo.fermo = StampaInSospeso::Fermo::noto;
    daCapo.comandi = QStringList(std::find_if(s.intero.cbegin(), s.intero.cend(), l.importo), s.intero.cend());
    return daCapo;
}

// Whether the forced close ends the document held from a known stop with its rest, where the language's
// own end would cut it short or cannot end it.
bool chiusoDalResto(const LinguaggioDocumento& l, const StampaInSospeso& s)
{
    return l.fineColResto || (l.fineSoloConImporto && !importoPreso(l, s));
}

// A receipt whose stop lies in the exempt-goods list after it is ended on the device: what is left is
// the list, a text of its own, whose whole is the list alone.
StampaInSospeso inRipresa(const StampaInSospeso& s)
{
    if (!nellElencoDegliEsenti(s)) return s;
    StampaInSospeso elenco = s;
    elenco.intero = appendiceDelloScontrinoOrvi(s.intero);
    return elenco;
}

// The kind of document the Orvi status names while `s` is open: a money document by its direction, any
// other (receipt, invoice, the invoice probe) a fiscal one.
AperturaOrvi aperturaOrvi(const ConfigurazioneCassa& c, const StampaInSospeso& s)
{
    if (s.documento != documentoInSospeso::movimento) return AperturaOrvi::fiscale;
    return movimentoInUscita(tipoDi(c, s), s.intero) ? AperturaOrvi::uscita : AperturaOrvi::entrata;
}

// The operator's word, from the paper, that the printer ended the document that holds nothing open now: came
// out whole after its own end (`chiediFine`), or ended where the door's own end found it (`chiediChiusura`).
bool finitoSullaCarta(const ConfigurazioneCassa& c, const StampaInSospeso& t, Azione domanda, QWidget* proprietario)
{
    const DocumentoSullaCarta documento = documentoSullaCarta(tipoDi(c, t), t);
    return domanda == Azione::chiediChiusura ? chiusuraConfermata(documento, proprietario)
                                             : fineConfermata(documento, proprietario);
}

}  // namespace

DispositivoFiscale& DispositivoFiscale::cassa()
{
    static DispositivoFiscale dispositivo;
    return dispositivo;
}

DispositivoFiscale::DispositivoFiscale()
    : orvi_(std::make_unique<ControlloOrvi>())
{
    // The control's component lives in the application's event loop: it goes with the application, not
    // later with the program's statics.
    qAddPostRoutine([] { cassa().orvi().rilascia(); });
}

DispositivoFiscale::~DispositivoFiscale() = default;

bool DispositivoFiscale::impostaOrvi(int portaUdp, const lumera::TempiOrvi& tempi)
{
    return orvi_->imposta(portaUdp, tempi);
}

DispositivoFiscale::Documento::Documento(StampaInSospeso descrizione)
    : precedente_(cassa().descrizione_)
{
    // A receipt or money document books its own sale.
    const bool vendita =
        descrizione.documento == documentoInSospeso::scontrino || descrizione.documento == documentoInSospeso::movimento;
    if (vendita && descrizione.numeroVendita == 0) {
        descrizione.annoVendita = descrizione.anno;
        descrizione.numeroVendita = descrizione.numero;
    }
    cassa().descrizione_ = std::move(descrizione);
}

DispositivoFiscale::Documento::~Documento() { cassa().descrizione_ = precedente_; }

DispositivoFiscale::ParolaDellOperatore::ParolaDellOperatore() { ++cassa().parole_; }

DispositivoFiscale::ParolaDellOperatore::~ParolaDellOperatore()
{
    if (--cassa().parole_ == 0) cassa().detto_.reset();
}

bool DispositivoFiscale::inizia(const ConfigurazioneCassa& configurazione, const QStringList& comandi,
                                const QStringList& intero)
{
    // A configuration without a till database (a device tried on its own) has no journal.
    inViaggio_.reset();
    // Once something goes, what the printer holds is no longer what the operator said.
    detto_.reset();
    if (fuoriDiario_ || configurazione.percorsoDati.isEmpty()) return true;
    try {
        dati_ = datiCassa(configurazione);
        const StampaInSospeso descrizione = descrizione_.value_or(documentoDiServizio());
        const std::optional<StampaInSospeso> tenuto = diarioStampe::sulDispositivo(dati_);
        const bool subentra = tenuto && seguitoDellaSonda(*tenuto, descrizione);
        if (tenuto && !subentra && !continuaTenuto(*tenuto, descrizione, ripresa_)) {
            qCWarning(logPrinting).noquote() << "Document" << descrizione.documento << descrizione.numero
                                             << "not sent: the device holds" << tenuto->documento << tenuto->numero;
            ShowMsg(messaggioStampanteOccupata(), stileMsg::errore, nullptr);
            return false;
        }
        StampaInSospeso riga = tenuto && !subentra ? *tenuto : descrizione;
        if (!tenuto || subentra) {
            riga.intero = intero.isEmpty() ? comandi : intero;
            riga.tipo = configurazione.tipoStampante;
        } else if (inDirettaSoltanto(descrizione) && comandi != tenuto->comandi) {
            // The next live line of the receipt open on the printer: the receipt grows by it. The rest the
            // journal keeps, sent again, is part of it already.
            riga.intero += comandi;
        }
        riga.registraAllaFine = descrizione.registraAllaFine;
        riga.comandi = comandi;
        riga.tagliati.clear();
        // The probe's row is kept by the invoice that takes its place now, and by no other send.
        riga.sonda = subentra ? std::make_shared<const StampaInSospeso>(*tenuto) : nullptr;
        // A removal's commands are journaled with it, before its first byte: the store follows them.
        if (!descrizione.rimozione.isEmpty()) riga.rimozione = descrizione.rimozione;
        riga.fermo = StampaInSospeso::Fermo::ignoto;
        logDitron_ = configurazione.tipoStampante == TipoStampante::ditron ? configurazione.fileLogDitron : QString();
        if (subentra)
            sostituisci(dati_, *tenuto, riga);
        else
            scriviInViaggio(riga);
        inViaggio_ = InViaggio{riga.documento, riga.anno, riga.numero, riga.registraAllaFine};
        return true;
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "Document not sent, the journal cannot be written:" << errore.testo();
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Stampa non effettuata...\n")),
                stileMsg::errore, nullptr);
        return false;
    }
}

std::optional<StampaInSospeso> DispositivoFiscale::rigaInViaggio() const
{
    if (fuoriDiario_ || !inViaggio_) return std::nullopt;
    std::optional<StampaInSospeso> riga =
        diarioStampe::leggi(dati_, inViaggio_->documento, inViaggio_->anno, inViaggio_->numero);
    if (!riga || !riga->sulDispositivo()) return std::nullopt;
    riga->registraAllaFine = inViaggio_->registraAllaFine;
    return riga;
}

QStringList DispositivoFiscale::interoInCorso() const
{
    try {
        const std::optional<StampaInSospeso> riga = rigaInViaggio();
        return riga ? riga->intero : QStringList();
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal cannot be read:" << errore.testo();
        return {};
    }
}

void DispositivoFiscale::ferma(const EsitoStampa& esito)
{
    try {
        std::optional<StampaInSospeso> riga = rigaInViaggio();
        if (!riga) return;
        // Whatever the device made of the invoice that took the probe's place, the probe is settled now.
        const std::shared_ptr<const StampaInSospeso> sonda = std::exchange(riga->sonda, nullptr);
        if (esito.stampato() && inDirettaSoltanto(*riga) && riga->intero.size() > 1) {
            // The printer took the live line and holds the receipt open: the receipt is its document. The
            // entry cleared alone, with no line, opens nothing.
            riga->fermo = StampaInSospeso::Fermo::inDiretta;
            riga->comandi.clear();
            diarioStampe::scrivi(dati_, *riga);
        } else if (esito.stampato() && siRegistra(*riga)) {
            riga->fermo = StampaInSospeso::Fermo::stampataTutta;
            riga->comandi.clear();
            diarioStampe::scrivi(dati_, *riga);
        } else if (esito.stampato()) {
            diarioStampe::togli(dati_, *riga);
        } else if (esito.inSospeso()) {
            riga->fermo = esito.incerto ? fermoIncerto(*riga) : StampaInSospeso::Fermo::noto;
            riga->comandi = esito.resto;
            scriviInViaggio(*riga);
        } else if (riga->documento == documentoInSospeso::fattura && (esito.annullato || !sonda)) {
            // A stored invoice the device voided, or took nothing of, still has to be printed: it waits,
            // whole, for the retry from its form or the sale screen, whoever comes first and even after a
            // restart.
            riga->fermo = StampaInSospeso::Fermo::noto;
            riga->comandi = riga->intero;
            diarioStampe::scrivi(dati_, *riga);
        } else if (sonda) {
            // The device took nothing of the invoice that followed the probe: it holds the probe's.
            sostituisci(dati_, *riga, *sonda);
        } else {
            diarioStampe::togli(dati_, *riga);
        }
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal of the printed document cannot be written:"
                                         << errore.testo();
    }
}

void DispositivoFiscale::riparte(const EsitoStampa& daQui)
{
    if (daQui.resto.isEmpty()) return;
    try {
        std::optional<StampaInSospeso> riga = rigaInViaggio();
        if (!riga) return;
        riga->fermo = fermoIncerto(*riga);
        riga->comandi = daQui.resto;
        riga->sonda.reset();
        scriviInViaggio(*riga);
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal of the printed document cannot be written:"
                                         << errore.testo();
    }
}

void DispositivoFiscale::interoInDiario(StampaInSospeso::Fermo fermo)
{
    try {
        std::optional<StampaInSospeso> riga = rigaInViaggio();
        if (!riga) return;
        riga->fermo = fermo;
        riga->comandi = riga->intero;
        riga->sonda.reset();
        diarioStampe::scrivi(dati_, *riga);
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal of the printed document cannot be written:"
                                         << errore.testo();
    }
}

EsitoOrvi DispositivoFiscale::annullaSuOrvi(ControlloOrvi& orvi)
{
    interoInDiario(StampaInSospeso::Fermo::ignoto);
    return orvi.invia(comandoAnnullaOrvi);
}

void DispositivoFiscale::termina(const EsitoStampa& esito)
{
    ferma(esito);
    inViaggio_.reset();
}

std::optional<StampaInSospeso> DispositivoFiscale::tenuto(const ConfigurazioneCassa& configurazione)
{
    return diarioStampe::sulDispositivo(datiCassa(configurazione));
}

bool DispositivoFiscale::tieneUnDocumento(const ConfigurazioneCassa& configurazione)
{
    if (configurazione.percorsoDati.isEmpty()) return false;
    try {
        return documentoSulDispositivo(datiCassa(configurazione)).has_value();
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal cannot be read:" << errore.testo();
        return true;
    }
}

bool DispositivoFiscale::sondaOrvi(const ConfigurazioneCassa& configurazione)
{
    if (tieneUnDocumento(configurazione)) return true;
    // A device found silent before is asked again: it may have been switched on meanwhile.
    orvi().ricomincia();
    orvi().inizializza(configurazione);
    return orvi().invia(rigaSondaOrvi(configurazione.larghezzaDisplay)).accettato;
}

bool DispositivoFiscale::tenutoDaAltroTipo(const ConfigurazioneCassa& configurazione, QWidget* proprietario)
{
    try {
        const std::optional<StampaInSospeso> t = tenuto(configurazione);
        if (!t || !altroTipo(configurazione, *t)) return false;
        ShowMsg(messaggioAltroTipoStampante(), stileMsg::errore, proprietario);
    } catch (const db::ErroreDatabase& errore) {
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, proprietario);
    }
    return true;
}

bool DispositivoFiscale::forzataSoltanto(const ConfigurazioneCassa& configurazione, const StampaInSospeso& tenuto)
{
    switch (tenuto.fermo) {
    case StampaInSospeso::Fermo::noto: return tenuto.comandi.isEmpty();
    case StampaInSospeso::Fermo::inDiretta: return true;
    case StampaInSospeso::Fermo::stampataTutta:
    case StampaInSospeso::Fermo::restaLaFattura: return false;
    case StampaInSospeso::Fermo::ignoto:
    case StampaInSospeso::Fermo::alComando:
    case StampaInSospeso::Fermo::chiusura:
    case StampaInSospeso::Fermo::annullo:
        // The operator tells where a document stands on a printer that answers nothing.
        return tipoDi(configurazione, tenuto) != TipoStampante::orviControllo
            && !senzaRisposta(tipoDi(configurazione, tenuto));
    }
    return false;
}

EsitoStampa DispositivoFiscale::riprova(const ConfigurazioneCassa& c, const StampaInSospeso& documento,
                                        const EsitoStampa& esito, const StampantiVendita& stampanti)
{
    StampaInSospeso daRiprendere = documento;
    daRiprendere.comandi = esito.resto;
    // Journaled nothing, the device took nothing of it: what it did not take is the whole document,
    // which a device that holds nothing gets anew.
    if (daRiprendere.intero.isEmpty()) daRiprendere.intero = esito.resto;
    try {
        if (const std::optional<StampaInSospeso> t = tenuto(c); t && t->stessoDocumento(documento)) daRiprendere = *t;
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal cannot be read:" << errore.testo();
        return esito;
    }
    return riprendi(c, daRiprendere, esito.inSospeso(), stampanti);
}

EsitoStampa DispositivoFiscale::riprendiTenuto(const ConfigurazioneCassa& c, const StampantiVendita& stampanti)
{
    std::optional<StampaInSospeso> t;
    try {
        t = tenuto(c);
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal cannot be read:" << errore.testo();
        return {EsitoStampa::Stato::inSospeso, {}, false};
    }
    if (!t) return EsitoStampa::completo();
    return riprendi(c, *t, true, stampanti);
}

EsitoStampa DispositivoFiscale::riprendi(const ConfigurazioneCassa& c, const StampaInSospeso& tenuto, bool iniziato,
                                         const StampantiVendita& stampanti)
{
    StampaInSospeso t = comeSta(c, tenuto);
    // The live lines of a Dravenol receipt book nothing: only its closing part ends it, or the door's own
    // forced close, on its way when the till stopped, which the printer may have taken.
    if (senzaChiusuraDRAVENOL(t) && t.fermo != StampaInSospeso::Fermo::chiusura) t.registraAllaFine = false;

    const Documento documento(t);
    const bool ripresaPrima = std::exchange(ripresa_, true);
    const auto fineRipresa = qScopeGuard([this, ripresaPrima] { ripresa_ = ripresaPrima; });
    // Each action leaves the journal where the document now stands, and the table is read again from
    // there until an action sends it, books it or waits. What the operator said the printer holds stands
    // while the operator's word on a line moves the stop.
    const ParolaDellOperatore parola;
    // Whether the retry can go on with the document is a matter of the journal as the retry found it.
    bool soloForzata = forzataSoltanto(c, t);
    for (;;) {
        const Decisione decisione = decidi(c, t, Richiesta::riprova, stampanti.proprietario, soloForzata);
        soloForzata = false;
        switch (decisione.azione) {
        case Azione::altraStampante:
            ShowMsg(messaggioAltroTipoStampante(), stileMsg::errore, stampanti.proprietario);
            return {EsitoStampa::Stato::inSospeso, {}, false};
        case Azione::soloForzata: return EsitoStampa::finoA(t.comandi, 0, iniziato);
        case Azione::attendePagamento: return {EsitoStampa::Stato::inSospeso, {}, false};
        case Azione::annulla: return annullaSonda(c, t, decisione.dispositivo, stampanti.proprietario);
        case Azione::registra: registraFine(c, t, stampanti.proprietario); return EsitoStampa::completo();
        case Azione::attendi:
            if (decisione.dispositivo == RispostaDispositivo::nessunaRisposta) return attesaSenzaRisposta(t);
            // Held open where no line can be named, it is the forced close's; another document is not its.
            ShowMsg(decisione.dispositivo == RispostaDispositivo::tieneAperto ? messaggioSoloChiusuraForzata()
                                                                              : messaggioStampanteOccupata(),
                    stileMsg::errore, stampanti.proprietario);
            return EsitoStampa::finoA(t.comandi, 0, statoNelDiario(t) != StatoDocumento::nonIniziato);
        case Azione::daComando:
            if (t.fermo == StampaInSospeso::Fermo::chiusura) return inviaChiusura(c, t, stampanti);
            return inviaResto(c, t, stampanti);
        case Azione::dallaSeguente:
            // The command that opens the document, in doubt, was taken: the device holds the document open.
            t.comandi.removeFirst();
            t.fermo = StampaInSospeso::Fermo::noto;
            if (!scriviDiario(c, t, stampanti.proprietario)) return attesaSenzaRisposta(t);
            return inviaResto(c, t, stampanti);
        case Azione::attendeIntero:
            attendeStampa(c, t, stampanti.proprietario);
            return {EsitoStampa::Stato::inSospeso, {}, false};
        case Azione::daCapo:
            if (decisione.dispositivo == RispostaDispositivo::nonTieneNulla && !sgombra(c, t)) return attesaSenzaRisposta(t);
            return invia(c, t, senzaCassetto(t.intero), false, stampanti);
        case Azione::annullaEDaCapo:
            // A text no void reaches is ended where it stands and goes anew whole behind its end, in one
            // run: the printer never holds the cut text without its whole after it.
            if (t.fermo != StampaInSospeso::Fermo::annullo && annullatoDallaFine(linguaggioDi(c, t))
                && !linguaggioDi(c, t).fineInnocua)
                return invia(c, t, linguaggioDi(c, t).annullo + senzaCassetto(t.intero), true, stampanti);
            switch (annullaSulDispositivo(c, t, stampanti)) {
            case RispostaDispositivo::nonTieneNulla: continue;
            case RispostaDispositivo::tieneAltro: {
                // The device answered and refused the void: the link is not at fault.
                EsitoStampa rifiutato = EsitoStampa::finoA(t.comandi, 0, true);
                rifiutato.annulloRifiutato = true;
                return rifiutato;
            }
            case RispostaDispositivo::tieneAperto:
            case RispostaDispositivo::nessunaRisposta: break;
            }
            return attesaSenzaRisposta(t);
        case Azione::chiediRiga:
            if (!chiediDellaRiga(c, t, decisione.inUnaCorsa, stampanti.proprietario)) return attesaSenzaRisposta(t);
            continue;
        case Azione::chiediFine:
        case Azione::chiediChiusura:
            if (finitoSullaCarta(c, t, decisione.azione, stampanti.proprietario))
                return finitoDallaChiusura(c, t, stampanti) ? EsitoStampa::completo()
                                                            : EsitoStampa{EsitoStampa::Stato::inSospeso, {}, false};
            if (!daStampareIntero(c, t, stampanti.proprietario)) return attesaSenzaRisposta(t);
            continue;
        case Azione::comeLaRiprova:
        case Azione::chiudiERegistra:
        case Azione::rimandaRiga: break;
        }
        return attesaSenzaRisposta(t);
    }
}

EsitoStampa DispositivoFiscale::mandaResto(const ConfigurazioneCassa& c, const StampaInSospeso& t,
                                           const StampantiVendita& stampanti)
{
    const Documento documento(t);
    const bool ripresaPrima = std::exchange(ripresa_, true);
    const auto fineRipresa = qScopeGuard([this, ripresaPrima] { ripresa_ = ripresaPrima; });
    return invia(c, t, t.comandi, true, stampanti, true);
}

EsitoStampa DispositivoFiscale::inviaResto(const ConfigurazioneCassa& c, const StampaInSospeso& t,
                                          const StampantiVendita& stampanti)
{
    const EsitoStampa inviato = invia(c, t, t.comandi, true, stampanti);
    // Its live lines taken, a Dravenol receipt still waits for the closing part its payment composes.
    if (inviato.stampato() && senzaChiusuraDRAVENOL(t)) return {EsitoStampa::Stato::inSospeso, {}, false};
    return inviato;
}

EsitoStampa DispositivoFiscale::invia(const ConfigurazioneCassa& c, const StampaInSospeso& t, const QStringList& comandi,
                                      bool iniziato, const StampantiVendita& stampanti, bool riprova)
{
    switch (c.tipoStampante) {
    case TipoStampante::xonXoffCustom:
    case TipoStampante::xonXoffDravenol: return inviaDocumentoXonXoff(c, c.tipoStampante, comandi, iniziato);
    case TipoStampante::ditron:
        if (!stampanti.ditron) return EsitoStampa::finoA(comandi, 0, iniziato);
        return mandaFileDITRON(*stampanti.ditron, c, comandi, iniziato,
                               riprova ? modoVenditaDITRON() : modoVenditaUnaCorsaDITRON(), stampanti.proprietario);
    case TipoStampante::orviControllo:
        if (t.documento == documentoInSospeso::fattura)
            return riprendiFatturaOrvi(orvi(), c, comandi, stampanti.proprietario);
        if (fiscale(t))
            return StampaOrviControllo(c, orvi()).riprendiORVIZIR(comandi, cassettoNelDocumento(t.intero), t.numero);
        return inviaDocumentoOrvi(orvi(), c, comandi, iniziato);
    case TipoStampante::orviDriver: return consegnaDocumentoOrvi(c, comandi);
    case TipoStampante::senzaStampa:
    case TipoStampante::nessuna: break;
    }
    return EsitoStampa::completo();
}

RispostaDispositivo DispositivoFiscale::statoSulDispositivo(const ConfigurazioneCassa& c, const StampaInSospeso& t)
{
    if (!orvi().inizializza(c)) return RispostaDispositivo::nessunaRisposta;
    const std::optional<FlagFiscaliOrvi> stato = orvi().statoFiscale();
    orvi().chiudi();
    return tieneSecondoLoStato(stato, aperturaOrvi(c, t));
}

DispositivoFiscale::Decisione DispositivoFiscale::decidi(const ConfigurazioneCassa& c, const StampaInSospeso& t,
                                                         Richiesta richiesta, QWidget* proprietario, bool soloForzata)
{
    const LinguaggioDocumento l = linguaggioDi(c, t);
    Situazione s;
    s.richiesta = richiesta;
    // A document nothing of which that opens anything reached a printer that cannot be asked is, for the
    // printer, not begun.
    s.stato = nienteSullaStampante(c, t) ? StatoDocumento::nonIniziato : statoNelDiario(t);
    s.comandoApre = comandoCheApre(l, t);
    s.comandoFinale = comandoFinale(c, l, t);
    const bool fineIncerta = l.scritturaIncerta && s.stato == StatoDocumento::fermoNoto && s.comandoFinale;
    if (fineIncerta) s.stato = StatoDocumento::fermoIgnoto;
    s.dubbioSuUnComando =
        t.fermo == StampaInSospeso::Fermo::alComando || fineIncerta || t.comandi.size() <= 1 || unaRigaIgnota(c, t);
    s.importiMancanti = l.importo && std::any_of(t.comandi.cbegin(), t.comandi.cend(), l.importo);
    // The lines of a run are asked by name, but not those of a Dravenol receipt's live run that holds a removal
    // on its way, whose stored part follows only the run's own end: that one stays with the forced close.
    s.rigaDaNominare = s.importiMancanti
        && (!senzaChiusuraDRAVENOL(t) || !t.rimozione.isEmpty() || righeInDirettaMemorizzateDRAVENOL(c, t));
    s.annullabile = !l.annullo.isEmpty();
    s.altroTipo = altroTipo(c, t);
    s.soloForzata = soloForzata;
    // A Dravenol receipt whose live lines the printer took, or took up to a known stop (the operator's word
    // on a line brings it there), ends only with the closing part its payment composes: its live lines
    // alone would end nothing. The rest of a removal the printer stopped at goes as any rest from a known stop.
    s.chiusuraDaComporre = chiusuraDaComporreDRAVENOL(t) && !restoDellaRimozioneDRAVENOL(t);
    s.testoDaRifare = s.stato != StatoDocumento::nonIniziato && s.stato != StatoDocumento::stampatoDaRegistrare
        && annullatoDallaFine(l) && (posizioneIgnota(t) || fineTestoInViaggio(c, t));
    s.finisceAnnullato = finisceAnnullato(t);
    s.interoInDiretta = senzaChiusuraDRAVENOL(t);
    // What the device holds is asked only when the table needs it, and not at all where the till knows.
    // What the operator said a moment ago stands only for a printer that cannot be asked: a device that can
    // is asked again, since it may have been switched off and on while the operator answered.
    bool chiesto = false;
    const auto chiedi = [&]() {
        chiesto = true;
        if (!serveRisposta(s.stato, l.siInterroga)) return RispostaDispositivo::nonTieneNulla;
        if (l.siInterroga) return cheCosaTiene(c, t, l, proprietario);
        if (!detto_) detto_ = cheCosaTiene(c, t, l, proprietario);
        return *detto_;
    };
    const Azione azione = decidiRipresa(s, chiedi);
    qCInfo(logPrinting).noquote() << "Document" << t.documento << t.numero << ":" << nome(s.stato) << ","
                                  << (chiesto ? nome(s.dispositivo) : "non chiesto") << "->" << nome(azione);
    return {azione, s.dispositivo, !s.dubbioSuUnComando};
}

RispostaDispositivo DispositivoFiscale::cheCosaTiene(const ConfigurazioneCassa& c, const StampaInSospeso& t,
                                                     const LinguaggioDocumento& l, QWidget* proprietario)
{
    if (l.siInterroga) return statoSulDispositivo(c, t);
    if (l.fineInnocua) {
        // No status names a text: from a known stop the device holds it; otherwise its end, which changes
        // nothing on a device that holds none, ends whatever it holds of it, and then it holds nothing.
        if (t.fermo == StampaInSospeso::Fermo::noto) return RispostaDispositivo::tieneAperto;
        return mandaSulDispositivo(c, l.fine);
    }
    return documentoAncoraAperto(documentoSullaCarta(tipoDi(c, t), t), proprietario) ? RispostaDispositivo::tieneAperto
                                                                                    : RispostaDispositivo::nonTieneNulla;
}

RispostaDispositivo DispositivoFiscale::mandaSulDispositivo(const ConfigurazioneCassa& c, const QStringList& comandi)
{
    bool risponde = orvi().inizializza(c);
    bool preso = risponde;
    for (const QString& comando : comandi) {
        if (!preso) break;
        const EsitoOrvi esito = orvi().invia(comando);
        preso = esito.accettato;
        // A refusal is an answer: the device holds something else than the command needs.
        risponde = esito.accettato || (!esito.incerto && !orvi().silenzioso());
    }
    orvi().chiudi();
    if (!risponde) return RispostaDispositivo::nessunaRisposta;
    return preso ? RispostaDispositivo::nonTieneNulla : RispostaDispositivo::tieneAltro;
}

bool DispositivoFiscale::sgombra(const ConfigurazioneCassa& c, const StampaInSospeso& t)
{
    // The journal holds no other document on the device: what its answer cannot show is no document's, and
    // would stand in the way of this one. Its end refused, the device holds none of it.
    const QStringList& fine = linguaggioDi(c, t).nonMostrato;
    return fine.isEmpty() || mandaSulDispositivo(c, fine) != RispostaDispositivo::nessunaRisposta;
}

bool DispositivoFiscale::attendeInteroSgombro(const ConfigurazioneCassa& c, const StampaInSospeso& t,
                                              RispostaDispositivo dispositivo, QWidget* proprietario)
{
    // What the device's answer cannot show is ended too, or it refuses the print the document waits for.
    if (dispositivo == RispostaDispositivo::nonTieneNulla && !sgombra(c, t)) {
        ShowMsg(messaggioChiusuraForzataRifiutata(), stileMsg::errore, proprietario);
        return false;
    }
    return attendeStampa(c, t, proprietario);
}

EsitoStampa DispositivoFiscale::attesaSenzaRisposta(const StampaInSospeso& t)
{
    return {EsitoStampa::Stato::inSospeso, t.comandi, false, true};
}

RispostaDispositivo DispositivoFiscale::annullaSulDispositivo(const ConfigurazioneCassa& c, StampaInSospeso& t,
                                                              const StampantiVendita& stampanti)
{
    QWidget* proprietario = stampanti.proprietario;
    // Journaled first: a stop now leaves the device to say whether it took the void.
    const LinguaggioDocumento l = linguaggioDi(c, t);
    StampaInSospeso inAnnullo = t;
    inAnnullo.fermo = StampaInSospeso::Fermo::annullo;
    inAnnullo.comandi = l.annullo;
    if (!scriviDiario(c, inAnnullo, proprietario)) return RispostaDispositivo::nessunaRisposta;
    t = inAnnullo;
    RispostaDispositivo risposta = RispostaDispositivo::nessunaRisposta;
    if (tipoDi(c, t) == TipoStampante::orviControllo) {
        risposta = mandaSulDispositivo(c, l.annullo);
    } else {
        if (chiudiDaSola(c, bloccato(t), stampanti.ditron, proprietario).stampato())
            risposta = RispostaDispositivo::nonTieneNulla;
    }
    if (risposta != RispostaDispositivo::nonTieneNulla) return risposta;
    qCWarning(logPrinting).noquote() << "Document" << t.documento << t.numero << "voided on the device";
    return daStampareIntero(c, t, proprietario) ? risposta : RispostaDispositivo::nessunaRisposta;
}

bool DispositivoFiscale::daStampareIntero(const ConfigurazioneCassa& c, StampaInSospeso& t, QWidget* proprietario)
{
    StampaInSospeso intero = t;
    intero.fermo = StampaInSospeso::Fermo::noto;
    intero.comandi = t.intero;
    intero.tagliati.clear();
    // Nothing of it stands on the paper: neither does a removal of its lines.
    intero.rimozione.clear();
    if (!scriviDiario(c, intero, proprietario)) return false;
    t = intero;
    return true;
}

bool DispositivoFiscale::chiediDellaRiga(const ConfigurazioneCassa& c, StampaInSospeso& t, bool inUnaCorsa,
                                         QWidget* proprietario)
{
    // The operator, who sees the paper, says whether the line on its way printed: the document then
    // stands at a known stop, after it or at it. In a run the printer took in one go the line asked is the
    // first of an amount: printed, every command up to it was taken and the stop lies further on, still
    // unknown; not printed, the printer took nothing from it on.
    const LinguaggioDocumento l = linguaggioDi(c, t);
    const qsizetype primoImporto =
        l.importo ? std::find_if(t.comandi.cbegin(), t.comandi.cend(), l.importo) - t.comandi.cbegin() : 0;
    const qsizetype riga = inUnaCorsa && primoImporto < t.comandi.size() ? primoImporto : 0;
    StampaInSospeso dopo = t;
    const bool stampata =
        rigaStampata(nomeDellaRiga(tipoDi(c, t), l, t, riga), documentoSullaCarta(tipoDi(c, t), t), proprietario);
    dopo.comandi = t.comandi.mid(stampata ? riga + 1 : riga);
    if (!stampata || !inUnaCorsa || dopo.comandi.isEmpty()) dopo.fermo = StampaInSospeso::Fermo::noto;
    if (!scriviDiario(c, dopo, proprietario)) return false;
    t = dopo;
    return true;
}

EsitoStampa DispositivoFiscale::annullaSonda(const ConfigurazioneCassa& c, const StampaInSospeso& t,
                                             RispostaDispositivo dispositivo, QWidget* proprietario)
{
    if (dispositivo == RispostaDispositivo::tieneAperto) {
        StampaInSospeso inAnnullo = t;
        inAnnullo.fermo = StampaInSospeso::Fermo::annullo;
        inAnnullo.comandi = {comandoAnnullaOrvi};
        if (!scriviDiario(c, inAnnullo, proprietario)) return attesaSenzaRisposta(t);
        if (mandaSulDispositivo(c, inAnnullo.comandi) != RispostaDispositivo::nonTieneNulla)
            return attesaSenzaRisposta(inAnnullo);
    }
    registraFine(c, t, proprietario);
    return EsitoStampa::completo();
}

EsitoStampa DispositivoFiscale::inviaChiusura(const ConfigurazioneCassa& c, const StampaInSospeso& t,
                                              const StampantiVendita& stampanti)
{
    const EsitoStampa esito = chiudiDaSola(c, bloccato(t), stampanti.ditron, stampanti.proprietario);
    if (!esito.stampato()) return attesaSenzaRisposta(t);
    return finitoDallaChiusura(c, t, stampanti) ? EsitoStampa::completo()
                                                : EsitoStampa{EsitoStampa::Stato::inSospeso, {}, false};
}

void DispositivoFiscale::impostaRegistrazioneFattura(RegistrazioneFattura registrazione)
{
    registrazioneFattura() = std::move(registrazione);
}

void DispositivoFiscale::registraFine(const ConfigurazioneCassa& c, const StampaInSospeso& t, QWidget* proprietario)
{
    StampaInSospeso stampata = t;
    try {
        const QSqlDatabase dati = datiCassa(c);
        if (siRegistra(t)) {
            stampata.fermo = StampaInSospeso::Fermo::stampataTutta;
            stampata.comandi.clear();
            diarioStampe::scrivi(dati, stampata);
        } else {
            diarioStampe::togli(dati, t);
        }
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal of the ended document cannot be written:" << errore.testo();
        return;
    }
    if (conRigheTolte(stampata) && registrazioneFattura()) registrazioneFattura()(c, stampata, proprietario);
}

StampaInSospeso DispositivoFiscale::comeSta(const ConfigurazioneCassa& c, const StampaInSospeso& tenuto)
{
    if (altroTipo(c, tenuto)) return tenuto;
    return inRipresa(secondoIlLog(c, tenuto));
}

StampaInSospeso DispositivoFiscale::secondoIlLog(const ConfigurazioneCassa& c, const StampaInSospeso& t)
{
    const std::optional<DriverDitron::CorsaNelLog> corsa = corsaDitron(c, t);
    if (!corsa || (corsa->inviate == 0 && !corsa->fermo)) return t;
    const QStringList resto = t.comandi.mid(corsa->inviate);
    const QStringList presi = t.comandi.mid(0, corsa->inviate);
    if (resto.isEmpty()
        || (std::any_of(presi.cbegin(), presi.cend(), CodificaDitron::chiudeDocumento)
            && std::none_of(resto.cbegin(), resto.cend(), CodificaDitron::chiudeDocumento))) {
        qCWarning(logPrinting).noquote() << "Document" << t.documento << t.numero
                                         << "is ended on the printer, as its driver's log says";
        StampaInSospeso finito = t;
        finito.fermo = StampaInSospeso::Fermo::stampataTutta;
        finito.comandi.clear();
        return finito;
    }
    StampaInSospeso letto = t;
    letto.comandi = resto;
    letto.fermo = corsa->fermo ? StampaInSospeso::Fermo::noto : StampaInSospeso::Fermo::ignoto;
    try {
        dati_ = datiCassa(c);
        logDitron_ = c.fileLogDitron;
        scriviInViaggio(letto);
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal cannot be written:" << errore.testo();
        return t;
    }
    return letto;
}

void DispositivoFiscale::scriviInViaggio(const StampaInSospeso& riga)
{
    const bool conLog = !logDitron_.isEmpty() && riga.fermo == StampaInSospeso::Fermo::ignoto;
    if (conLog) QFile::remove(logDitron_);
    diarioStampe::scrivi(dati_, riga);
    if (conLog) DriverDitron::svuotaLog(logDitron_);
}

bool DispositivoFiscale::attendeStampa(const ConfigurazioneCassa& c, const StampaInSospeso& t, QWidget* proprietario)
{
    StampaInSospeso daStampare = t;
    daStampare.fermo = StampaInSospeso::Fermo::noto;
    daStampare.comandi = t.intero;
    daStampare.tagliati.clear();
    daStampare.rimozione.clear();
    const bool scritto = liberoSenzaStampa(c, t)
        ? nelDiario(c, proprietario, [&t](const QSqlDatabase& dati) { diarioStampe::togli(dati, t); })
        : scriviDiario(c, daStampare, proprietario);
    if (scritto) ShowMsg(messaggioNienteDaChiudere(), stileMsg::errore, proprietario);
    return false;
}

bool DispositivoFiscale::scriviDiario(const ConfigurazioneCassa& c, const StampaInSospeso& t, QWidget* proprietario)
{
    return nelDiario(c, proprietario, [&t](const QSqlDatabase& dati) { diarioStampe::scrivi(dati, t); });
}

bool DispositivoFiscale::chiudiForzatamente(const ConfigurazioneCassa& c, const StampantiVendita& stampanti)
{
    return chiudiForzatamente(c, stampanti, false);
}

bool DispositivoFiscale::chiudiForzatamente(const ConfigurazioneCassa& c, const StampantiVendita& stampanti,
                                            bool restoProvato)
{
    QWidget* proprietario = stampanti.proprietario;
    std::optional<StampaInSospeso> t;
    try {
        t = tenuto(c);
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal cannot be read:" << errore.testo();
        ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, proprietario);
        return false;
    }
    if (!t) return chiudiSenzaDiario(c, stampanti);

    StampaInSospeso daChiudere = comeSta(c, *t);
    const ParolaDellOperatore parola;
    for (;;) {
        const Decisione decisione = decidi(c, daChiudere, Richiesta::chiusuraForzata, proprietario);
        switch (decisione.azione) {
        case Azione::altraStampante:
            ShowMsg(messaggioAltroTipoStampante(), stileMsg::errore, proprietario);
            return false;
        case Azione::comeLaRiprova:
            if (riprendi(c, daChiudere, true, stampanti).stampato()) return true;
            ShowMsg(messaggioChiusuraForzataRifiutata(), stileMsg::errore, proprietario);
            return false;
        case Azione::annulla: return annullaSonda(c, daChiudere, decisione.dispositivo, proprietario).stampato();
        case Azione::registra: registraFine(c, daChiudere, proprietario); return true;
        case Azione::attendi:
            switch (decisione.dispositivo) {
            case RispostaDispositivo::nessunaRisposta:
                ShowMsg(messaggioChiusuraForzataRifiutata(), stileMsg::errore, proprietario);
                return false;
            case RispostaDispositivo::tieneAltro:
                ShowMsg(messaggioStampanteOccupata(), stileMsg::errore, proprietario);
                return false;
            case RispostaDispositivo::tieneAperto:
            case RispostaDispositivo::nonTieneNulla: break;
            }
            return attendeInteroSgombro(c, daChiudere, decisione.dispositivo, proprietario);
        case Azione::annullaEDaCapo: return annullaTenuto(c, daChiudere, stampanti);
        case Azione::dallaSeguente:
            daChiudere.comandi.removeFirst();
            daChiudere.fermo = StampaInSospeso::Fermo::noto;
            if (!scriviDiario(c, daChiudere, proprietario)) return false;
            continue;
        case Azione::chiediRiga:
            if (!chiediDellaRiga(c, daChiudere, decisione.inUnaCorsa, proprietario)) return false;
            continue;
        case Azione::chiediFine:
        case Azione::chiediChiusura:
            if (finitoSullaCarta(c, daChiudere, decisione.azione, proprietario))
                return finitoDallaChiusura(c, daChiudere, stampanti);
            return attendeInteroSgombro(c, daChiudere, decisione.dispositivo, proprietario);
        case Azione::chiudiERegistra: return chiudiERegistra(c, daChiudere, stampanti, restoProvato);
        case Azione::soloForzata:
        case Azione::attendePagamento:
        case Azione::daComando:
        case Azione::daCapo:
        case Azione::rimandaRiga:
        case Azione::attendeIntero: break;
        }
        return false;
    }
}

EsitoStampa DispositivoFiscale::chiudiDaSola(const ConfigurazioneCassa& c, DocumentoBloccato documento,
                                             DriverDitron* ditron, QWidget* proprietario)
{
    const QScopedValueRollback fuori(fuoriDiario_, true);
    return chiudiDocumentoBloccato(c, documento, orvi(), ditron, proprietario);
}

bool DispositivoFiscale::chiudiSenzaDiario(const ConfigurazioneCassa& c, const StampantiVendita& stampanti)
{
    // With nothing journaled, whatever the device holds gets the end of its kind; a device that does not
    // say what it holds gets nothing.
    const std::optional<DocumentoBloccato> documento = documentoSenzaDiario(c, orvi());
    if (documento && chiudiDaSola(c, *documento, stampanti.ditron, stampanti.proprietario).stampato()) return true;
    ShowMsg(messaggioChiusuraForzataRifiutata(), stileMsg::errore, stampanti.proprietario);
    return false;
}

bool DispositivoFiscale::chiudiERegistra(const ConfigurazioneCassa& c, const StampaInSospeso& t,
                                         const StampantiVendita& stampanti, bool restoProvato)
{
    QWidget* proprietario = stampanti.proprietario;
    const LinguaggioDocumento l = linguaggioDi(c, t);
    // Where the language's own end would cut the document short (the Ditron printer's, or an Orvi money
    // document that refuses its close with no amount), its rest ends it whole. A rest the printer does not
    // take asks whether to try it again; not tried again, the language's end follows, so that a line the
    // printer keeps refusing never locks the till.
    if (!restoProvato && t.fermo == StampaInSospeso::Fermo::noto && !t.comandi.isEmpty() && chiusoDalResto(l, t)) {
        if (mandaResto(c, t, stampanti).stampato()) return true;
        std::optional<StampaInSospeso> dopo;
        try {
            dopo = tenuto(c);
        } catch (const db::ErroreDatabase& errore) {
            ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, proprietario);
            return false;
        }
        if (!dopo) return true;
        if (!dopo->stessoDocumento(t)) return false;
        // Stopped where the till cannot see how far the rest went: where the document stands is asked again.
        if (dopo->fermo != StampaInSospeso::Fermo::noto) return chiudiForzatamente(c, stampanti, true);
        return chiudiERegistra(c, *dopo, stampanti, true);
    }
    // A document whose language refuses its end with none of its amounts (an Orvi money document) is never
    // sent that end, however the rest went: it stays where it stands, and the next forced close sends its
    // rest again.
    if (l.fineSoloConImporto && !importoPreso(l, t)) {
        ShowMsg(messaggioChiusuraForzataRifiutata(), stileMsg::errore, proprietario);
        return false;
    }
    // The close is journaled before it goes: a stop while it is on its way leaves the device to say
    // whether it took it. What the device has not taken is left out of the document it ends, and its booking
    // leaves those lines out.
    StampaInSospeso inChiusura = t;
    inChiusura.fermo = StampaInSospeso::Fermo::chiusura;
    inChiusura.comandi = l.fine;
    // Only from a known stop: commands in doubt may be on the paper.
    if (t.fermo == StampaInSospeso::Fermo::noto) inChiusura.tagliati = t.comandi;
    if (!scriviDiario(c, inChiusura, proprietario)) return false;
    const EsitoStampa esito = chiudiDaSola(c, bloccato(t), stampanti.ditron, proprietario);
    StampaInSospeso chiuso = t;
    chiuso.tagliati = inChiusura.tagliati;
    if (esito.stampato()) return finitoDallaChiusura(c, chiuso, stampanti);
    // Refused with the code a payment also gets where the document holds none of its amounts (the operator's
    // word that one printed was wrong): the paper tells which. With its first amount not on it, the stop goes
    // back to that amount, which the next retry or forced close sends again.
    if (!l.rifiutoSenzaImporti.isEmpty() && orvi().rifiuto() == l.rifiutoSenzaImporti) {
        const StampaInSospeso daCapo = dalPrimoImporto(l, t);
        if (!daCapo.comandi.isEmpty()
            && !rigaStampata(nomeDellaRiga(tipoDi(c, t), l, daCapo, 0), documentoSullaCarta(tipoDi(c, t), t), proprietario)) {
            scriviDiario(c, daCapo, proprietario);
            ShowMsg(messaggioChiusuraForzataRifiutata(), stileMsg::errore, proprietario);
            return false;
        }
    }
    // A text's end changes nothing on a device that holds none: unconfirmed, it goes again, and taken, the text
    // is ended.
    if (l.fineInnocua && esito.incerto && mandaSulDispositivo(c, l.fine) == RispostaDispositivo::nonTieneNulla)
        return finitoDallaChiusura(c, chiuso, stampanti);
    if (l.siInterroga) {
        // The device says whether it took the close after all (a copy whose reply was lost); one it
        // refused left the document as it stood. Without an answer the close stays on its way.
        const RispostaDispositivo stato = statoSulDispositivo(c, t);
        if (stato == RispostaDispositivo::nonTieneNulla && esito.incerto) {
            if (!finitoSullaCarta(c, t, Azione::chiediChiusura, proprietario)) return attendeStampa(c, t, proprietario);
            return finitoDallaChiusura(c, chiuso, stampanti);
        }
        if (stato != RispostaDispositivo::nessunaRisposta) scriviDiario(c, t, proprietario);
    }
    ShowMsg(messaggioChiusuraForzataRifiutata(), stileMsg::errore, proprietario);
    return false;
}

bool DispositivoFiscale::finitoDallaChiusura(const ConfigurazioneCassa& c, const StampaInSospeso& t,
                                             const StampantiVendita& stampanti)
{
    // The receipt is ended; the exempt-goods list that belongs to it, not yet sent, follows from a
    // known stop, journaled first.
    const QStringList elenco =
        t.documento == documentoInSospeso::scontrino && !nellElencoDegliEsenti(t) && t.fermo != StampaInSospeso::Fermo::chiusura
        ? appendiceDelloScontrinoOrvi(t.comandi)
        : QStringList();
    if (elenco.isEmpty()) {
        registraFine(c, t, stampanti.proprietario);
        return true;
    }
    StampaInSospeso nellElenco = t;
    nellElenco.fermo = StampaInSospeso::Fermo::noto;
    nellElenco.comandi = elenco;
    return scriviDiario(c, nellElenco, stampanti.proprietario) && riprendi(c, nellElenco, true, stampanti).stampato();
}

bool DispositivoFiscale::annullaTenuto(const ConfigurazioneCassa& c, const StampaInSospeso& t,
                                       const StampantiVendita& stampanti)
{
    StampaInSospeso annullato = t;
    if (annullaSulDispositivo(c, annullato, stampanti) != RispostaDispositivo::nonTieneNulla) {
        ShowMsg(messaggioChiusuraForzataRifiutata(), stileMsg::errore, stampanti.proprietario);
        return false;
    }
    // A stored invoice still has to be printed: it waits, whole, for its print; a receipt is free.
    if (t.documento != documentoInSospeso::fattura
        && !nelDiario(c, stampanti.proprietario, [&t](const QSqlDatabase& dati) { diarioStampe::togli(dati, t); }))
        return false;
    ShowMsg(messaggioAnnullatoDallaChiusuraForzata(), stileMsg::errore, stampanti.proprietario);
    return false;
}

QString messaggioCartaEsaurita()
{
    return QStringLiteral("Attenzione, Carta scontrino esaurita o sportelletto aperto, inserire un nuovo rollino di "
                          "carta, chiudere bene lo sportelletto e cliccare su OK");
}

QString messaggioRigaIgnorata()
{
    return QStringLiteral("Attenzione.... Errore Stampante,premere OK per continuare ");
}

QString messaggioAnnullatoDallaChiusuraForzata()
{
    return QStringLiteral("ATTENZIONE!!! La stampante non aveva tutte le righe del documento: è stato annullato sulla "
                          "stampante, ripeterne la stampa...");
}

QString messaggioNienteDaChiudere()
{
    return QStringLiteral("ATTENZIONE!!! La stampante non ha il documento aperto: non è stato stampato, ripeterne la "
                          "stampa...");
}

QString messaggioChiusuraForzataRifiutata()
{
    return QStringLiteral("ATTENZIONE!!! La stampante non ha accettato la chiusura forzata: controllare la stampante "
                          "e riprovare...");
}

QString messaggioSoloChiusuraForzata()
{
    return QStringLiteral(
        "ATTENZIONE!!! Lo scontrino è in stampa e non può essere ripreso: usare la chiusura forzata...");
}

QString messaggioAltroTipoStampante()
{
    return QStringLiteral("ATTENZIONE!!! Il documento in stampa è stato iniziato con un altro tipo di stampante: "
                          "ripristinare quella stampante per completarlo...");
}
