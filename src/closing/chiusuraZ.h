#pragma once

#include "control/lumeraApi.h"

#include <QString>
#include <QVariant>

class DriverDitron;
struct ConfigurazioneChiusura;

// The device step of a closing: which operation the stored printer type selects.
enum class PassoChiusuraZ {
    nessuno,   // "2", Null, empty and unknown codes: nothing is sent
    xonXoff,   // "1" Custom and "4" Dravenol
    orviPel,   // "3": Orvi model Pel through the control, serial link
    orviFile,  // "5": Orvi command file for the Orvi driver program
    ditron,    // "6": Ditron through its driver
    orviZir,   // "7": Orvi model Zir through the control
};

// The stored `tipoporta` compared exactly with each one-character code.
PassoChiusuraZ passoChiusuraZ(const QVariant& stampanteConfigurata);

// The daily fiscal (Z) closing on the configured printer. Each operation sends or writes the closing
// once and answers whether it went through; only a failure the operator can act on at the printer is
// shown (under the closing program's title), the rest goes to the log.
class ChiusuraZ {
public:
    // `tempiOrvi`: how long the Orvi control waits for the device.
    ChiusuraZ(const ConfigurazioneChiusura& configurazione, DriverDitron& ditron,
              const lumera::TempiOrvi& tempiOrvi = {});

    // The operation of the configured type; true when it went through or none was due.
    bool esegui();

    bool chiusuraZXONXOFF();
    bool chiusuraZORVI();
    bool chiusuraZORVIfile();
    bool chiusuraZDITRON();
    bool chiusuraZORVIZIR();

private:
    const ConfigurazioneChiusura& configurazione_;
    DriverDitron& ditron_;
    lumera::TempiOrvi tempiOrvi_;
};

// A message of the closing program: exclamation icon, OK, title "chiusura".
void avvisaChiusura(const QString& testo);
