#include "db/database.h"
#include "shell/formShell.h"
#include "shell/main.h"
#include "support/cassaDiProva.h"
#include "support/orviDellaBuild.h"
#include "support/variabileAmbiente.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"

#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString domanda = QStringLiteral("ATTENZIONE!!! Sei sicuro di voler procedere con la chiusura fiscale?");

// A till whose printer is an Orvi Zir on the serial link, played by the device simulator, with the
// day's lines to close, and the main menu loaded. The closing program is the one the build made.
class ProgrammaChiusuraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartellaTemporanea.isValid());
        if (!dispositivo.avviaSuPty()) return;

        esegui("UPDATE utenti SET nrcassa = 1, codcommesso = 1, tipoporta = '7', interfacciaporta = 'SERIALE'");
        esegui("UPDATE comunicazioni SET param2 = 3 WHERE codCom = 1");
        esegui("INSERT INTO commessi (codcommesso, dsccommesso, chiusura_fiscale) VALUES (1, 'MASTER', 1)");
        for (int riga = 1; riga <= 3; ++riga)
            esegui(QStringLiteral("INSERT INTO movimenti (bannoc, bnumer, bns, tiporecord) VALUES (2025, 7, %1, 3)")
                       .arg(riga));

        cassa.stato().codOperatore = 1;
        cassa.stato().nomeOperatore = QStringLiteral("MASTER");
        mostraMenuPrincipale();
        menu = qobject_cast<frmMain*>(formShell().formMain.data());
        ASSERT_NE(menu, nullptr);
        // What the menu printed and showed when it loaded is not the closing's.
        dispositivo.azzeraRegistrazioni();
        messaggiDelCarico = cassa.messaggi.testi().size();
        cassa.messaggi.rispondi(6);
    }

    void esegui(const QString& sql) { db::esegui(cassa.dati(), sql); }
    void esegui(const char* sql) { esegui(QString::fromUtf8(sql)); }
    int righeMovimenti()
    {
        QSqlQuery query = db::esegui(cassa.dati(), QStringLiteral("SELECT COUNT(*) FROM movimenti"));
        return query.next() ? query.value(0).toInt() : -1;
    }
    QStringList messaggiDellaChiusura() const { return cassa.messaggi.testi().mid(messaggiDelCarico); }
    void premiChiusuraFiscale()
    {
        auto* pulsante = menu->findChild<PulsanteTouch*>(QStringLiteral("chiusfisc"));
        ASSERT_NE(pulsante, nullptr);
        ASSERT_TRUE(pulsante->isEnabled());
        pulsante->click();
    }

    // The closing's sign of life is a local socket: in this test's own folder, never the machine's.
    QTemporaryDir cartellaTemporanea;
    VariabileAmbiente tmp{"TMPDIR", cartellaTemporanea.path().toLocal8Bit()};
    CassaDiProva cassa;
    OrviDellaBuild dispositivo;
    frmMain* menu = nullptr;
    qsizetype messaggiDelCarico = 0;
};

TEST_F(ProgrammaChiusuraTest, ChiusuraFiscaleDalMenuSulDispositivo)
{
    premiChiusuraFiscale();
    EXPECT_EQ(messaggiDellaChiusura(),
              (QStringList{domanda, QStringLiteral("Chiusura fiscale effettuata con successo ...")}));
    EXPECT_EQ(dispositivo.comandi(),
              (QStringList{QStringLiteral("x/7////"), QStringLiteral("j/OPERATORE: MASTER/CASSA NUM. 1///////0/")}));
    EXPECT_EQ(righeMovimenti(), 0);
}

// Slow: the control waits out its retries before it gives up on the silent device.
TEST_F(ProgrammaChiusuraTest, DispositivoMutoLaGiornataResta_Lento)
{
    dispositivo.impostaEnqPredefinita(SimulatoreOrvi::RispostaEnq::silenzio);
    premiChiusuraFiscale();
    EXPECT_EQ(messaggiDellaChiusura(),
              (QStringList{domanda, QStringLiteral("ATTENZIONE!!! La chiusura fiscale non è stata completata...")}));
    EXPECT_EQ(righeMovimenti(), 3);
}

TEST_F(ProgrammaChiusuraTest, UnaSecondaChiusuraMentreLaPrimaCorreFinisceSubito)
{
    // The running closing's socket, held here.
    QLocalServer primaChiusura;
    ASSERT_TRUE(primaChiusura.listen(QStringLiteral("chiusura")));
    QProcess seconda;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("VESK_DRIVE"), cassa.base.unita());
    seconda.setProcessEnvironment(ambiente);
    seconda.start(CassaDiProva::cartellaProgrammi() + QStringLiteral("/chiusura"), {});
    ASSERT_TRUE(seconda.waitForFinished(10000));
    EXPECT_EQ(seconda.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(seconda.exitCode(), 0);
    EXPECT_TRUE(dispositivo.comandi().isEmpty());
    EXPECT_EQ(righeMovimenti(), 3);

    // A socket left by a run that died does not stop the next one.
    primaChiusura.close();
    QFile rimasto(cartellaTemporanea.filePath(QStringLiteral("chiusura")));
    ASSERT_TRUE(rimasto.open(QIODevice::WriteOnly));
    rimasto.close();
    premiChiusuraFiscale();
    EXPECT_EQ(cassa.messaggi.testi().last(), QStringLiteral("Chiusura fiscale effettuata con successo ..."));
    EXPECT_EQ(righeMovimenti(), 0);
}

}  // namespace
