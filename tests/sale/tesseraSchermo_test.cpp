#include "datiOfferte.h"
#include "schermoVendita.h"
#include "support/suonoRegistrato.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using datiOfferte::Riga;

const QString pasta = QStringLiteral("8001234567897");
const QString sugo = QStringLiteral("8009876543217");
const QString tesseraRossi = QStringLiteral("2900123000018");
const QString titoloBase = QStringLiteral("Gestione Vendite - Num. 42 del 10/05/2024 - Oper.: MASTER - Listino ");

// The sale screen of a shop with card prefix 2900123, offer mark "OS", VAT 22, department 1, the
// articles PASTA (2,50) and SUGO (3,00), and card holders that the tests add.
class TesseraSchermo : public SchermoVendita {
protected:
    void SetUp() override
    {
        SchermoVendita::SetUp();
        StatoCondiviso& c = statoCondiviso();
        c.prefissoTessera = 2900123;
        c.prefissoOfferta = QStringLiteral("OS");
        const QSqlDatabase dati = base.dati();
        preparaRepartoAlimentari();
        // The percent-on-total key is in use this year.
        db::esegui(dati,
                   QStringLiteral("INSERT INTO funzioni (codice, data_in, data_fi, soglia) "
                                  "VALUES (2, '2024-01-01 00:00:00', '2024-12-31 00:00:00', 0)"));
    }

    void articolo(const QString& ean, const QString& descrizione, double prezzo, int offerta = 0)
    {
        datiOfferte::inserisciArticolo(base.dati(), ean, descrizione, prezzo, offerta);
    }

    void cliente(const QString& tessera, const QString& cognome, const QString& listino, double sconto)
    {
        datiOfferte::inserisciCliente(base.dati(), tessera, cognome, listino, sconto);
    }

    void digita(const QString& testo) const { QTest::keyClicks(controllo<QLineEdit>("eanw"), testo); }

    // A code typed into the entry box and confirmed with Enter, as a keyboard scanner does.
    void scansiona(const QString& codice) const
    {
        digita(codice);
        QTest::keyClick(controllo<QLineEdit>("eanw"), Qt::Key_Return);
    }

    // A code typed and given to the PLU key.
    void plu(const QString& testo) const
    {
        digita(testo);
        premi("plu");
    }

    QList<Riga> righe() const { return datiOfferte::righe(base.dati(), anno, 42); }

    // PASTA (30,00) and SUGO (5,00); receipt 42 holds PASTA and the card of ROSSI, whose 10 % took
    // 3,00 off.
    void pastaConTessera()
    {
        articolo(pasta, QStringLiteral("PASTA"), 30.00);
        articolo(sugo, QStringLiteral("SUGO"), 5.00);
        cliente(tesseraRossi, QStringLiteral("ROSSI"), QStringLiteral("01"), 10);
        ASSERT_TRUE(apri());
        scansiona(pasta);
        plu(tesseraRossi);
        ASSERT_EQ(righe().size(), 2);
    }

    SuonoRegistrato suono;
};

Riga scontoCliente(double importo, const QString& tessera = tesseraRossi)
{
    return {4,
            QStringLiteral("SCONTO CLIENTE"),
            importo,
            0,
            importo,
            QStringLiteral("TP"),
            0,
            {},
            1,
            QStringLiteral("22"),
            QStringLiteral("SCONTO CLIENT"),
            tessera};
}

