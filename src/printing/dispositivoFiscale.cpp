#include "printing/dispositivoFiscale.h"

#include "db/database.h"
#include "platform/driverDitron.h"
#include "platform/registro.h"
#include "printing/chiusuraForzata.h"
#include "printing/codificaDitron.h"
#include "printing/controlloOrvi.h"
#include "printing/fileScontrinoOrvi.h"
#include "printing/invioDocumentoOrvi.h"
#include "printing/invioXonXoff.h"
#include "printing/mandaFileDitron.h"
#include "printing/scontrinoOrvi.h"
#include "printing/stampaFatturaOrvi.h"
#include "printing/stampaDravenol.h"
#include "printing/stampaOrviControllo.h"
#include "till/basiDati.h"
#include "till/configurazioneCassa.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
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

// Whether what ends a transaction was on its way, its fate unknown, when the till stopped: its forced
// close, or its own end after the device took all the rest. A device that then holds it open no more
// either ended it or lost it (switched off first); nothing it answers tells which.
bool fineInViaggio(const StampaInSospeso& s)
{
    if (s.fermo == StampaInSospeso::Fermo::chiusura) return true;
    return s.fermo == StampaInSospeso::Fermo::ignoto && !finisceAnnullato(s) && presoFinoAllaChiusura(s);
}

// Whether the commands kept of a receipt or invoice make its total, so that the device may not hold all
// of its sale lines.
bool importiIncerti(const StampaInSospeso& s)
{
    if (s.documento == documentoInSospeso::fattura)
        return std::any_of(s.comandi.cbegin(), s.comandi.cend(), importoDellaFatturaOrvi);
    return s.documento == documentoInSospeso::scontrino
        && std::any_of(s.comandi.cbegin(), s.comandi.cend(), importoDelloScontrinoOrvi);
}

