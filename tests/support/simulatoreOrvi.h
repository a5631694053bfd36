#pragma once

#include "support/documentoOrviSimulato.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QStringList>

class QSocketNotifier;
class QUdpSocket;

// An Orvi fiscal device speaking its side of the link on a loopback UDP port or on a pty, in the
// event loop of the thread it lives in. By default it acknowledges every ENQ and answers every frame
// with ACK and the reply "00/00/00/"; a test queues other behaviours for the next ENQs or frames. It is
// strict: what it holds is a DocumentoOrviSimulato, which refuses what the real device refuses (a sale
// line, payment or void with no receipt open, a sale or discount once the payment began, a void of a
// line not sold, a card paying beyond what is due, a fiscal command inside a non-fiscal text, a second
// opening) with the device's error code, and keeps each such refusal for the test to read. Every reply carries the fiscal status of the document held, as
// the device writes it: two hexadecimal digits of its flags ("16" for a receipt in payment on a day
// open).
// What it holds lives here, in the test, not in the till: a till stopped and started again, or a new
// control made against the same simulator, finds it as it was left.
class SimulatoreOrvi : public QObject {
    Q_OBJECT
public:
    enum class RispostaEnq { ack, silenzio, nak };

    struct RispostaComando {
        enum class Modo { rispondi, silenzio, nak };
        Modo modo = Modo::rispondi;
        QByteArray errore = "00";
        bool erroreDelComando = false;  // the error is the device's own code for the command's failure
        QByteArray statoDispositivo = "00";
        QByteArray statoFiscale;       // empty: the device's own, as it stands after the command
        QByteArray dati;               // after the status fields and their separator
        bool checksumErrato = false;   // the reply's checksum digits are wrong
        bool ackInTesta = false;       // ACK in front of the reply in the same write, none before it
        int pezzi = 1;                 // the reply is written in this many parts, one event each
        bool daAltroMittente = false;  // UDP: a decoy reply comes first from another port

        QByteArray payload() const;
    };

    explicit SimulatoreOrvi(QObject* parent = nullptr);
    ~SimulatoreOrvi() override;

    // Port 0 takes any free port; porta() tells which.
    bool avviaUdp(const QHostAddress& indirizzo, quint16 porta = 0);
    quint16 porta() const;
    // A pty pair; the till opens percorsoPty() like a serial port.
    bool avviaPty();
    QString percorsoPty() const;

    void accodaEnq(RispostaEnq risposta, int volte = 1);
    void impostaEnqPredefinita(RispostaEnq risposta);
    void accodaComando(const RispostaComando& risposta, int volte = 1);
    void impostaComandoPredefinito(const RispostaComando& risposta);
    // The frames whose text begins with `inizio` get `risposta`, ahead of the queue: the next `volte`
    // of them, or every one until `dimenticaRifiuti`.
    void rifiuta(const QString& inizio, const RispostaComando& risposta, int volte = -1);
    void dimenticaRifiuti();
    // The device falls silent at the first frame beginning with `inizio`: that frame and every ENQ
    // after it go unanswered, until `riaccendi`. `eseguito`: the device takes that frame first, and
    // only its reply is lost on the way.
    void taciDa(const QString& inizio, bool eseguito = false);
    void riaccendi();

    // A command made at the device itself (its keyboard), not received from the till: taken or refused as
    // the document held says, and journaled when taken; no frame, no reply. The refusal code, empty when taken.
    QByteArray daTastiera(const QString& comando) { return esegui(comando); }

    // The device switched off and on: it holds nothing (the document open is lost unprinted, the
    // receipts it ended stay in its journal), and it answers again: a silence, a busy spell and a
    // pending lost reply end. Scripted refusals and queued replies stay.
    void spegniEAccendi();
    // The next `volte` frames beginning with `inizio` are executed as usual but their reply (the ACK
    // and the reply frame) is lost on the way; the frames after them are answered normally. The
    // control has no answer to tell whether the device took the frame; a frame sent again is taken in
    // the device's new state.
    void perdiRispostaDa(const QString& inizio, int volte = 1);
    // From the first frame beginning with `inizio` the device is busy: that frame and the next ones,
    // `volte` in all (-1: until `libera`, `riaccendi` or `spegniEAccendi`), whatever they hold, are
    // answered with error 1A and not executed. ENQs are acknowledged meanwhile. The control sends a
    // busy frame again, and gives up ("Troppi Tentativi") after its retries.
    void occupatoDa(const QString& inizio, int volte = -1);
    void libera();
    // Frames answered busy so far.
    int occupatiRisposti() const { return occupatiRisposti_; }

    QByteArray ricevuto() const { return ricevuto_; }   // every byte from the till, in order
    QStringList comandi() const { return comandi_; }    // command texts of the frames received
    QStringList eseguiti() const { return eseguiti_; }  // those answered with error "00", the device's journal
    int enqRicevuti() const { return istantiEnq_.size(); }
    QList<qint64> istantiEnq() const { return istantiEnq_; }  // ms since start, one per ENQ
    int nakRicevuti() const { return ricevuto_.count(char(0x15)); }
    void azzeraRegistrazioni();
    // The commands the device refused for what it held (not scripted refusals), each as "command: code".
    QStringList rifiutiDelDocumento() const { return rifiutiDelDocumento_; }
    // The document the device holds open, and the fiscal receipts it ended.
    const DocumentoOrviSimulato& documento() const { return documento_; }

    // The frame of a text: STX, text, checksum, ETX.
    static QByteArray trama(const QByteArray& testo);
    static QByteArray checksum(const QByteArray& testo);

private:
    void leggiPty();
    void leggiUdp();
    void elabora(const QByteArray& byte);
    void rispondiEnq();
    void rispondiComando(const QByteArray& contenuto);
    bool occupato(const QString& comando);
    // Runs the command on the document held; taken, it enters the journal.
    QByteArray esegui(const QString& comando);
    void scrivi(const QByteArray& byte);

    QUdpSocket* udp_ = nullptr;
    QUdpSocket* esca_ = nullptr;  // the other sender of decoy replies
    QHostAddress mittente_;
    quint16 portaMittente_ = 0;

    int pty_ = -1;      // the device's end
    int ptyTill_ = -1;  // the till's end, held open so the pair outlives the till's close
    QString percorsoPty_;
    QSocketNotifier* notificaPty_ = nullptr;

    QQueue<RispostaEnq> codaEnq_;
    RispostaEnq enqPredefinita_ = RispostaEnq::ack;
    QQueue<RispostaComando> codaComandi_;
    RispostaComando comandoPredefinito_;
    struct Rifiuto {
        QString inizio;
        RispostaComando risposta;
        int volte = -1;
    };
    QList<Rifiuto> rifiuti_;
    QString taciDa_;
    bool taciDopoAverEseguito_ = false;
    bool muto_ = false;
    QString perdiRispostaDa_;
    int risposteDaPerdere_ = 0;
    QString occupatoDa_;
    int occupato_ = 0;  // frames still to answer busy once the spell began; -1 without end
    bool occupatoArmato_ = false;
    bool occupatoIniziato_ = false;
    int occupatiRisposti_ = 0;

    QByteArray inTrama_;
    bool dentroTrama_ = false;
    QByteArray ricevuto_;
    QStringList comandi_;
    QStringList eseguiti_;
    QStringList rifiutiDelDocumento_;
    DocumentoOrviSimulato documento_;
    QList<qint64> istantiEnq_;
    QElapsedTimer orologio_;
};
