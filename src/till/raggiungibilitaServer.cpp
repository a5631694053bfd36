/*
 * Takes the host out of a share path and pings it once through eseguiPing. controllaServer accepts
 * the "\\" anywhere in the scanned text and reports the status, while serverRaggiungibile needs it
 * at the start and only says yes or no.
 */
#include "till/raggiungibilitaServer.h"

#include "till/rete.h"

namespace {

constexpr int caratteriEsaminati = 50;
constexpr int statoNonInviato = 1;

int statoPing(const QString& host, Pinger& pinger)
{
    RispostaEco risposta;
    return eseguiPing(host, risposta, pinger);
}

}  // namespace

QString hostDelPercorso(const QString& percorso, bool soloAllInizio)
{
    const QString esaminato = percorso.left(caratteriEsaminati);
    const qsizetype inizio = esaminato.indexOf(QStringLiteral("\\\\"));
    if (inizio < 0 || (soloAllInizio && inizio != 0)) return {};
    const qsizetype primo = inizio + 2;
    // For "\\srv\dati" primo is 2 and fine is 5, so the three characters "srv" are taken.
    const qsizetype fine = esaminato.indexOf(QLatin1Char('\\'), primo);
    return fine < 0 ? esaminato.mid(primo) : esaminato.mid(primo, fine - primo);
}

std::optional<StatoServer> controllaServer(const QString& percorso, Pinger& pinger)
{
    if (percorso.isEmpty()) return std::nullopt;
    StatoServer stato;
    stato.hostServer = hostDelPercorso(percorso, false);
    stato.statoPing = stato.hostServer.isEmpty() ? statoNonInviato : statoPing(stato.hostServer, pinger);
    return stato;
}

bool serverRaggiungibile(const QString& percorso, Pinger& pinger)
{
    const QString host = hostDelPercorso(percorso, true);
    return !host.isEmpty() && statoPing(host, pinger) == 0;
}
