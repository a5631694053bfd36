/*
 * Sends one ICMP echo request and waits for its answer, and picks the pinger that the rest of the
 * program talks to. Each call of `inviaEco` opens its own socket, builds the packet, then polls
 * and reads until `interpreta` recognises an answer or the deadline passes. Whether the socket is
 * raw or datagram decides where the TTL comes from, how errors arrive and which fields must match,
 * so that flag travels with the request. `pingerDiSistema` returns a replacement while a
 * `SostituzionePinger` is alive, through one process-wide pointer that has no lock.
 */
#include "platform/pinger.h"

#include <QRandomGenerator>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Cronometro = std::chrono::steady_clock;

// An ICMP socket, closed when it goes out of scope.
class SocketIcmp {
public:
    SocketIcmp()
    {
        // The datagram kind is tried first because it can work without root privileges; the raw
        // kind is opened only when that fails.
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd_ < 0) {
            fd_ = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
            grezzo_ = fd_ >= 0;
        }
        // Without an IP header in the data, the TTL has to be requested as a control message; a
        // raw socket reads it from the header instead.
        if (fd_ >= 0 && !grezzo_) {
            const int si = 1;
            ::setsockopt(fd_, IPPROTO_IP, IP_RECVTTL, &si, sizeof si);
        }
    }
    ~SocketIcmp()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    SocketIcmp(const SocketIcmp&) = delete;
    SocketIcmp& operator=(const SocketIcmp&) = delete;

    bool valido() const { return fd_ >= 0; }
    // A raw socket delivers every ICMP packet with its IP header; a datagram one only the answers
    // to its own requests, without the header.
    bool grezzo() const { return grezzo_; }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
    bool grezzo_ = false;
};

// The Internet checksum: 16-bit big-endian words are added, carries are folded back into the low
// half, and the sum is inverted. Bytes 08 00 00 00 12 34 00 01 add up to 0x1A35, which gives
// 0xE5CA.
quint16 sommaDiControllo(const unsigned char* dati, std::size_t lunghezza)
{
    quint32 somma = 0;
    for (std::size_t i = 0; i + 1 < lunghezza; i += 2) somma += static_cast<quint32>(dati[i] << 8 | dati[i + 1]);
    // An odd last byte counts as the high half of a word whose low half is zero.
    if (lunghezza % 2 != 0) somma += static_cast<quint32>(dati[lunghezza - 1] << 8);
    while (somma >> 16) somma = (somma & 0xFFFF) + (somma >> 16);
    return static_cast<quint16>(~somma);
}

// Reads a big-endian (network order) value whatever the byte order of the host; `p` must have two
// readable bytes.
quint16 leggi16(const unsigned char* p) { return static_cast<quint16>(p[0] << 8 | p[1]); }

// Unreachable codes without a case of their own count as host unreachable, and unlisted types as a
// general error.
quint32 statoDiErrore(quint8 tipo, quint8 codice)
{
    switch (tipo) {
    case ICMP_DEST_UNREACH:
        switch (codice) {
        case ICMP_NET_UNREACH: return statoEco::reteNonRaggiungibile;
        case ICMP_PROT_UNREACH: return statoEco::protocolloNonRaggiungibile;
        case ICMP_PORT_UNREACH: return statoEco::portaNonRaggiungibile;
        case ICMP_FRAG_NEEDED: return statoEco::pacchettoTroppoGrande;
        default: return statoEco::hostNonRaggiungibile;
        }
    case ICMP_TIME_EXCEEDED:
        return codice == ICMP_EXC_FRAGTIME ? statoEco::tempoDiVitaScadutoInRiassemblaggio
                                           : statoEco::tempoDiVitaScadutoInTransito;
    case ICMP_PARAMETERPROB: return statoEco::problemaParametri;
    case ICMP_SOURCE_QUENCH: return statoEco::rallentamentoSorgente;
    default: return statoEco::erroreGenerale;
    }
}

// What an answer is compared with; `indirizzo` is in host byte order, as is the sender passed to
// `interpreta`.
struct Richiesta {
    quint32 indirizzo;
    quint16 identificativo;
    quint16 sequenza;
    bool grezzo;
};

