#include "printing/displayStampante.h"

void DisplayStampante::scriviDisplayXONXOFFc(const QString&, const std::optional<Valuta>&) {}
void DisplayStampante::scriviDisplayORVI(const QString&, const std::optional<Valuta>&) {}
void DisplayStampante::scriviDisplayDITRON(const QString&, const std::optional<Valuta>&) {}
void DisplayStampante::scriviDisplayORVIZIR(const QString&, const std::optional<Valuta>&) {}
void DisplayStampante::stampaRigaDRAVENOL(int) {}

void mostraRigaSuDisplay(DisplayStampante& display, TipoStampante tipo, const RigaDisplay& riga)
{
    switch (tipo) {
    case TipoStampante::xonXoffCustom: display.scriviDisplayXONXOFFc(riga.descrizione, riga.importo); break;
    case TipoStampante::orviDriver: display.scriviDisplayORVI(riga.descrizione, riga.importo); break;
    case TipoStampante::xonXoffDravenol:
        if (riga.importo) display.stampaRigaDRAVENOL(riga.numeroRiga);
        break;
    case TipoStampante::ditron: display.scriviDisplayDITRON(riga.descrizione, riga.importo); break;
    case TipoStampante::orviControllo: display.scriviDisplayORVIZIR(riga.descrizione, riga.importo); break;
    case TipoStampante::senzaStampa:
    case TipoStampante::nessuna: break;
    }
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
