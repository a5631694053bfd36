#pragma once

#include "control/enumOrvi.h"

#include <QString>

// The control's properties: plain stored values, read by the link and the logs.
struct ImpostazioniOrvi {
    orviOCX::PortTypeEnum Dest{};
    QString SingleCommand;
    orviOCX::MFTypeEnum MFType{};
    qint16 COMPortNum = 0;
    orviOCX::COMSpeedEnum COMSpeed{};
    QString TCPAddress;
    qint32 TCPPort = 0;
    qint16 SleepENQ = 0;
    qint16 SleepBetweenRetries = 0;
    qint16 SleepUDP = 0;
    qint16 SleepBetweenCMD = 0;
    qint16 MaxRetryENQ = 0;
    qint16 MaxRetryCMD = 0;
    bool UsaDebug = false;

    // Every property still at 0 (or an empty address) takes its default; set ones keep their value.
    void applicaPredefiniti()
    {
        auto predefinito = [](auto& valore, auto standard) {
            if (valore == 0) valore = standard;
        };
        predefinito(Dest, orviOCX::SerialPort);
        predefinito(MFType, orviOCX::OrviPel);
        predefinito(COMPortNum, qint16(1));
        predefinito(COMSpeed, orviOCX::bps115200);
        if (TCPAddress.isEmpty()) TCPAddress = QStringLiteral("127.0.0.1");
        predefinito(TCPPort, 9101);
        predefinito(SleepENQ, qint16(100));
        predefinito(SleepBetweenRetries, qint16(50));
        predefinito(SleepUDP, qint16(5));
        predefinito(SleepBetweenCMD, qint16(1));
        predefinito(MaxRetryENQ, qint16(10));
        predefinito(MaxRetryCMD, qint16(100));
    }
};