// Reads one ICMP packet; true when it answers `richiesta`, with `risposta` filled.
bool interpreta(const unsigned char* pacchetto, std::size_t lunghezza, quint32 mittente, int ttlRicevuto,
                const Richiesta& richiesta, RispostaEco& risposta)
{
    const unsigned char* icmp = pacchetto;
    std::size_t resto = lunghezza;
    if (richiesta.grezzo) {
        // The low four bits of the first byte give the header length in 4-byte words: 0x45 gives 5
        // * 4 = 20 bytes.
        const std::size_t testata = (pacchetto[0] & 0x0F) * 4u;
        if (lunghezza < testata + 8) return false;
        ttlRicevuto = pacchetto[8];
        icmp += testata;
        resto -= testata;
    }
    // The ICMP header takes 8 bytes, so the fixed offsets below stay inside the packet.
    if (resto < 8) return false;
    const quint8 tipo = icmp[0];
    if (tipo == ICMP_ECHOREPLY) {
        // A datagram socket's identifier is chosen by the kernel, which also filters for it.
        if (leggi16(icmp + 6) != richiesta.sequenza
            || (richiesta.grezzo && (leggi16(icmp + 4) != richiesta.identificativo || mittente != richiesta.indirizzo)))
            return false;
        risposta.stato = statoEco::successo;
        risposta.dati = QByteArray(reinterpret_cast<const char*>(icmp + 8), static_cast<qsizetype>(resto - 8));
    } else {
        // A raw socket also sees echo requests, including our own when this host pings itself. For
        // a datagram socket, errors are handled where `recvmsg` fails.
        if (!richiesta.grezzo || tipo == ICMP_ECHO) return false;
        // An error carries the IP header and the first 8 bytes of the request it concerns.
        const unsigned char* originale = icmp + 8;
        const std::size_t restoOriginale = resto - 8;
        // 20 bytes is the shortest IPv4 header; its own length field is read only after this
        // check.
        if (restoOriginale < 20) return false;
        const std::size_t testataOriginale = (originale[0] & 0x0F) * 4u;
        if (restoOriginale < testataOriginale + 8) return false;
        const unsigned char* richiestaOriginale = originale + testataOriginale;
        // The sender is not compared here: an error may come from a router on the way, so the
        // quoted identifier and sequence tie it to the request.
        if (richiestaOriginale[0] != ICMP_ECHO || leggi16(richiestaOriginale + 4) != richiesta.identificativo
            || leggi16(richiestaOriginale + 6) != richiesta.sequenza)
            return false;
        risposta.stato = statoDiErrore(tipo, icmp[1]);
        risposta.dati.clear();
    }
    // For an error this is the host that reported it, which can differ from the address pinged.
    risposta.indirizzo = mittente;
    risposta.tempoDiVita = static_cast<quint8>(ttlRicevuto > 0 ? ttlRicevuto : 0);
    return true;
}

}  // namespace

