/*
 * Carries one command to the device and back. SENDCMD loops over two stages: handshake sends ENQ
 * until an ACK comes, then inviaComando sends the framed command, and applicaPostAction turns the
 * follow-up code of an acknowledged reply into success, failure, drop or another round. The
 * verdicts travel through the process-wide status record rather than through return values: each
 * send is followed by a read of Ps_Ack there. A command the device cannot take yet is parked while
 * the status request goes out in its place, then sent again. The working members belong to one
 * call, so calls must not overlap.
 */
#include "control/scambioOrvi.h"

#include "control/collegamentoOrvi.h"
#include "control/diarioOrvi.h"
#include "control/impostazioniOrvi.h"
#include "control/statoOrvi.h"
#include "control/tramaOrvi.h"

using statoOrvi::pstatusProcesso;

namespace {

constexpr int rientroSendcmd = 4;
// Kept unframed, as inviaComando frames it like a host command. It serves twice: as the poll sent
// while a command is parked, and as the one request that may be repeated after silence.
const QString richiestaStato = QStringLiteral("?/");

}  // namespace

// Checked before the command is even looked at, so with a closed link SENDCMD fails without
// touching Risposta, also for an empty command. The log line names the kind of link that was
// expected.
bool ScambioOrvi::verificaCollegamento()
{
    if (collegamento_.aperto()) return true;
    diario_.verbose(0,
                    collegamento_.usaSeriale() ? QStringLiteral("PORTA SERIALE NON APERTA")
                                               : QStringLiteral("WINSOCK NON APERTO"));
    return false;
}

// Each pass of the loop is a full round of ENQ and frame. Between rounds corrente_ may change from
// the host's command to the status request and back, so the reply handed out on success is the one
// to the host's command, not the one to a poll made on the way.
bool ScambioOrvi::SENDCMD(QString CMD, QString& Risposta, int limiteEnq, int limiteRetry)
{
    // An abort left over from an earlier call would otherwise end this one at the first interrotto
    // check.
    collegamento_.azzeraInterruzione();
    if (!verificaCollegamento()) return false;

    CMD = CMD.trimmed();
    if (CMD.isEmpty()) {
        Risposta = QStringLiteral("Comando vuoto, esco");
        diario_.compatto(1, CMD, QStringLiteral("-"), QStringLiteral("Comando vuoto, uscito immediatamente"));
        return false;
    }
    // The closing slash is part of the command form. A host that passes " ? " gets "?" after
    // trimming and "?/" here, the same text as richiestaStato, so its frame also qualifies for
    // repetition after silence.
    if (!CMD.endsWith(QLatin1Char('/'))) CMD += QLatin1Char('/');
    corrente_ = CMD;
    // Leftovers of the previous call must go: a stale parked command would be sent to the device
    // after the first good reply, and an empty trama_ is how a failed handshake knows that no
    // frame has left in this call.
    parcheggiato_.clear();
    haParcheggiato_ = false;
    trama_.clear();
    tentativi_ = 0;

    // The reference stays valid for the whole loop, because a reset assigns new contents to the
    // same object instead of replacing it.
    const Pstatus& stato = pstatusProcesso();
    for (;;) {
        diario_.verbose(0, QStringLiteral(" RIGA in elaborazione <") + corrente_ + QLatin1Char('>'));
        if (!handshake(limiteEnq)) {
            // A frame that went out in an earlier attempt may have been run by the device (its reply lost
            // or garbled): the status record names it, not the handshake, so that the host can tell a
            // command that never left from one whose fate is unknown.
            if (!trama_.isEmpty()) pstatusProcesso().PS_CmdSent = trama_;
            return false;
        }

        const Esito esito = inviaComando();
        // An abort takes precedence over the outcome and leaves Risposta as the caller passed it.
        if (collegamento_.interrotto()) return false;
        diario_.verbose(0, QString(98, QLatin1Char('-')));
        switch (esito) {
        case Esito::successo: Risposta = stato.PS_FullReply; return true;
        case Esito::ignorato: Risposta = QStringLiteral("Comando ignorato"); return false;
        case Esito::fallito: return false;
        case Esito::prosegui: break;
        }

        // Every path that asks for another round has already raised tentativi_, so the count is
        // compared after the attempt. With limiteRetry 2, counts 1 and 2 go on and 3 stops: three
        // frames at most. Status polls and the return to a parked command use up the same
        // allowance.
        if (tentativi_ > limiteRetry && limiteRetry != 0) {
            diario_.verbose(rientroSendcmd,
                            QStringLiteral("SENDCMD : CMD - fallito massimo numero di tentativi, esco"));
            diario_.compatto(tentativi_, trama_, stato.PS_FullReply,
                             QStringLiteral("Fallito massimo numero di tentativi di invio comando, esco"));
            Risposta = QStringLiteral("Troppi Tentativi, uscito");
            return false;
        }
        diario_.verbose(
            rientroSendcmd,
            QStringLiteral("SENDCMD : CMD Ritentativo invio numero : %1/%2").arg(tentativi_).arg(limiteRetry));
        if (collegamento_.interrotto()) return false;
    }
}

