/*
 * Keeps the status record of the last exchange and translates device replies into it. ParseReply
 * cuts the fixed-position reply into error, device and fiscal fields, looks the error up for the
 * model and spreads the two status numbers into flags by way of ToBinary and bit. It returns a
 * fresh record and leaves the shared one from pstatusProcesso alone. leggiAttributo is the reading
 * side, giving hosts one field as text.
 */
#include "control/statoOrvi.h"

#include "control/enumOrvi.h"
#include "control/tabellaErroriOrvi.h"

namespace statoOrvi {
namespace {

// Reads decimal text, so "08" is 8. An empty or non-numeric field gives no value, which keeps it
// apart from a true 0.
std::optional<int> numeroStato(const QString& campo)
{
    bool ok = false;
    const int valore = campo.trimmed().toInt(&ok);
    return ok ? std::optional<int>(valore) : std::nullopt;
}

// Flag of bit n of a ToBinary text.
bool bit(const QString& bits, int n)
{
    // The highest bit comes first in the text, so bit n is counted from the right end. In
    // "00010110" bit 1 is at position 8 - 1 - 1 = 6, a '1'. A bit beyond the width reads as false.
    const qsizetype posizione = bits.size() - 1 - n;
    return posizione >= 0 && bits.at(posizione) == QLatin1Char('1');
}

}  // namespace

// Created at first use and kept until the process ends, with no lock around it. References stay
// good across ResetPstatus, which overwrites the contents in place.
Pstatus& pstatusProcesso()
{
    static Pstatus stato;
    return stato;
}

void ResetPstatus() { pstatusProcesso() = Pstatus{}; }

// The width is a minimum that grows in steps of 8 until the value fits: 300 with width 8 exceeds
// 255, so it becomes 16 digits, "0000000100101100". A negative value never widens the text and
// shows its low two's complement bits.
QString ToBinary(qint64 valore, int larghezza)
{
    while (larghezza < 63 && (qint64(1) << larghezza) - 1 < valore) larghezza += 8;
    // A last step of 8 may overshoot 64, and shifting a 64-bit value that far is undefined.
    larghezza = qMin(larghezza, 64);
    const auto bitValore = static_cast<quint64>(valore);
    QString bits;
    bits.reserve(larghezza);
    for (int i = larghezza - 1; i >= 0; --i) bits.append((bitValore >> i) & 1u ? QLatin1Char('1') : QLatin1Char('0'));
    return bits;
}

// Fields sit at offsets 0, 3 and 6, two characters each; the characters at 2 and 5 are skipped
// unchecked. A reply cut short yields empty fields and therefore no record.
std::optional<Pstatus> ParseReply(const QString& primi8, const QString& verdetto, const QString& payload,
                                  const QString& inviato, qint32 modello)
{
    tabellaErroriOrvi::ErroreConversione errore{};
    const auto codice = tabellaErroriOrvi::leggiCampo(primi8.left(2), errore);
    const auto dispositivo = numeroStato(primi8.mid(3, 2));
    const auto fiscale = numeroStato(primi8.mid(6, 2));
    if (!codice || !dispositivo || !fiscale) return std::nullopt;

    const tabellaErroriOrvi::EsitoErrore esito = tabellaErroriOrvi::cercaErrore(*codice, modello);
    Pstatus r;
    r.PS_LastReply = primi8;
    r.PS_FullReply = payload;
    r.PS_CmdSent = inviato;
    r.Ps_Ack = verdetto;
    r.PS_Reply_ErrorNumber = QString::number(esito.codice);
    r.PS_Reply_ErrorDescription = esito.messaggio;
    r.PS_Reply_ErrorPostAction = QString::number(esito.postAction);

    r.PS_Device_StatusCode = primi8.mid(3, 2);
    // Example: "22" gives 00010110, which sets bits 1, 2 and 4: Fatal, PPEnd and Pconn. Bits 5 and
    // 7 are not read.
    const QString bitDispositivo = ToBinary(*dispositivo, 8);
    r.PS_Device_Busy = bit(bitDispositivo, 0);
    r.PS_Device_Fatal = bit(bitDispositivo, 1);
    r.PS_Device_PPEnd = bit(bitDispositivo, 2);
    r.PS_Device_TMout = bit(bitDispositivo, 3);
    r.PS_Device_Pconn = bit(bitDispositivo, 4);
    r.PS_Device_Fconn = bit(bitDispositivo, 6);

    r.PS_Fiscal_FiscalCode = primi8.mid(6, 2);
    // Same scheme with its own bit map: "07" sets Euro, DayOpen and TROpen. Bit 3 is not read.
    const QString bitFiscale = ToBinary(*fiscale, 8);
    r.PS_Fiscal_Euro = bit(bitFiscale, 0);
    r.PS_Fiscal_DayOpen = bit(bitFiscale, 1);
    r.PS_Fiscal_TROpen = bit(bitFiscale, 2);
    r.PS_Fiscal_PayM = bit(bitFiscale, 4);
    r.PS_Fiscal_CIN = bit(bitFiscale, 5);
    r.PS_Fiscal_COut = bit(bitFiscale, 6);
    r.PS_Fiscal_FFull = bit(bitFiscale, 7);
    return r;
}

QString testoBooleano(bool valore) { return valore ? QStringLiteral("True") : QStringLiteral("False"); }

// Flags come out as "True" or "False", and an unknown attribute as "N/A", so a host can tell it
// from a field that is empty after a reset.
QString leggiAttributo(const Pstatus& s, qint32 attributo)
{
    using namespace orviOCX;
    switch (attributo) {
    case Ps_Ack: return s.Ps_Ack;
    case PS_CmdSent: return s.PS_CmdSent;
    case PS_LastReply: return s.PS_LastReply;
    case PS_FullReply: return s.PS_FullReply;
    case PS_Reply_ErrorDescription: return s.PS_Reply_ErrorDescription;
    case PS_Reply_ErrorNumber: return s.PS_Reply_ErrorNumber;
    case PS_Reply_ErrorPostAction: return s.PS_Reply_ErrorPostAction;
    case PS_Device_Busy: return testoBooleano(s.PS_Device_Busy);
    case PS_Device_Fatal: return testoBooleano(s.PS_Device_Fatal);
    case PS_Device_Fconn: return testoBooleano(s.PS_Device_Fconn);
    case PS_Device_Pconn: return testoBooleano(s.PS_Device_Pconn);
    case PS_Device_PPEnd: return testoBooleano(s.PS_Device_PPEnd);
    case PS_Device_StatusCode: return s.PS_Device_StatusCode;
    case PS_Device_TMout: return testoBooleano(s.PS_Device_TMout);
    case PS_Fiscal_CIN: return testoBooleano(s.PS_Fiscal_CIN);
    case PS_Fiscal_COut: return testoBooleano(s.PS_Fiscal_COut);
    case PS_Fiscal_DayOpen: return testoBooleano(s.PS_Fiscal_DayOpen);
    case PS_Fiscal_Euro: return testoBooleano(s.PS_Fiscal_Euro);
    case PS_Fiscal_FFull: return testoBooleano(s.PS_Fiscal_FFull);
    case PS_Fiscal_FiscalCode: return s.PS_Fiscal_FiscalCode;
    case PS_Fiscal_PayM: return testoBooleano(s.PS_Fiscal_PayM);
    case PS_Fiscal_TROpen: return testoBooleano(s.PS_Fiscal_TROpen);
    default: return QStringLiteral("N/A");
    }
}

}  // namespace statoOrvi
