#include "printing/chiusuraForzata.h"

#include "printing/controlloOrvi.h"
#include "printing/fileScontrinoOrvi.h"
#include "printing/invioXonXoff.h"
#include "printing/mandaFileDitron.h"
#include "till/configurazioneCassa.h"

QStringList comandiChiusuraBloccatoXONXOFF() { return {QStringLiteral("K"), QStringLiteral("1T")}; }

QStringList comandiChiusuraBloccatoORVI() { return {QStringLiteral("5/1/0////")}; }

QStringList comandiChiusuraBloccatoDITRON()
{
    return {QStringLiteral("RESPRN"), QStringLiteral("CLEAR"), QStringLiteral("CHIUS T=1"), QStringLiteral("RESPRN")};
}

bool chiudiBloccatoXONXOFF(const ConfigurazioneCassa& configurazione)
{
    return inviaComandiXonXoff(configurazione.portaStampante, configurazione.tipoStampante,
                               comandiChiusuraBloccatoXONXOFF());
}

bool chiudiBloccatoORVI(const ConfigurazioneCassa& configurazione)
{
    return scriviFileScontrinoOrvi(configurazione.fileScontrinoOrvi, comandiChiusuraBloccatoORVI());
}

bool chiudiBloccatoORVIZIR(ControlloOrvi& orvi, const ConfigurazioneCassa& configurazione)
{
    if (!orvi.inizializza(configurazione)) return false;
    bool chiuso = true;
    for (const QString& comando : comandiChiusuraBloccatoORVI()) chiuso = orvi.invia(comando).accettato && chiuso;
    orvi.chiudi();
    return chiuso;
}

bool chiudiBloccatoDITRON(DriverDitron& driver, const ConfigurazioneCassa& configurazione, QWidget* proprietario)
{
    return mandaFileDITRON(driver, configurazione, comandiChiusuraBloccatoDITRON(), 0, modoVenditaDITRON(),
                           proprietario)
        .stampato();
}

bool chiudiScontrinoBloccato(const ConfigurazioneCassa& configurazione, DriverDitron* driver, QWidget* proprietario)
{
    switch (configurazione.tipoStampante) {
    case TipoStampante::xonXoffCustom:
    case TipoStampante::xonXoffDravenol: return chiudiBloccatoXONXOFF(configurazione);
    case TipoStampante::orviDriver: return chiudiBloccatoORVI(configurazione);
    case TipoStampante::ditron: return driver && chiudiBloccatoDITRON(*driver, configurazione, proprietario);
    case TipoStampante::senzaStampa:
    case TipoStampante::orviControllo:
    case TipoStampante::nessuna: return true;
    }
    return true;
}
