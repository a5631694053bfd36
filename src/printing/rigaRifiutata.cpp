// The door's recovery of a line the Orvi device did not take while the document goes: the paper-out
// box, the question to the device and the line sent again are steps of the door, decided by its table.
#include "printing/dispositivoFiscale.h"

#include "platform/codificaWindows.h"
#include "platform/registro.h"
#include "printing/caratteriControllo.h"
#include "till/configurazioneCassa.h"
#include "till/msgBox.h"

#include <QFile>

#include <functional>

namespace {

// What the device says it holds of the receipt, asked on the link the document goes through.
RispostaDispositivo cheCosaTieneOrvi(ControlloOrvi& orvi)
{
    return tieneSecondoLoStato(orvi.statoFiscale(), AperturaOrvi::fiscale);
}

// Every line sent again stays in the receipt's log, with the device's reply to it.
void registraRifiuto(const ConfigurazioneCassa& c, int numeroDocumento, const QString& comando, const QString& risposta)
{
    QFile log(c.cartellaBase + QString::number(numeroDocumento) + QStringLiteral(".txt"));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)
        || log.write(aWindows1252(comando + QStringLiteral("\r\n") + QStringLiteral("7/1/1/ERRORE-")
                                  + togliCaratteriControllo(risposta) + QStringLiteral("\r\n")))
            < 0)
        qCWarning(logPrinting).noquote() << "Orvi receipt log not written:" << log.fileName() << log.errorString();
}

// What the table makes of a recovery once the operator was told (`cosa` names it in the log): the device
// asked what it holds, or what it said it holds (`detto`).
Azione decidiRecupero(ControlloOrvi& orvi, const QString& cosa,
                      const std::function<RispostaDispositivo()>& detto = nullptr)
{
    Situazione s;
    s.richiesta = Richiesta::rigaRifiutata;
    s.stato = StatoDocumento::fermoNoto;
    const Azione azione = decidiRipresa(s, detto ? detto : [&orvi] { return cheCosaTieneOrvi(orvi); });
    qCInfo(logPrinting).noquote() << cosa << nome(s.dispositivo) << "->" << nome(azione);
    return azione;
}

}  // namespace

DispositivoFiscale::RigaRecuperata DispositivoFiscale::rigaRifiutata(const ConfigurazioneCassa& c, ControlloOrvi& orvi,
                                                                     const EsitoStampa& fermo, const QString& riga,
                                                                     const EsitoOrvi& rifiuto, int numeroDocumento)
{
    const LinguaggioDocumento::RecuperoRiga recupero =
        linguaggioDocumento(TipoStampante::orviControllo, DocumentoBloccato::fiscale).recupero;
    // The stop is journaled before the operator is told: a till stopped at the box resumes here.
    ferma(fermo);
    return recuperaRiga(c, orvi, recupero, fermo, riga, rifiuto,
                        recupero.perIgnorata(rifiuto.risposta.value_or(QString())), numeroDocumento);
}

DispositivoFiscale::RigaRecuperata DispositivoFiscale::recuperaRiga(const ConfigurazioneCassa& c, ControlloOrvi& orvi,
                                                                    const LinguaggioDocumento::RecuperoRiga& recupero,
                                                                    const EsitoStampa& fermo, const QString& riga,
                                                                    const EsitoOrvi& rifiuto, bool ignorata,
                                                                    int numeroDocumento)
{
    const QString risposta = rifiuto.risposta.value_or(QString());
    // The operator is told only what the reply names: the paper out, or the line ignored.
    const bool perIgnorata = recupero.perIgnorata(risposta);
    if (perIgnorata || recupero.perCarta(risposta))
        mostraMsgBoxDiSistema(perIgnorata ? messaggioRigaIgnorata() : messaggioCartaEsaurita(), stileMsg::ok,
                              QString(), nullptr);
    // A device switched off and on while the box was open (the paper going in) holds nothing: nothing of the
    // document goes before it says what it holds.
    const Azione azione = decidiRecupero(orvi, QStringLiteral("Line %1 not taken:").arg(riga));
    if (azione == Azione::rimandaRiga)
        return rimandaRiga(c, orvi, recupero, fermo, riga, rifiuto, ignorata, numeroDocumento);
    return senzaRimandare(azione, rifiuto);
}