// A receipt rung up on the screen: three pieces of an offer of three for the price of two through
// the PLU key with a typed quantity, the customer's card through the PLU key, and an article with a
// percent offer reserved to card holders through the entry box. The customer's discount line is
// written once, follows every later line and never takes an offer line's place.
TEST_F(TesseraSchermo, scontrinoConOffertaETessera)
{
    datiOfferte::OffertaProva treXDue;
    treXDue.descrizione = QStringLiteral("3X2 PASTA");
    treXDue.prezzo = 2.00;
    treXDue.soglia = 3;
    treXDue.omaggio = 1;
    datiOfferte::inserisciOfferta(base.dati(), treXDue);
    datiOfferte::OffertaProva perClienti;
    perClienti.offerta = 2;
    perClienti.descrizione = QStringLiteral("SUGO -10%");
    perClienti.prezzo = 3.00;
    perClienti.sconto = 10;
    perClienti.soloclienti = QStringLiteral("1");
    datiOfferte::inserisciOfferta(base.dati(), perClienti);
    articolo(pasta, QStringLiteral("PASTA"), 2.50, 1);
    articolo(sugo, QStringLiteral("SUGO"), 3.20, 2);
    cliente(tesseraRossi, QStringLiteral("ROSSI"), {}, 10);
    ASSERT_TRUE(apri());

    plu(QStringLiteral("3X") + pasta);
    plu(tesseraRossi);
    scansiona(sugo);

    const QString iva = QStringLiteral("22");
    EXPECT_EQ(righe(),
              (QList<Riga>{
                  {3, QStringLiteral("OS PASTA"), 2.00, 3, 6.00, {}, 1, QStringLiteral("3X2 PASTA"), 1, iva, pasta, {}},
                  {4,
                   QStringLiteral("3X2 PASTA"),
                   -2.00,
                   0,
                   -2.00,
                   QStringLiteral("AV"),
                   1,
                   QStringLiteral("3X2 PASTA"),
                   1,
                   iva,
                   pasta,
                   {}},
                  scontoCliente(-0.90),  // 10 % of 6,00 + 3,00: the offer lines are no part of the base
                  {3,
                   QStringLiteral("OS SUGO"),
                   3.00,
                   1,
                   3.00,
                   {},
                   2,
                   QStringLiteral("SUGO -10%"),
                   1,
                   iva,
                   sugo,
                   tesseraRossi},
                  {4, QStringLiteral("SUGO -10%"), -0.30, 0, -0.30, QStringLiteral("AP"), 2,
                   QStringLiteral("SUGO -10%"), 1, iva, sugo, tesseraRossi}}));
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(datiOfferte::contatori(base.dati(), 1).pezzi, 0);

    EXPECT_EQ(controllo<QLabel>("totcow")->text(), QStringLiteral("5,80"));
    EXPECT_EQ(controllo<QLabel>("quantiw")->text(), QStringLiteral("4"));
    EXPECT_EQ(schermo->windowTitle(), titoloBase + QStringLiteral("01 - Cliente: ROSSI MARIO [100 punti]"));
    EXPECT_FALSE(controllo("scontoPerc2")->isEnabled());
    EXPECT_TRUE(controllo<QLineEdit>("eanw")->text().isEmpty());
}

// Attaching the same card again recomputes the customer's line instead of writing a second one.
TEST_F(TesseraSchermo, tesseraDiNuovoRicalcolaLaRigaDiSconto)
{
    ASSERT_NO_FATAL_FAILURE(pastaConTessera());
    EXPECT_EQ(righe()[1], scontoCliente(-3.00));

    // Changed meanwhile: the card again brings the line to the new base.
    db::esegui(base.dati(), QStringLiteral("UPDATE movimenti SET totrig = 35 WHERE bns = 1"));
    plu(tesseraRossi);
    ASSERT_EQ(righe().size(), 2);
    EXPECT_EQ(righe()[1], scontoCliente(-3.50));
    scansiona(sugo);
    EXPECT_EQ(righe().size(), 3);
    EXPECT_EQ(righe()[1], scontoCliente(-4.00));
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(QLatin1Char('|')).toStdString();
}

