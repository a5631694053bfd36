#pragma once

#include "printing/displayStampante.h"
#include "till/configurazioneCassa.h"

#include <QStringList>

// What the printer's display was asked to show, one entry per call: the writer's printer and the line
// ("ORVI PANE 1.5", "-" as the amount of a line not written), or the stored line the Dravenol printer
// was told to print ("DRAVENOL riga 4", "DRAVENOL cancella riga 4"). Every call answers `esito`.
class DisplayRegistrato : public DisplayStampante {
public:
    DisplayRegistrato()
        : DisplayStampante(configurazione_)
    {}

    bool scriviDisplayXONXOFFc(const QString& d, const std::optional<Valuta>& i) override
    {
        return registra("XONXOFFc", d, i);
    }
    bool scriviDisplayORVI(const QString& d, const std::optional<Valuta>& i) override { return registra("ORVI", d, i); }
    bool scriviDisplayDITRON(const QString& d, const std::optional<Valuta>& i) override
    {
        return registra("DITRON", d, i);
    }
    bool scriviDisplayORVIZIR(const QString& d, const std::optional<Valuta>& i) override
    {
        return registra("ORVIZIR", d, i);
    }
    bool stampaRigaDRAVENOL(int numeroRiga, bool rigaCancellata) override
    {
        chiamate << (rigaCancellata ? QStringLiteral("DRAVENOL cancella riga %1") : QStringLiteral("DRAVENOL riga %1"))
                        .arg(numeroRiga);
        return esito;
    }

    QStringList chiamate;
    bool esito = true;

private:
    bool registra(const char* scrittore, const QString& descrizione, const std::optional<Valuta>& importo)
    {
        chiamate << QStringLiteral("%1 %2 %3")
                        .arg(QLatin1String(scrittore), descrizione,
                             importo ? QString::number(importo->toDouble()) : QStringLiteral("-"));
        return esito;
    }

    static inline const ConfigurazioneCassa configurazione_{};
};