DispositivoFiscale::RigaRecuperata DispositivoFiscale::senzaRimandare(Azione azione, const EsitoOrvi& risposta)
{
    if (azione == Azione::attendeIntero) {
        interoInDiario(StampaInSospeso::Fermo::noto);
        return {RigaRecuperata::Esito::nienteAperto, risposta};
    }
    return {RigaRecuperata::Esito::senzaRisposta, risposta};
}

DispositivoFiscale::RigaRecuperata DispositivoFiscale::rimandaRiga(const ConfigurazioneCassa& c, ControlloOrvi& orvi,
                                                                   const LinguaggioDocumento::RecuperoRiga& recupero,
                                                                   const EsitoStampa& fermo, const QString& riga,
                                                                   const EsitoOrvi& rifiuto, bool ignorata,
                                                                   int numeroDocumento)
{
    QString daRinviare = riga;
    if (ignorata) {
        // Paper fed changes nothing of the document: while it goes, the stop stays known.
        const EsitoOrvi spaziatura = orvi.invia(recupero.spaziatura);
        if (orvi.silenzioso()) return {RigaRecuperata::Esito::senzaRisposta, rifiuto};
        // The paper ran out at it: the line is where it was, and goes only after the paper's box and the
        // device's word that it still holds the document (the roll is changed with the device switched off).
        if (!spaziatura.accettato && recupero.perCarta(spaziatura.risposta.value_or(QString())))
            return recuperaRiga(c, orvi, recupero, fermo, riga, spaziatura, ignorata, numeroDocumento);
        // The feed's reply says what the device holds: switched off and on since it answered the status
        // request, it holds no receipt, and the line would open one of its own there.
        if (spaziatura.accettato) {
            const Azione azione = decidiRecupero(orvi, QStringLiteral("Paper fed before line %1:").arg(riga), [&orvi] {
                return tieneSecondoLoStato(orvi.statoDellUltimaRisposta(), AperturaOrvi::fiscale);
            });
            if (azione != Azione::rimandaRiga) return senzaRimandare(azione, rifiuto);
        }
        daRinviare = recupero.formaIgnorata(riga);
    }
    // The line is on its way again: a stop from here on leaves its fate unknown, which the device is asked.
    riparte(fermo);
    orvi.svuotaTicket();
    EsitoOrvi rinvio = orvi.invia(daRinviare);
    if (c.controlloScontrino.trimmed().toInt() == 1)
        registraRifiuto(c, numeroDocumento, daRinviare, rinvio.risposta.value_or(QString()));
    // The paper ran out at it: the device took nothing, and the line goes once more only after the paper's box
    // and the device's word that it still holds the document, as before it went.
    if (!rinvio.accettato && !orvi.silenzioso() && recupero.perCarta(rinvio.risposta.value_or(QString()))) {
        ferma(fermo);
        return recuperaRiga(c, orvi, recupero, fermo, riga, rinvio, ignorata, numeroDocumento);
    }
    // Refused, it goes once more; never after no answer, when the device may have taken it.
    if (!rinvio.accettato && !orvi.silenzioso()) rinvio = orvi.invia(daRinviare);
    if (!orvi.silenzioso()) {
        const EsitoOrvi dopo = orvi.invia(recupero.spaziatura);
        if (rinvio.accettato && !dopo.accettato && !orvi.silenzioso()
            && recupero.perCarta(dopo.risposta.value_or(QString())))
            return cartaFinitaDopoLaRiga(orvi, fermo, rinvio);
    }
    if (rinvio.accettato) return {RigaRecuperata::Esito::presa, rinvio};
    return {rinvio.risposta ? RigaRecuperata::Esito::rifiutata : RigaRecuperata::Esito::senzaRisposta, rinvio};
}

DispositivoFiscale::RigaRecuperata DispositivoFiscale::cartaFinitaDopoLaRiga(ControlloOrvi& orvi, const EsitoStampa& fermo,
                                                                             const EsitoOrvi& presa)
{
    // The device took the line: the receipt stops after it, journaled so before the operator is told.
    EsitoStampa dopo = fermo;
    if (!dopo.resto.isEmpty()) dopo.resto.removeFirst();
    ferma(dopo);
    mostraMsgBoxDiSistema(messaggioCartaEsaurita(), stileMsg::ok, QString(), nullptr);
    // The next line goes only where the device still holds the receipt (the roll is changed with the device
    // switched off).
    const Azione azione = decidiRecupero(orvi, QStringLiteral("Paper out after a line sent again:"));
    if (azione == Azione::rimandaRiga) return {RigaRecuperata::Esito::presa, presa};
    return senzaRimandare(azione, presa);
}
