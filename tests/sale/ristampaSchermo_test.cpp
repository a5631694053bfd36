#include "pagamentoSchermo.h"

#include "printing/stampaDravenol.h"
#include "shell/autorizza01.h"
#include "support/coppiaPty.h"
#include "support/stampanteXonXoffSimulata.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

namespace {

const QString sceltaOperazione = QStringLiteral("            Scegliere una delle operazioni indicate.");
const QString nessunPrecedente = QStringLiteral("Non esiste uno scontrino precedente...");
const QString nonStampato = QStringLiteral("ATTENZIONE!!! Lo scontrino non è stato stampato e resta aperto...");
const QString perRiprovare =
    QStringLiteral("Errore communicazione con la stampante. Per riprovare l'ultima operazione, cliccare su SI.");

// The reprint menu of the sale screen; the Custom printer, when a test uses it, on a pty at COM 5.
class RistampaSchermo : public PagamentoSchermo {
protected:
    void SetUp() override
    {
        PagamentoSchermo::SetUp();
        db::esegui(base.dati(),
                   QStringLiteral("UPDATE commessi SET ristampa_scontrino = '1', nofisca = '1', preco = '1'"));
    }

    // PASTA sold, the menu opened and answered with `scelta`.
    void ristampa(int scelta, MsgBoxScriptata& msgBox, bool vendita = true)
    {
        if (vendita) vendi(codicePasta);
        stampante.leggi(20);  // what the sale itself sent (the Dravenol line, the display)
        msgBox.rispondi(scelta);
        premi("ristampa");
    }

    QList<QVariantList> stati(int numero) const { return righe(numero, QStringLiteral("tiporecord, bflag1, bflag3")); }

    void usaStampantePty() const
    {
        statoCondiviso().tipoStampante = TipoStampante::xonXoffCustom;
        statoCondiviso().portaStampante = 5;
    }

    StampanteXonXoffSimulata stampante;
    VariabileAmbiente com5{"VESK_COM5", stampante.percorso().toLocal8Bit()};
};

QList<QVariantList> chiuse(const QString& stato) { return {{3, stato, "S"}, {13, stato, "S"}, {17, stato, "S"}}; }

// Pre-bill and non-fiscal receipt close the receipt on every printer type; only the types with a
// non-fiscal writer print.
TEST_F(RistampaSchermo, precontoENonFiscalePerTipo)
{
    struct Caso {
        TipoStampante tipo;
        bool stampa;
    };
    // Type "4" is not here: its sale lines reach the printer as they are sold (below).
    const Caso casi[] = {{TipoStampante::senzaStampa, false},
                         {TipoStampante::nessuna, false},
                         {TipoStampante::xonXoffCustom, true}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(codiceTipoStampante(caso.tipo).toStdString());
        statoCondiviso().tipoStampante = caso.tipo;
        statoCondiviso().portaStampante = 5;
        ASSERT_TRUE(apri());
        const int primo = statoCondiviso().numeroDocumento;
        for (const auto& [scelta, stato] : {std::pair{1, QStringLiteral("P")}, std::pair{7, QStringLiteral("N")}}) {
            const int numero = statoCondiviso().numeroDocumento;
            MsgBoxScriptata msgBox;
            ristampa(scelta, msgBox);
            const QByteArray stampato = stampante.leggi(50);
            EXPECT_EQ(msgBox.testi(), QStringList{sceltaOperazione});
            EXPECT_EQ(stati(numero), chiuse(stato)) << scelta;
            EXPECT_EQ(statoCondiviso().numeroDocumento, numero + 1);
            EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, statoScontrino::chiuso);
            EXPECT_EQ(stampato.contains("PASTA"), caso.stampa) << stampato.toStdString();
        }
        EXPECT_EQ(statoCondiviso().numeroDocumento, primo + 2);
        delete schermo.data();
    }
}

