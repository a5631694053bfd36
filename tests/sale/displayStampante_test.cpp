/*
 * Checks what each printer type code writes on the customer display for one line with a price and
 * the same line without. The recorded texts must match the expected list in content and order.
 */
#include "printing/displayStampante.h"

#include "bancoVendita.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayStampante, ogniTipoDiStampanteHaIlSuoScrittore)
{
    const RigaDisplay scritta{QStringLiteral("PANE"), Valuta::daDouble(1.5), 4};
    // Without a price the expected text ends in a dash, except for type 4, which must add nothing.
    const RigaDisplay rifiutata{QStringLiteral("PANE"), std::nullopt, 4};
    const std::pair<const char*, QStringList> casi[] = {
        {"1", {QStringLiteral("1 PANE 1.5"), QStringLiteral("1 PANE -")}},
        {"3", {QStringLiteral("3 PANE 1.5"), QStringLiteral("3 PANE -")}},
        // The Dravenol printer prints only a line that was stored.
        {"4", {QStringLiteral("4 riga 4")}},
        {"6", {QStringLiteral("6 PANE 1.5"), QStringLiteral("6 PANE -")}},
        {"7", {QStringLiteral("7 PANE 1.5"), QStringLiteral("7 PANE -")}},
        {"2", {}},
        {"5", {}},
    };
    for (const auto& [tipo, attese] : casi) {
        // A new display for each type keeps earlier texts out of the comparison.
        DisplayRegistrato display;
        mostraRigaSuDisplay(display, QString::fromLatin1(tipo), scritta);
        mostraRigaSuDisplay(display, QString::fromLatin1(tipo), rifiutata);
        EXPECT_EQ(display.righe, attese) << tipo;
    }
}

}  // namespace
