#include "bancoVendita.h"

#include "sale/letturaScanner.h"
#include "support/coppiaPty.h"
#include "support/suonoRegistrato.h"

#include <QSerialPort>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace {

const QString buono = QStringLiteral("8007654987017");
const QString errato = QStringLiteral("8007654987018");  // wrong check digit

// The boxes of the sale screen that can receive a scan, recorded.
class SchermoScannerRegistrato : public SchermoScanner {
public:
    DestinazioneCodice destinazioneCodice() const override { return destinazione; }
    void consegnaCodice(DestinazioneCodice d, const QString& testo) override { consegne.append({d, testo}); }
    void riprendiScanner() override { ++riprese; }

    DestinazioneCodice destinazione = DestinazioneCodice::immissione;
    QList<std::pair<DestinazioneCodice, QString>> consegne;
    int riprese = 0;
};

// Both serial scanner links on pty pairs: the directly read port of link "1" and the port control of
// links "2" and "3", with a monotonic clock the test moves.
class LinkScanner : public ::testing::Test {
protected:
    void SetUp() override
    {
        statoCondiviso() = StatoCondiviso{};
        for (auto [porta, pty] : {std::pair{&canale, &diretto}, std::pair{&scanner, &controllato}}) {
            porta->setPortName(pty->percorso());
            porta->setBaudRate(9600);
            ASSERT_TRUE(porta->open(QIODevice::ReadWrite));
        }
        QObject::connect(&scanner, &QSerialPort::readyRead, &scanner, [this] { lettura.MSComm2_OnComm(); });
    }
    void TearDown() override { statoCondiviso() = StatoCondiviso{}; }

    // Link "1": the bytes reach the port, then the poll timer ticks.
    void scansioneDiretta(const QByteArray& byte)
    {
        diretto.scrivi(byte);
        ASSERT_TRUE(canale.waitForReadyRead(1000));
        lettura.tmrreceive_Timer();
    }

    // Link "2": the bytes arrive at `istante` (ms) and the screen's events run until the read is
    // handled (delivered or refused) or a second has passed.
    void scansione(const QByteArray& byte, qint64 istante)
    {
        adesso = istante;
        const qsizetype prima = schermo.consegne.size() + messaggi.testi().size();
        controllato.scrivi(byte);
        static_cast<void>(
            QTest::qWaitFor([&] { return schermo.consegne.size() + messaggi.testi().size() > prima; }, 1000));
    }

    QStringList testiConsegnati() const
    {
        QStringList testi;
        for (const auto& consegna : schermo.consegne) testi << consegna.second;
        return testi;
    }

    CoppiaPty diretto;
    CoppiaPty controllato;
    QSerialPort canale;
    QSerialPort scanner;
    VistaRegistrata vista;
    SchermoScannerRegistrato schermo;
    MsgBoxScriptata messaggi;
    SuonoRegistrato suono;
    qint64 adesso = 100'000;
    LetturaScanner lettura{statoCondiviso(), canale, scanner, vista, schermo, [this] { return adesso; }};
};

TEST_F(LinkScanner, diretto_codiceInDueBlocchiConsegnatoUnaVolta)
{
    scansioneDiretta("80076549");
    EXPECT_TRUE(schermo.consegne.isEmpty());
    scansioneDiretta("87017\r\n");
    lettura.tmrreceive_Timer();
    lettura.tmrreceive_Timer();
    EXPECT_EQ(testiConsegnati(), QStringList{buono});
    EXPECT_EQ(schermo.consegne.first().first, DestinazioneCodice::immissione);
}

TEST_F(LinkScanner, diretto_soloCifreDopoIlTestoDelBox)
{
    vista.testo = QStringLiteral("3X");
    scansioneDiretta("A-8007654 987017\r");
    EXPECT_EQ(testiConsegnati(), QStringList{QStringLiteral("3X") + buono});

    // The card panel takes the digits alone.
    schermo.destinazione = DestinazioneCodice::tessera;
    scansioneDiretta("2800001000015\r");
    EXPECT_EQ(schermo.consegne.last(), std::pair(DestinazioneCodice::tessera, QStringLiteral("2800001000015")));
}

