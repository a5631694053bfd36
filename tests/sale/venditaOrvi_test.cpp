#include "venditaOrvi.h"

#include "printing/controlloOrvi.h"
#include "printing/dispositivoFiscale.h"
#include "shell/formShell.h"
#include "till/stampaInSospeso.h"
#include "till/saldoCassa.h"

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

// A department key reads its amount by the one rule: "1.2.3" is refused and writes nothing, "2.50" is
// 2,50 and "1.234" is 1.234,00, and the device is sent the amounts that are stored.
TEST_F(VenditaOrvi, importiConPuntiSulReparto)
{
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    digita(QStringLiteral("1.2.3"));
    premi("rep1");
    EXPECT_EQ(msgBox.testi(), QStringList{QStringLiteral("ATTENZIONE!!! Prima devi inserire l'importo...")});
    EXPECT_TRUE(righe(42, QStringLiteral("tiporecord")).isEmpty());
    digita(QStringLiteral("2.50"));
    premi("rep1");
    digita(QStringLiteral("1.234"));
    premi("rep1");
    dispositivo.azzeraRegistrazioni();
    premi("pagam");
    premi("pagCon");
    premi("stampa");
    EXPECT_EQ(msgBox.testi().size(), 1) << msgBox.testi().join('\n').toStdString();
    const QList<QVariantList> vendite = righe(42, QStringLiteral("tiporecord, totrig"));
    ASSERT_GE(vendite.size(), 2);
    EXPECT_EQ(vendite[0], (QVariantList{2, 2.5}));
    EXPECT_EQ(vendite[1], (QVariantList{2, 1234.0}));
    const QString comandi = dispositivo.comandi().join('\n');
    EXPECT_TRUE(comandi.contains(QStringLiteral("/2.50/"))) << comandi.toStdString();
    EXPECT_TRUE(comandi.contains(QStringLiteral("/1234.00/"))) << comandi.toStdString();
    EXPECT_FALSE(comandi.contains(QStringLiteral("1.234"))) << comandi.toStdString();
}

// The drawer command goes to drawer 1 or 2 only: a device refuses any other, so a till without a
// valid drawer number sends none and its receipt prints all the same.
TEST_F(VenditaOrvi, cassettoSoloUnoODue)
{
    const struct {
        int cassetto;
        const char* comando;  // nullptr: no drawer command
    } casi[] = {{0, nullptr}, {1, "q/1/"}, {2, "q/2/"}, {3, nullptr}};
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    for (const auto& caso : casi) {
        statoCondiviso().numeroCassetto = caso.cassetto;
        digita(QStringLiteral("1250"));
        premi("rep1");
        dispositivo.azzeraRegistrazioni();
        premi("pagam");
        premi("pagCon");
        premi("stampa");
        QStringList cassetto;
        for (const QString& comando : dispositivo.comandi())
            if (comando.startsWith(QLatin1String("q/"))) cassetto << comando;
        EXPECT_EQ(cassetto, caso.comando ? QStringList{QString::fromLatin1(caso.comando)} : QStringList())
            << caso.cassetto;
    }
    EXPECT_TRUE(msgBox.testi().isEmpty()) << msgBox.testi().join('\n').toStdString();
    EXPECT_EQ(statoCondiviso().numeroDocumento, 46);
}

// A device that does not answer: the probe stops the payment key with its message and nothing is written.
TEST_F(VenditaOrvi, dispositivoMutoFermaIlPagamento)
{
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    digita(QStringLiteral("1250"));
    premi("rep1");
    dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::silenzio);
    premi("contanti");
    EXPECT_EQ(msgBox.testi(),
              QStringList{QStringLiteral("Stampante Fiscale non collegata,controllare lo stato della stampante")});
    ASSERT_EQ(msgBox.mostrati().size(), 1);
    EXPECT_TRUE(msgBox.mostrati()[0].diSistema);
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

