#include "printing/displayStampante.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Which writer the display was asked for, with what.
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

const RigaDisplay scritta{QStringLiteral("PANE"), Valuta::daDouble(1.5), 4};
const RigaDisplay rifiutata{QStringLiteral("PANE"), std::nullopt, 4};

TEST(DisplayStampante, ogniTipoDiStampanteHaIlSuoScrittore)
{
    const std::pair<TipoStampante, QStringList> casi[] = {
        {TipoStampante::xonXoffCustom, {QStringLiteral("XONXOFFc PANE 1.5"), QStringLiteral("XONXOFFc PANE -")}},
        {TipoStampante::orviDriver, {QStringLiteral("ORVI PANE 1.5"), QStringLiteral("ORVI PANE -")}},
        // The Dravenol printer prints only a line that was stored.
        {TipoStampante::xonXoffDravenol, {QStringLiteral("DRAVENOL riga 4")}},
        {TipoStampante::ditron, {QStringLiteral("DITRON PANE 1.5"), QStringLiteral("DITRON PANE -")}},
        {TipoStampante::orviControllo, {QStringLiteral("ORVIZIR PANE 1.5"), QStringLiteral("ORVIZIR PANE -")}},
        {TipoStampante::senzaStampa, {}},
        {TipoStampante::nessuna, {}},
    };
    for (const auto& [tipo, attese] : casi) {
        DisplayRegistrato display;
        mostraRigaSuDisplay(display, tipo, scritta);
        mostraRigaSuDisplay(display, tipo, rifiutata);
        EXPECT_EQ(display.chiamate, attese) << codiceTipoStampante(tipo).toStdString();
    }
}

// The stored code reaches the same writer as its type; a code not known reaches none.
TEST(DisplayStampante, ilCodiceMemorizzatoScegliePerIlSuoTipo)
{
    const std::pair<const char*, QStringList> casi[] = {
        {"1", {QStringLiteral("XONXOFFc PANE 1.5")}},
        {"4", {QStringLiteral("DRAVENOL riga 4")}},
        {"7", {QStringLiteral("ORVIZIR PANE 1.5")}},
        {"2", {}},
        {"5", {}},
    };
    for (const auto& [codice, attese] : casi) {
        DisplayRegistrato display;
        mostraRigaSuDisplay(display, QString::fromLatin1(codice), scritta);
        EXPECT_EQ(display.chiamate, attese) << codice;
    }
}

}  // namespace
