#include "venditaOrvi.h"

#include "printing/controlloOrvi.h"
#include "shell/formShell.h"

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

// The reprint menu's pre-bill: nothing on the display, the document through the control, the lines
// closed as a pre-bill and the next number ready.
TEST_F(VenditaOrvi, precontoDalMenuRistampa)
{
    db::esegui(base.dati(), QStringLiteral("UPDATE commessi SET ristampa_scontrino = '1', preco = '1'"));
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    digita(QStringLiteral("1250"));
    premi("rep1");
    dispositivo.azzeraRegistrazioni();
    msgBox.rispondi(1);
    premi("ristampa");
    EXPECT_EQ(msgBox.testi(), QStringList{QStringLiteral("            Scegliere una delle operazioni indicate.")});
    // Paper only: no line goes to the device's customer display.
    for (const QString& comando : dispositivo.comandi())
        EXPECT_FALSE(comando.startsWith(QStringLiteral("7/0/"))) << comando.toStdString();
    EXPECT_TRUE(dispositivo.comandi().join(' ').contains(QStringLiteral("12,50")))
        << dispositivo.comandi().join('\n').toStdString();
    EXPECT_EQ(righe(42, QStringLiteral("tiporecord, bflag1, bflag3")),
              (QList<QVariantList>{{2, "P", "S"}, {13, "P", "S"}, {17, "P", "S"}}));
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// A device that does not answer leaves the pre-bill's receipt open; once it answers, the next pre-bill
// prints it and books nothing a second time.
TEST_F(VenditaOrvi, Lento_precontoSenzaRispostaRestaAperto)
{
    db::esegui(base.dati(), QStringLiteral("UPDATE commessi SET ristampa_scontrino = '1', preco = '1'"));
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    digita(QStringLiteral("1250"));
    premi("rep1");
    dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::silenzio);
    msgBox.rispondi(1).rispondi(rispostaMsg::no);
    premi("ristampa");
    EXPECT_TRUE(
        msgBox.testi().contains(QStringLiteral("ATTENZIONE!!! Lo scontrino non è stato stampato e resta aperto...")))
        << msgBox.testi().join('\n').toStdString();
    EXPECT_EQ(righe(42, QStringLiteral("tiporecord, bflag1, bflag3")),
              (QList<QVariantList>{{2, "", "P"}, {13, "", "P"}, {17, "", "P"}}));
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, statoScontrino::aperto);

    dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::ack);
    MsgBoxScriptata seconda;
    seconda.rispondi(1);
    premi("ristampa");
    EXPECT_EQ(righe(42, QStringLiteral("tiporecord, bflag1, bflag3")),
              (QList<QVariantList>{{2, "P", "S"}, {13, "P", "S"}, {17, "P", "S"}}));
    EXPECT_EQ(valore(QStringLiteral("SELECT tot_scontrini FROM commessi WHERE codcommesso = 1")).toInt(), 6);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// The lists and documents opened from the sale screen drive the device through a link of their own:
// the link the display holds while a receipt is rung up is closed for them (the device's port is
// held once).
TEST_F(VenditaOrvi, unFormApertoDalleFunzioniTrovaLaStampanteLibera)
{
    statoCondiviso().escludiDisplay = QStringLiteral("0");
    bool collegato = false;
    registraForm(FormCassa::ristampa03, [&collegato](QWidget*) {
        ControlloOrvi proprio;
        collegato = proprio.inizializza(statoCondiviso());
    });
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    digita(QStringLiteral("1250"));
    premi("rep1");
    ASSERT_FALSE(dispositivo.comandi().isEmpty()) << "display line";
    schermo->mostraFunzioni();
    premi("MyButton4");
    formShell().aperturaForm.erase(FormCassa::ristampa03);
    EXPECT_TRUE(collegato);
}

}  // namespace
