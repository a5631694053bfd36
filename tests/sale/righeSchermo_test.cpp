#include "schermoVendita.h"

#include "sale/modelloRigheScontrino.h"
#include "shell/autorizza01.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace datiVendita;

namespace {

// The sale screen with two department keys: rep1 fixed price 1,50, rep2 without a price.
class RigheSchermo : public SchermoVendita {
protected:
    void SetUp() override
    {
        SchermoVendita::SetUp();
        db::esegui(base.dati(), QStringLiteral("DELETE FROM reparti"));
        db::esegui(
            base.dati(),
            QStringLiteral("INSERT INTO reparti (reparto, posizione, descrizione, prezzo, iva, flagAttiv) VALUES "
                           "(21, 1, 'LATTE', 1.5, '04', 'S'), (22, 2, 'VARIE', NULL, '22', 'S')"));
    }

    void digita(const QString& testo) const { QTest::keyClicks(controllo<QLineEdit>("eanw"), testo); }
};

TEST_F(RigheSchermo, dalTastoRepartoAllaRigaRegistrataEMostrata)
{
    ASSERT_TRUE(apri());
    digita(QStringLiteral("2x"));
    premi("rep1");
    digita(QStringLiteral("500"));
    premi("rep2");

    QSqlQuery q =
        db::esegui(base.dati(),
                   QStringLiteral("SELECT bns, bnumer, tiporecord, eanrig, descrizione, quantita, prezzo, totrig, "
                                  "codrep, iva, bflag3, operatore FROM movimenti ORDER BY bns"));
    const QList<QVariantList> attese{
        {1, 42, 2, QStringLiteral("21"), QStringLiteral("LATTE"), 2, 1.5, 3, 21, QStringLiteral("04"),
         QStringLiteral("P"), 1},
        {2, 42, 2, QStringLiteral("22"), QStringLiteral("VARIE"), 1, 5, 5, 22, QStringLiteral("22"),
         QStringLiteral("P"), 1},
    };
    for (const QVariantList& attesa : attese) {
        ASSERT_TRUE(q.next());
        for (int i = 0; i < attesa.size(); ++i) EXPECT_EQ(q.value(i).toString(), attesa[i].toString()) << i;
    }
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(QLatin1Char('|')).toStdString();

    // Shown: the grid holds both lines, the running boxes count them, the receipt is open.
    auto* griglia = controllo<QTableView>("flex1");
    ASSERT_EQ(griglia->model()->rowCount(), 2);
    EXPECT_EQ(griglia->model()->index(1, ModelloRigheScontrino::colonnaDescrizione).data().toString(),
              QStringLiteral("VARIE"));
    EXPECT_EQ(controllo<QLabel>("totcow")->text(), QStringLiteral("8,00"));
    EXPECT_EQ(controllo<QLabel>("quantiw")->text(), QStringLiteral("3"));
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, QStringLiteral("A"));
    EXPECT_EQ(valoreCassa(base.dati(), QStringLiteral("statoscontrino")), QStringLiteral("A"));
    // Ready for the next entry.
    EXPECT_TRUE(controllo<QLineEdit>("eanw")->text().isEmpty());
    EXPECT_TRUE(controllo<QLineEdit>("eanw")->isEnabled());
    EXPECT_TRUE(controllo("rep1")->isEnabled());
    EXPECT_TRUE(schermo->cornice(ven02a::Cornice::rep1)->isEnabled());
    EXPECT_TRUE(controllo("scontoPerc1")->isEnabled() == schermo->stato().regole.scontoArticoloPercAttivo);
}

TEST_F(RigheSchermo, leChiaviDiPaginaMostranoIRepartiDellaPagina)
{
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO reparti (reparto, posizione, descrizione, prezzo, iva, flagAttiv, "
                              "colore) VALUES (23, 13, 'GIORNALI', 2, '04', 'S', '&H000000FF'), "
                              "(24, 12, 'CHIUSO', 2, '04', 'N', NULL)"));
    ASSERT_TRUE(apri());
    premi("inw");
    EXPECT_EQ(schermo->stato().paginaReparti, 1);
    EXPECT_EQ(controllo("rep1")->caption(), QString());
    EXPECT_EQ(controllo("rep1")->colori().sfondo, PulsanteTouch::coloriStandard().sfondo);
    EXPECT_FALSE(controllo("rep3")->isEnabled());
    EXPECT_EQ(controllo("rep4")->caption(), QStringLiteral("GIORNALI"));
    EXPECT_EQ(controllo("rep4")->colori().sfondo, QColor(255, 0, 0));

    // No third page: the keys stay on the last page that has a department, and a press sells from it.
    premi("inw");
    EXPECT_EQ(schermo->stato().paginaReparti, 1);
    premi("rep4");
    QSqlQuery q = db::esegui(base.dati(), QStringLiteral("SELECT codrep, prezzo FROM movimenti"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 23);
    EXPECT_EQ(q.value(1).toDouble(), 2);

    premi("avw");
    premi("avw");
    EXPECT_EQ(schermo->stato().paginaReparti, 0);
    EXPECT_EQ(controllo("rep1")->caption(), QStringLiteral("LATTE"));
    EXPECT_TRUE(controllo("rep3")->isEnabled());
    EXPECT_EQ(controllo("rep4")->caption(), QString());
}