// A carded receipt left open (the screen closed by a crash or by the menu) goes on as it was left:
// the card given after its first line is attached again, and the customer's discount follows the next
// sale and keeps the percent key out of use.
TEST_F(TesseraSchermo, scontrinoConTesseraRiapertoProsegue)
{
    ASSERT_NO_FATAL_FAILURE(pastaConTessera());
    delete schermo.data();
    ASSERT_TRUE(apri());
    EXPECT_EQ(controllo<QLabel>("totcow")->text(), QStringLiteral("27,00"));
    EXPECT_FALSE(controllo("scontoPerc2")->isEnabled());
    EXPECT_EQ(schermo->stato().tesseraScontrino, tesseraRossi);
    scansiona(sugo);
    ASSERT_EQ(righe().size(), 3);
    EXPECT_EQ(righe()[1], scontoCliente(-3.50));
    EXPECT_EQ(controllo<QLabel>("totcow")->text(), QStringLiteral("31,50"));

    schermo->mostraPagamento();
    digita(QStringLiteral("10"));
    premi("scontoPerc2");
    EXPECT_EQ(righe().size(), 3);
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(QLatin1Char('|')).toStdString();
}

// The last receipt recalled for viewing is closed: its card is not attached again, so a customer's
// discount changed meanwhile rewrites none of its lines, neither on the recall nor by a card or an
// article given to the screen while it is shown.
TEST_F(TesseraSchermo, ultimoScontrinoRichiamatoNonScriveNulla)
{
    ASSERT_NO_FATAL_FAILURE(pastaConTessera());
    delete schermo.data();
    // Receipt 42 printed and closed; the customer's discount changes afterwards.
    db::esegui(base.dati(), QStringLiteral("UPDATE movimenti SET bflag1 = 'F', bflag3 = 'S'"));
    datiVendita::impostaContatore(base.dati(), anno, QStringLiteral("RI"), 42);
    db::esegui(base.dati(), QStringLiteral("UPDATE clienti SET sconto = 20"));
    const auto tutteLeRighe = [this] {
        return datiVendita::righeLette(base.dati(), QStringLiteral("SELECT * FROM movimenti ORDER BY bnumer, bns"));
    };
    const QList<QVariantList> prima = tutteLeRighe();
    ASSERT_EQ(prima.size(), 2);

    ASSERT_TRUE(apri());
    premi("funz");
    premi("ultSco");
    ASSERT_EQ(statoCondiviso().numeroDocumento, 42);
    EXPECT_EQ(controllo<QLabel>("totcow")->text(), QStringLiteral("27,00"));
    EXPECT_EQ(tutteLeRighe(), prima);

    // The exit key brings the entry panel back while the receipt is still shown.
    premi("uscita");
    plu(tesseraRossi);
    plu(sugo);
    EXPECT_EQ(tutteLeRighe(), prima);
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, statoScontrino::chiuso);
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(QLatin1Char('|')).toStdString();
}

struct CasoCliente {
    const char* nome;
    const char* listinoPrima;  // the receipt's list when the card comes
    const char* codlis;        // the customer's list ("": none)
    double sconto;
    bool scontoPrima;  // a customer discount line of an earlier card is on the receipt
    const char* listinoDopo;
    int righeSconto;  // customer discount lines afterwards
    double importoSconto;
    bool avviso;
};

class ClienteTessera : public TesseraSchermo, public ::testing::WithParamInterface<CasoCliente> {};

