/*
 * Builds debug lines in memory for a host to read back one at a time. The writers check UsaDebug
 * on each call through the shared settings reference, so a change of the flag takes effect at the
 * next message, and switching it off leaves earlier lines readable. Each line carries MFType and
 * Dest as they are when it is written. Reading and clearing do not look at the flag.
 */
#include "control/diarioOrvi.h"

#include "control/impostazioniOrvi.h"

#include <QDateTime>

namespace {

constexpr qsizetype righeFisse = 5000;

QString rientrato(int rientro, const QString& testo) { return QString(rientro, QLatin1Char(' ')) + testo; }

}  // namespace

void RegistroRighe::aggiungi(const QString& riga)
{
    // The test runs before the append, so the list peaks at 5001 lines. With 5000 nothing is
    // removed and the new line lands at index 5000; with 5001 the line at index 5000 goes first
    // and the new one takes its place, which leaves 0 to 4999 untouched.
    if (righe_.size() > righeFisse) righe_.removeAt(righeFisse);
    righe_.append(riga);
}

void DiarioOrvi::verbose(int rientro, const QString& messaggio)
{
    if (!impostazioni_.UsaDebug) return;
    // The message goes in last, because a later arg() would also replace place markers such as %1
    // found inside it.
    verb_.aggiungi(QStringLiteral("%1|%2|%3")
                       .arg(impostazioni_.MFType)
                       .arg(impostazioni_.Dest)
                       .arg(rientrato(rientro, messaggio)));
}

void DiarioOrvi::compatto(int contatore, const QString& comando, const QString& risposta, const QString& messaggio)
{
    if (!impostazioni_.UsaDebug) return;
    // The counter is cut to 16 bits, so 32768 is printed as -32768. The time stops at seconds, so
    // entries of the same second share a stamp.
    const QStringList parti{
        QString::number(impostazioni_.MFType),
        QString::number(impostazioni_.Dest),
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd HHmmss")),
        QString::number(static_cast<qint16>(contatore)),
        comando,
        risposta,
        messaggio,
    };
    comp_.aggiungi(parti.join(QLatin1Char('|')));
}

void DiarioOrvi::statoPstatus(const Pstatus& s)
{
    // verbose() would drop the rows anyway, but only after every string of the table had been
    // built.
    if (!impostazioni_.UsaDebug) return;
    using statoOrvi::testoBooleano;
    const struct {
        int rientro;
        QString testo;
    } righe[] = {
        {4,
         QStringLiteral(
             "SENDFULL : COMMAND - rilevo ricevuto ACK+ETX a seguito di invio comando, Procedo con nuovo comando")},
        {11, QStringLiteral("Stato Pstatus")},
        {15, QStringLiteral("Comando ..............:") + s.PS_CmdSent},
        {15, QStringLiteral("RIsposta completa.....:") + s.PS_FullReply},
        {15, QStringLiteral("Ultima risposta netta :") + s.PS_LastReply},
        {15, QStringLiteral("stato ACK ............:") + s.Ps_Ack},
        {0, QString()},
        {15, QStringLiteral("REPLY")},
        {19, QStringLiteral("Descrizione.......: ") + s.PS_Reply_ErrorDescription},
        {19, QStringLiteral("Codice............:") + s.PS_Reply_ErrorNumber},
        {19, QStringLiteral("PostAction........:") + s.PS_Reply_ErrorPostAction},
        {0, QString()},
        {15, QStringLiteral("DEVICE")},
        {19, QStringLiteral("Busy..............:") + testoBooleano(s.PS_Device_Busy)},
        {19, QStringLiteral("Fatal.............:") + testoBooleano(s.PS_Device_Fatal)},
        {19, QStringLiteral("Fconn.............:") + testoBooleano(s.PS_Device_Fconn)},
        {19, QStringLiteral("Pconn.............:") + testoBooleano(s.PS_Device_Pconn)},
        {19, QStringLiteral("Paper End.........:") + testoBooleano(s.PS_Device_PPEnd)},
        {19, QStringLiteral("Status Code.......:") + s.PS_Device_StatusCode},
        {19, QStringLiteral("Time out..........:") + testoBooleano(s.PS_Device_TMout)},
        {0, QString()},
        {15, QStringLiteral("FISCAL")},
        {19, QStringLiteral("CIN ..............:") + testoBooleano(s.PS_Fiscal_CIN)},
        {19, QStringLiteral("COut..............:") + testoBooleano(s.PS_Fiscal_COut)},
        {19, QStringLiteral("Day Open .........:") + testoBooleano(s.PS_Fiscal_DayOpen)},
        {19, QStringLiteral("Valuta Euro.......:") + testoBooleano(s.PS_Fiscal_Euro)},
        {19, QStringLiteral("Mem. FIscale FULL :") + testoBooleano(s.PS_Fiscal_FFull)},
        {19, QStringLiteral("Cassa Fiscalizzata:") + s.PS_Fiscal_FiscalCode},
        {19, QStringLiteral("PayM..............:") + testoBooleano(s.PS_Fiscal_PayM)},
        {19, QStringLiteral("Transazione APerta:") + testoBooleano(s.PS_Fiscal_TROpen)},
    };
    // Each row is a separate log entry with its own prefix, empty rows included, so one dump uses
    // up many of the log's lines.
    for (const auto& riga : righe) verbose(riga.rientro, riga.testo);
}

void DiarioOrvi::svuota()
{
    verb_.svuota();
    comp_.svuota();
}

QString DiarioOrvi::leggi(qint32 tipo, qint32 numeroRiga, qint32& righe) const
{
    // Any type other than DebugVerbose reads the compact log.
    const RegistroRighe& registro = tipo == orviOCX::DebugVerbose ? verb_ : comp_;
    righe = static_cast<qint32>(registro.conta());
    // -1 asks for the count alone, which righe already holds. With 3 lines, 0 to 2 return a line,
    // while 3 or -2 fall through to the end.
    if (numeroRiga == -1) return QString();
    if (numeroRiga >= 0 && numeroRiga < righe) return registro.riga(numeroRiga);
    righe = 0;
    return QStringLiteral("N/A");
}
