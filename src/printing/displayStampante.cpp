#include "printing/displayStampante.h"

#include "platform/driverDitron.h"
#include "printing/codificaDitron.h"
#include "till/configurazioneCassa.h"

bool DisplayStampante::scriviDisplayXONXOFFc(const QString&, const std::optional<Valuta>&) { return true; }
bool DisplayStampante::scriviDisplayORVI(const QString&, const std::optional<Valuta>&) { return true; }
bool DisplayStampante::scriviDisplayDITRON(const QString& descrizione, const std::optional<Valuta>& importo)
{
    if (!driverDitron_) return false;
    const QString testoImporto =
        importo ? CodificaDitron::importoVisore(*importo, configurazione().larghezzaDisplay) : QString();
    QString risposta;
    return driverDitron_->ecrEsegui(CodificaDitron::rigaVisore(descrizione, testoImporto), risposta) == ditronOk;
}
bool DisplayStampante::scriviDisplayORVIZIR(const QString&, const std::optional<Valuta>&) { return true; }
bool DisplayStampante::stampaRigaDRAVENOL(int, bool) { return true; }

bool mostraRigaSuDisplay(DisplayStampante& display, TipoStampante tipo, const RigaDisplay& riga)
{
    switch (tipo) {
    case TipoStampante::xonXoffCustom: return display.scriviDisplayXONXOFFc(riga.descrizione, riga.importo);
    case TipoStampante::orviDriver: return display.scriviDisplayORVI(riga.descrizione, riga.importo);
    case TipoStampante::xonXoffDravenol: return !riga.importo || display.stampaRigaDRAVENOL(riga.numeroRiga, false);
    case TipoStampante::ditron: return display.scriviDisplayDITRON(riga.descrizione, riga.importo);
    case TipoStampante::orviControllo: return display.scriviDisplayORVIZIR(riga.descrizione, riga.importo);
    case TipoStampante::senzaStampa:
    case TipoStampante::nessuna: break;
    }
    return true;
}

void pulisciDisplay(DisplayStampante& display, TipoStampante tipo)
{
    switch (tipo) {
    case TipoStampante::xonXoffCustom: display.scriviDisplayXONXOFFc(QString(), std::nullopt); break;
    case TipoStampante::orviDriver: display.scriviDisplayORVI(QString(), std::nullopt); break;
    case TipoStampante::ditron: display.scriviDisplayDITRON(QString(), std::nullopt); break;
    case TipoStampante::xonXoffDravenol:
    case TipoStampante::orviControllo:
    case TipoStampante::senzaStampa:
    case TipoStampante::nessuna: break;
    }
}