// A device that falls silent at the pre-bill's first line may have taken it, its reply lost: the
// pre-bill stays held with its stop unknown and its receipt unbooked; once the device answers, the
// pre-bill is printed and booked once.
TEST_F(VenditaOrvi, precontoSenzaRispostaRestaAperto)
{
    db::esegui(base.dati(), QStringLiteral("UPDATE commessi SET ristampa_scontrino = '1', preco = '1'"));
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    digita(QStringLiteral("1250"));
    premi("rep1");
    dispositivo.taciDa(QStringLiteral("7/1/"));
    msgBox.rispondi(1).rispondi(rispostaMsg::no);
    premi("ristampa");
    EXPECT_TRUE(msgBox.testi().contains(
        QStringLiteral("ATTENZIONE!!! Lo scontrino è in stampa: ripetere la stampa o usare la chiusura forzata...")))
        << msgBox.testi().join('\n').toStdString();
    EXPECT_TRUE(documentoSulDispositivo(base.dati()));
    for (const QVariantList& r : righe(42, QStringLiteral("bflag1"))) EXPECT_EQ(r.value(0), QString());
    EXPECT_EQ(statoCondiviso().numeroDocumento, 42);

    dispositivo.riaccendi();
    MsgBoxScriptata seconda;
    seconda.rispondi(1);
    premi("ristampa");
    EXPECT_EQ(righe(42, QStringLiteral("tiporecord, bflag1, bflag3")),
              (QList<QVariantList>{{2, "P", "S"}, {13, "P", "S"}, {17, "P", "S"}}));
    EXPECT_EQ(valore(QStringLiteral("SELECT tot_scontrini FROM commessi WHERE codcommesso = 1")).toInt(), 6);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
    // One pre-bill ended on the device (the end of whatever text the silence left open ends none).
    EXPECT_EQ(dispositivo.documento().testiChiusi(), 1) << dispositivo.eseguiti().join('\n').toStdString();
    EXPECT_FALSE(documentoSulDispositivo(base.dati()));
}

// The lists and documents opened from the sale screen drive the device through the till's one link:
// the link the display holds open while a receipt is rung up is closed for them, and they open it.
TEST_F(VenditaOrvi, unFormApertoDalleFunzioniTrovaLaStampanteLibera)
{
    statoCondiviso().escludiDisplay = QStringLiteral("0");
    bool chiuso = false;
    bool collegato = false;
    registraForm(FormCassa::ristampa03, [&chiuso, &collegato](QWidget*) {
        ControlloOrvi& orvi = DispositivoFiscale::cassa().orvi();
        chiuso = !orvi.aperto();
        collegato = orvi.inizializza(statoCondiviso());
    });
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    digita(QStringLiteral("1250"));
    premi("rep1");
    ASSERT_FALSE(dispositivo.comandi().isEmpty()) << "display line";
    EXPECT_TRUE(DispositivoFiscale::cassa().orvi().aperto());
    schermo->mostraFunzioni();
    premi("MyButton4");
    formShell().aperturaForm.erase(FormCassa::ristampa03);
    EXPECT_TRUE(chiuso);
    EXPECT_TRUE(collegato);
}

// The device stops answering at the receipt's footer: the receipt waits in part on the device, booked
// nowhere, and no key changes it. Then either the next print goes on from the footer, or the forced
// close ends it; either way the device has every command once and the receipt is booked once.
class ScontrinoInParte : public VenditaOrvi, public ::testing::WithParamInterface<bool> {
protected:
    void interrompiAlPiede()
    {
        tempiOrvi = tempiOrviBrevi;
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

TEST_P(ScontrinoInParte, riprendeOChiudeSenzaRipetere)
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
        // Back from the payments, which stay stored, to the troubleshooting panel.
        premi("pagam");
        premi("Command2");
        EXPECT_TRUE(controllo<QFrame>("home")->isVisible());
        msgBox.rispondi(rispostaMsg::si);
        premi("funz");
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
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1250});
    QStringList comandi = dispositivo.comandi();
    // The device fell silent with the footer on its way: whether it took it is unknown, so the retry
    // voided the receipt and printed it anew whole.
    if (!chiusuraForzata) comandi = dispositivo.eseguiti().mid(dispositivo.eseguiti().lastIndexOf(QStringLiteral("+/")) + 1);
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

// The close against a device that fails at each place of the receipt, then the retry: the device
// executes every command of the receipt once and in order, the stored receipt is booked once, and the
// till's totals are those a fresh calculation gives.
struct GuastoChiusura {
    const char* nome;
    const char* comando;  // the first command that fails
    const char* errore;   // the device's refusal; empty: it falls silent there
};

class ChiusuraInterrotta : public VenditaOrvi, public ::testing::WithParamInterface<GuastoChiusura> {};

