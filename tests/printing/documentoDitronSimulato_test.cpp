#include "support/documentoDitronSimulato.h"

#include <gtest/gtest.h>

namespace {

// The Ditron printer stand-in refuses what a real printer refuses, so that a test of the till cannot
// pass on leniency: each case is the lines before (all taken), then the line that must be refused.
TEST(DocumentoDitronSimulato, RifiutaCioCheUnaStampanteVeraRifiuta)
{
    struct Caso {
        QStringList prima;
        QString rifiutata;
    };
    const QString vendita = QStringLiteral("VEND DES='PANE', PREZZO=150, REP=1 ");
    const Caso casi[] = {
        {{}, QStringLiteral("CHIUS T=1, IMP=150")},
        {{}, QStringLiteral("SCONTO VALORE=50, DESCR='X'")},
        {{}, QStringLiteral("PRMSG RIGA='X'")},
        {{}, QStringLiteral("NOFIS RIGA='X'")},
        {{}, QStringLiteral("NOFIS CHIUDI")},
        {{QStringLiteral("NOFIS APRI")}, vendita},
        {{QStringLiteral("NOFIS APRI")}, QStringLiteral("CHIUS T=1")},
        {{QStringLiteral("NOFIS APRI")}, QStringLiteral("NOFIS APRI")},
        {{vendita}, QStringLiteral("NOFIS APRI")},
        {{vendita}, QStringLiteral("CHIAVE REG")},
        {{vendita}, QStringLiteral("FATTURA TIPO=2, NOME1='X'")},
        {{}, QStringLiteral("STAMPA TUTTO")},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.rifiutata.toStdString());
        DocumentoDitronSimulato d;
        for (const QString& riga : caso.prima) ASSERT_TRUE(d.ricevi(riga));
        EXPECT_FALSE(d.ricevi(caso.rifiutata));
        EXPECT_EQ(d.rifiuti().size(), 1);
    }
}

// A receipt ends when its payments cover it; an invoice's net lines get their department's VAT; a text
// keeps its lines; switched off, the printer loses what it holds open.
TEST(DocumentoDitronSimulato, DocumentiChiusi)
{
    DocumentoDitronSimulato d;
    for (const char* riga : {"RESPRN", "CLEAR", "CHIAVE REG", "VEND DES='PANE', PREZZO=150, REP=1 , QTY=3",
                             "SCONTO VALORE=50, DESCR='X', SUBT", "CHIUS T=3, IMP=100", "CHIUS T=1", "RESPRN",
                             "PROG", "FATTURA TIPO=2, NOME1='Spett: X'", "VEND REP=3, QTY=1, PREZZO=1025, DES='A'",
                             "CHIUS T=1", "NOFIS  APRI", "NOFIS RIGA='dell''art.1'", "NOFIS CHIUDI",
                             "VEND DES='PANE', PREZZO=150, REP=1 "})
        ASSERT_TRUE(d.ricevi(QString::fromUtf8(riga))) << riga;
    d.spegni();
    EXPECT_FALSE(d.aperto());
    const QList<DocumentoDitronSimulato::Finito> finiti = d.finiti();
    ASSERT_EQ(finiti.size(), 3);
    EXPECT_EQ(finiti[0].totale, 400);
    EXPECT_EQ(finiti[1].tipo, DocumentoDitronSimulato::Finito::Tipo::fattura);
    EXPECT_EQ(finiti[1].totale, 1250);
    EXPECT_EQ(finiti[2].righe, QStringList{QStringLiteral("dell'art.1")});
}

}  // namespace
