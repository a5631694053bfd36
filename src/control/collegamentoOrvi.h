#pragma once

#include "control/lumeraApi.h"

#include <QHostAddress>
#include <QObject>
#include <QSerialPort>
#include <QUdpSocket>

struct ImpostazioniOrvi;
class DiarioOrvi;

// The serial line and the UDP socket toward the device: opening, writing one string and waiting for
// a verdict, and the receive side that checks, acknowledges and parses every reply into Pstatus.
class CollegamentoOrvi : public QObject {
    Q_OBJECT
public:
    CollegamentoOrvi(const ImpostazioniOrvi& impostazioni, DiarioOrvi& diario, const lumera::TempiOrvi& tempi,
                     QObject* parent = nullptr);

    // Opens the link that Dest selects, closing it first when open.
    bool OpenPort();
    void chiudi();
    // Whether the link that Dest selects is open.
    bool aperto() const;
    bool usaSeriale() const;

    // Writes the text and waits for a verdict as long as `tempi` allow (2 to 3 seconds by default),
    // letting the host's events run.
    bool Send2FISCAL(const QString& testo);

    void interrompi() { interruzione_ = true; }
    void azzeraInterruzione() { interruzione_ = false; }
    bool interrotto() const { return interruzione_; }

    // A pause that lets nothing run, as the device expects between steps; no longer than the link's
    // `pausaMassima` when it has one.
    void pausa(int millisecondi) const;

private:
    bool apriSeriale();
    bool apriUdp();
    bool scrivi(const QString& testo);
    bool scriviConPreambolo(const QString& testo);
    // `millisecondi`, or the link's `pausaMassima` when that is shorter.
    int ridotta(int millisecondi) const;
    // Up to `millisecondi` for the device's next bytes; they are handled as they arrive.
    void attendiRisposta(int millisecondi);
    void riceviSeriale();
    void riceviUdp();
    void gestisciDatagramma(const QString& datagramma, const QString& origine);
    void gestisciAck(const QString& ricevuto, const QString& origine);
    void gestisciNak(const QString& ricevuto, const QString& origine);
    void verificaRisposta(const QString& corpo, const QString& origine);

    const ImpostazioniOrvi& impostazioni_;
    DiarioOrvi& diario_;
    const lumera::TempiOrvi tempi_;
    QSerialPort seriale_;
    QUdpSocket udp_;
    QHostAddress indirizzoRemoto_;
    quint16 portaRemota_ = 0;
    QString bufferSeriale_;
    bool interruzione_ = false;
};
