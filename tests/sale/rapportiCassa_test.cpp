#include "venditaOrvi.h"

#include "printing/dispositivoFiscale.h"
#include "printing/stampaFatturaOrvi.h"
#include "support/coppiaPty.h"
#include "support/stampanteXonXoffSimulata.h"

#include <QScopeGuard>

#include <chrono>

namespace {

// The sale screen of printer type "7" in front of the device simulator, on a receipt of 32 characters;
// the till's fixed float is 120,00, so "Saldo Cassa" shows 120,00.
class RapportiOrvi : public VenditaOrvi {
protected:
    void SetUp() override
    {
        VenditaOrvi::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        statoCondiviso().larghezzaScontrino = 32;
        db::esegui(base.dati(),
                   QStringLiteral("UPDATE utenti SET fondocassa = 120, dscutente = 'ALIMENTARI DA MARIO' "
                                  "WHERE codutente = 1"));
        db::esegui(base.dati(), QStringLiteral("UPDATE reparti SET incasso = 12.5, \"quantità\" = 5"));
    }

    // The Totali panel as the totale key shows it, "Dichiarato" typed.
    void apriTotali(const QString& dichiarato)
    {
        schermo->cal_saldo();
        schermo->mostraTotali();
        schermo->findChild<QWidget*>(QStringLiteral("dichiaratow"))->setProperty("text", dichiarato);
        dispositivo.azzeraRegistrazioni();
    }

