#include "printing/displayStampante.h"

void DisplayStampante::scriviDisplayXONXOFFc(const QString&, const std::optional<Valuta>&) {}
void DisplayStampante::scriviDisplayORVI(const QString&, const std::optional<Valuta>&) {}
void DisplayStampante::scriviDisplayDITRON(const QString&, const std::optional<Valuta>&) {}
void DisplayStampante::scriviDisplayORVIZIR(const QString&, const std::optional<Valuta>&) {}
void DisplayStampante::stampaRigaDRAVENOL(int) {}

void mostraRigaSuDisplay(DisplayStampante& display, const QString& tipoStampante, const RigaDisplay& riga)
{
    if (tipoStampante == QLatin1String("1"))
        display.scriviDisplayXONXOFFc(riga.descrizione, riga.importo);
    else if (tipoStampante == QLatin1String("3"))
        display.scriviDisplayORVI(riga.descrizione, riga.importo);
    else if (tipoStampante == QLatin1String("4")) {
        if (riga.importo) display.stampaRigaDRAVENOL(riga.numeroRiga);
    } else if (tipoStampante == QLatin1String("6"))
        display.scriviDisplayDITRON(riga.descrizione, riga.importo);
    else if (tipoStampante == QLatin1String("7"))
        display.scriviDisplayORVIZIR(riga.descrizione, riga.importo);
}