// An operator without a `commessi` row has no right: every gated key asks the supervisor, and a
// refused authorisation leaves the key released. The totals key never asks. (The money-movement
// keys refuse an open receipt before they ask.)
TEST_F(RigheSchermo, senzaRigaCommessiOgniTastoProtettoChiedeLAutorizzazione)
{
    inserisciScontrino(base.dati(), anno, 42, 1);  // a line to touch in the grid
    ASSERT_TRUE(apri());
    using Disposizione = void (ven02a::*)();
    struct Protetto {
        const char* nome;
        Disposizione disposizione;  // the layout that shows the key
        bool resta;                 // a mode key that stays pressed while its mode is on
    };
    const Protetto protetti[] = {
        {"scontoVal1", &ven02a::mostraHome, true},      {"scontoPerc1", &ven02a::mostraHome, true},
        {"scontoVal2", &ven02a::mostraPagamento, true}, {"scontoPerc2", &ven02a::mostraPagamento, true},
        {"storno", &ven02a::mostraHome, true},          {"resoMerce", &ven02a::mostraHome, true},
        {"annSco", &ven02a::mostraFunzioni, false},     {"sosSco", &ven02a::mostraFunzioni, false},
        {"apri", &ven02a::mostraFunzioni, false},       {"articolo", &ven02a::mostraFunzioni, false},
        {"cliente", &ven02a::mostraFunzioni, false},    {"ristampa", &ven02a::mostraHome, false},
    };
    int richieste = 0;
    const auto rifiutaAutorizzazione = [&richieste] {
        QTimer::singleShot(0, [&richieste] {
            if (auto* finestra = qobject_cast<autorizza01*>(QApplication::activeModalWidget())) {
                ++richieste;
                finestra->Command2()->click();
            }
        });
    };
    for (const Protetto& p : protetti) {
        (schermo->*p.disposizione)();
        schermo->stato().rigaScontabile = true;  // the article discount keys act on a sale line only
        // The rules of the day may have switched a discount key off; it is pressed as if usable.
        controllo(p.nome)->setEnabled(true);
        if (p.resta) controllo(p.nome)->setPremuto(true);
        const int prima = richieste;
        rifiutaAutorizzazione();
        premi(p.nome);
        EXPECT_EQ(richieste, prima + 1) << p.nome;
        EXPECT_FALSE(controllo(p.nome)->premuto()) << p.nome;
    }
    schermo->mostraHome();
    rifiutaAutorizzazione();
    auto* griglia = controllo<QTableView>("flex1");
    QTest::mouseClick(
        griglia->viewport(), Qt::LeftButton, {},
        griglia->visualRect(griglia->model()->index(0, ModelloRigheScontrino::colonnaDescrizione)).center());
    EXPECT_EQ(richieste, int(std::size(protetti)) + 1) << "flex1";

    schermo->mostraFunzioni();
    rifiutaAutorizzazione();
    premi("totale");
    QCoreApplication::processEvents();
    EXPECT_EQ(richieste, int(std::size(protetti)) + 1) << "totale";
    EXPECT_FALSE(statoCondiviso().autorizzazioneConcessa);
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join(QLatin1Char('|')).toStdString();
}

TEST_F(RigheSchermo, conIlDirittoIlTastoNonChiede)
{
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, storno) VALUES (1, 'MASTER', 1)"));
    ASSERT_TRUE(apri());
    bool chiesto = false;
    QTimer::singleShot(0, [&chiesto] {
        if (auto* finestra = qobject_cast<autorizza01*>(QApplication::activeModalWidget())) {
            chiesto = true;
            finestra->Command2()->click();
        }
    });
    premi("storno");
    QCoreApplication::processEvents();
    EXPECT_FALSE(chiesto);
}

}  // namespace
