#pragma once

#include <QString>

struct ImpostazioniOrvi;
class DiarioOrvi;
class CollegamentoOrvi;

// One complete exchange of a command with the device: handshake, frame, retries and the follow-up
// that the device error table gives each reply.
class ScambioOrvi {
public:
    ScambioOrvi(const ImpostazioniOrvi& impostazioni, DiarioOrvi& diario, CollegamentoOrvi& collegamento)
        : impostazioni_(impostazioni)
        , diario_(diario)
        , collegamento_(collegamento)
    {}

    // True with the reply payload in Risposta on success; on failure Risposta is set only for too
    // many retries, a command the device table drops, and an empty command. A limit of 0 means none.
    // A frame the device gives no answer to is not sent again (the status request excepted): the call
    // fails with Risposta unchanged and the status record's last reply empty. A call that gives up at a
    // handshake leaves in the status record's sent command the last frame it sent, "ENQ" when none went.
    bool SENDCMD(QString CMD, QString& Risposta, int limiteEnq, int limiteRetry);

private:
    enum class Esito { prosegui, successo, fallito, ignorato };

    bool verificaCollegamento();
    // ENQ until the device answers ACK; false when the ENQ limit passes or the send is aborted.
    bool handshake(int limiteEnq);
    Esito inviaComando();
    Esito applicaPostAction();

    const ImpostazioniOrvi& impostazioni_;
    DiarioOrvi& diario_;
    CollegamentoOrvi& collegamento_;

    // Working state of one call.
    QString corrente_;
    QString parcheggiato_;
    bool haParcheggiato_ = false;
    QString trama_;
    int tentativi_ = 0;
};