TEST_P(ChiusuraInterrotta, laRipresaStampaOgniComandoUnaVolta)
{
    const GuastoChiusura& guasto = GetParam();
    tempiOrvi = tempiOrviBrevi;
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    digita(QStringLiteral("1250"));
    premi("rep1");
    digita(QStringLiteral("300"));
    premi("rep1");
    dispositivo.azzeraRegistrazioni();
    if (*guasto.errore) {
        SimulatoreOrvi::RispostaComando rifiuto;
        rifiuto.errore = guasto.errore;
        dispositivo.rifiuta(QString::fromLatin1(guasto.comando), rifiuto, 1);
    } else {
        dispositivo.taciDa(QString::fromLatin1(guasto.comando));
    }
    msgBox.rispondi(rispostaMsg::no);
    premi("pagam");
    premi("stampa");
    ASSERT_EQ(statoCondiviso().numeroDocumento, 42) << msgBox.testi().join('\n').toStdString();
    EXPECT_EQ(valore(QStringLiteral("SELECT COALESCE(incasso, 0) FROM reparti WHERE reparto = 1")).toDouble(), 0.0);

    dispositivo.riaccendi();
    premi("pagam");
    premi("stampa");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43) << msgBox.testi().join('\n').toStdString();

    // The display, the drawer and the door's end of a text the status cannot show, sent before a receipt
    // goes anew to a device that holds nothing, are no commands of the receipt.
    QStringList documento;
    for (const QString& comando : dispositivo.eseguiti())
        if (!comando.startsWith(QStringLiteral("7/0/")) && !comando.startsWith(QStringLiteral("q/"))
            && comando != QStringLiteral("m/"))
            documento << comando;
    EXPECT_LE(dispositivo.eseguiti().count(QStringLiteral("m/")), 1);
    // Where the device fell silent, whether it took the command is unknown: what it held was voided and
    // the receipt printed anew whole.
    if (!*guasto.errore) documento = documento.mid(documento.lastIndexOf(QStringLiteral("+/")) + 1);
    EXPECT_EQ(dispositivo.documento().totaliChiusi(), QList<qint64>{1550});
    EXPECT_FALSE(dispositivo.documento().aperto());
    ASSERT_EQ(documento.size(), 5) << documento.join('\n').toStdString();
    EXPECT_EQ(documento[0], QStringLiteral("W/"));
    EXPECT_TRUE(documento[1].startsWith(QStringLiteral("3/S/ALIMENTARI//1/12.50/")));
    EXPECT_TRUE(documento[2].startsWith(QStringLiteral("3/S/ALIMENTARI//1/3.00/")));
    EXPECT_TRUE(documento[3].startsWith(QStringLiteral("j/")));
    EXPECT_EQ(documento[4], QStringLiteral("5/1/15.50////"));

    EXPECT_EQ(righe(42, QStringLiteral("tiporecord, totrig, bflag1")),
              (QList<QVariantList>{{2, 12.5, "F"}, {2, 3.0, "F"}, {13, 15.5, "F"}, {17, 15.5, "F"}}));
    EXPECT_EQ(valore(QStringLiteral("SELECT incasso FROM reparti WHERE reparto = 1")).toDouble(), 15.5);
    EXPECT_EQ(valore(QStringLiteral("SELECT tot_scontrini FROM commessi WHERE codcommesso = 1")).toInt(), 6);
    const TotaliCassa freschi = SaldoCassa().leggiTotali(base.dati(), 1, 1);
    EXPECT_EQ(valore(QStringLiteral("SELECT contanti FROM totali WHERE nrcassa = 1")).toDouble(),
              freschi.contanti.toDouble());
    EXPECT_EQ(valore(QStringLiteral("SELECT saldo FROM totali WHERE nrcassa = 1")).toDouble(),
              freschi.saldo.toDouble());
    EXPECT_EQ(freschi.contanti, Valuta::daDouble(15.5));
}

INSTANTIATE_TEST_SUITE_P(Punti, ChiusuraInterrotta,
                         ::testing::Values(GuastoChiusura{"primoComando", "W/", ""},
                                           GuastoChiusura{"rigaDiMezzo", "3/S/ALIMENTARI//1/3.00", ""},
                                           GuastoChiusura{"pagamentoRifiutato", "5/1/", "15"},
                                           GuastoChiusura{"ultimoComando", "5/1/", ""}),
                         [](const ::testing::TestParamInfo<GuastoChiusura>& info) {
                             return std::string(info.param.nome);
                         });

}  // namespace
