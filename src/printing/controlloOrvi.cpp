#include "printing/controlloOrvi.h"

#include "control/lumeraApi.h"
#include "platform/registroComponenti.h"
#include "till/configurazioneCassa.h"

ControlloOrvi::ControlloOrvi() = default;
ControlloOrvi::~ControlloOrvi() = default;

int ControlloOrvi::collegamentoDaInterfaccia(const QString& interfaccia)
{
    const QString pulita = interfaccia.trimmed();
    if (pulita == u"SERIALE") return 1;
    if (pulita == u"ETH") return 2;
    return 0;
}

bool ControlloOrvi::inizializza(const ConfigurazioneCassa& configurazione)
{
    Parametri parametri;
    parametri.collegamento = collegamentoDaInterfaccia(configurazione.interfacciaStampante);
    parametri.portaCom = configurazione.portaStampante;
    parametri.indirizzo = configurazione.ipStampante.trimmed();
    return inizializza(parametri);
}

bool ControlloOrvi::inizializza(const Parametri& parametri)
{
    if (!componente_) componente_ = ComponenteInProcesso::crea(QLatin1String(lumera::progId));
    if (!componente_) return false;
    componente_->scrivi(lumera::idMFType, parametri.modello);
    if (parametri.collegamento != 0) componente_->scrivi(lumera::idDest, parametri.collegamento);
    componente_->scrivi(lumera::idCOMPortNum, parametri.portaCom);
    componente_->scrivi(lumera::idCOMSpeed, 115200);
    if (parametri.impostaUdp) {
        componente_->scrivi(lumera::idTCPPort, parametri.portaUdp);
        componente_->scrivi(lumera::idTCPAddress, parametri.indirizzo);
    }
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
