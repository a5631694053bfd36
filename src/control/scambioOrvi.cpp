#include "control/scambioOrvi.h"

#include "control/collegamentoOrvi.h"
#include "control/diarioOrvi.h"
#include "control/impostazioniOrvi.h"
#include "control/statoOrvi.h"
#include "control/tramaOrvi.h"

using statoOrvi::pstatusProcesso;

namespace {

constexpr int rientroSendcmd = 4;
const QString richiestaStato = QStringLiteral("?/");

}  // namespace

bool ScambioOrvi::verificaCollegamento()
{
    if (collegamento.aperto()) return true;
    diario.verbose(0,
                   collegamento.usaSeriale() ? QStringLiteral("PORTA SERIALE NON APERTA")
                                             : QStringLiteral("WINSOCK NON APERTO"));
    return false;
}

bool ScambioOrvi::SENDCMD(QString CMD, QString& Risposta, int limiteEnq, int limiteRetry)
{
    collegamento.azzeraInterruzione();
    if (!verificaCollegamento()) return false;

    CMD = CMD.trimmed();
    if (CMD.isEmpty()) {
        Risposta = QStringLiteral("Comando vuoto, esco");
        diario.compatto(1, CMD, QStringLiteral("-"), QStringLiteral("Comando vuoto, uscito immediatamente"));
        return false;
    }
    if (!CMD.endsWith(QLatin1Char('/'))) CMD += QLatin1Char('/');
    corrente = CMD;
    parcheggiato.clear();
    haParcheggiato = false;
    tentativi = 0;

    const Pstatus& stato = pstatusProcesso();
    for (;;) {
        diario.verbose(0, QStringLiteral(" RIGA in elaborazione <") + corrente + QLatin1Char('>'));
        if (!handshake(limiteEnq)) return false;

        const Esito esito = inviaComando();
        if (collegamento.interrotto()) return false;
        diario.verbose(0, QString(98, QLatin1Char('-')));
        switch (esito) {
        case Esito::successo: Risposta = stato.PS_FullReply; return true;
        case Esito::ignorato: Risposta = QStringLiteral("Comando ignorato"); return false;
        case Esito::fallito: return false;
        case Esito::prosegui: break;
        }

        if (tentativi > limiteRetry && limiteRetry != 0) {
            diario.verbose(rientroSendcmd, QStringLiteral("SENDCMD : CMD - fallito massimo numero di tentativi, esco"));
            diario.compatto(tentativi, trama, stato.PS_FullReply,
                            QStringLiteral("Fallito massimo numero di tentativi di invio comando, esco"));
            Risposta = QStringLiteral("Troppi Tentativi, uscito");
            return false;
        }
        diario.verbose(
            rientroSendcmd,
            QStringLiteral("SENDCMD : CMD Ritentativo invio numero : %1/%2").arg(tentativi).arg(limiteRetry));
        if (collegamento.interrotto()) return false;
    }
}

bool ScambioOrvi::handshake(int limiteEnq)
{
    statoOrvi::ResetPstatus();
    Pstatus& stato = pstatusProcesso();
    stato.PS_CmdSent = statoOrvi::inviatoEnq;
    int senzaRisposta = 0;
    for (;;) {
        diario.verbose(0, QString(132, QLatin1Char('-')));
        diario.verbose(0, QStringLiteral("Mando ENQ"));
        diario.verbose(rientroSendcmd, QStringLiteral("SENDCMD : ENQ - Invoco Send2FISCAL"));
        stato.PS_CmdSent = statoOrvi::inviatoEnq;
        if (collegamento.interrotto()) return false;
        collegamento.Send2FISCAL(tramaOrvi::ENQ);
        if (collegamento.interrotto()) return false;

        if (stato.Ps_Ack == statoOrvi::verdettoAck) {
            diario.verbose(rientroSendcmd,
                           QStringLiteral("SENDCMD : ENQ - rilevo ricevuto ack a seguito di ENQ, "
                                          "procedo con ocmando"));
            diario.compatto(senzaRisposta, QStringLiteral("ENQ"), stato.PS_FullReply,
                            QStringLiteral("Ricevo ACK a seguito di ENQ, procedo"));
            return true;
        }
        if (stato.Ps_Ack == statoOrvi::verdettoNak) {
            diario.verbose(rientroSendcmd,
                           QStringLiteral("SENDCMD : ENQ - rilevo ricevuto NAK a seguito di ENQ, "
                                          "attendo 500msec e riprovo con ENQ"));
            diario.compatto(senzaRisposta, QStringLiteral("ENQ"), stato.PS_FullReply,
                            QStringLiteral("Ricevo NAK a seguito di ENQ, attendo 500msec e riprovo con ENQ"));
        } else if (stato.Ps_Ack == statoOrvi::verdettoErr) {
            diario.verbose(rientroSendcmd,
                           QStringLiteral("SENDCMD : ENQ - rilevo ricevuto ERR (qualche cosa di strano) a seguito di "
                                          "ENQ, attendo 500 msec e riprovo con ENQ"));
            diario.compatto(senzaRisposta, QStringLiteral("ENQ"), stato.PS_FullReply,
                            QStringLiteral("Ricevo ERR (qualche cosa di strano) a seguito di ENQ, attendo 500 msec e "
                                           "riprovo con ENQ"));
        } else {
            ++senzaRisposta;
            if (senzaRisposta > limiteEnq && limiteEnq != 0) {
                diario.verbose(rientroSendcmd,
                               QStringLiteral("SENDCMD : ENQ - rilevo ricevuto nulla a seguito di ENQ, "
                                              "Esco per supero numeri max di tentativi"));
                diario.compatto(senzaRisposta, QStringLiteral("ENQ"), stato.PS_FullReply,
                                QStringLiteral("Timeout a seguito di ENQ, esco per supero numeri max di tentativi"));
                return false;
            }
            const QString tentativo = QStringLiteral("%1/%2").arg(senzaRisposta).arg(limiteEnq);
            diario.verbose(rientroSendcmd,
                           QStringLiteral("SENDCMD : ENQ - rilevo ricevuto nulla a seguito di ENQ, "
                                          "tentativo ")
                               + tentativo + QStringLiteral(", attendo 500msec e riprovo con ENQ"));
            diario.compatto(senzaRisposta - 1, QStringLiteral("ENQ"), stato.PS_FullReply,
                            QStringLiteral("Timeout a seguito di ENQ, tentativo ") + tentativo
                                + QStringLiteral(", attendo 500msec e riprovo con ENQ"));
        }
        CollegamentoOrvi::pausa(impostazioni.SleepENQ);
    }
}