    // What reached the device up to and including the n-th "m/".
    QStringList finoAlDocumento(int n) const
    {
        QStringList comandi;
        for (const QString& comando : dispositivo.comandi()) {
            comandi << comando;
            if (comando == QStringLiteral("m/") && --n == 0) break;
        }
        return comandi;
    }
};

const QStringList totaliReparti{
    QStringLiteral("7/1/1/    STAMPA TOTALI REPARTI/"),
    QStringLiteral("w/1/1/"),
    QStringLiteral("7/1/1/ALIMENTARI/"),
    QStringLiteral("7/1/1/CODICE REPARTO: 1 - IVA: 22/"),
    QStringLiteral("7/1/1/INCASSO: 12,50/"),
    QStringLiteral("7/1/1/ARTICOLI: 5/"),
    QStringLiteral("w/1/1/"),
    QStringLiteral("m/"),
};

// The report of the panel's figures, the department totals after it, and the screen closed.
TEST_F(RapportiOrvi, CambioTurnoTotaliRepartiEUscita)
{
    ASSERT_TRUE(apri());
    apriTotali(QStringLiteral("100,00"));
    MsgBoxScriptata msgBox;

    premi("Command8");

    const QStringList comandi = finoAlDocumento(2);
    ASSERT_EQ(comandi.size(), 28 + totaliReparti.size()) << comandi.join('\n').toStdString();
    EXPECT_EQ(comandi.at(0), QStringLiteral("7/1/2/      ALIMENTARI DA MARIO/"));
    EXPECT_EQ(comandi.at(5), QStringLiteral("7/1/1/## CAMBIO TURNO ##/"));
    EXPECT_EQ(comandi.at(7), QStringLiteral("7/1/1/OPERATORE: MASTER/"));
    EXPECT_EQ(comandi.at(8), QStringLiteral("7/1/1/CASSA NUM. 1/"));
    EXPECT_EQ(comandi.at(20), QStringLiteral("7/1/1/FONDO CASSA:  120,00/"));
    EXPECT_EQ(comandi.at(22), QStringLiteral("7/1/1/SALDO CASSA:  120,00/"));
    EXPECT_EQ(comandi.mid(25, 3),
              (QStringList{QStringLiteral("7/1/1/DICHIARATO:  100,00/"), QStringLiteral("7/1/1/DIFFERENZA:  -20,00/"),
                           QStringLiteral("m/")}));
    EXPECT_EQ(comandi.mid(28), totaliReparti);
    // The row of section signs reaches the device as the Windows-1252 byte.
    EXPECT_TRUE(dispositivo.ricevuto().contains(QByteArray("7/1/1/") + QByteArray(32, '\xA7')));
    EXPECT_TRUE(msgBox.testi().isEmpty()) << msgBox.testi().join('\n').toStdString();
    EXPECT_FALSE(schermo && schermo->isVisible());
    EXPECT_TRUE(menu.isVisible());
}

// An empty "Dichiarato" becomes "0" and prints no declared lines; an open receipt keeps the screen
// open after the reports, as its exit key would.
TEST_F(RapportiOrvi, DichiaratoVuotoEScontrinoAperto)
{
    ASSERT_TRUE(apri());
    digita(QStringLiteral("1250"));
    premi("rep1");
    apriTotali(QString());
    MsgBoxScriptata msgBox;

    premi("Command8");

    const QStringList comandi = finoAlDocumento(2);
    ASSERT_EQ(comandi.size(), 26 + totaliReparti.size()) << comandi.join('\n').toStdString();
    EXPECT_EQ(comandi.at(25), QStringLiteral("m/"));
    EXPECT_EQ(casella("dichiaratow"), QStringLiteral("0"));
    EXPECT_EQ(msgBox.testi(),
              QStringList{
                  QStringLiteral("ATTENZIONE!!! Scontrino aperto. Chiudere prima il conto o eliminare la vendita...")});
    ASSERT_TRUE(schermo);
    EXPECT_TRUE(schermo->isVisible());
    EXPECT_TRUE(controllo<QWidget>("totax")->isVisible());
}

// "Dichiarato" is read as every typed amount: a text that is none, a negative or one beyond the cent
// gets the box's message and nothing reaches the device; "1.234" prints as the thousands it means.
TEST_F(RapportiOrvi, DichiaratoNonImportoRifiutato)
{
    ASSERT_TRUE(apri());
    for (const char* testo : {"abc", "-5", "0,005", "12.", "1e3", "0.500", "1,2,3", "12345678901234567890"}) {
        SCOPED_TRACE(testo);
        apriTotali(QString::fromLatin1(testo));
        MsgBoxScriptata msgBox;

        premi("Command8");

        EXPECT_EQ(msgBox.testi(), QStringList{QStringLiteral("ATTENZIONE!!! Il dichiarato deve essere un importo ...")});
        EXPECT_TRUE(dispositivo.comandi().isEmpty()) << dispositivo.comandi().join('\n').toStdString();
        ASSERT_TRUE(schermo);
        EXPECT_TRUE(controllo<QWidget>("totax")->isVisible());
    }

    apriTotali(QStringLiteral("1.234"));
    MsgBoxScriptata msgBox;
    premi("Command8");
    const QStringList comandi = finoAlDocumento(1);
    ASSERT_EQ(comandi.size(), 28) << comandi.join('\n').toStdString();
    EXPECT_EQ(comandi.mid(25, 2), (QStringList{QStringLiteral("7/1/1/DICHIARATO:  1.234,00/"),
                                               QStringLiteral("7/1/1/DIFFERENZA:  1.114,00/")}));
    EXPECT_TRUE(msgBox.testi().isEmpty()) << msgBox.testi().join('\n').toStdString();
}

// "Controllo Reparti": the question, then the device's figures per department.
TEST_F(RapportiOrvi, ControlloReparti)
{
    db::esegui(base.dati(), QStringLiteral("INSERT INTO reparti (reparto, descrizione, iva) VALUES (7, 'PANE', '04')"));
    ASSERT_TRUE(apri());
    schermo->mostraInfo();
    dispositivo.azzeraRegistrazioni();
    SimulatoreOrvi::RispostaComando reparto;
    reparto.dati = "ALIMENTARI/0/0/0/0/0/1250/";
    dispositivo.accodaComando(reparto);
    MsgBoxScriptata msgBox;
    msgBox.rispondi(rispostaMsg::si);

    premi("MyButton8");

    ASSERT_EQ(msgBox.mostrati().size(), 1);
    EXPECT_EQ(msgBox.mostrati().front().prompt, QStringLiteral("Sei sicuro di voler stampare i dati dei reparti?"));
    EXPECT_EQ(msgBox.mostrati().front().stile, stileMsg::siNo);
    EXPECT_EQ(finoAlDocumento(1),
              (QStringList{QStringLiteral("d/1/"), QStringLiteral("7/1/1/ALIMENTARI: 1250/"), QStringLiteral("d/7/"),
                           QStringLiteral("7/1/1/ Reparto non esiste 7/"), QStringLiteral("7/1/1/TOT.INCASSO : 12,50/"),
                           QStringLiteral("m/")}))
        << dispositivo.comandi().join('\n').toStdString();
}

TEST_F(RapportiOrvi, ControlloRepartiNoOLinkChiuso)
{
    ASSERT_TRUE(apri());
    schermo->mostraInfo();
    dispositivo.azzeraRegistrazioni();
    {
        MsgBoxScriptata msgBox;
        msgBox.rispondi(rispostaMsg::no);
        premi("MyButton8");
        EXPECT_EQ(msgBox.mostrati().size(), 1);
    }
    EXPECT_TRUE(dispositivo.ricevuto().isEmpty());

    const VariabileAmbiente nessunDispositivo{"VESK_COM3",
                                              (base.cartella() + QStringLiteral("/nessunDispositivo")).toLocal8Bit()};
    MsgBoxScriptata msgBox;
    msgBox.rispondi(rispostaMsg::si);
    premi("MyButton8");
    ASSERT_EQ(msgBox.mostrati().size(), 2);
    EXPECT_EQ(msgBox.mostrati().at(1).prompt, QStringLiteral("Attenzione!!! Stampante non collegata"));
    EXPECT_EQ(msgBox.mostrati().at(1).stile, stileMsg::ok + stileMsg::informazione);
    EXPECT_TRUE(dispositivo.ricevuto().isEmpty());
}

// The Custom printer: the panel's texts as they stand, the same at every press; the screen stays.
TEST_F(PagamentoSchermo, CambioTurnoCustomDueVolte)
{
    StampanteXonXoffSimulata stampante;
    const VariabileAmbiente com{"VESK_COM4", stampante.percorso().toLocal8Bit()};
    statoCondiviso().tipoStampante = TipoStampante::xonXoffCustom;
    statoCondiviso().portaStampante = 4;
    statoCondiviso().larghezzaScontrino = 32;
    ASSERT_TRUE(apri());
    schermo->cal_saldo();
    schermo->mostraTotali();
    stampante.leggi(50);

    premi("Command8");
    const QByteArray prima = stampante.leggi(50);
    premi("Command8");
    const QByteArray seconda = stampante.leggi(50);

    EXPECT_TRUE(prima.startsWith("j\"## CAMBIO TURNO ##\"@")) << prima.toStdString();
    EXPECT_TRUE(prima.contains("\"OPERATORE: MASTER               \"@\"CASSA NUM. 1\"@")) << prima.toStdString();
    EXPECT_TRUE(prima.contains("\"SALDO CASSA:  0,00\"@")) << prima.toStdString();
    EXPECT_TRUE(prima.endsWith("J"));
    EXPECT_EQ(seconda, prima);
    EXPECT_TRUE(controllo<QWidget>("totax")->isVisible());
}

// A printer that holds its line takes none of the report: the operator is told, as the reprint tells it.
TEST_F(PagamentoSchermo, CambioTurnoCustomNonPresoDetto)
{
    StampanteXonXoffSimulata stampante;
    const VariabileAmbiente com{"VESK_COM4", stampante.percorso().toLocal8Bit()};
    statoCondiviso().tipoStampante = TipoStampante::xonXoffCustom;
    statoCondiviso().portaStampante = 4;
    statoCondiviso().larghezzaScontrino = 32;
    DispositivoFiscale::cassa().impostaXonXoff(TempiXonXoff{std::chrono::milliseconds(100)});
    const auto ripristina = qScopeGuard([] { DispositivoFiscale::cassa().impostaXonXoff({}); });
    ASSERT_TRUE(apri());
    schermo->cal_saldo();
    schermo->mostraTotali();
    ASSERT_TRUE(stampante.fermaLinea());

    MsgBoxScriptata msgBox;
    premi("Command8");
    stampante.riprendiLinea();

    EXPECT_EQ(msgBox.testi(), QStringList{messaggioStampanteNonCollegata});
    EXPECT_TRUE(stampante.leggi(50).isEmpty());
}

// Types "2" and "4" have no report: the key does nothing.
TEST_F(PagamentoSchermo, CambioTurnoSenzaRapporto)
{
    for (const TipoStampante tipo : {TipoStampante::senzaStampa, TipoStampante::xonXoffDravenol}) {
        statoCondiviso().tipoStampante = tipo;
        ASSERT_TRUE(apri());
        schermo->mostraTotali();
        MsgBoxScriptata msgBox;
        premi("Command8");
        EXPECT_TRUE(msgBox.testi().isEmpty());
        EXPECT_TRUE(controllo<QWidget>("totax")->isVisible());
        delete schermo.data();
    }
}

}  // namespace
