#pragma once

#include "control/lumeraApi.h"
#include "printing/flagFiscaliOrvi.h"

#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

class ComponenteInProcesso;
struct ConfigurazioneCassa;

// Voids the document the device holds open.
inline const QString comandoAnnullaOrvi = QStringLiteral("+/");

// What the control made of one command line.
struct EsitoOrvi {
    bool accettato = false;
    // The control's reply text: the device's reply record when accepted, "Comando ignorato" or
    // "Troppi Tentativi, uscito" when refused. None when the device did not answer at all (or stopped,
    // or the link is not open): the control then leaves the text as it was.
    std::optional<QString> risposta;
    // For a command the device answered and did not take, why, in the device's own words (its error table's
    // message for the reply: "Carta finita", "Errore taglierina"); empty otherwise.
    QString motivo = {};
    // Whether the device took the command is unknown: it went and nothing came back, not even a
    // refusal; or the device refused it for holding another document than the command needs (one open
    // already, none open, a text open), which is what a copy sent again after a lost reply gets.
    bool incerto = false;
    // The command's frame went to the device, in any try of the send: false when the device answered no
    // ENQ before it, so that it cannot have taken the command (and its fate is never unknown).
    bool trasmesso = false;

    explicit operator bool() const { return accettato; }
};

// The Orvi control `orviCTL`, created from lumera through the component registry and called by
// member id. A control that cannot be created behaves as a link that does not open.
// While a command runs the control lets the program's events run; meanwhile the operator's input is
// held back and the cursor shows the wait, and a second command from any instance is refused at once,
// since no caller may send from an event that arrives while the device is busy.
class ControlloOrvi {
public:
    static constexpr int portaUdpPredefinita = 9101;

    // The link as a caller sets it: model (`MFType` 1 Pel, 2 Zir), link kind (`Dest` 1 serial, 2 UDP,
    // 0 keeps the control's own) and ports. The UDP properties are left alone when `impostaUdp` is false.
    struct Parametri {
        int modello = 2;
        int collegamento = 0;
        int portaCom = 0;
        bool impostaUdp = true;
        QString indirizzo;
    };
    // `Dest` from the configured interface: "SERIALE" 1, "ETH" 2 (blanks around ignored), else 0.
    static int collegamentoDaInterfaccia(const QString& interfaccia);

    // `portaUdp`: the device's UDP port, also bound locally (tests give the simulator's). `tempi`: how
    // long the control waits for the device, the protocol's figures unless a test of a silent device
    // gives shorter ones.
    explicit ControlloOrvi(int portaUdp = portaUdpPredefinita, const lumera::TempiOrvi& tempi = {});
    ~ControlloOrvi();
    ControlloOrvi(const ControlloOrvi&) = delete;
    ControlloOrvi& operator=(const ControlloOrvi&) = delete;

    // Sets the link up from the till's configuration (model Zir, `Dest` from `interfacciaStampante`,
    // port, 115200, the UDP port, the device's address) and opens it; an open link is closed first.
    // A link that does not open is closed again, so that no port stays taken.
    bool inizializza(const ConfigurazioneCassa& configurazione);
    // Sets the link up as given and opens it (the closing program's Pel and Zir).
    bool inizializza(const Parametri& parametri);
    bool aperto() const { return aperto_; }
    // One command line.
    EsitoOrvi invia(const QString& comando);
    // The status request "?/": the device's fiscal flags, read from the reply as the device writes them;
    // none when it does not answer or its status cannot be read.
    std::optional<FlagFiscaliOrvi> statoFiscale();
    // The fiscal status the device's last reply carried, with nothing sent: every reply names what it holds.
    std::optional<FlagFiscaliOrvi> statoDellUltimaRisposta();
    // Whether the device holds a transaction open (a fiscal receipt, in payment or not, an invoice or a
    // money document); none when it does not answer.
    std::optional<bool> transazioneAperta();
    // ClearTicket: empties the control's command and log lists; nothing reaches the device.
    void svuotaTicket();
    // Closes the link and releases its port; nothing while a command runs (asked from an event meanwhile).
    void chiudi();

    // The last command went unanswered: the device is off or unplugged. A command the device accepts
    // ends this; so does `ricomincia`.
    bool silenzioso() const { return silenzioso_; }
    // The device's error code (its error table's two characters) for the last command it refused; empty
    // after one it took or gave no answer to.
    QString rifiuto() const { return rifiuto_; }
    // Closes the link and forgets the silence: the next receipt tries the device again.
    void ricomincia();
    // Closes the link and frees the control's component, which the next opening makes anew; the silence
    // is forgotten. Refused (false) while a command runs.
    bool rilascia();
    // The device's UDP port and the waits from here on (tests give the simulator's port and short waits):
    // the control is released first. Refused (false) while a command runs.
    bool imposta(int portaUdp, const lumera::TempiOrvi& tempi);

private:
    bool chiama(int membro, QVariantList& argomenti);
    QString leggiStato(lumera::AttributoPstatus attributo);

    int portaUdp_;
    lumera::TempiOrvi tempi_;
    std::unique_ptr<ComponenteInProcesso> componente_;
    bool aperto_ = false;
    bool silenzioso_ = false;
    QString rifiuto_;
};
