#include "printing/invioXonXoff.h"

#include "platform/codificaWindows.h"
#include "platform/portaXonXoff.h"
#include "printing/dispositivoFiscale.h"
#include "till/configurazioneCassa.h"

namespace {

QList<QByteArray> inWindows1252(const QStringList& comandi)
{
    QList<QByteArray> byte;
    byte.reserve(comandi.size());
    for (const QString& comando : comandi) byte << aWindows1252(comando);
    return byte;
}

QSerialPort::FlowControl controlloFlusso(TipoStampante tipo)
{
    return tipo == TipoStampante::xonXoffDravenol ? QSerialPort::SoftwareControl : QSerialPort::NoFlowControl;
}

// A document printed whole, or nothing of it when the port did not open. Otherwise the printer took it
// up to the command not taken, or lost it (switched off and on), which only the operator can tell: the
// commands from there on, its end among them, are what is left of it. An end the port still took after
// a failed write ended the text where it stood: the printer holds nothing of it, which goes anew whole.
bool termina(DispositivoFiscale& dispositivo, const InvioXonXoff& invio, const QStringList& comandi,
             const QString& chiusura)
{
    const bool completo = invio.completo(comandi.size());
    if (completo || !invio.aperta) {
        dispositivo.termina(completo ? EsitoStampa::completo() : EsitoStampa::nulla());
        return completo;
    }
    QStringList intero = comandi;
    if (!chiusura.isEmpty()) intero << chiusura;
    const bool chiusoTagliato = !chiusura.isEmpty() && invio.chiuso;
    dispositivo.termina(
        {EsitoStampa::Stato::inSospeso, chiusoTagliato ? intero : intero.mid(invio.primoNonPreso), false});
    return false;
}

}  // namespace

EsitoStampa inviaDocumentoXonXoff(const ConfigurazioneCassa& configurazione, TipoStampante tipo,
                                  const QStringList& comandi, bool iniziato, const QStringList& intero)
{
    DispositivoFiscale& dispositivo = DispositivoFiscale::cassa();
    if (!dispositivo.inizia(configurazione, comandi, intero)) return EsitoStampa::finoA(comandi, 0, iniziato);
    const InvioXonXoff invio = documentoXonXoff(configurazione.portaStampante, inWindows1252(comandi),
                                                controlloFlusso(tipo), {}, dispositivo.tempiXonXoff());
    // The printer holds the beginning of a document whose whole is more than these commands: once the
    // port opened, a stop even at the first of them leaves it held (switched off, it lost that beginning).
    const bool tenutoPrima = iniziato || (invio.aperta && !intero.isEmpty());
    const EsitoStampa esito = EsitoStampa::finoA(comandi, invio.primoNonPreso, tenutoPrima);
    dispositivo.termina(esito);
    return esito;
}

bool inviaComandiXonXoff(const ConfigurazioneCassa& configurazione, TipoStampante tipo, const QStringList& comandi,
                         const QString& chiusura, const std::optional<TempiXonXoff>& tempi)
{
    DispositivoFiscale& dispositivo = DispositivoFiscale::cassa();
    if (!dispositivo.inizia(configurazione, comandi, chiusura.isEmpty() ? QStringList() : comandi + QStringList{chiusura}))
        return false;
    return termina(dispositivo,
                   documentoXonXoff(configurazione.portaStampante, inWindows1252(comandi), controlloFlusso(tipo),
                                    aWindows1252(chiusura), tempi.value_or(dispositivo.tempiXonXoff())),
                   comandi, chiusura);
}

bool inviaConRisveglioXonXoff(const ConfigurazioneCassa& configurazione, TipoStampante tipo, const QByteArray& documento)
{
    const QStringList comandi{QString::fromLatin1(documento)};
    DispositivoFiscale& dispositivo = DispositivoFiscale::cassa();
    if (!dispositivo.inizia(configurazione, comandi)) return false;
    return termina(dispositivo,
                   documentoXonXoff(configurazione.portaStampante, {documento}, controlloFlusso(tipo), {}, {}, true),
                   comandi, {});
}

bool scriviComandiXonXoff(int porta, TipoStampante tipo, const QStringList& comandi)
{
    return inviaXonXoff(porta, inWindows1252(comandi), controlloFlusso(tipo), {}, DispositivoFiscale::cassa().tempiXonXoff());
}
