#include "venditaOrvi.h"

#include <QFrame>

namespace {

TEST_F(VenditaOrvi, unaVenditaDalRepartoAlloScontrinoChiuso)
{
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    digita(QStringLiteral("1250"));
    premi("rep1");
    dispositivo.azzeraRegistrazioni();
    premi("pagam");
    ASSERT_TRUE(controllo<QFrame>("pagamento")->isVisible()) << msgBox.testi().join('\n').toStdString();
    ASSERT_FALSE(dispositivo.comandi().isEmpty());
    EXPECT_EQ(dispositivo.comandi().first(), QStringLiteral("7/0/1/CONTROLLO STAMPANTE/"));
    digita(QStringLiteral("2000"));
    premi("pagCon");
    premi("stampa");
    EXPECT_TRUE(msgBox.testi().isEmpty()) << msgBox.testi().join('\n').toStdString();

    const QList<QVariantList> scritte = righe(42, QStringLiteral("tiporecord, totrig, bflag1, bflag3"));
    const QList<QVariantList> attese{
        {2, 12.5, "F", "S"}, {13, 12.5, "F", "S"}, {17, 20.0, "F", "S"}, {18, 7.5, "F", "S"}};
    EXPECT_EQ(scritte, attese);
    EXPECT_TRUE(dispositivo.comandi().join(' ').contains(QStringLiteral("12.50")))
        << dispositivo.comandi().join('\n').toStdString();
    EXPECT_EQ(valore(QStringLiteral("SELECT contanti FROM totali WHERE nrcassa = 1")).toDouble(), 12.5);
    EXPECT_EQ(valore(QStringLiteral("SELECT incasso FROM reparti WHERE reparto = 1")).toDouble(), 12.5);
    EXPECT_EQ(valore(QStringLiteral("SELECT tot_scontrini FROM commessi WHERE codcommesso = 1")).toInt(), 6);
    EXPECT_EQ(valore(QStringLiteral("SELECT ultnum FROM numeri WHERE tipo = 'RI' AND anno = 2024")).toInt(), 42);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
    EXPECT_EQ(casella("cow"), "12,50");
}

// A device that does not answer: the probe stops the payment key with its message and nothing is written.
TEST_F(VenditaOrvi, Lento_dispositivoMutoFermaIlPagamento)
{
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    digita(QStringLiteral("1250"));
    premi("rep1");
    dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::silenzio);
    premi("contanti");
    EXPECT_EQ(msgBox.testi(),
              QStringList{QStringLiteral("Stampante Fiscale non collegata,controllare lo stato della stampante")});
    EXPECT_EQ(righe(42, QStringLiteral("bns")).size(), 1);
    EXPECT_TRUE(controllo<QLineEdit>("eanw")->isEnabled());
}

}  // namespace
