#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The status record of the last exchange on any link: one for the whole process, shared by every
// orviCTL instance in it.
struct Pstatus {
    QString PS_LastReply;
    QString PS_FullReply;
    QString PS_CmdSent;
    QString Ps_Ack;
    QString PS_Reply_ErrorNumber;
    QString PS_Reply_ErrorDescription;
    QString PS_Reply_ErrorPostAction;
    QString PS_Device_StatusCode;
    bool PS_Device_Fconn = false;
    bool PS_Device_Pconn = false;
    bool PS_Device_TMout = false;
    bool PS_Device_PPEnd = false;
    bool PS_Device_Fatal = false;
    bool PS_Device_Busy = false;
    QString PS_Fiscal_FiscalCode;
    bool PS_Fiscal_Euro = false;
    bool PS_Fiscal_DayOpen = false;
    bool PS_Fiscal_TROpen = false;
    bool PS_Fiscal_PayM = false;
    bool PS_Fiscal_CIN = false;
    bool PS_Fiscal_COut = false;
    bool PS_Fiscal_FFull = false;
};

namespace statoOrvi {

// Verdicts on the last answer.
inline const QString verdettoAck = QStringLiteral("ACK");
inline const QString verdettoNak = QStringLiteral("NAK");
inline const QString verdettoErr = QStringLiteral("ERR");
// PS_CmdSent while the handshake runs.
inline const QString inviatoEnq = QStringLiteral("ENQ");

Pstatus& pstatusProcesso();

void ResetPstatus();

// The value as bits, most significant first, in 8-bit steps wide enough for it.
QString ToBinary(qint64 valore, int larghezza);

// The record of one reply; nothing when its error field or status fields are not numbers.
std::optional<Pstatus> ParseReply(const QString& primi8, const QString& verdetto, const QString& payload,
                                  const QString& inviato, qint32 modello);

// A field by its PSAttributeEnum value: Booleans as "True"/"False", "N/A" for any other value.
QString leggiAttributo(const Pstatus& stato, qint32 attributo);

QString testoBooleano(bool valore);

}  // namespace statoOrvi
