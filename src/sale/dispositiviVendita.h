#pragma once

#include <QObject>
#include <QSerialPort>
#include <QTimer>

// The serial links of the sale screen: the scanner port of modes "2" and "3" (`MSComm2`), the raw
// scanner port of mode "1" (`canaleScanner`) with its 300 ms poll timer (`tmrreceive`), and the scale
// port (`MSComm3`). Ports are given by COM number and mapped to device paths by the platform. What
// arrives is announced by signals; reading it is the screen's job. Every port closes with the object.
class DispositiviVendita : public QObject {
    Q_OBJECT
public:
    static constexpr int intervalloLetturaMs = 300;

    // The poll timer is created running, as the screen's timers are: set-up stops it in every scanner
    // mode but "1"; when set-up ends early it keeps ticking and its reads find no port.
    explicit DispositiviVendita(QObject* parent = nullptr);

    // Mode "1": opens the raw port and starts the poll timer. False when the port or a setting fails
    // (the timer is left as it is).
    bool apriScannerSeriale(int porta, int baud, int bitDati, int codiceParita, int codiceStop);
    // Stops the poll timer and closes the raw port.
    void chiudiScannerSeriale();

    // Modes "2" (port and settings only) and "3" (DTR on, RTS/CTS handshaking). Stops the poll timer
    // first. False when the settings text is refused or the port does not open.
    bool apriScanner(const QString& modo, int porta, const QString& impostazioni);
    void chiudiScanner();

    // The scale: no handshaking, DTR and RTS on. False when the settings or the open fail.
    bool apriBilancia(int porta, const QString& impostazioni);

    void fermaLetturaScanner() { tmrreceive_.stop(); }
    // The poll of mode "1" again, when its port is open.
    void riprendiLetturaScanner()
    {
        if (canaleScanner_.isOpen()) tmrreceive_.start();
    }
    bool letturaScannerAttiva() const { return tmrreceive_.isActive(); }

    QSerialPort& canaleScanner() { return canaleScanner_; }
    QSerialPort& scanner() { return scanner_; }
    QSerialPort& bilancia() { return bilancia_; }

signals:
    void tickLetturaScanner();  // `tmrreceive`
    void datiScanner();         // `MSComm2` receive event
    void datiBilancia();        // `MSComm3` receive event

private:
    QSerialPort scanner_;
    QSerialPort canaleScanner_;
    QSerialPort bilancia_;
    QTimer tmrreceive_;
};