EsitoEco PingerIcmp::inviaEco(quint32 indirizzo, const QByteArray& dati, int attesaMs, RispostaEco& risposta)
{
    const SocketIcmp socket;
    if (!socket.valido()) return EsitoEco::errore;

    // The identifier keeps the low 16 bits of the process id, so 70000 becomes 4464. The random
    // sequence, 0 to 65535, tells apart requests of the same process.
    const Richiesta richiesta{indirizzo, static_cast<quint16>(::getpid() & 0xFFFF),
                              static_cast<quint16>(QRandomGenerator::global()->bounded(0x10000)), socket.grezzo()};
    // Checksum bytes 2 and 3 must be zero while the sum is taken; they are filled in afterwards,
    // once the payload is in.
    QByteArray pacchetto(8, '\0');
    pacchetto[0] = static_cast<char>(ICMP_ECHO);
    pacchetto[4] = static_cast<char>(richiesta.identificativo >> 8);
    pacchetto[5] = static_cast<char>(richiesta.identificativo & 0xFF);
    pacchetto[6] = static_cast<char>(richiesta.sequenza >> 8);
    pacchetto[7] = static_cast<char>(richiesta.sequenza & 0xFF);
    pacchetto += dati;
    const quint16 somma = sommaDiControllo(reinterpret_cast<const unsigned char*>(pacchetto.constData()),
                                           static_cast<std::size_t>(pacchetto.size()));
    pacchetto[2] = static_cast<char>(somma >> 8);
    pacchetto[3] = static_cast<char>(somma & 0xFF);

    sockaddr_in destinazione{};
    destinazione.sin_family = AF_INET;
    destinazione.sin_addr.s_addr = htonl(indirizzo);
    const auto inizio = Cronometro::now();
    if (::sendto(socket.fd(), pacchetto.constData(), static_cast<std::size_t>(pacchetto.size()), 0,
                 reinterpret_cast<const sockaddr*>(&destinazione), sizeof destinazione)
        < 0)
        return EsitoEco::errore;

    // The deadline is fixed once, so unrelated packets and interrupted calls do not lengthen the
    // wait.
    const auto scadenza = inizio + std::chrono::milliseconds(attesaMs);
    unsigned char ricevuto[65536];
    for (;;) {
        // The cast drops fractions: with less than one millisecond left the wait is over. This
        // also keeps a negative time-out, which would wait forever, away from `poll`.
        const auto restante = std::chrono::duration_cast<std::chrono::milliseconds>(scadenza - Cronometro::now());
        if (restante.count() <= 0) return EsitoEco::nessunaRisposta;
        pollfd attesa{socket.fd(), POLLIN, 0};
        const int pronti = ::poll(&attesa, 1, static_cast<int>(restante.count()));
        if (pronti < 0 && errno == EINTR) continue;
        if (pronti <= 0) return pronti == 0 ? EsitoEco::nessunaRisposta : EsitoEco::errore;

        sockaddr_in mittente{};
        // The CMSG macros read this buffer as `cmsghdr` records, hence the alignment.
        alignas(cmsghdr) char controllo[CMSG_SPACE(sizeof(int))];
        iovec blocco{ricevuto, sizeof ricevuto};
        msghdr messaggio{};
        messaggio.msg_name = &mittente;
        messaggio.msg_namelen = sizeof mittente;
        messaggio.msg_iov = &blocco;
        messaggio.msg_iovlen = 1;
        messaggio.msg_control = controllo;
        messaggio.msg_controllen = sizeof controllo;
        const ssize_t letti = ::recvmsg(socket.fd(), &messaggio, 0);
        if (letti < 0) {
            // A datagram socket reports an ICMP error about its request as a socket error.
            if (errno == EHOSTUNREACH || errno == ENETUNREACH) {
                // Clears what the caller's structure held before, so no old payload or time comes
                // back with the error.
                risposta = {};
                risposta.indirizzo = indirizzo;
                risposta.stato =
                    errno == EHOSTUNREACH ? statoEco::hostNonRaggiungibile : statoEco::reteNonRaggiungibile;
                return EsitoEco::risposta;
            }
            if (errno == EINTR || errno == EAGAIN) continue;
            return EsitoEco::errore;
        }
        // Stays 0, meaning unknown, when no TTL message came; for a raw socket `interpreta`
        // replaces it.
        int ttl = 0;
        for (cmsghdr* c = CMSG_FIRSTHDR(&messaggio); c; c = CMSG_NXTHDR(&messaggio, c)) {
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL) std::memcpy(&ttl, CMSG_DATA(c), sizeof ttl);
        }
        // A packet that is not our answer leaves `risposta` untouched and the loop goes on with
        // the time left.
        if (interpreta(ricevuto, static_cast<std::size_t>(letti), ntohl(mittente.sin_addr.s_addr), ttl, richiesta,
                       risposta)) {
            risposta.tempoAndataRitorno = static_cast<quint32>(
                std::chrono::duration_cast<std::chrono::milliseconds>(Cronometro::now() - inizio).count());
            return EsitoEco::risposta;
        }
    }
}

// The temporary socket is closed again at the end of the expression.
bool PingerIcmp::disponibile() { return SocketIcmp().valido(); }

namespace {

// Not owned: the replacement must outlive the `SostituzionePinger` that installed it.
Pinger* pingerSostituito = nullptr;

}  // namespace

Pinger& pingerDiSistema()
{
    static PingerIcmp pinger;
    return pingerSostituito ? *pingerSostituito : pinger;
}

// Remembering the previous pointer lets replacements nest, provided they end in the reverse order
// of their creation.
SostituzionePinger::SostituzionePinger(Pinger& pinger)
    : precedente_(pingerSostituito)
{
    pingerSostituito = &pinger;
}

SostituzionePinger::~SostituzionePinger() { pingerSostituito = precedente_; }