ScambioOrvi::Esito ScambioOrvi::inviaComando()
{
    // Once framed, the same frame goes out in every later attempt.
    if (!corrente.startsWith(tramaOrvi::STX)) corrente = tramaOrvi::componiTrama(corrente);
    trama = corrente;
    statoOrvi::ResetPstatus();
    const Pstatus& stato = pstatusProcesso();
    pstatusProcesso().PS_CmdSent = trama;
    diario.verbose(0, QStringLiteral(" "));
    diario.verbose(0, QStringLiteral("Mando COMANDO ") + trama);
    diario.verbose(rientroSendcmd, QStringLiteral("SENDCMD : COMMAND - Invoco Send2FISCAL"));
    if (collegamento.interrotto()) return Esito::fallito;
    collegamento.Send2FISCAL(trama);
    if (collegamento.interrotto()) return Esito::fallito;

    if (stato.Ps_Ack.isEmpty()) {
        diario.verbose(rientroSendcmd,
                       QStringLiteral("SENDCMD : COMMAND - rilevo Uscita per timeout, attendo 500msec e riprovo"));
        diario.compatto(tentativi, trama, stato.PS_FullReply,
                        QStringLiteral("Uscita per timeout, attendo 500msec e riprovo rimandando ENQ"));
        ++tentativi;
        CollegamentoOrvi::pausa(impostazioni.SleepBetweenRetries);
        return Esito::prosegui;
    }
    if (stato.Ps_Ack != statoOrvi::verdettoAck) {
        diario.verbose(rientroSendcmd,
                       QStringLiteral("SENDCMD : COMMAND - rilevo ricevuto NAK O ERR a seguito di "
                                      "invio comando, ancora non so cosa fare"));
        diario.compatto(tentativi, trama, stato.PS_FullReply,
                        QStringLiteral("Ricevo NAK O ERR a seguito di invio comando. Riprovo reinviando ENQ"));
        CollegamentoOrvi::pausa(impostazioni.SleepBetweenRetries);
        ++tentativi;
        return Esito::prosegui;
    }
    diario.statoPstatus(stato);
    diario.verbose(rientroSendcmd,
                   QStringLiteral("SENDCMD : COMMAND - PostAction = ") + stato.PS_Reply_ErrorPostAction);
    diario.compatto(tentativi, trama, stato.PS_FullReply,
                    stato.PS_Reply_ErrorDescription + QStringLiteral(" - PostAction=(") + stato.PS_Reply_ErrorPostAction
                        + QLatin1Char(')'));
    return applicaPostAction();
}

ScambioOrvi::Esito ScambioOrvi::applicaPostAction()
{
    const Pstatus& stato = pstatusProcesso();
    switch (stato.PS_Reply_ErrorPostAction.toInt()) {
    case 0:
        if (!haParcheggiato) return Esito::successo;
        CollegamentoOrvi::pausa(impostazioni.SleepBetweenCMD);
        corrente = parcheggiato;
        haParcheggiato = false;
        ++tentativi;
        return Esito::prosegui;
    case 1:
        CollegamentoOrvi::pausa(impostazioni.SleepBetweenRetries);
        ++tentativi;
        return Esito::prosegui;
    case 2:
        if (!haParcheggiato) return Esito::ignorato;
        corrente = parcheggiato;
        haParcheggiato = false;
        CollegamentoOrvi::pausa(impostazioni.SleepBetweenRetries);
        ++tentativi;
        return Esito::prosegui;
    case 4:
        // Ask the device for its status and keep the command aside until it answers.
        CollegamentoOrvi::pausa(impostazioni.SleepBetweenRetries);
        if (!haParcheggiato) {
            parcheggiato = corrente;
            haParcheggiato = true;
        }
        corrente = richiestaStato;
        ++tentativi;
        return Esito::prosegui;
    default: return Esito::fallito;
    }
}
