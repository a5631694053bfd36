#include "printing/dispositivoFiscale.h"

#include "db/database.h"
#include "platform/registro.h"
#include "printing/chiusuraForzata.h"
#include "printing/controlloOrvi.h"
#include "printing/fileScontrinoOrvi.h"
#include "printing/invioDocumentoOrvi.h"
#include "printing/invioXonXoff.h"
#include "printing/mandaFileDitron.h"
#include "printing/scontrinoOrvi.h"
#include "printing/stampaFatturaOrvi.h"
#include "printing/stampaOrviControllo.h"
#include "till/basiDati.h"
#include "till/configurazioneCassa.h"
#include "till/messaggioErroreDatabase.h"
#include "till/msgBox.h"

#include <QCoreApplication>
#include <QDate>
#include <QScopeGuard>

#include <algorithm>
#include <utility>

namespace {

const QString statoRigaFiscale = QStringLiteral("F");

// Whether the device took all of a document before its first payment: the commands kept (what is
// left of the whole, command for command) begin at its payments or after them.
bool presoFinoAiPagamenti(const StampaInSospeso& s, bool (*pagamento)(const QString&))
{
    const auto primo = std::find_if(s.intero.cbegin(), s.intero.cend(), pagamento);
    return primo != s.intero.cend() && s.intero.size() - s.comandi.size() >= primo - s.intero.cbegin();
}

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

// Whether the device took all of a transaction before what ends it, so that one it no longer holds
// open was ended by it: a receipt or an invoice from its payments on, a money document (whose amounts
// are payments of their own) at its closing payment, its last command.
bool presoFinoAllaChiusura(const StampaInSospeso& s)
{
    if (s.documento == documentoInSospeso::fattura) return presoFinoAiPagamenti(s, pagamentoDellaFatturaOrvi);
    if (s.documento == documentoInSospeso::scontrino) return presoFinoAiPagamenti(s, pagamentoDelloScontrinoOrvi);
    return s.comandi.size() <= 1;
}

// Documents the till books once they are printed keep their row, as printed, until the booking.
bool siRegistra(const StampaInSospeso& s)
{
    return s.registraAllaFine
        && (s.documento == documentoInSospeso::scontrino || s.documento == documentoInSospeso::movimento
            || s.documento == documentoInSospeso::fattura);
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
    try {
        db::Transazione transazione(dati);
        diarioStampe::togli(dati, via);
        diarioStampe::scrivi(dati, nuova);
        if (!transazione.conferma()) throw db::ErroreDatabase(QStringLiteral("stampeinsospeso: commit failed"));
    } catch (const db::ErroreDatabase&) {
        diarioStampe::dimentica(dati);
        throw;
    }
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
    cassa().descrizione_ = std::move(descrizione);
}

DispositivoFiscale::Documento::~Documento() { cassa().descrizione_ = precedente_; }

bool DispositivoFiscale::inizia(const ConfigurazioneCassa& configurazione, const QStringList& comandi)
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
        if (!tenuto || subentra) riga.intero = comandi;
        riga.comandi = comandi;
        riga.fermo = StampaInSospeso::Fermo::ignoto;
        if (subentra) {
            sostituisci(dati_, *tenuto, riga);
            sonda_ = tenuto;
        } else {
            diarioStampe::scrivi(dati_, riga);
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
        if (esito.stampato() && siRegistra(*inCorso_)) {
            inCorso_->fermo = StampaInSospeso::Fermo::stampataTutta;
            inCorso_->comandi.clear();
            diarioStampe::scrivi(dati_, *inCorso_);
        } else if (esito.inSospeso()) {
            inCorso_->fermo = esito.incerto ? StampaInSospeso::Fermo::ignoto : StampaInSospeso::Fermo::noto;
            inCorso_->comandi = esito.resto;
            diarioStampe::scrivi(dati_, *inCorso_);
        } else if (esito.annullato && inCorso_->documento == documentoInSospeso::fattura) {
            // A stored invoice the device voided still has to be printed: it waits, whole, for the retry
            // from its form or the sale screen, whoever comes first and even after a restart.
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
        diarioStampe::scrivi(dati_, *inCorso_);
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

bool DispositivoFiscale::forzataSoltanto(const ConfigurazioneCassa& configurazione, const StampaInSospeso& tenuto)
{
    if (tenuto.fermo == StampaInSospeso::Fermo::noto) return tenuto.comandi.isEmpty();
    return tenuto.fermo == StampaInSospeso::Fermo::ignoto && configurazione.tipoStampante != TipoStampante::orviControllo;
}

EsitoStampa DispositivoFiscale::riprova(const ConfigurazioneCassa& c, const StampaInSospeso& documento,
                                        const EsitoStampa& esito, const StampantiVendita& stampanti)
{
    StampaInSospeso daRiprendere = documento;
    daRiprendere.comandi = esito.resto;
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
    if (forzataSoltanto(c, t)) return EsitoStampa::finoA(t.comandi, 0, iniziato);

    const Documento documento(t);
    const bool ripresaPrima = std::exchange(ripresa_, true);
    const auto fineRipresa = qScopeGuard([this, ripresaPrima] { ripresa_ = ripresaPrima; });
    QStringList comandi = t.comandi;
    if (t.fermo == StampaInSospeso::Fermo::ignoto) {
        switch (sciogliFermoIgnoto(c, t, orvi())) {
        case FermoIgnoto::daRifare:
            comandi = t.intero;
            iniziato = false;
            break;
        case FermoIgnoto::soloLaFine: iniziato = true; break;
        case FermoIgnoto::elencoDegliEsenti:
            comandi = appendiceDelloScontrinoOrvi(t.comandi);
            iniziato = true;
            break;
        case FermoIgnoto::finito: return EsitoStampa::completo();
        case FermoIgnoto::senzaRisposta: return {EsitoStampa::Stato::inSospeso, t.comandi, false, true};
        }
    }
    switch (c.tipoStampante) {
    case TipoStampante::xonXoffCustom:
    case TipoStampante::xonXoffDravenol: return inviaDocumentoXonXoff(c, c.tipoStampante, comandi, iniziato);
    case TipoStampante::ditron:
        if (!stampanti.ditron) return EsitoStampa::finoA(comandi, 0, iniziato);
        return mandaFileDITRON(*stampanti.ditron, c, comandi, iniziato, modoVenditaUnaCorsaDITRON(),
                               stampanti.proprietario);
    case TipoStampante::orviControllo:
        if (t.documento == documentoInSospeso::fattura)
            return riprendiFatturaOrvi(orvi(), c, comandi, stampanti.proprietario);
        if (fiscale(t)) return StampaOrviControllo(c, orvi()).riprendiORVIZIR(comandi, t.numero);
        return inviaDocumentoOrvi(orvi(), c, comandi, iniziato);
    case TipoStampante::orviDriver: return consegnaDocumentoOrvi(c, comandi);
    case TipoStampante::senzaStampa:
    case TipoStampante::nessuna: break;
    }
    return EsitoStampa::completo();
}

DispositivoFiscale::FermoIgnoto DispositivoFiscale::sciogliFermoIgnoto(const ConfigurazioneCassa& c,
                                                                        const StampaInSospeso& t, ControlloOrvi& orvi)
{
    // Whether the device took the command on its way when the document stopped is unknown: it is never
    // resumed at a guess. A transaction the device still holds open is voided and printed anew whole,
    // unless its void is its end. One it holds no more was ended by it when what ends it was on its way
    // (the device had taken all the rest); otherwise it was never begun, or voided or lost by the device,
    // and it is printed anew whole. The device names no other document it holds: one stopped at its end
    // gets the end alone, which ends nothing on a device that holds nothing, and any other is voided and
    // printed anew whole.
    const bool chiede = transazione(t);
    if (!chiede && t.comandi.size() == 1) return FermoIgnoto::soloLaFine;
    try {
        dati_ = datiCassa(c);
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal cannot be read:" << errore.testo();
        return FermoIgnoto::senzaRisposta;
    }
    inCorso_ = t;
    const auto fine = qScopeGuard([this] { inCorso_.reset(); });
    bool risponde = orvi.inizializza(c);
    bool aperto = true;
    if (risponde && chiede) {
        const std::optional<bool> stato = orvi.transazioneAperta();
        risponde = stato.has_value();
        aperto = stato.value_or(true);
    }
    if (risponde && aperto) risponde = annullaSuOrvi(orvi).accettato || !chiede;
    orvi.chiudi();
    if (!risponde) return FermoIgnoto::senzaRisposta;
    if (!finisceAnnullato(t) && (aperto || !presoFinoAllaChiusura(t))) return FermoIgnoto::daRifare;
    // The receipt is ended; the exempt-goods list after it may be open on the device.
    if (t.documento == documentoInSospeso::scontrino && !appendiceDelloScontrinoOrvi(t.comandi).isEmpty())
        return FermoIgnoto::elencoDegliEsenti;
    qCWarning(logPrinting).noquote() << "Document" << t.documento << t.numero << "is ended on the device";
    ferma(EsitoStampa::completo());
    return FermoIgnoto::finito;
}

bool DispositivoFiscale::chiudiForzatamente(const ConfigurazioneCassa& c, const StampantiVendita& stampanti)
{
    std::optional<StampaInSospeso> t;
    try {
        t = tenuto(c);
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal cannot be read:" << errore.testo();
        return false;
    }
    fuoriDiario_ = true;
    // With nothing journaled, whatever the device holds gets the end of its kind.
    const bool chiuso = chiudiDocumentoBloccato(c, t ? bloccato(*t) : documentoSenzaDiario(c, orvi()), orvi(),
                                                stampanti.ditron, stampanti.proprietario);
    fuoriDiario_ = false;
    if (!chiuso) {
        ShowMsg(messaggioChiusuraForzataRifiutata(), stileMsg::errore, stampanti.proprietario);
        return false;
    }
    if (!t) return true;
    try {
        const QSqlDatabase dati = datiCassa(c);
        if (siRegistra(*t)) {
            t->fermo = StampaInSospeso::Fermo::stampataTutta;
            t->comandi.clear();
            diarioStampe::scrivi(dati, *t);
        } else {
            diarioStampe::togli(dati, *t);
        }
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "The journal of the force-closed document cannot be written:"
                                         << errore.testo();
    }
    return true;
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
