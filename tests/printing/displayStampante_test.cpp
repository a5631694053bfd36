#include "printing/displayStampante.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

class DisplayRegistrato : public DisplayStampante {
public:
    void scriviDisplayXONXOFFc(const QString& d, const std::optional<Valuta>& i) override { registra("XONXOFFc", d, i); }
    void scriviDisplayORVI(const QString& d, const std::optional<Valuta>& i) override { registra("ORVI", d, i); }
    void scriviDisplayDITRON(const QString& d, const std::optional<Valuta>& i) override { registra("DITRON", d, i); }
    void scriviDisplayORVIZIR(const QString& d, const std::optional<Valuta>& i) override { registra("ORVIZIR", d, i); }
    void stampaRigaDRAVENOL(int numeroRiga) override { chiamate << QStringLiteral("DRAVENOL %1").arg(numeroRiga); }

    QStringList chiamate;

private:
    void registra(const char* nome, const QString& descrizione, const std::optional<Valuta>& importo)
    {
        chiamate << QStringLiteral("%1 %2 %3")
                        .arg(QLatin1String(nome), descrizione,
                             importo ? QString::number(importo->toDouble()) : QStringLiteral("-"));
    }
};

TEST(DisplayStampante, ogniTipoDiStampanteHaIlSuoScrittore)
{
    const RigaDisplay scritta{QStringLiteral("PANE"), Valuta::daDouble(1.5), 4};
    const RigaDisplay rifiutata{QStringLiteral("PANE"), std::nullopt, 4};
    const std::pair<const char*, QStringList> casi[] = {
        {"1", {QStringLiteral("XONXOFFc PANE 1.5"), QStringLiteral("XONXOFFc PANE -")}},
        {"3", {QStringLiteral("ORVI PANE 1.5"), QStringLiteral("ORVI PANE -")}},
        // The Dravenol printer prints only a line that was stored.
        {"4", {QStringLiteral("DRAVENOL 4")}},
        {"6", {QStringLiteral("DITRON PANE 1.5"), QStringLiteral("DITRON PANE -")}},
        {"7", {QStringLiteral("ORVIZIR PANE 1.5"), QStringLiteral("ORVIZIR PANE -")}},
        {"2", {}},
        {"5", {}},
    };
    for (const auto& [tipo, attese] : casi) {
        DisplayRegistrato display;
        mostraRigaSuDisplay(display, QString::fromLatin1(tipo), scritta);
        mostraRigaSuDisplay(display, QString::fromLatin1(tipo), rifiutata);
        EXPECT_EQ(display.chiamate, attese) << tipo;
    }
}

}  // namespace
