#pragma once

#include <QByteArray>
#include <QString>

// A pseudo-terminal pair standing in for a device on a serial port: the program under test opens
// `percorso()` like any port (point VESK_COM<n> at it), the test reads what was sent and writes the
// device's answers on the other side. Both ends stay open for the life of the object, so bytes written
// before the program closes its port can still be read. Throws std::runtime_error when no pair can be had.
class CoppiaPty {
public:
    CoppiaPty();
    ~CoppiaPty();
    CoppiaPty(const CoppiaPty&) = delete;
    CoppiaPty& operator=(const CoppiaPty&) = delete;

    QString percorso() const;  // the device path the program opens

    // Everything that arrives until nothing more comes for `silenzioMs`.
    QByteArray leggi(int silenzioMs = 200);
    // What has arrived, waiting at most `attesaMs` for the first byte: one read, however much comes after.
    QByteArray leggiUnaVolta(int attesaMs);
    // Waits at most `attesaMs` for something to read; whether it came.
    bool attendi(int attesaMs);
    // Bytes the program wrote that the device has not read yet, those on their way in the kernel included:
    // once a write of the program has returned, its bytes count here until the device reads them.
    qsizetype inAttesa() const;
    // What the device sends back to the program.
    void scrivi(const QByteArray& dati);

private:
    int lato_ = -1;   // the device's end
    int porta_ = -1;  // the program's end, held open so the pair survives the program's close
    QString percorso_;
};
