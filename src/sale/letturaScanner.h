#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

class QSerialPort;
struct StatoCondiviso;
class VistaVendita;

// The box that receives a scanned code: the card box `tessw` while the card panel is shown, else the
// price-check box `riceanw` while that panel is shown, else the entry box `eanw`.
enum class DestinazioneCodice { tessera, verificaPrezzo, immissione };

// What the scanner links ask of the sale screen besides its entry box (VistaVendita).
class SchermoScanner {
public:
    virtual ~SchermoScanner() = default;

    virtual DestinazioneCodice destinazioneCodice() const = 0;
    // Writes the text into the box and runs the box's Enter handling at once, as if typed.
    virtual void consegnaCodice(DestinazioneCodice destinazione, const QString& testo) = 0;
    // Opens the scanner's port again when something closed it.
    virtual void riprendiScanner() = 0;
};

// A monotonic time in milliseconds: the misread window must not jump with the wall clock.
using TempoMonotono = std::function<qint64()>;
qint64 tempoMonotonoDiSistema();

// The serial scanner links. Link "1" (`canaleScanner`, polled by the 300 ms timer `tmrreceive`)
// hands on the digits of each code once its carriage return has arrived, or once the scanner has
// gone quiet for a whole tick. Links "2" and "3" (`MSComm2`) gather what arrives for 100 ms, reject
// a code with a wrong check digit unless it follows a good read within the misread window, and hand
// on the digits and capital "X" after the entry box's text. While the alarm sound loops every scan
// is dropped; while a code is being handed on, later scans wait for it.
class LetturaScanner {
public:
    static constexpr int attesaLetturaMs = 100;
    // About 1.3 seconds: 15 millionths of a day.
    static constexpr qint64 finestraLetturaMs = 1296;

    LetturaScanner(StatoCondiviso& condiviso, QSerialPort& canaleScanner, QSerialPort& scanner, VistaVendita& vista,
                   SchermoScanner& schermo, TempoMonotono adesso = tempoMonotonoDiSistema);

    void tmrreceive_Timer();
    void MSComm2_OnComm();

private:
    void consegnaDiretta(const QString& cifre);
    void elaboraLettura();
    void consegna(DestinazioneCodice destinazione, const QString& testo);

    StatoCondiviso& condiviso_;
    QSerialPort& canaleScanner_;
    QSerialPort& scanner_;
    VistaVendita& vista_;
    SchermoScanner& schermo_;
    TempoMonotono adesso_;

    QString cifreInAttesa_;  // link "1": the digits of a code whose end has not arrived
    QTimer raccolta_;        // links "2" and "3": the 100 ms gathering of one read
    qint64 istanteArrivo_ = 0;
    std::optional<qint64> istanteUltimaLettura_;  // of the last accepted read; none before the first
    bool inConsegna_ = false;
};