TEST_F(LinkScanner, diretto_dueCodiciInUnBloccoEScannerSenzaRitorno)
{
    scansioneDiretta("8007654987017\r4006381333931\r");
    EXPECT_EQ(testiConsegnati(), (QStringList{buono, QStringLiteral("4006381333931")}));

    // A scanner that ends its codes with nothing: the code is complete once a tick brings nothing.
    scansioneDiretta("96385074");
    EXPECT_EQ(schermo.consegne.size(), 2);
    lettura.tmrreceive_Timer();
    EXPECT_EQ(testiConsegnati().last(), QStringLiteral("96385074"));
}

TEST_F(LinkScanner, diretto_scansioneDuranteLAllarmePersa)
{
    statoCondiviso().allarmeAttivo = true;
    scansioneDiretta("8007654987017\r");
    statoCondiviso().allarmeAttivo = false;
    lettura.tmrreceive_Timer();
    EXPECT_TRUE(schermo.consegne.isEmpty());
}

TEST_F(LinkScanner, porta_letturaSbagliataRifiutataFuoriDallaFinestra)
{
    statoCondiviso().modoAllarme = 1;
    scansione("8007654987017\r", 100'000);
    EXPECT_EQ(testiConsegnati(), QStringList{buono});

    scansione("8007654987018\r", 102'000);  // two seconds later
    EXPECT_EQ(testiConsegnati(), QStringList{buono});
    ASSERT_EQ(messaggi.testi(), QStringList{QStringLiteral("Attenzione ... Dati non validi ") + errato});
    EXPECT_EQ(messaggi.mostrati().first().stile, 0);
    // The scanner silences its own alarm once the message is confirmed.
    EXPECT_EQ(suono.chiamate.last(), QStringLiteral("ferma"));
    EXPECT_FALSE(statoCondiviso().allarmeAttivo);
}

TEST_F(LinkScanner, porta_letturaSbagliataSubitoDopoUnaBuonaConsegnata)
{
    scansione("8007654987017\r", 100'000);
    scansione("8007654987018\r", 100'500);
    EXPECT_EQ(testiConsegnati(), (QStringList{buono, errato}));
    EXPECT_TRUE(messaggi.testi().isEmpty());

    // The window runs from the last accepted read.
    scansione("8007654987018\r", 101'700);
    EXPECT_EQ(schermo.consegne.size(), 3);
    scansione("8007654987018\r", 103'100);
    EXPECT_EQ(schermo.consegne.size(), 3);
    EXPECT_EQ(messaggi.testi().size(), 1);
}

TEST_F(LinkScanner, porta_primaLetturaSbagliataRifiutata)
{
    scansione("8007654987018\r", 500);
    EXPECT_TRUE(schermo.consegne.isEmpty());
    EXPECT_EQ(messaggi.testi().size(), 1);
}

TEST_F(LinkScanner, porta_ilBoxDellaTesseraRiceveAncheIlTestoImmesso)
{
    vista.testo = QStringLiteral("3X");
    schermo.destinazione = DestinazioneCodice::tessera;
    scansione("8007654987017\r\n", 100'000);
    EXPECT_EQ(schermo.consegne, (QList{std::pair(DestinazioneCodice::tessera, QStringLiteral("3X") + buono)}));
}

TEST_F(LinkScanner, porta_scansioneDuranteLAllarmePersa)
{
    statoCondiviso().allarmeAttivo = true;
    scansione("8007654987018\r", 100'000);
    QTest::qWait(250);
    statoCondiviso().allarmeAttivo = false;
    QTest::qWait(250);
    EXPECT_TRUE(schermo.consegne.isEmpty());
    EXPECT_TRUE(messaggi.testi().isEmpty());
}

TEST_F(LinkScanner, porta_chiusaVieneRiaperta)
{
    controllato.scrivi("8007654987017\r");
    QTest::qWait(30);
    scanner.close();
    QTest::qWait(250);
    EXPECT_TRUE(schermo.consegne.isEmpty());
    EXPECT_EQ(schermo.riprese, 1);
}

}  // namespace