// The Dravenol printer holds the receipt open from its first sale line, and has no non-fiscal writer: a
// pre-bill or non-fiscal receipt would book the sale while the printer keeps its fiscal receipt open, for
// the next sale's lines to join. Both are refused with nothing sent, the sale goes on, and its payment
// ends the printer's receipt at the stored total.
TEST_F(RistampaSchermo, dravenolPrecontoENonFiscaleConLoScontrinoApertoSullaStampante)
{
    statoCondiviso().tipoStampante = TipoStampante::xonXoffDravenol;
    statoCondiviso().portaStampante = 5;
    ASSERT_TRUE(apri());
    vendi(codicePasta);
    stampante.leggi(50);
    ASSERT_TRUE(stampante.stato().scontrinoAperto());
    for (const int scelta : {1, 7}) {
        MsgBoxScriptata msgBox;
        msgBox.rispondi(scelta);
        premi("ristampa");
        EXPECT_EQ(msgBox.testi(), (QStringList{sceltaOperazione, messaggioScontrinoApertoInDiretta()})) << scelta;
        EXPECT_TRUE(stampante.leggi(50).isEmpty());
        EXPECT_EQ(stati(42), (QList<QVariantList>{{3, "", "P"}})) << scelta;
        EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, statoScontrino::aperto);
    }
    MsgBoxScriptata msgBox;
    premi("contanti");
    EXPECT_TRUE(msgBox.testi().isEmpty()) << msgBox.testi().join('\n').toStdString();
    EXPECT_EQ(stampante.stato().totaliChiusi(), QList<qint64>{1250});
    EXPECT_FALSE(stampante.stato().aperto());
    EXPECT_EQ(stati(42), chiuse(QStringLiteral("F")));
}

// Annulla, the close box, and a choice the receipt's state does not allow do nothing, silently.
TEST_F(RistampaSchermo, sceltaSenzaEffetto)
{
    ASSERT_TRUE(apri());
    for (const int scelta : {2, 0, 4}) {
        MsgBoxScriptata msgBox;
        ristampa(scelta, msgBox, scelta == 2);
        EXPECT_EQ(msgBox.testi(), QStringList{sceltaOperazione}) << scelta;
        EXPECT_EQ(stati(42), (QList<QVariantList>{{3, "", "P"}})) << scelta;
    }
    // No receipt open: no pre-bill.
    db::esegui(base.dati(), QStringLiteral("DELETE FROM movimenti"));
    delete schermo.data();
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    ristampa(1, msgBox, false);
    EXPECT_EQ(msgBox.testi(), QStringList{sceltaOperazione});
    EXPECT_TRUE(stati(42).isEmpty());
}

// Without the pre-bill right the supervisor is asked; refused, nothing is booked.
TEST_F(RistampaSchermo, dirittoRifiutato)
{
    db::esegui(base.dati(), QStringLiteral("UPDATE commessi SET preco = '0'"));
    ASSERT_TRUE(apri());
    vendi(codicePasta);
    MsgBoxScriptata msgBox;
    msgBox.rispondi(1);
    int richieste = 0;
    QTimer::singleShot(0, [&richieste] {
        if (auto* finestra = qobject_cast<autorizza01*>(QApplication::activeModalWidget())) {
            ++richieste;
            finestra->Command2()->click();
        }
    });
    premi("ristampa");
    EXPECT_EQ(richieste, 1);
    EXPECT_EQ(stati(42), (QList<QVariantList>{{3, "", "P"}}));
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, statoScontrino::aperto);
}

