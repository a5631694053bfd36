#pragma once

#include "control/enumOrvi.h"
#include "control/lumeraApi.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <stdexcept>

#if defined(LUMERA_BUILD)
#define LUMERA_EXPORT Q_DECL_EXPORT
#else
#define LUMERA_EXPORT Q_DECL_IMPORT
#endif

struct ImpostazioniOrvi;
class DiarioOrvi;
class CollegamentoOrvi;
class ScambioOrvi;

// An error field that is not a 32-bit hexadecimal number, raised by CheckSubErr.
class LUMERA_EXPORT ErroreConversioneOrvi : public std::runtime_error {
public:
    enum Tipo { tipoNonCorrispondente, overflow };
    ErroreConversioneOrvi(Tipo tipo, const char* testo)
        : std::runtime_error(testo)
        , tipo(tipo)
    {}
    ~ErroreConversioneOrvi() override;
    Tipo tipo;
};

// Drives an Orvi fiscal device over a serial line or UDP, one command line at a time. Hosts use it
// directly through this header or late-bound through the library's dispatch entry; both reach the
// same class, and every instance of a process shares one status record (ReadPstatus).
// Runs on the host's thread; a send lets the host's events run while it waits, and no host may
// start a second send, on any instance, from those events.
class LUMERA_EXPORT orviCTL : public QObject {
    Q_OBJECT
public:
    explicit orviCTL(QObject* parent = nullptr);
    explicit orviCTL(const lumera::TempiOrvi& tempi, QObject* parent = nullptr);
    ~orviCTL() override;

    // Properties: plain stored values; a put has no side effect.
    orviOCX::PortTypeEnum Dest() const;
    void setDest(orviOCX::PortTypeEnum valore);
    QString SingleCommand() const;
    void setSingleCommand(const QString& valore);
    orviOCX::MFTypeEnum MFType() const;
    void setMFType(orviOCX::MFTypeEnum valore);
    qint16 COMPortNum() const;
    void setCOMPortNum(qint16 valore);
    orviOCX::COMSpeedEnum COMSpeed() const;
    void setCOMSpeed(orviOCX::COMSpeedEnum valore);
    QString TCPAddress() const;
    void setTCPAddress(const QString& valore);
    qint32 TCPPort() const;
    void setTCPPort(qint32 valore);
    qint16 SleepENQ() const;
    void setSleepENQ(qint16 valore);
    qint16 SleepBetweenRetries() const;
    void setSleepBetweenRetries(qint16 valore);
    qint16 SleepUDP() const;
    void setSleepUDP(qint16 valore);
    qint16 SleepBetweenCMD() const;
    void setSleepBetweenCMD(qint16 valore);
    qint16 MaxRetryENQ() const;
    void setMaxRetryENQ(qint16 valore);
    qint16 MaxRetryCMD() const;
    void setMaxRetryCMD(qint16 valore);
    bool UsaDebug() const;
    void setUsaDebug(bool valore);

    // Methods, in interface order.
    bool LoadDemoTicket(orviOCX::DemoTicketTypeEnum& TipoScontrino);
    bool InitCommunication(QString& reply);
    bool PrintFullTicket();
    bool PrintSingleCMD(QString CMD, QString& Risposta);
    qint32 LoadSingleTicketCommand(QString& CMD);
    QString ReadDebug(orviOCX::DebugTypeEnum DebType, qint32 NumRiga, qint32* MaxRighe = nullptr) const;
    bool StopPrint();
    QString checksum(QString CMD) const;
    // Throws ErroreConversioneOrvi when err is not a hexadecimal number; err and ErrMsg then stay
    // as said: err unchanged, ErrMsg empty.
    qint16 CheckSubErr(QString& err, QString& ErrMsg);
    bool ClearTicket();
    bool CloseCommunication();
    QString ReadPstatus(orviOCX::PSAttributeEnum Attrib) const;

private:
    std::unique_ptr<ImpostazioniOrvi> impostazioni_;
    std::unique_ptr<DiarioOrvi> diario_;
    std::unique_ptr<CollegamentoOrvi> collegamento_;
    std::unique_ptr<ScambioOrvi> scambio_;
    QStringList ticket_;
};
