#include "printing/stampaOrviControllo.h"

#include "db/database.h"
#include "platform/registro.h"
#include "printing/comandoOrvi.h"
#include "printing/controlloOrvi.h"
#include "printing/dispositivoFiscale.h"
#include "printing/invioDocumentoOrvi.h"
#include "printing/linguaggioStampante.h"
#include "printing/nonFiscaleOrvi.h"
#include "printing/rifiutoOrvi.h"
#include "printing/scontrinoOrvi.h"
#include "till/configurazioneCassa.h"

#include <algorithm>

namespace {

// What the device's refusals of a receipt's command mean.
const LinguaggioDocumento::RecuperoRiga& recupero()
{
    static const LinguaggioDocumento::RecuperoRiga r =
        linguaggioDocumento(TipoStampante::orviControllo, DocumentoBloccato::fiscale).recupero;
    return r;
}

}  // namespace

StampaOrviControllo::StampaOrviControllo(const ConfigurazioneCassa& configurazione, ControlloOrvi& orvi)
    : configurazione_(configurazione)
    , orvi_(orvi)
{}

EsitoOrvi StampaOrviControllo::invia(const QString& comando)
{
    if (interrotto_) return {};
    const EsitoOrvi esito = orvi_.invia(comando);
    interrotto_ = orvi_.silenzioso();
    incerto_ = esito.incerto;
    return esito;
}

namespace {

// The commands from `primo` on, as a receipt held in part keeps them. `tenuto`: the device holds the
// receipt, or the drawer before it may have opened, which no print of this receipt opens again: the
// receipt is held, never composed again. Otherwise the device holds nothing of it.
EsitoStampa restoScontrino(const QList<ComandoScontrinoOrvi>& comandi, int primo, bool tenuto)
{
    EsitoStampa esito;
    if (primo >= comandi.size()) return EsitoStampa::completo();
    esito.stato = tenuto ? EsitoStampa::Stato::inSospeso : EsitoStampa::Stato::nonStampato;
    for (int i = primo; i < comandi.size(); ++i) esito.resto << comandoOrviDaTenere(comandi[i]);
    return esito;
}

}  // namespace

EsitoStampa StampaOrviControllo::stampaORVIZIR(const ScontrinoDaStampare& scontrino)
{
    ScontrinoOrvi s;
    try {
        s = leggiScontrinoOrvi(configurazione_, movimenti_, scontrino);
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "Orvi receipt" << scontrino.numeroDocumento
                                         << "not printed:" << errore.testo();
        return EsitoStampa::nulla();
    }
    return inviaScontrino(comandiScontrinoOrvi(s), false, false, scontrino.numeroDocumento);
}

EsitoStampa StampaOrviControllo::riprendiORVIZIR(const QStringList& resto, bool cassettoInviato, int numeroDocumento)
{
    QList<ComandoScontrinoOrvi> comandi;
    for (const QString& tenuto : resto) comandi << comandoOrviTenuto(tenuto);
    return inviaScontrino(comandi, !apreLoScontrinoOrvi(resto), cassettoInviato, numeroDocumento);
}

EsitoStampa StampaOrviControllo::inviaScontrino(const QList<ComandoScontrinoOrvi>& comandi, bool aperto,
                                                bool cassettoInviato, int numeroDocumento)
{
    const int tutti = int(comandi.size());
    if (tutti == 0) return EsitoStampa::completo();
    DispositivoFiscale& dispositivo = DispositivoFiscale::cassa();
    if (!dispositivo.inizia(configurazione_, restoScontrino(comandi, 0, aperto).resto))
        return restoScontrino(comandi, 0, aperto || cassettoInviato);
    const EsitoStampa esito = inviaComandi(comandi, aperto, cassettoInviato, numeroDocumento);
    dispositivo.termina(esito);
    return esito;
}