// A pre-bill the printer did not take leaves the receipt open and unpaid after one retry; the next one
// prints it and books it once.
TEST_F(RistampaSchermo, precontoNonStampatoRestaAperto)
{
    statoCondiviso().tipoStampante = TipoStampante::xonXoffCustom;
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    vendi(codicePasta);
    msgBox.rispondi(1).rispondi(rispostaMsg::si);
    premi("ristampa");
    EXPECT_EQ(msgBox.testi(), (QStringList{sceltaOperazione, perRiprovare, nonStampato}));
    EXPECT_EQ(stati(42), (QList<QVariantList>{{3, "", "P"}}));
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, statoScontrino::aperto);

    statoCondiviso().portaStampante = 5;
    MsgBoxScriptata seconda;
    seconda.rispondi(1);
    premi("ristampa");
    EXPECT_TRUE(stampante.leggi(50).contains("PASTA"));
    EXPECT_EQ(stati(42), chiuse(QStringLiteral("P")));
    EXPECT_EQ(valore(QStringLiteral("SELECT tot_scontrini FROM commessi WHERE codcommesso = 1")).toInt(), 6);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
}

// The copy of the previous receipt prints it and leaves a new receipt; with none it stops after
// saying so once.
TEST_F(RistampaSchermo, copiaDelPrecedente)
{
    usaStampantePty();
    ASSERT_TRUE(apri());
    {
        MsgBoxScriptata msgBox;
        ristampa(4, msgBox, false);
        EXPECT_EQ(msgBox.testi(), (QStringList{sceltaOperazione, nessunPrecedente}));
        EXPECT_TRUE(stampante.leggi(50).isEmpty());
    }
    {
        MsgBoxScriptata msgBox;
        ristampa(7, msgBox);
        stampante.leggi(50);
    }
    MsgBoxScriptata msgBox;
    ristampa(4, msgBox, false);
    EXPECT_EQ(msgBox.testi(), QStringList{sceltaOperazione});
    EXPECT_TRUE(stampante.leggi(50).contains("PASTA"));
    EXPECT_FALSE(schermo->stato().richiamoUltimoScontrino);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
    EXPECT_EQ(stati(42), chiuse(QStringLiteral("N")));
}

// On printer type "3" the copy of the previous receipt never takes the place of a document the driver
// program has not taken yet: the receipt just closed waits in the command file, whole, and the copy
// waits for it, offered again.
TEST_F(RistampaSchermo, copiaDelPrecedenteNonTogliendoIlFileInAttesa)
{
    statoCondiviso().tipoStampante = TipoStampante::orviDriver;
    statoCondiviso().fileScontrinoOrvi = base.cartella() + QStringLiteral("/orvi/scontrino.tx");
    ASSERT_TRUE(QDir().mkpath(base.cartella() + QStringLiteral("/orvi")));
    ASSERT_TRUE(apri());
    vendi(codicePasta);
    premi("contanti");
    QFile file(statoCondiviso().fileScontrinoOrvi);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray scontrino = file.readAll();
    file.close();
    ASSERT_TRUE(scontrino.startsWith("W/\r\n"));

    MsgBoxScriptata msgBox;
    ristampa(4, msgBox, false);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), scontrino);
    EXPECT_EQ(msgBox.testi(), (QStringList{sceltaOperazione, perRiprovare}));
    EXPECT_EQ(stati(42), chiuse(QStringLiteral("F")));
}

// The troubleshooting panel's forced close asks first; "No" sends nothing.
TEST_F(RistampaSchermo, chiusuraForzataChiedeConferma)
{
    usaStampantePty();
    // The receipt the key is for, stuck on the printer: a sale, no payment.
    stampante.haGiaRicevuto("\"PANE\"120H1R");
    ASSERT_TRUE(apri());
    premi("funz");
    premi("info");
    for (const int risposta : {rispostaMsg::no, rispostaMsg::si}) {
        MsgBoxScriptata msgBox;
        msgBox.rispondi(risposta);
        premi("MyButton1");
        EXPECT_EQ(msgBox.testi(),
                  QStringList{QStringLiteral("Questa funzione forza la chiusura dello scontrino se sul display è "
                                             "presente un importo. Vuoi procedere?")});
        EXPECT_EQ(stampante.leggi(50), risposta == rispostaMsg::si ? QByteArray("K1T") : QByteArray());
    }
}

}  // namespace
