/*
 * Finds the server's address in a network path and asks by echo whether it answers.
 * `hostDelPercorso` cuts out the host, `eseguiPing` turns it into a number and sends the echo
 * through the caller's Pinger, and a status of 0 means reachable. `controllaServer` returns host
 * and status, `serverRaggiungibile` a plain yes or no.
 */
#include "shell/raggiungibilitaServer.h"

#include <QStringList>

namespace {

constexpr int caratteriEsaminati = 50;
constexpr int attesaEcoMs = 200;
// Must differ from 0, which `serverRaggiungibile` takes as success.
constexpr int statoNonInviato = 1;

// Four dot-separated numbers 0-255, as the echo call takes an address; nothing else is resolved.
std::optional<quint32> indirizzoIpv4(const QString& host)
{
    const QStringList parti = host.split(QLatin1Char('.'));
    if (parti.size() != 4) return std::nullopt;
    quint32 indirizzo = 0;
    for (const QString& parte : parti) {
        bool ok = false;
        const uint valore = parte.toUInt(&ok);
        if (!ok || parte.isEmpty() || parte.size() > 3 || valore > 255) return std::nullopt;
        indirizzo = (indirizzo << 8) | valore;
    }
    return indirizzo;
}

}  // namespace

QString hostDelPercorso(const QString& percorso, bool soloAllInizio)
{
    const QString esaminato = percorso.left(caratteriEsaminati);
    const qsizetype inizio = esaminato.indexOf(QStringLiteral("\\\\"));
    if (inizio < 0 || (soloAllInizio && inizio != 0)) return {};
    const qsizetype primo = inizio + 2;
    const qsizetype fine = esaminato.indexOf(QLatin1Char('\\'), primo);
    return fine < 0 ? esaminato.mid(primo) : esaminato.mid(primo, fine - primo);
}

int eseguiPing(const QString& host, Pinger& pinger)
{
    const auto indirizzo = indirizzoIpv4(host);
    // A host given by name, not number, ends here without an echo.
    if (!indirizzo) return statoNonInviato;
    RispostaEco risposta;
    if (pinger.inviaEco(*indirizzo, QByteArrayLiteral("Echo This"), attesaEcoMs, risposta) != EsitoEco::risposta)
        return statoNonInviato;
    return static_cast<int>(risposta.stato);
}

std::optional<StatoServer> controllaServer(const QString& percorso, Pinger& pinger)
{
    if (percorso.isEmpty()) return std::nullopt;
    StatoServer stato;
    stato.hostServer = hostDelPercorso(percorso, false);
    stato.statoPing = stato.hostServer.isEmpty() ? statoNonInviato : eseguiPing(stato.hostServer, pinger);
    return stato;
}

bool serverRaggiungibile(const QString& percorso, Pinger& pinger)
{
    const QString host = hostDelPercorso(percorso, true);
    return !host.isEmpty() && eseguiPing(host, pinger) == 0;
}