// The record is wiped first, so the verdict of an earlier frame cannot pass for an answer to this
// ENQ. The wipe also loses the name of that frame, which SENDCMD puts back from trama_ if the
// handshake fails.
bool ScambioOrvi::handshake(int limiteEnq)
{
    statoOrvi::ResetPstatus();
    Pstatus& stato = pstatusProcesso();
    stato.PS_CmdSent = statoOrvi::inviatoEnq;
    // Counts silent rounds alone. NAK and ERR prove that something is on the line, so they neither
    // raise nor clear it.
    int senzaRisposta = 0;
    // Each answer to the ENQ goes to both logs: the long line to the verbose one, the short to the compact.
    const auto annota = [&](int tentativi, const QString& esteso, const QString& breve) {
        diario_.verbose(rientroSendcmd, esteso);
        diario_.compatto(tentativi, QStringLiteral("ENQ"), stato.PS_FullReply, breve);
    };
    for (;;) {
        diario_.verbose(0, QString(132, QLatin1Char('-')));
        diario_.verbose(0, QStringLiteral("Mando ENQ"));
        diario_.verbose(rientroSendcmd, QStringLiteral("SENDCMD : ENQ - Invoco Send2FISCAL"));
        stato.PS_CmdSent = statoOrvi::inviatoEnq;
        // Tested on both sides of the send: before it, so that nothing more goes out once an abort
        // is pending, and after it, so that an aborted wait is not counted as silence.
        if (collegamento_.interrotto()) return false;
        collegamento_.Send2FISCAL(tramaOrvi::ENQ);
        if (collegamento_.interrotto()) return false;

        if (stato.Ps_Ack == statoOrvi::verdettoAck) {
            annota(senzaRisposta,
                   QStringLiteral("SENDCMD : ENQ - rilevo ricevuto ack a seguito di ENQ, "
                                  "procedo con ocmando"),
                   QStringLiteral("Ricevo ACK a seguito di ENQ, procedo"));
            return true;
        }
        if (stato.Ps_Ack == statoOrvi::verdettoNak) {
            annota(senzaRisposta,
                   QStringLiteral("SENDCMD : ENQ - rilevo ricevuto NAK a seguito di ENQ, "
                                  "attendo 500msec e riprovo con ENQ"),
                   QStringLiteral("Ricevo NAK a seguito di ENQ, attendo 500msec e riprovo con ENQ"));
        } else if (stato.Ps_Ack == statoOrvi::verdettoErr) {
            annota(senzaRisposta,
                   QStringLiteral("SENDCMD : ENQ - rilevo ricevuto ERR (qualche cosa di strano) a seguito di "
                                  "ENQ, attendo 500 msec e riprovo con ENQ"),
                   QStringLiteral("Ricevo ERR (qualche cosa di strano) a seguito di ENQ, attendo 500 msec e "
                                  "riprovo con ENQ"));
        } else {
            ++senzaRisposta;
            // With limiteEnq 2 the first and second silences lead to another ENQ and the third
            // gives up; 0 keeps asking until an ACK or an abort.
            if (senzaRisposta > limiteEnq && limiteEnq != 0) {
                annota(senzaRisposta,
                       QStringLiteral("SENDCMD : ENQ - rilevo ricevuto nulla a seguito di ENQ, "
                                      "Esco per supero numeri max di tentativi"),
                       QStringLiteral("Timeout a seguito di ENQ, esco per supero numeri max di tentativi"));
                return false;
            }
            const QString tentativo = QStringLiteral("%1/%2").arg(senzaRisposta).arg(limiteEnq);
            annota(senzaRisposta - 1,
                   QStringLiteral("SENDCMD : ENQ - rilevo ricevuto nulla a seguito di ENQ, "
                                  "tentativo ")
                       + tentativo + QStringLiteral(", attendo 500msec e riprovo con ENQ"),
                   QStringLiteral("Timeout a seguito di ENQ, tentativo ") + tentativo
                       + QStringLiteral(", attendo 500msec e riprovo con ENQ"));
        }
        // NAK, ERR and silence share this pause, whose length is the SleepENQ setting.
        collegamento_.pausa(impostazioni_.SleepENQ);
    }
}

