#pragma once

#include <QByteArray>
#include <QtGlobal>

// What came back for one echo request.
struct RispostaEco {
    quint32 indirizzo = 0;           // IPv4 address that answered, host byte order
    quint32 stato = 0;               // 0 = echo reply; otherwise the status of the error that came back
    quint32 tempoAndataRitorno = 0;  // milliseconds
    quint8 tempoDiVita = 0;          // TTL of the answer, 0 when unknown
    QByteArray dati;                 // echoed payload
};

// The status codes an ICMP error is reported with (the till's status texts are keyed on them).
namespace statoEco {
constexpr quint32 successo = 0;
constexpr quint32 reteNonRaggiungibile = 11002;
constexpr quint32 hostNonRaggiungibile = 11003;
constexpr quint32 protocolloNonRaggiungibile = 11004;
constexpr quint32 portaNonRaggiungibile = 11005;
constexpr quint32 pacchettoTroppoGrande = 11009;
constexpr quint32 tempoDiVitaScadutoInTransito = 11013;
constexpr quint32 tempoDiVitaScadutoInRiassemblaggio = 11014;
constexpr quint32 problemaParametri = 11015;
constexpr quint32 rallentamentoSorgente = 11016;
constexpr quint32 erroreGenerale = 11050;
}  // namespace statoEco

enum class EsitoEco {
    risposta,         // an answer came; RispostaEco::stato tells which
    nessunaRisposta,  // nothing within the time allowed
    errore,           // the request could not be sent (no ICMP socket, no route...)
};

// Sends ICMP echo requests. The till's server check goes through this, so tests can answer for it.
class Pinger {
public:
    virtual ~Pinger() = default;
    // One echo request to `indirizzo` (IPv4, host byte order) carrying `dati`, waiting at most
    // `attesaMs` for the answer.
    virtual EsitoEco inviaEco(quint32 indirizzo, const QByteArray& dati, int attesaMs, RispostaEco& risposta) = 0;
};

// Real ICMP: a datagram ICMP socket where the kernel allows one to this user (ping_group_range),
// a raw socket otherwise (root); without either every request is an `errore`.
class PingerIcmp final : public Pinger {
public:
    EsitoEco inviaEco(quint32 indirizzo, const QByteArray& dati, int attesaMs, RispostaEco& risposta) override;
    // Whether this process can open an ICMP socket at all.
    static bool disponibile();
};

// The pinger the program uses: the installed replacement, or else the real ICMP one.
Pinger& pingerDiSistema();

// Puts a pinger in place for its own lifetime and restores the previous one afterwards, so that a
// test decides whether the server answers.
class SostituzionePinger {
public:
    explicit SostituzionePinger(Pinger& pinger);
    ~SostituzionePinger();
    SostituzionePinger(const SostituzionePinger&) = delete;
    SostituzionePinger& operator=(const SostituzionePinger&) = delete;

private:
    Pinger* precedente_;
};
