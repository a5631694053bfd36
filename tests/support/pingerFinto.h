#pragma once

#include "platform/pinger.h"

#include <QList>

// A pinger that answers as told and records what it was asked, for code that checks the server
// where no real host can answer.
class PingerFinto final : public Pinger {
public:
    struct Richiesta {
        quint32 indirizzo;
        QByteArray dati;
        int attesaMs;
    };

    EsitoEco esito = EsitoEco::nessunaRisposta;
    RispostaEco rispostaData;  // copied out when `esito` is EsitoEco::risposta
    QList<Richiesta> richieste;

    EsitoEco inviaEco(quint32 indirizzo, const QByteArray& dati, int attesaMs, RispostaEco& risposta) override
    {
        richieste.append({indirizzo, dati, attesaMs});
        if (esito == EsitoEco::risposta) risposta = rispostaData;
        return esito;
    }
};
