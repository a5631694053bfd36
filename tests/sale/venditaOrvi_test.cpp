#include "venditaOrvi.h"

#include "printing/controlloOrvi.h"
#include "shell/formShell.h"

#include <QFrame>

#include <algorithm>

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

// A device that does not answer leaves the pre-bill's receipt open and unbooked; once it answers, the
// next pre-bill prints it and books it once.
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
    // Nothing of it reached the device: the receipt is unpaid again.
    EXPECT_EQ(righe(42, QStringLiteral("tiporecord, bflag1, bflag3")), (QList<QVariantList>{{2, "", "P"}}));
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

// The device stops answering at the receipt's footer: the receipt waits in part on the device, booked
// nowhere, and no key changes it. Then either the next print goes on from the footer, or the forced
// close ends it; either way the device has every command once and the receipt is booked once.
class ScontrinoInParte : public VenditaOrvi, public ::testing::WithParamInterface<bool> {
protected:
    void interrompiAlPiede()
    {
        ASSERT_TRUE(apri());
        digita(QStringLiteral("1250"));
        premi("rep1");
        dispositivo.azzeraRegistrazioni();
        // The probe, the drawer, "W/" and the sale; then the line stays silent.
        dispositivo.accodaEnq(SimulatoreOrvi::RispostaEnq::ack, 4);
        dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::silenzio);
        msgBox.rispondi(rispostaMsg::no);
        premi("contanti");
        dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::ack);
    }
    double incasso() const
    {
        return valore(QStringLiteral("SELECT COALESCE(incasso, 0) FROM reparti WHERE reparto = 1")).toDouble();
    }

    MsgBoxScriptata msgBox;
};

TEST_P(ScontrinoInParte, Lento_riprendeOChiudeSenzaRipetere)
{
    const bool chiusuraForzata = GetParam();
    interrompiAlPiede();
    const QString inStampa =
        QStringLiteral("ATTENZIONE!!! Lo scontrino è in stampa: ripetere la stampa o usare la chiusura forzata...");
    ASSERT_FALSE(msgBox.testi().isEmpty());
    EXPECT_EQ(msgBox.testi().last(), inStampa) << msgBox.testi().join('\n').toStdString() << "\n"
                                               << dispositivo.comandi().join('\n').toStdString();
    EXPECT_EQ(statoCondiviso().numeroDocumento, 42);
    EXPECT_EQ(incasso(), 0.0);
    const int righeStampate = righe(42, QStringLiteral("bns")).size();

    digita(QStringLiteral("300"));
    premi("rep1");
    EXPECT_EQ(msgBox.testi().last(), inStampa);
    schermo->mostraFunzioni();
    premi("annSco");
    EXPECT_EQ(msgBox.testi().last(), inStampa);
    EXPECT_EQ(righe(42, QStringLiteral("bns")).size(), righeStampate);

    if (chiusuraForzata) {
        msgBox.rispondi(rispostaMsg::si);
        premi("info");
        premi("MyButton1");
    } else {
        premi("pagam");
        premi("stampa");
    }
    for (const QVariantList& r : righe(42, QStringLiteral("bflag1, bflag3")))
        EXPECT_EQ(r, (QVariantList{"F", "S"})) << msgBox.testi().join('\n').toStdString();
    EXPECT_EQ(incasso(), 12.5);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
    const QStringList comandi = dispositivo.comandi();
    const auto volte = [&](const QString& inizio) {
        return std::count_if(comandi.begin(), comandi.end(), [&](const QString& c) { return c.startsWith(inizio); });
    };
    // The forced close ends the receipt where the device stopped: no footer.
    for (const QString& inizio : {QStringLiteral("W/"), QStringLiteral("3/S/"), QStringLiteral("j/")})
        EXPECT_EQ(volte(inizio), chiusuraForzata && inizio == QStringLiteral("j/") ? 0 : 1)
            << inizio.toStdString() << "\n"
            << comandi.join('\n').toStdString();
    EXPECT_EQ(comandi.last(), chiusuraForzata ? QStringLiteral("5/1/0////") : QStringLiteral("5/1/12.50////"));
}

INSTANTIATE_TEST_SUITE_P(Fine, ScontrinoInParte, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "chiusuraForzata" : "ripresa");
                         });

}  // namespace