TEST_P(ClienteTessera, listinoScontoEAvviso)
{
    const CasoCliente& caso = GetParam();
    articolo(pasta, QStringLiteral("PASTA"), 20.00);
    cliente(tesseraRossi, QStringLiteral("ROSSI"), QStringLiteral("01"), 5);
    const QString tesseraBianchi = QStringLiteral("2900123000025");
    cliente(tesseraBianchi, QStringLiteral("BIANCHI"), QString::fromLatin1(caso.codlis), caso.sconto);
    statoCondiviso().modoAllarme = 1;
    ASSERT_TRUE(apri());
    scansiona(pasta);
    if (caso.scontoPrima) plu(tesseraRossi);
    schermo->stato().listinoScontrino = QString::fromLatin1(caso.listinoPrima);

    plu(tesseraBianchi);
    const QString listino = QString::fromLatin1(caso.listinoDopo);
    EXPECT_EQ(schermo->stato().listinoScontrino, listino);
    int righeSconto = 0;
    for (const Riga& r : righe()) {
        if (r.tiporecord != 4) continue;
        ++righeSconto;
        EXPECT_EQ(r.totrig, caso.importoSconto);
    }
    EXPECT_EQ(righeSconto, caso.righeSconto);
    EXPECT_EQ(schermo->windowTitle(), titoloBase + listino + QStringLiteral(" - Cliente: BIANCHI MARIO [100 punti]"));
    // The customer's discount takes the percent-on-total key's place.
    EXPECT_EQ(controllo("scontoPerc2")->isEnabled(), caso.sconto == 0 && !caso.scontoPrima);

    const QString testoAvviso = QStringLiteral("ATTENZIONE!!! Cliente con Listino 2 o 3 ...");
    EXPECT_EQ(messaggi, caso.avviso ? QStringList{testoAvviso} : QStringList{});
    EXPECT_EQ(suono.chiamate.contains(QStringLiteral("loop ") + statoCondiviso().cartellaBase + "allarme.wav"),
              caso.avviso);
    EXPECT_EQ(statoCondiviso().allarmeAttivo, caso.avviso);
    statoCondiviso().allarmeAttivo = false;
}

INSTANTIATE_TEST_SUITE_P(
    Clienti, ClienteTessera,
    ::testing::Values(CasoCliente{"listino01ConSconto", "01", "01", 10, false, "01", 1, -2.00, false},
                      CasoCliente{"listino01SenzaSconto", "01", "01", 0, false, "01", 0, 0, false},
                      CasoCliente{"listinoVuotoTieneQuelloDelloScontrino", "01", "", 10, false, "01", 1, -2.00, false},
                      // List 02: warned, no discount, and an earlier customer's discount line brought to 0.
                      CasoCliente{"listino02", "01", "02", 10, false, "02", 0, 0, true},
                      CasoCliente{"listino02DopoUnoSconto", "01", "02", 10, true, "02", 1, 0, true},
                      CasoCliente{"listinoVuotoSuScontrinoGiaA03", "03", "", 0, false, "03", 0, 0, true},
                      // A customer without a discount leaves an earlier customer's line as it was.
                      CasoCliente{"secondoClienteSenzaSconto", "01", "01", 0, true, "01", 1, -1.00, false}),
    [](const ::testing::TestParamInfo<CasoCliente>& info) { return std::string(info.param.nome); });

// A customer discount stored outside 0 to 100 (before the customer form checked it) is refused where
// the sale would apply it: a message, and no discount line.
TEST_F(TesseraSchermo, scontoClienteFuoriMisuraRifiutato)
{
    articolo(pasta, QStringLiteral("PASTA"), 12.50);
    cliente(tesseraRossi, QStringLiteral("ROSSI"), QStringLiteral("01"), 150);
    ASSERT_TRUE(apri());
    scansiona(pasta);
    plu(tesseraRossi);
    const QList<Riga> lette = righe();
    ASSERT_EQ(lette.size(), 1);
    EXPECT_EQ(lette[0].totrig, 12.50);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi.last().startsWith(QStringLiteral("ATTENZIONE!!!"))) << messaggi.last().toStdString();
    EXPECT_EQ(schermo->stato().percentualeSconto, 0);
}

// A card nobody holds: neither the PLU key nor the entry box attaches it; the PLU key tries it as
// an article.
TEST_F(TesseraSchermo, tesseraDiNessunoNonSiAttacca)
{
    articolo(QStringLiteral("2900123000032"), QStringLiteral("ARTICOLO COL PREFISSO"), 1.00);
    ASSERT_TRUE(apri());

    plu(QStringLiteral("2900123000032"));
    ASSERT_EQ(righe().size(), 1);
    EXPECT_EQ(righe()[0].descrizione, QStringLiteral("ARTICOLO COL PREFISSO"));
    EXPECT_TRUE(righe()[0].tessera.isEmpty());
    EXPECT_TRUE(schermo->stato().tesseraScontrino.isEmpty());
}

}  // namespace
