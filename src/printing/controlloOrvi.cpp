#include "printing/controlloOrvi.h"

#include "control/lumeraApi.h"
#include "platform/registroComponenti.h"
#include "till/configurazioneCassa.h"

ControlloOrvi::ControlloOrvi() = default;
ControlloOrvi::~ControlloOrvi() = default;

bool ControlloOrvi::inizializza(const ConfigurazioneCassa& configurazione)
{
    if (!componente_) componente_ = ComponenteInProcesso::crea(QLatin1String(lumera::progId));
    if (!componente_) return false;
    componente_->scrivi(lumera::idMFType, 2);
    const QString interfaccia = configurazione.interfacciaStampante.trimmed();
    if (interfaccia == u"SERIALE") componente_->scrivi(lumera::idDest, 1);
    if (interfaccia == u"ETH") componente_->scrivi(lumera::idDest, 2);
    componente_->scrivi(lumera::idCOMPortNum, configurazione.portaStampante);
    componente_->scrivi(lumera::idCOMSpeed, 115200);
    componente_->scrivi(lumera::idTCPPort, 9101);
    componente_->scrivi(lumera::idTCPAddress, configurazione.ipStampante.trimmed());
    QVariantList argomenti{QString()};
    return chiama(lumera::idInitCommunication, argomenti);
}

bool ControlloOrvi::invia(const QString& comando)
{
    QVariantList argomenti{comando, QString()};
    return componente_ && chiama(lumera::idPrintSingleCMD, argomenti);
}

void ControlloOrvi::chiudi()
{
    QVariantList nessuno;
    if (componente_) chiama(lumera::idCloseCommunication, nessuno);
}

bool ControlloOrvi::chiama(int membro, QVariantList& argomenti)
{
    QVariant risultato;
    return componente_->chiama(membro, argomenti, risultato) == lumera::invocaOk && risultato.toBool();
}
