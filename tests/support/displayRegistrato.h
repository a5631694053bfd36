#pragma once

#include "printing/displayStampante.h"

#include <QStringList>

// What the printer's display was asked to show, one entry per call: the writer's printer and the line
// ("ORVI PANE 1.5", "-" as the amount of a line not written), or the stored line the Dravenol printer
// was told to print ("DRAVENOL riga 4").
class DisplayRegistrato : public DisplayStampante {
public:
    void scriviDisplayXONXOFFc(const QString& d, const std::optional<Valuta>& i) override
    {
        registra("XONXOFFc", d, i);
    }
    void scriviDisplayORVI(const QString& d, const std::optional<Valuta>& i) override { registra("ORVI", d, i); }
    void scriviDisplayDITRON(const QString& d, const std::optional<Valuta>& i) override { registra("DITRON", d, i); }
    void scriviDisplayORVIZIR(const QString& d, const std::optional<Valuta>& i) override { registra("ORVIZIR", d, i); }
    void stampaRigaDRAVENOL(int numeroRiga) override { chiamate << QStringLiteral("DRAVENOL riga %1").arg(numeroRiga); }

    QStringList chiamate;

private:
    void registra(const char* scrittore, const QString& descrizione, const std::optional<Valuta>& importo)
    {
        chiamate << QStringLiteral("%1 %2 %3")
                        .arg(QLatin1String(scrittore), descrizione,
                             importo ? QString::number(importo->toDouble()) : QStringLiteral("-"));
    }
};
