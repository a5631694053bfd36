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

// A document the printer answers nothing to: printed whole, or nothing of it when the port did not
// open; otherwise nothing tells how far a failed write went, and it waits for the forced close.
bool termina(DispositivoFiscale& dispositivo, const InvioXonXoff& invio, qsizetype comandi)
{
    const bool completo = invio.completo(comandi);
    dispositivo.termina(completo       ? EsitoStampa::completo()
                        : invio.aperta ? EsitoStampa{EsitoStampa::Stato::inSospeso, {}, false}
                                       : EsitoStampa::nulla());
    return completo;
}

}  // namespace

EsitoStampa inviaDocumentoXonXoff(const ConfigurazioneCassa& configurazione, TipoStampante tipo,
                                  const QStringList& comandi, bool iniziato)
{
    DispositivoFiscale& dispositivo = DispositivoFiscale::cassa();
    if (!dispositivo.inizia(configurazione, comandi)) return EsitoStampa::finoA(comandi, 0, iniziato);
    const int primo = inviaXonXoffDa(configurazione.portaStampante, inWindows1252(comandi), 0, controlloFlusso(tipo),
                                     dispositivo.tempiXonXoff());
    const EsitoStampa esito = EsitoStampa::finoA(comandi, primo, iniziato);
    dispositivo.termina(esito);
    return esito;
}

bool inviaComandiXonXoff(const ConfigurazioneCassa& configurazione, TipoStampante tipo, const QStringList& comandi,
                         const QString& chiusura, const std::optional<TempiXonXoff>& tempi)
{
    DispositivoFiscale& dispositivo = DispositivoFiscale::cassa();
    if (!dispositivo.inizia(configurazione, comandi)) return false;
    return termina(dispositivo,
                   documentoXonXoff(configurazione.portaStampante, inWindows1252(comandi), controlloFlusso(tipo),
                                    aWindows1252(chiusura), tempi.value_or(dispositivo.tempiXonXoff())),
                   comandi.size());
}

bool inviaConRisveglioXonXoff(const ConfigurazioneCassa& configurazione, TipoStampante tipo, const QByteArray& documento)
{
    const QStringList comandi{QString::fromLatin1(documento)};
    DispositivoFiscale& dispositivo = DispositivoFiscale::cassa();
    if (!dispositivo.inizia(configurazione, comandi)) return false;
    return termina(dispositivo,
                   documentoXonXoff(configurazione.portaStampante, {documento}, controlloFlusso(tipo), {}, {}, true), 1);
}

bool scriviComandiXonXoff(int porta, TipoStampante tipo, const QStringList& comandi)
{
    return inviaXonXoff(porta, inWindows1252(comandi), controlloFlusso(tipo), {}, DispositivoFiscale::cassa().tempiXonXoff());
}