// Sends the current frame once and judges the answer in order: silence or unreadable, then
// refused, then acknowledged. The order matters, since the reply fields of the record mean
// something only after an ACK.
ScambioOrvi::Esito ScambioOrvi::inviaComando()
{
    // Once framed, the same frame goes out in every later attempt.
    if (!corrente_.startsWith(tramaOrvi::STX)) corrente_ = tramaOrvi::componiTrama(corrente_);
    trama_ = corrente_;
    // Wipes the ACK left by the handshake; otherwise a device that stays silent on the frame could
    // seem to have accepted it.
    statoOrvi::ResetPstatus();
    const Pstatus& stato = pstatusProcesso();
    pstatusProcesso().PS_CmdSent = trama_;
    diario_.verbose(0, QStringLiteral(" "));
    diario_.verbose(0, QStringLiteral("Mando COMANDO ") + trama_);
    diario_.verbose(rientroSendcmd, QStringLiteral("SENDCMD : COMMAND - Invoco Send2FISCAL"));
    if (collegamento_.interrotto()) return Esito::fallito;
    collegamento_.Send2FISCAL(trama_);
    if (collegamento_.interrotto()) return Esito::fallito;

    if (stato.Ps_Ack.isEmpty() || stato.Ps_Ack == statoOrvi::verdettoErr) {
        // No answer to the frame, or one that cannot be read: the device may have run it and lost only its
        // reply. Sent again, a sale, a printed line or a payment would be run twice, so only the status
        // request, which changes nothing on the device, is asked again; for any other command the call ends
        // as with a silent device and the caller finds out from the device where it stands.
        if (trama_ != tramaOrvi::componiTrama(richiestaStato)) {
            diario_.verbose(rientroSendcmd,
                            QStringLiteral("SENDCMD : COMMAND - rilevo Uscita per timeout, esito del comando "
                                           "ignoto, esco senza rimandarlo"));
            diario_.compatto(tentativi_, trama_, stato.PS_FullReply,
                             QStringLiteral("Uscita per timeout, esito del comando ignoto, esco senza rimandarlo"));
            return Esito::fallito;
        }
        diario_.verbose(rientroSendcmd,
                        QStringLiteral("SENDCMD : COMMAND - rilevo Uscita per timeout, attendo 500msec e riprovo"));
        diario_.compatto(tentativi_, trama_, stato.PS_FullReply,
                         QStringLiteral("Uscita per timeout, attendo 500msec e riprovo rimandando ENQ"));
        ++tentativi_;
        collegamento_.pausa(impostazioni_.SleepBetweenRetries);
        return Esito::prosegui;
    }
    // Empty and ERR verdicts were dealt with above, so what arrives here is an explicit refusal.
    // Unlike after silence, the frame is sent again whatever the command is.
    if (stato.Ps_Ack != statoOrvi::verdettoAck) {
        diario_.verbose(rientroSendcmd,
                        QStringLiteral("SENDCMD : COMMAND - rilevo ricevuto NAK O ERR a seguito di "
                                       "invio comando, ancora non so cosa fare"));
        diario_.compatto(tentativi_, trama_, stato.PS_FullReply,
                         QStringLiteral("Ricevo NAK O ERR a seguito di invio comando. Riprovo reinviando ENQ"));
        collegamento_.pausa(impostazioni_.SleepBetweenRetries);
        ++tentativi_;
        return Esito::prosegui;
    }
    diario_.statoPstatus(stato);
    diario_.verbose(rientroSendcmd,
                    QStringLiteral("SENDCMD : COMMAND - PostAction = ") + stato.PS_Reply_ErrorPostAction);
    diario_.compatto(tentativi_, trama_, stato.PS_FullReply,
                     stato.PS_Reply_ErrorDescription + QStringLiteral(" - PostAction=(")
                         + stato.PS_Reply_ErrorPostAction + QLatin1Char(')'));
    return applicaPostAction();
}

// Decides the next round from the follow-up code. Example: a sale answered with 4 is parked and
// the status request goes out; a 0 to that request brings the sale back, and a 0 to the sale
// itself ends in success. Codes without a case, 3 among them, end the call as failed.
ScambioOrvi::Esito ScambioOrvi::applicaPostAction()
{
    const Pstatus& stato = pstatusProcesso();
    switch (stato.PS_Reply_ErrorPostAction.toInt()) {
    case 0:
        // With something parked, this good reply belongs to the status request, so the call is not
        // finished yet.
        if (!haParcheggiato_) return Esito::successo;
        collegamento_.pausa(impostazioni_.SleepBetweenCMD);
        corrente_ = parcheggiato_;
        haParcheggiato_ = false;
        ++tentativi_;
        return Esito::prosegui;
    // The same frame goes out again, because corrente_ is left as it is.
    case 1:
        collegamento_.pausa(impostazioni_.SleepBetweenRetries);
        ++tentativi_;
        return Esito::prosegui;
    case 2:
        // Nothing parked means the host's own command is the one to drop. Otherwise the code
        // concerns the status request, and the parked command gets its turn again.
        if (!haParcheggiato_) return Esito::ignorato;
        corrente_ = parcheggiato_;
        haParcheggiato_ = false;
        collegamento_.pausa(impostazioni_.SleepBetweenRetries);
        ++tentativi_;
        return Esito::prosegui;
    case 4:
        // Ask the device for its status and keep the command aside until it answers.
        collegamento_.pausa(impostazioni_.SleepBetweenRetries);
        // If the status request is itself answered with 4, the command already aside must stay
        // there; overwriting it would lose the host's command and leave the poll in its place.
        if (!haParcheggiato_) {
            parcheggiato_ = corrente_;
            haParcheggiato_ = true;
        }
        corrente_ = richiestaStato;
        ++tentativi_;
        return Esito::prosegui;
    default: return Esito::fallito;
    }
}
