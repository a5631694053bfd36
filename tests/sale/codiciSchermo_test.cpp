#include "schermoVendita.h"

#include "support/bilanciaSimulata.h"
#include "support/coppiaPty.h"
#include "support/variabileAmbiente.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

namespace {

const QString mele = QStringLiteral("8007654987017");

// The sale screen with a serial scanner on link "2" (COM3) and a DIVA scale (COM4), both on pty
// pairs, over a shop with department 1 at VAT 22 and the article MELE sold by weight at 2,00.
class CodiciSchermo : public SchermoVendita {
protected:
    void SetUp() override
    {
        SchermoVendita::SetUp();
        StatoCondiviso& c = statoCondiviso();
        c.scannerSeriale = true;
        c.collegamentoScanner = QStringLiteral("2");
        c.portaScanner = 3;
        c.baudScanner = 9600;
        c.paritaScanner = QStringLiteral("0");
        c.bitDatiScanner = 8;
        c.bilanciaPresente = true;
        c.portaBilancia = 4;
        c.baudBilancia = 9600;
        c.paritaBilancia = QStringLiteral("0");
        c.bitDatiBilancia = 8;
        c.tipoBilancia = QStringLiteral("DIVA");
        const QSqlDatabase dati = base.dati();
        preparaRepartoAlimentari();
        db::esegui(dati,
                   QStringLiteral("INSERT INTO codean (eanare, desart, przpub, codrep, ivart, bilancia) "
                                  "VALUES (?, 'MELE', 2, 1, 22, 1)"),
                   {mele});
    }

    // The quantities of the receipt's lines, waiting up to a second for `attese` of them.
    QList<double> quantita(int attese)
    {
        QList<double> lette;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                lette.clear();
                QSqlQuery q = db::esegui(
                    base.dati(), QStringLiteral("SELECT quantita FROM movimenti WHERE bnumer = 42 ORDER BY bns"));
                while (q.next()) lette << q.value(0).toDouble();
                return lette.size() >= attese;
            },
            1000));
        return lette;
    }

    CoppiaPty scanner;
    BilanciaSimulata bilancia{QByteArrayLiteral("S01.250\r")};
    VariabileAmbiente com3{"VESK_COM3", scanner.percorso().toLocal8Bit()};
    VariabileAmbiente com4{"VESK_COM4", bilancia.percorso().toLocal8Bit()};
};

// A scan reaches the entry box, the lookup asks for the weighing, the scale answers the till's
// request, and the weight is the quantity of the line; the scanner works again afterwards.
TEST_F(CodiciSchermo, scansionePesataERiga)
{
    ASSERT_TRUE(apri());
    scanner.scrivi(mele.toLatin1() + "\r");
    EXPECT_EQ(quantita(1), QList<double>{1.25});
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi[0].startsWith(QStringLiteral("Prodotto venduto a peso.")));
    EXPECT_EQ(bilancia.ricevuti(), QByteArrayLiteral("W\r"));

    scanner.scrivi(mele.toLatin1() + "\r");
    EXPECT_EQ(quantita(2), (QList<double>{1.25, 1.25}));
}

// With the card panel open a scan goes to the card box and runs its Enter.
TEST_F(CodiciSchermo, scansioneNelBoxDellaTessera)
{
    ASSERT_TRUE(apri());
    schermo->mostraTessera();
    auto* tessw = controllo<QLineEdit>("tessw");
    QStringList invii;
    QObject::connect(tessw, &QLineEdit::returnPressed, tessw, [&] { invii << tessw->text(); });
    scanner.scrivi("2900123000018\r");
    static_cast<void>(QTest::qWaitFor([&] { return !invii.isEmpty(); }, 1000));
    EXPECT_EQ(invii, QStringList{QStringLiteral("2900123000018")});
    EXPECT_TRUE(quantita(0).isEmpty());
}

}  // namespace

namespace {

TEST_F(CodiciSchermo, toccoSulBoxLoSvuotaEIlCursoreTornaInFondo)
{
    ASSERT_TRUE(apri());
    auto* eanw = controllo<QLineEdit>("eanw");
    eanw->setText(QStringLiteral("3X80"));
    eanw->setCursorPosition(0);
    QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(eanw, &focus);
    EXPECT_EQ(eanw->cursorPosition(), 4);
    QTest::mouseClick(eanw, Qt::LeftButton);
    EXPECT_TRUE(eanw->text().isEmpty());
}

}  // namespace
