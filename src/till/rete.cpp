/*
 * Turns a dotted address into a number, sends one echo through the pinger and reduces the outcome
 * to a single status that descriviEsitoPing can put into words. The address changes byte order on
 * the way: convertiIndirizzoIp puts the first part lowest and inOrdineHost reverses that just
 * before sending. Zero has two meanings here: as an address it marks a text that cannot be used,
 * as a status it means the host answered.
 */
#include "till/rete.h"

#include "till/testi.h"

#include <QStringList>

namespace {

constexpr int attesaEcoMs = 200;
constexpr int statoNessunaRisposta = 1;

// Status 1, which eseguiPing gives when nothing came back, has no case of its own and takes the
// default text.
const char* testoEsitoPing(int stato)
{
    switch (stato) {
    case 0: return "ip success";
    case 200: return "ping timeout";
    case 11001: return "ip buf too_small";
    case 11002: return "ip dest net unreachable";
    case 11003: return "ip dest host unreachable";
    case 11004: return "ip dest prot unreachable";
    case 11005: return "ip dest port unreachable";
    case 11006: return "ip no resources";
    case 11007: return "ip bad option";
    case 11008: return "ip hw_error";
    case 11009: return "ip packet too_big";
    case 11010: return "ip req timed out";
    case 11011: return "ip bad req";
    case 11012: return "ip bad route";
    case 11013: return "ip ttl expired transit";
    case 11014: return "ip ttl expired reassem";
    case 11015: return "ip param_problem";
    case 11016: return "ip source quench";
    case 11017: return "ip option too_big";
    case 11018: return "ip bad destination";
    case 11019: return "ip addr deleted";
    case 11020: return "ip spec mtu change";
    case 11021: return "ip mtu_change";
    case 11022: return "ip unload";
    case 11023: return "ip addr added";
    case 11050: return "ip general failure";
    case 11255: return "ip pending";
    default: return "unknown msg returned";
    }
}

// The echo call's byte order (first part lowest) turned into host order for the pinger.
quint32 inOrdineHost(qint32 indirizzo)
{
    const auto v = static_cast<quint32>(indirizzo);
    return (v & 0xFF) << 24 | ((v >> 8) & 0xFF) << 16 | ((v >> 16) & 0xFF) << 8 | (v >> 24);
}

}  // namespace

qint32 convertiIndirizzoIp(const QString& testo)
{
    const QStringList parti = testo.split(QLatin1Char('.'));
    if (parti.size() != 4) return 0;
    quint32 indirizzo = 0;
    for (qsizetype i = 0; i < parti.size(); ++i) {
        const QString& parte = parti[i];
        if (parte.isEmpty() || parte.size() > 3 || !verificaSoloCifre(parte)) return 0;
        const uint valore = parte.toUInt();
        if (valore > 255) return 0;
        // The parts are shifted by 0, 8, 16 and 24 bits. A last part of 128 or more sets the top
        // bit, so a valid address can be negative once returned; only 0 means failure.
        indirizzo |= valore << (8 * i);
    }
    return static_cast<qint32>(indirizzo);
}

int eseguiPing(const QString& host, RispostaEco& risposta, Pinger& pinger)
{
    const qint32 indirizzo = convertiIndirizzoIp(host);
    // 0.0.0.0 would reach this machine itself and report a server that is not there.
    if (indirizzo == 0) return statoNessunaRisposta;
    if (pinger.inviaEco(inOrdineHost(indirizzo), QByteArrayLiteral("Echo This"), attesaEcoMs, risposta)
        != EsitoEco::risposta)
        return statoNessunaRisposta;
    return static_cast<int>(risposta.stato);
}

QString descriviEsitoPing(int stato)
{
    return QStringLiteral("%1 [ %2 ]").arg(stato).arg(QLatin1String(testoEsitoPing(stato)));
}
