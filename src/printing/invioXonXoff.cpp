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

// The printer answers nothing: a stop after the port opened leaves it holding the document up to the
// command not taken, or nothing of it (switched off and on), which the till cannot tell apart. The stop
// is unknown; the commands from there on, and an end not taken, are what is left of it.
EsitoStampa fermoSenzaRisposta(EsitoStampa esito)
{
    esito.incerto = esito.inSospeso();
    return esito;
}

// A document printed whole, or nothing of it when the port did not open.
bool termina(DispositivoFiscale& dispositivo, const InvioXonXoff& invio, const QStringList& comandi,
             const QString& chiusura)
{
    const bool completo = invio.completo(comandi.size());
    if (completo || !invio.aperta) {
        dispositivo.termina(completo ? EsitoStampa::completo() : EsitoStampa::nulla());
        return completo;
    }
    QStringList resto = comandi.mid(invio.primoNonPreso);
    if (!chiusura.isEmpty() && !invio.chiuso) resto << chiusura;
    dispositivo.termina(fermoSenzaRisposta({EsitoStampa::Stato::inSospeso, resto, false}));
    return false;
}

}  // namespace

EsitoStampa inviaDocumentoXonXoff(const ConfigurazioneCassa& configurazione, TipoStampante tipo,
                                  const QStringList& comandi, bool iniziato, const QStringList& intero)
{
    DispositivoFiscale& dispositivo = DispositivoFiscale::cassa();
    if (!dispositivo.inizia(configurazione, comandi, intero)) return EsitoStampa::finoA(comandi, 0, iniziato);
    const int primo = inviaXonXoffDa(configurazione.portaStampante, inWindows1252(comandi), 0, controlloFlusso(tipo),
                                     dispositivo.tempiXonXoff());
    const EsitoStampa esito = fermoSenzaRisposta(EsitoStampa::finoA(comandi, primo, iniziato));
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
