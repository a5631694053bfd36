#include "printing/invioDocumentoOrvi.h"

#include "printing/dispositivoFiscale.h"
#include "printing/rifiutoOrvi.h"

#include <algorithm>

EsitoStampa inviaDocumentoOrvi(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                               const QStringList& comandi, bool iniziato)
{
    if (comandi.isEmpty()) return EsitoStampa::completo();
    DispositivoFiscale& dispositivo = DispositivoFiscale::cassa();
    if (!dispositivo.inizia(configurazione, comandi)) return EsitoStampa::finoA(comandi, 0, iniziato);
    const int ultimo = int(comandi.size()) - 1;
    int presi = 0;
    EsitoOrvi risposta;
    if (orvi.inizializza(configurazione)) {
        for (; presi <= ultimo; ++presi) {
            // Each command goes with those before it journaled as taken, the first too: a stop while the
            // device takes it leaves that one command in doubt, which the door asks the device or the
            // operator about.
            dispositivo.riparte(EsitoStampa::finoA(comandi, presi, true));
            if (!(risposta = orvi.invia(comandi[presi])).accettato) break;
        }
    }
    orvi.chiudi();
    // Silence with a command on its way, the first too: the device may have taken it (its reply lost)
    // and hold the document open, so the document stays held with its stop unknown.
    EsitoStampa esito = conRifiuto(EsitoStampa::finoA(comandi, presi, iniziato || risposta.incerto), risposta);
    esito.incerto = risposta.incerto;
    dispositivo.termina(esito);
    return esito;
}

bool InvioServizioOrvi::stampato() const
{
    return passato && collegato && !silenzioso && risposte.size() >= comandi
        && std::all_of(risposte.cbegin(), risposte.cend(), [](const EsitoOrvi& e) { return e.accettato; });
}

std::optional<QString> InvioServizioOrvi::primoRifiuto() const
{
    const auto rifiuto =
        std::find_if(risposte.cbegin(), risposte.cend(), [](const EsitoOrvi& e) { return !e.accettato; });
    if (rifiuto == risposte.cend()) return std::nullopt;
    return rifiuto->risposta.value_or(QString());
}

DocumentoServizioOrvi::DocumentoServizioOrvi(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                                             const QStringList& previsti,
                                             const std::optional<ControlloOrvi::Parametri>& parametri, Apre apre)
    : orvi_(orvi)
    , previsti_(previsti)
    , apre_(apre)
{
    invio_.comandi = previsti.size();
    invio_.passato = DispositivoFiscale::cassa().inizia(configurazione, previsti);
    if (invio_.passato) invio_.collegato = parametri ? orvi_.inizializza(*parametri) : orvi_.inizializza(configurazione);
}

DocumentoServizioOrvi::~DocumentoServizioOrvi()
{
    if (!invio_.passato) return;
    orvi_.chiudi();
    DispositivoFiscale::cassa().termina(invio_.stampato() ? EsitoStampa::completo() : fermo());
}

EsitoStampa DocumentoServizioOrvi::fermo() const
{
    // A line the device may have taken, its reply lost: it may hold the document open, so the document
    // stays held, its stop unknown, with what was still to come (its end at least) for the retry.
    if (rispostaPersa_ && apre_ == Apre::documento) {
        QStringList resto = previsti_.mid(invio_.risposte.size());
        if (resto.isEmpty()) resto = previsti_.mid(previsti_.size() - 1);
        EsitoStampa esito{EsitoStampa::Stato::inSospeso, resto, false};
        esito.incerto = true;
        return esito;
    }
    // Sent past a refusal, what the device still holds is unknown: only the forced close ends it.
    const bool preso = apre_ == Apre::documento
        && std::any_of(invio_.risposte.cbegin(), invio_.risposte.cend(), [](const EsitoOrvi& e) { return e.accettato; });
    return preso ? EsitoStampa{EsitoStampa::Stato::inSospeso, {}, false} : EsitoStampa::nulla();
}

void DocumentoServizioOrvi::avvisa(const std::function<void()>& avviso)
{
    if (!invio_.passato) {
        avviso();
        return;
    }
    DispositivoFiscale& dispositivo = DispositivoFiscale::cassa();
    dispositivo.ferma(fermo());
    avviso();
    dispositivo.riparte({EsitoStampa::Stato::inSospeso, previsti_.mid(invio_.risposte.size()), false});
}

EsitoOrvi DocumentoServizioOrvi::invia(const QString& comando)
{
    // The end of a document the device took whole so far goes with the rest journaled as taken: a stop
    // while the device takes it leaves only the end in doubt, never the document printed again.
    const qsizetype presi = invio_.risposte.size();
    const bool fine = apre_ == Apre::documento && presi > 0 && presi == previsti_.size() - 1;
    if (fine && pronto() && !invio_.silenzioso
        && std::all_of(invio_.risposte.cbegin(), invio_.risposte.cend(), [](const EsitoOrvi& e) { return e.accettato; }))
        DispositivoFiscale::cassa().riparte({EsitoStampa::Stato::inSospeso, previsti_.mid(presi), false});
    const EsitoOrvi esito = chiedi(comando);
    if (pronto() && !invio_.silenzioso) invio_.risposte << esito;
    rispostaPersa_ = rispostaPersa_ || esito.incerto;
    return esito;
}

EsitoOrvi DocumentoServizioOrvi::chiedi(const QString& domanda)
{
    if (!pronto() || invio_.silenzioso) return {};
    const EsitoOrvi esito = orvi_.invia(domanda);
    invio_.silenzioso = orvi_.silenzioso();
    return esito;
}

InvioServizioOrvi inviaServizioOrvi(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione,
                                    const QStringList& comandi, const std::optional<ControlloOrvi::Parametri>& parametri,
                                    const ProseguiServizio& prosegui, DocumentoServizioOrvi::Apre apre)
{
    if (comandi.isEmpty()) return {true, true, false, {}, 0};
    DocumentoServizioOrvi documento(orvi, configurazione, comandi, parametri, apre);
    for (qsizetype i = 0; i < comandi.size() && documento.pronto() && !documento.invio().silenzioso; ++i) {
        const EsitoOrvi esito = documento.invia(comandi[i]);
        if (prosegui && !prosegui(i, esito)) break;
    }
    return documento.invio();
}