EsitoStampa StampaOrviControllo::inviaComandi(const QList<ComandoScontrinoOrvi>& comandi, bool aperto,
                                              bool cassettoInviato, int numeroDocumento)
{
    const int tutti = int(comandi.size());
    const auto pagamento = std::find_if(comandi.cbegin(), comandi.cend(), [](const ComandoScontrinoOrvi& c) {
        return c.ruolo == RuoloComandoOrvi::pagamento;
    });
    const int primoPagamento = int(pagamento - comandi.cbegin());

    interrotto_ = false;
    incerto_ = false;
    // The receipt is held from the moment the device holds it or the drawer before it may have opened.
    bool cassetto = cassettoInviato;
    bool cassettoAperto = false;
    const auto resto = [&](int primo, bool tenuto) { return restoScontrino(comandi, primo, tenuto || cassetto); };
    if (!orvi_.inizializza(configurazione_)) {
        orvi_.chiudi();
        return resto(0, aperto);
    }
    DispositivoFiscale& dispositivo = DispositivoFiscale::cassa();
    EsitoStampa esito = EsitoStampa::completo();
    for (int i = 0; i < tutti; ++i) {
        const ComandoScontrinoOrvi& comando = comandi[i];
        // From the payments on, the device may end the receipt: each payment and each line of the
        // exempt-goods list after it is journaled before it goes, so that a stop names the one on its way.
        if (comando.ruolo == RuoloComandoOrvi::pagamento || comando.ruolo == RuoloComandoOrvi::appendice)
            dispositivo.riparte(restoScontrino(comandi, i, true));
        if (comando.svuotaPrima) orvi_.svuotaTicket();
        EsitoOrvi risposta = invia(comando.riga);
        if (!risposta.accettato && comando.ruolo == RuoloComandoOrvi::riga && !interrotto_) {
            // The door recovers the line; the receipt goes on with what the device made of it.
            const DispositivoFiscale::RigaRecuperata recuperata = dispositivo.rigaRifiutata(
                configurazione_, orvi_, resto(i, aperto), comando.riga, risposta, numeroDocumento);
            risposta = recuperata.risposta;
            interrotto_ =
                orvi_.silenzioso() || recuperata.esito == DispositivoFiscale::RigaRecuperata::Esito::senzaRisposta;
            incerto_ = risposta.incerto;
            if (recuperata.esito == DispositivoFiscale::RigaRecuperata::Esito::nienteAperto) {
                // The device holds nothing of the receipt: it waits, whole, for its print, which opens no
                // drawer again.
                esito = {EsitoStampa::Stato::inSospeso, dispositivo.interoInCorso(), false};
                break;
            }
        }
        // A drawer whose frame went with no answer at all may have opened, and nothing tells whether it
        // did: the receipt is held. One the device answered opened or not, as it said.
        if (comando.ruolo == RuoloComandoOrvi::cassetto) {
            cassetto = cassetto || (risposta.trasmesso && !risposta.accettato && !risposta.risposta);
            cassettoAperto = cassettoAperto || cassetto || risposta.accettato;
        }
        // The drawer may stay shut, and a footer, card or list line the device will not print for what it
        // holds leaves the receipt's amounts as they are: the receipt goes on without it. A device that
        // is busy, out of paper or silent refuses nothing: the receipt waits there. Its last command (the
        // list's end too) is no such line: the receipt ends on the device only when that is taken.
        const bool testo = comando.ruolo == RuoloComandoOrvi::testo
            || (comando.ruolo == RuoloComandoOrvi::appendice && i + 1 < tutti);
        const bool rifiutata = risposta.risposta && !recupero().perCarta(*risposta.risposta) && !incerto_;
        const bool facoltativo = comando.ruolo == RuoloComandoOrvi::cassetto || (testo && !interrotto_ && rifiutata);
        if (risposta.accettato || facoltativo) {
            aperto = aperto || (comando.ruolo == RuoloComandoOrvi::apertura && risposta.accettato);
            if (!interrotto_) continue;
            esito = resto(i + 1, aperto);
        } else if (incerto_ && (aperto || comando.ruolo == RuoloComandoOrvi::apertura)) {
            esito = restoScontrino(comandi, i, true);
            esito.incerto = true;
        } else if (!aperto) {
            esito = conRifiuto(resto(i, false), risposta);
        } else if (!interrotto_ && i < primoPagamento && comando.ruolo != RuoloComandoOrvi::appendice
                   && risposta.risposta && recupero().perIgnorata(*risposta.risposta)) {
            // The device answers and will not take the command as it is: the receipt would close
            // with a total other than the stored one.
            esito = annullaScontrino(comandi, i, numeroDocumento);
        } else {
            esito = conRifiuto(restoScontrino(comandi, i, true), risposta);
        }
        break;
    }
    orvi_.chiudi();
    esito.cassettoAperto = cassettoAperto;
    return esito;
}

EsitoStampa StampaOrviControllo::annullaScontrino(const QList<ComandoScontrinoOrvi>& comandi, int primo,
                                                  int numeroDocumento)
{
    const EsitoOrvi annullo = DispositivoFiscale::cassa().annullaSuOrvi(orvi_);
    interrotto_ = orvi_.silenzioso();
    if (annullo.accettato) {
        qCWarning(logPrinting).noquote() << "Orvi receipt" << numeroDocumento << "voided on the device at"
                                         << comandi[primo].riga;
        return EsitoStampa::annullata();
    }
    // A void left without an answer leaves the stop unknown: the retry asks the device. One it refused,
    // it answered: the link is not at fault.
    EsitoStampa fermo = restoScontrino(comandi, primo, true);
    fermo.incerto = annullo.incerto;
    fermo.annulloRifiutato = rifiutatoDalDispositivo(annullo);
    return fermo;
}

EsitoStampa StampaOrviControllo::stampaNonFiscaleORVIZIR(const ScontrinoDaStampare& scontrino, const QString& pezzi)
{
    NonFiscaleOrvi d;
    try {
        d = leggiNonFiscaleOrvi(configurazione_, movimenti_, scontrino, pezzi);
    } catch (const db::ErroreDatabase& errore) {
        qCWarning(logPrinting).noquote() << "Orvi non-fiscal receipt" << scontrino.numeroDocumento
                                         << "not printed:" << errore.testo();
        return EsitoStampa::nulla();
    }
    return inviaDocumentoOrvi(orvi_, configurazione_, comandiNonFiscaleOrvi(d));
}
