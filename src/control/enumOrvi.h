#pragma once

#include <QtGlobal>

// Enumerations of the control's type library. Every 32-bit value is accepted where one is expected:
// the device and the link decide what an unknown value means.
namespace orviOCX {

enum PortTypeEnum : qint32 { VoidPort = 0, SerialPort = 1, TCPIP = 2 };

enum MFTypeEnum : qint32 { VoidMFType = 0, OrviPel = 1, OrviZir = 2 };

enum COMSpeedEnum : qint32 {
    bps9600 = 9600,
    bps19200 = 19200,
    bps38400 = 38400,
    bps57600 = 57600,
    bps115200 = 115200,
};

enum DebugTypeEnum : qint32 { DebugVerbose = 0, DebugCompact = 1 };

enum DemoTicketTypeEnum : qint32 {
    Generico = 0,
    Parlante = 1,
    GenericoConBarcode = 2,
    GenericoConDatiCliente = 3,
    Fattura = 4,
    ChiusuraGiornaliera = 5,
    NonFiscale = 6,
    MessaggioAVideo = 7,
    RistampaUltimoScontrino = 8,
    AnnulloScontrino = 9,
    NotaDiCredito = 10,
    ReportVenditeGIornaliero = 11,
    TestSpeed_100Linee = 99,
};

enum PSAttributeEnum : qint32 {
    Ps_Ack = 1,
    PS_CmdSent = 2,
    PS_LastReply = 3,
    PS_FullReply = 4,
    PS_Reply_ErrorDescription = 10,
    PS_Reply_ErrorNumber = 11,
    PS_Reply_ErrorPostAction = 12,
    PS_Device_Busy = 21,
    PS_Device_Fatal = 22,
    PS_Device_Fconn = 23,
    PS_Device_Pconn = 24,
    PS_Device_PPEnd = 25,
    PS_Device_StatusCode = 26,
    PS_Device_TMout = 27,
    PS_Fiscal_CIN = 31,
    PS_Fiscal_COut = 32,
    PS_Fiscal_DayOpen = 33,
    PS_Fiscal_Euro = 34,
    PS_Fiscal_FFull = 35,
    PS_Fiscal_FiscalCode = 36,
    PS_Fiscal_PayM = 37,
    PS_Fiscal_TROpen = 38,
};

}  // namespace orviOCX