// Whether only the end of the exempt-goods list after an ended receipt was on its way: the list, a text
// no status names, was ended by the device or lost with it.
bool fineElencoInViaggio(const StampaInSospeso& s)
{
    return s.fermo == StampaInSospeso::Fermo::ignoto && s.documento == documentoInSospeso::scontrino
        && s.comandi.size() == 1 && appendiceDelloScontrinoOrvi(s.comandi).size() == 1
        && comandoOrviTenuto(s.comandi.first()).riga == comandoFineTestoOrvi;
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
bool posizioneIgnota(const StampaInSospeso& s) { return s.fermo == StampaInSospeso::Fermo::ignoto; }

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

// Whether the first of the commands kept is the one that ends the document: no later one does.
bool primaLaFine(const StampaInSospeso& s)
{
    return !s.comandi.isEmpty() && CodificaDitron::chiudeDocumento(s.comandi.first())
        && std::none_of(s.comandi.cbegin() + 1, s.comandi.cend(), CodificaDitron::chiudeDocumento);
}

// What a printer that holds a fiscal document open tells of its one line whose fate is unknown.
enum class RigaIncerta {
    presa,        // the line that opens the document: the printer took it
    daRimandare,  // the payment that ends it, which it did not take, or a line that adds nothing up
    ignota,       // a sale, discount or part payment within it, which it holds open either way
};

RigaIncerta rigaIncertaConDocumentoAperto(const StampaInSospeso& s)
{
    const QString& riga = s.comandi.first();
    const qsizetype prima = std::clamp<qsizetype>(s.intero.size() - s.comandi.size(), 0, s.intero.size());
    if (CodificaDitron::apreDocumento(riga)
        && std::none_of(s.intero.cbegin(), s.intero.cbegin() + prima, CodificaDitron::apreDocumento))
        return RigaIncerta::presa;
    if (primaLaFine(s) || !CodificaDitron::rigaDiImporto(riga)) return RigaIncerta::daRimandare;
    return RigaIncerta::ignota;
}

// Whether the end of a held document may have reached the printer, in part or whole: the close was on
// its way, or the end alone is left, or nothing tells how far it went. Where the run's log says which
// one line's fate is unknown, only when that line is the end. A receipt printed while selling whose
// closing part is not yet composed has had no end sent.
bool fineForseScritta(const ConfigurazioneCassa& c, const StampaInSospeso& s)
{
    if (s.attendeLaChiusura()) return false;
    if (unaRigaIgnota(c, s)) return primaLaFine(s);
    return s.fermo == StampaInSospeso::Fermo::chiusura || s.comandi.size() <= 1 || posizioneIgnota(s);
}

// Whether the device can say what it holds: the Orvi control names an open transaction.
bool sulDispositivoSiChiede(const ConfigurazioneCassa& c, const StampaInSospeso& s)
{
    return c.tipoStampante == TipoStampante::orviControllo && transazione(s);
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

// A non-fiscal text on the Ditron printer (every document but a receipt or an invoice, money documents
// too): the printer cannot be asked about it and no void reaches it, so after an unknown stop only the
// operator says whether it holds it, and where in it the printer stands nobody can tell.
bool testoSuDitron(const ConfigurazioneCassa& c, const StampaInSospeso& s)
{
    return tipoDi(c, s) == TipoStampante::ditron && !fiscale(s);
}

// A text held where in it is unknown, on a printer that cannot void it: the door ends what the printer
// holds of it with its own end, and prints it anew whole behind it, never books the cut text.
QStringList testoTroncatoEIntero(TipoStampante tipo, const QStringList& intero)
{
    return comandiFineForzata(tipo, DocumentoBloccato::nonFiscale) + intero;
}

// Whether only the end of an Orvi text was on its way, its fate unknown: the text's own "m/" or the
// forced close's. The device ended the text and the reply was lost, or it lost the text (switched off
// and on), or it still holds it: no status names a text, so nothing it answers tells which.
bool fineTestoInViaggio(const ConfigurazioneCassa& c, const StampaInSospeso& s)
{
    return testoSuOrvi(c, s) && (s.fermo == StampaInSospeso::Fermo::ignoto || s.fermo == StampaInSospeso::Fermo::chiusura)
        && s.comandi == QStringList{comandoFineTestoOrvi};
}

// Documents the till books once they are printed keep their row, as printed, until the booking. An
// invoice is booked before its print (the stored invoice): its row goes when it ends.
bool siRegistra(const StampaInSospeso& s)
{
    return s.registraAllaFine
        && (s.documento == documentoInSospeso::scontrino || s.documento == documentoInSospeso::movimento);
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

// Whether the device may have ended a transaction it no longer holds open, and nothing but the
// operator can tell: its end was on its way, or the end of the exempt-goods list after it (any other
// stop in the list leaves the receipt ended for sure).
bool fineInDubbio(const StampaInSospeso& s)
{
    return fineInViaggio(s) && (!nellElencoDegliEsenti(s) || fineElencoInViaggio(s));
}

// The exempt-goods list of a receipt anew, whole, behind its own end: whatever text the device may still
// hold open of it (no status names a text) is ended first, so that the list never goes into it. On a
// device that holds nothing the end is taken and changes nothing.
QStringList elencoIntero(const QStringList& intero)
{
    const QStringList elenco = appendiceDelloScontrinoOrvi(intero);
    return elenco.isEmpty() ? elenco : QStringList{elenco.last()} + elenco;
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
// closing part, and only the row still holds the whole.
bool liberoSenzaStampa(const ConfigurazioneCassa& c, const StampaInSospeso& s)
{
    return s.documento == documentoInSospeso::scontrino && tipoDi(c, s) != TipoStampante::xonXoffDravenol;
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

bool DispositivoFiscale::inizia(const ConfigurazioneCassa& configurazione, const QStringList& comandi,
                                const QStringList& intero)
{
    // A configuration without a till database (a device tried on its own) has no journal.
    inCorso_.reset();
    sonda_.reset();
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
        } else if (inDirettaSoltanto(descrizione)) {
            // The next live line of the receipt open on the printer: the receipt grows by it.
            riga.intero += comandi;
        }
        riga.registraAllaFine = descrizione.registraAllaFine;
        riga.comandi = comandi;
        riga.fermo = StampaInSospeso::Fermo::ignoto;
        logDitron_ = configurazione.tipoStampante == TipoStampante::ditron ? configurazione.fileLogDitron : QString();
        if (subentra) {
            sostituisci(dati_, *tenuto, riga);
            sonda_ = tenuto;
        } else {
            scriviInViaggio(riga);
        }
        inCorso_ = riga;
        return true;
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "Document not sent, the journal cannot be written:" << errore.testo();
        ShowMsg(messaggioErroreDatabase(errore, QStringLiteral("ATTENZIONE!!! Stampa non effettuata...\n")),
                stileMsg::errore, nullptr);
        return false;
    }
}

void DispositivoFiscale::ferma(const EsitoStampa& esito)
{
    if (fuoriDiario_ || !inCorso_) return;
    try {
        if (esito.stampato() && inDirettaSoltanto(*inCorso_) && inCorso_->intero.size() > 1) {
            // The printer took the live line and holds the receipt open: the receipt is its document. The
            // entry cleared alone, with no line, opens nothing.
            inCorso_->fermo = StampaInSospeso::Fermo::inDiretta;
            inCorso_->comandi.clear();
            diarioStampe::scrivi(dati_, *inCorso_);
        } else if (esito.stampato() && siRegistra(*inCorso_)) {
            inCorso_->fermo = StampaInSospeso::Fermo::stampataTutta;
            inCorso_->comandi.clear();
            diarioStampe::scrivi(dati_, *inCorso_);
        } else if (esito.stampato()) {
            diarioStampe::togli(dati_, *inCorso_);
        } else if (esito.inSospeso()) {
            inCorso_->fermo = esito.incerto ? StampaInSospeso::Fermo::ignoto : StampaInSospeso::Fermo::noto;
            inCorso_->comandi = esito.resto;
            scriviInViaggio(*inCorso_);
        } else if (inCorso_->documento == documentoInSospeso::fattura && (esito.annullato || !sonda_)) {
            // A stored invoice the device voided, or took nothing of, still has to be printed: it waits,
            // whole, for the retry from its form or the sale screen, whoever comes first and even after a
            // restart.
            inCorso_->fermo = StampaInSospeso::Fermo::noto;
            inCorso_->comandi = inCorso_->intero;
            diarioStampe::scrivi(dati_, *inCorso_);
        } else if (sonda_) {
            // The device took nothing of the invoice that followed the probe: it holds the probe's.
            sostituisci(dati_, *inCorso_, *sonda_);
        } else {
            diarioStampe::togli(dati_, *inCorso_);
        }
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal of the printed document cannot be written:"
                                         << errore.testo();
    }
}

void DispositivoFiscale::riparte(const EsitoStampa& daQui)
{
    if (fuoriDiario_ || !inCorso_ || daQui.resto.isEmpty()) return;
    try {
        inCorso_->fermo = StampaInSospeso::Fermo::ignoto;
        inCorso_->comandi = daQui.resto;
        scriviInViaggio(*inCorso_);
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal of the printed document cannot be written:"
                                         << errore.testo();
    }
}

void DispositivoFiscale::annulla()
{
    if (fuoriDiario_ || !inCorso_) return;
    try {
        inCorso_->fermo = StampaInSospeso::Fermo::ignoto;
        inCorso_->comandi = inCorso_->intero;
        diarioStampe::scrivi(dati_, *inCorso_);
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal of the printed document cannot be written:"
                                         << errore.testo();
    }
}

EsitoOrvi DispositivoFiscale::annullaSuOrvi(ControlloOrvi& orvi)
{
    annulla();
    return orvi.invia(comandoAnnullaOrvi);
}

void DispositivoFiscale::termina(const EsitoStampa& esito)
{
    ferma(esito);
    inCorso_.reset();
    sonda_.reset();
}

std::optional<StampaInSospeso> DispositivoFiscale::tenuto(const ConfigurazioneCassa& configurazione)
{
    return diarioStampe::sulDispositivo(datiCassa(configurazione));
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
    case StampaInSospeso::Fermo::stampataTutta: return false;
    case StampaInSospeso::Fermo::ignoto:
    case StampaInSospeso::Fermo::chiusura:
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

EsitoStampa DispositivoFiscale::riprendi(const ConfigurazioneCassa& c, const StampaInSospeso& t, bool iniziato,
                                         const StampantiVendita& stampanti)
{
    if (altroTipo(c, t)) {
        ShowMsg(messaggioAltroTipoStampante(), stileMsg::errore, stampanti.proprietario);
        return {EsitoStampa::Stato::inSospeso, {}, false};
    }
    if (forzataSoltanto(c, t)) return EsitoStampa::finoA(t.comandi, 0, iniziato);
    // A Dravenol receipt the printer lost before its closing part was composed: its live lines alone
    // would end nothing, and only its payment composes the rest.
    if (chiusuraDaComporreDRAVENOL(t)) return {EsitoStampa::Stato::inSospeso, {}, false};
    // A Ditron document the till stopped with inside its run goes on from what the run's log says.
    const std::optional<StampaInSospeso> dalLog = secondoIlLog(c, t);
    if (!dalLog) return EsitoStampa::completo();
    if (dalLog->fermo != t.fermo || dalLog->comandi != t.comandi) return riprendi(c, *dalLog, true, stampanti);
    // Nothing of it on a printer that answers nothing: a retry that takes nothing leaves it unprinted, not
    // held in part, whoever asks for it; a money document, and a Dravenol receipt, keep their row all the
    // same, since only the row holds them whole.
    if (senzaRisposta(tipoDi(c, t)) && nienteSullaStampante(c, t) && t.documento != documentoInSospeso::movimento
        && (t.documento != documentoInSospeso::scontrino || liberoSenzaStampa(c, t)))
        iniziato = false;

    const Documento documento(t);
    const bool ripresaPrima = std::exchange(ripresa_, true);
    const auto fineRipresa = qScopeGuard([this, ripresaPrima] { ripresa_ = ripresaPrima; });
    QStringList comandi = t.comandi;
    switch (chiediAlDispositivo(c, t, orvi(), stampanti.proprietario)) {
    case Ripresa::dalFermo: break;
    case Ripresa::dallaSeguente:
        comandi = t.comandi.mid(1);
        iniziato = true;
        break;
    case Ripresa::daCapo:
        // A Dravenol receipt whose whole is its live lines alone ends only with the closing part its
        // payment composes: it waits for it.
        if (senzaChiusuraDRAVENOL(t)) {
            attendeStampa(c, t, stampanti.proprietario);
            return {EsitoStampa::Stato::inSospeso, {}, false};
        }
        comandi = senzaCassetto(t.intero);
        iniziato = false;
        break;
    case Ripresa::soloLaFine: iniziato = true; break;
    case Ripresa::elencoDegliEsenti:
        comandi = appendiceDelloScontrinoOrvi(t.comandi);
        iniziato = true;
        break;
    case Ripresa::elencoDaCapo:
        comandi = elencoIntero(t.intero);
        iniziato = true;
        break;
    case Ripresa::testoDaCapo:
        comandi = testoTroncatoEIntero(tipoDi(c, t), senzaCassetto(t.intero));
        iniziato = true;
        break;
    case Ripresa::finito: return EsitoStampa::completo();
    case Ripresa::senzaRisposta: return {EsitoStampa::Stato::inSospeso, t.comandi, false, true};
    case Ripresa::soloChiusuraForzata:
        ShowMsg(messaggioSoloChiusuraForzata(), stileMsg::errore, stampanti.proprietario);
        return {EsitoStampa::Stato::inSospeso, {}, false, true};
    }
    return invia(c, t, comandi, iniziato, stampanti);
}

EsitoStampa DispositivoFiscale::mandaResto(const ConfigurazioneCassa& c, const StampaInSospeso& t,
                                           const StampantiVendita& stampanti)
{
    const Documento documento(t);
    const bool ripresaPrima = std::exchange(ripresa_, true);
    const auto fineRipresa = qScopeGuard([this, ripresaPrima] { ripresa_ = ripresaPrima; });
    return invia(c, t, t.comandi, true, stampanti, true);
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

std::optional<bool> DispositivoFiscale::transazioneAperta(const ConfigurazioneCassa& c)
{
    if (!orvi().inizializza(c)) return std::nullopt;
    const std::optional<bool> aperta = orvi().transazioneAperta();
    orvi().chiudi();
    return aperta;
}

DispositivoFiscale::Ripresa DispositivoFiscale::chiediAlDispositivo(const ConfigurazioneCassa& c,
                                                                     const StampaInSospeso& t, ControlloOrvi& orvi,
                                                                     QWidget* proprietario)
{
    // Before anything of a held document goes again, a device that can answer says what it holds. A
    // transaction it still holds open goes on from a known stop; one it no longer holds was ended by it
    // when what ends it was on its way, and otherwise was never begun, or voided or lost by the device
    // (switched off and on): it is printed anew whole, never from its rest. One whose stop is unknown is
    // voided and printed anew whole, unless its void is its end. The device names no other document it
    // holds: one stopped at its end gets the end alone, which ends nothing on a device that holds
    // nothing; any other whose stop is unknown is voided and printed anew whole.
    const bool ignoto = t.fermo != StampaInSospeso::Fermo::noto;
    const bool chiede = sulDispositivoSiChiede(c, t);
    if (!chiede) {
        // A printer that answers nothing may have lost what it took before a stop (switched off and on
        // looks like a held line): the operator says, unless nothing of the document reached it.
        if (senzaRisposta(tipoDi(c, t)) && !nienteSullaStampante(c, t)) return chiediAllOperatore(c, t, proprietario);
        if (!ignoto) return Ripresa::dalFermo;
        // Stopped before anything that opens it reached the printer: nothing of it is there.
        if (senzaRisposta(tipoDi(c, t))) return Ripresa::daCapo;
        if ((t.fermo == StampaInSospeso::Fermo::chiusura || t.comandi.size() == 1) && !fineTestoInViaggio(c, t))
            return Ripresa::soloLaFine;
    }
    try {
        dati_ = datiCassa(c);
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal cannot be read:" << errore.testo();
        return Ripresa::senzaRisposta;
    }
    inCorso_ = t;
    const auto fine = qScopeGuard([this] { inCorso_.reset(); });
    bool risponde = orvi.inizializza(c);
    if (fineTestoInViaggio(c, t)) {
        // The end goes again and ends whatever text the device holds; then only the operator, who sees the
        // paper, can tell a text ended from one lost. The journal stays as it was until the answer: a stop
        // at the question sends the end again and asks again.
        const bool finito = risponde && orvi.invia(comandoFineTestoOrvi).accettato;
        orvi.chiudi();
        if (!finito) return Ripresa::senzaRisposta;
        if (!fineConfermata(proprietario)) return Ripresa::daCapo;
        ferma(EsitoStampa::completo());
        return Ripresa::finito;
    }
    bool aperto = true;
    if (risponde && chiede) {
        const std::optional<bool> stato = orvi.transazioneAperta();
        risponde = stato.has_value();
        aperto = stato.value_or(true);
    }
    // From a known stop, an open transaction goes on; so does a receipt the device ended whose stop is
    // in the exempt-goods list that follows it, a text no status names.
    if (risponde && !ignoto && (aperto || nellElencoDegliEsenti(t))) {
        orvi.chiudi();
        return Ripresa::dalFermo;
    }
    if (risponde && aperto) {
        // A transaction is voided; a non-fiscal text, which no void reaches, is ended where it stands,
        // so that the document printed anew does not go into it.
        annulla();
        const EsitoOrvi fine = orvi.invia(chiede ? comandoAnnullaOrvi : comandoFineTestoOrvi);
        // A text's end the device refuses is an answer (it holds no text); silence is none, whether or
        // not the end went out.
        risponde = fine.accettato || (!chiede && !fine.incerto && !orvi.silenzioso());
    }
    orvi.chiudi();
    if (!risponde) return Ripresa::senzaRisposta;
    if (!finisceAnnullato(t)) {
        if (aperto || !fineInViaggio(t)) return Ripresa::daCapo;
        // The receipt is ended and its stop lies in the exempt-goods list, at a line the device may have
        // taken or lost with the whole list (switched off): the list goes anew, whole.
        const bool soloElenco = nellElencoDegliEsenti(t);
        if (!fineInDubbio(t)) return Ripresa::elencoDaCapo;
        // What ends it was on its way and the device holds nothing: it ended it or lost it, which only
        // the operator, who sees the paper, can tell. A stop at the question leaves the journal as it was.
        if (!fineConfermata(proprietario)) return soloElenco ? Ripresa::elencoDaCapo : Ripresa::daCapo;
        // The receipt is ended; the exempt-goods list after it has yet to go.
        if (!soloElenco && t.documento == documentoInSospeso::scontrino
            && !appendiceDelloScontrinoOrvi(t.comandi).isEmpty())
            return Ripresa::elencoDegliEsenti;
    }
    qCWarning(logPrinting).noquote() << "Document" << t.documento << t.numero << "is ended on the device";
    ferma(EsitoStampa::completo());
    return Ripresa::finito;
}

DispositivoFiscale::Ripresa DispositivoFiscale::chiediAllOperatore(const ConfigurazioneCassa& c,
                                                                     const StampaInSospeso& t, QWidget* proprietario)
{
    // Held open, the document goes on from its stop, or the close on its way goes again; held where no
    // stop tells, only the forced close ends it. Not held, it goes anew whole, unless its end may have
    // reached the printer and the paper says it came out whole. The questions change nothing: a stop at
    // either box leaves the journal as it was, and the next key asks again.
    if (documentoAncoraAperto(proprietario)) {
        if (t.fermo == StampaInSospeso::Fermo::chiusura) return Ripresa::soloLaFine;
        if (!posizioneIgnota(t)) return Ripresa::dalFermo;
        if (testoSuDitron(c, t)) return Ripresa::testoDaCapo;
        // Held open with one line whose fate is unknown: that it is open tells the line's fate when the
        // line opens or ends it; a line that adds nothing up goes again.
        if (unaRigaIgnota(c, t)) {
            switch (rigaIncertaConDocumentoAperto(t)) {
            case RigaIncerta::presa: return Ripresa::dallaSeguente;
            case RigaIncerta::daRimandare: return Ripresa::dalFermo;
            case RigaIncerta::ignota: break;
            }
        }
        return Ripresa::soloChiusuraForzata;
    }
    if (!fineForseScritta(c, t) || !fineConfermata(proprietario)) return Ripresa::daCapo;
    qCWarning(logPrinting).noquote() << "Document" << t.documento << t.numero << "is ended on the printer";
    registraFine(c, t);
    return Ripresa::finito;
}

void DispositivoFiscale::registraFine(const ConfigurazioneCassa& c, const StampaInSospeso& t)
{
    try {
        const QSqlDatabase dati = datiCassa(c);
        if (siRegistra(t)) {
            StampaInSospeso stampata = t;
            stampata.fermo = StampaInSospeso::Fermo::stampataTutta;
            stampata.comandi.clear();
            diarioStampe::scrivi(dati, stampata);
        } else {
            diarioStampe::togli(dati, t);
        }
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal of the ended document cannot be written:" << errore.testo();
    }
}

std::optional<StampaInSospeso> DispositivoFiscale::secondoIlLog(const ConfigurazioneCassa& c, const StampaInSospeso& t)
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
        registraFine(c, t);
        return std::nullopt;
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
    std::optional<StampaInSospeso> t;
    // The held document as the journal now says; false, told, when the journal cannot be read.
    const auto leggi = [&c, &t, &stampanti] {
        try {
            t = tenuto(c);
            return true;
        } catch (const db::ErroreDatabase& errore) {
            qCWarning(logPrinting).noquote() << "The journal cannot be read:" << errore.testo();
            ShowMsg(messaggioErroreDatabase(errore), stileMsg::errore, stampanti.proprietario);
            return false;
        }
    };
    if (!leggi()) return false;
    if (t && altroTipo(c, *t)) {
        ShowMsg(messaggioAltroTipoStampante(), stileMsg::errore, stampanti.proprietario);
        return false;
    }
    // A Ditron document the till stopped with inside its run stands where the run's log says.
    if (t) {
        t = secondoIlLog(c, *t);
        if (!t) return true;
    }
    // A printer that holds nothing of the document has nothing to close: it waits, whole, for its print.
    // So does a Dravenol receipt the printer lost before its closing part was composed, which only its
    // payment composes.
    if (t && (!forseSullaStampante(c, *t) || (chiusuraDaComporreDRAVENOL(*t) && nienteSullaStampante(c, *t))))
        return attendeStampa(c, *t, stampanti.proprietario);
    // A text whose stop is unknown ends as its retry ends it, never booked on what the device holds of
    // it. On the Orvi device: stopped before its end, with the door's own "m/" and the text anew whole,
    // since an "m/" alone would end nothing on a device that lost the text (switched off and on); stopped
    // at its end (or at an earlier forced close), with that end and the operator's word on whether the
    // text came out whole. On the Ditron printer the operator says whether it still holds the text: held,
    // the door's own end and the text anew whole; not held, ended (the paper says so) or anew whole.
    if (t
        && ((testoSuOrvi(c, *t) && (t->fermo == StampaInSospeso::Fermo::ignoto || fineTestoInViaggio(c, *t)))
            || (testoSuDitron(c, *t) && posizioneIgnota(*t)))) {
        if (riprendi(c, *t, true, stampanti).stampato()) return true;
        ShowMsg(messaggioChiusuraForzataRifiutata(), stileMsg::errore, stampanti.proprietario);
        return false;
    }
    // A printer that answers nothing: after a stop the till cannot see, the operator says whether it
    // still holds the document. Held, it gets its close; not held, it ended (its end may have gone and
    // the paper says so) or waits, whole, for its print.
    if (t && senzaRisposta(tipoDi(c, *t)) && !t->stampataTutta() && !nienteSullaStampante(c, *t)
        && !documentoAncoraAperto(stampanti.proprietario)) {
        if (!fineForseScritta(c, *t) || !fineConfermata(stampanti.proprietario))
            return attendeStampa(c, *t, stampanti.proprietario);
        registraFine(c, *t);
        return true;
    }
    // Held open with one line whose fate is unknown, a Ditron document whose line's fate that tells, or
    // whose line adds nothing up, stands at a known stop: its rest ends it as below.
    if (t && unaRigaIgnota(c, *t) && fiscale(*t)) {
        switch (rigaIncertaConDocumentoAperto(*t)) {
        case RigaIncerta::presa:
            t->comandi.removeFirst();
            t->fermo = StampaInSospeso::Fermo::noto;
            break;
        case RigaIncerta::daRimandare: t->fermo = StampaInSospeso::Fermo::noto; break;
        case RigaIncerta::ignota: break;
        }
    }
    // Held from a known stop by the Ditron printer, which cannot void it: its rest ends it whole, at its
    // stored total, where the close of its kind would end it cut short and the whole be booked. A rest the
    // printer does not take asks whether to try it again; not tried again, it leaves the close, so that a
    // line the printer keeps refusing never locks the till. A rest that stopped where the till cannot see
    // how far it went first asks the operator again whether the printer still holds the document.
    if (t && tipoDi(c, *t) == TipoStampante::ditron && t->fermo == StampaInSospeso::Fermo::noto
        && !t->comandi.isEmpty()) {
        if (mandaResto(c, *t, stampanti).stampato()) return true;
        if (!leggi()) return false;
        if (!t) return true;
        if (posizioneIgnota(*t) && !documentoAncoraAperto(stampanti.proprietario)) {
            if (!fineForseScritta(c, *t) || !fineConfermata(stampanti.proprietario))
                return attendeStampa(c, *t, stampanti.proprietario);
            registraFine(c, *t);
            return true;
        }
    }
    // A device that can answer says first whether it holds a transaction open: one it holds no more
    // was ended by it when its end was on its way, and otherwise it holds nothing of the document, which
    // waits, whole, for its print.
    if (t && sulDispositivoSiChiede(c, *t)) {
        const std::optional<bool> aperta = transazioneAperta(c);
        if (!aperta) {
            ShowMsg(messaggioChiusuraForzataRifiutata(), stileMsg::errore, stampanti.proprietario);
            return false;
        }
        if (!*aperta && finisceAnnullato(*t)) {
            registraFine(c, *t);
            return true;
        }
        if (!*aperta && fineInDubbio(*t) && fineConfermata(stampanti.proprietario))
            return finitoDallaChiusura(c, *t, stampanti);
        // A receipt or invoice whose sale lines the device may not all hold would close at a total other
        // than the stored one: it is voided, and waits whole for its print.
        if (*aperta && t->fermo != StampaInSospeso::Fermo::chiusura && importiIncerti(*t))
            return annullaTenuto(c, *t, stampanti.proprietario);
        // A receipt the device ended, whose stop lies in the exempt-goods list after it: the close sends
        // the rest of the list and its end from a known stop; from an unknown one (the device may have
        // lost the list, switched off) the list goes anew, whole.
        if (!*aperta && nellElencoDegliEsenti(*t) && t->fermo != StampaInSospeso::Fermo::chiusura) {
            StampaInSospeso nellElenco = *t;
            nellElenco.fermo = StampaInSospeso::Fermo::noto;
            if (t->fermo == StampaInSospeso::Fermo::ignoto) nellElenco.comandi = elencoIntero(t->intero);
            if (scriviDiario(c, nellElenco, stampanti.proprietario)
                && riprendi(c, nellElenco, true, stampanti).stampato())
                return true;
        }
        if (!*aperta && !nellElencoDegliEsenti(*t)) return attendeStampa(c, *t, stampanti.proprietario);
    }
    // With nothing journaled, whatever the device holds gets the end of its kind. The close is journaled
    // before it goes: a stop while it is on its way leaves the device to say whether it took it.
    const DocumentoBloccato documento = t ? bloccato(*t) : documentoSenzaDiario(c, orvi());
    if (t) {
        StampaInSospeso inChiusura = *t;
        inChiusura.fermo = StampaInSospeso::Fermo::chiusura;
        inChiusura.comandi = comandiFineForzata(c.tipoStampante, documento);
        if (!scriviDiario(c, inChiusura, stampanti.proprietario)) return false;
    }
    fuoriDiario_ = true;
    const EsitoStampa esito = chiudiDocumentoBloccato(c, documento, orvi(), stampanti.ditron, stampanti.proprietario);
    fuoriDiario_ = false;
    if (!esito.stampato() && t && sulDispositivoSiChiede(c, *t) && !nellElencoDegliEsenti(*t)) {
        // The device says whether it took the close after all (a copy whose reply was lost); one it
        // refused left the document as it stood. Without an answer the close stays on its way. No
        // status names the exempt-goods list: its refused end leaves it open.
        const std::optional<bool> aperta = transazioneAperta(c);
        if (aperta && !*aperta && esito.incerto) {
            if (!fineConfermata(stampanti.proprietario)) return attendeStampa(c, *t, stampanti.proprietario);
            registraFine(c, *t);
            return true;
        }
        if (aperta) scriviDiario(c, *t, stampanti.proprietario);
    }
    if (!esito.stampato()) {
        ShowMsg(messaggioChiusuraForzataRifiutata(), stileMsg::errore, stampanti.proprietario);
        return false;
    }
    return !t || finitoDallaChiusura(c, *t, stampanti);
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
        registraFine(c, t);
        return true;
    }
    StampaInSospeso nellElenco = t;
    nellElenco.fermo = StampaInSospeso::Fermo::noto;
    nellElenco.comandi = elenco;
    return scriviDiario(c, nellElenco, stampanti.proprietario) && riprendi(c, nellElenco, true, stampanti).stampato();
}

bool DispositivoFiscale::annullaTenuto(const ConfigurazioneCassa& c, const StampaInSospeso& t, QWidget* proprietario)
{
    // Journaled first as a document on its way whole: a stop now leaves it voided or held whole, and
    // the retry asks the device which.
    StampaInSospeso inAnnullo = t;
    inAnnullo.fermo = StampaInSospeso::Fermo::ignoto;
    inAnnullo.comandi = t.intero;
    if (!scriviDiario(c, inAnnullo, proprietario)) return false;
    bool annullato = false;
    if (orvi().inizializza(c)) {
        fuoriDiario_ = true;
        annullato = orvi().invia(comandoAnnullaOrvi).accettato;
        fuoriDiario_ = false;
    }
    orvi().chiudi();
    if (!annullato) {
        ShowMsg(messaggioChiusuraForzataRifiutata(), stileMsg::errore, proprietario);
        return false;
    }
    qCWarning(logPrinting).noquote() << "Document" << t.documento << t.numero << "voided by the forced close";
    try {
        // A stored invoice still has to be printed: it waits, whole, for its print; a receipt is free.
        if (t.documento == documentoInSospeso::fattura) {
            inAnnullo.fermo = StampaInSospeso::Fermo::noto;
            diarioStampe::scrivi(datiCassa(c), inAnnullo);
        } else {
            diarioStampe::togli(datiCassa(c), t);
        }
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal of the voided document cannot be written:" << errore.testo();
    }
    ShowMsg(messaggioAnnullatoDallaChiusuraForzata(), stileMsg::errore, proprietario);
    return false;
}

bool fineConfermata(QWidget* proprietario)
{
    return ShowMsg(domandaFineNonConfermata(), stileMsg::siNo + stileMsg::domanda, proprietario) == rispostaMsg::si;
}

bool documentoAncoraAperto(QWidget* proprietario)
{
    return ShowMsg(domandaDocumentoAncoraAperto(), stileMsg::siNo + stileMsg::domanda, proprietario) == rispostaMsg::si;
}

QString domandaDocumentoAncoraAperto()
{
    return QStringLiteral("ATTENZIONE!!! La stampante non può dire dove è arrivato il documento: è ancora aperto "
                          "sulla stampante?");
}

QString domandaFineNonConfermata()
{
    return QStringLiteral("ATTENZIONE!!! La stampante non ha confermato la chiusura del documento e ora non lo ha "
                          "aperto: il documento è uscito stampato per intero?");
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
