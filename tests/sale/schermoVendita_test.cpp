/*
 * Opens the sale screen on a test database and drives it through its keys, then compares the grid,
 * the total boxes, the panels, the shared state and the stored rows with what each case expects. A
 * case seeds its receipt, rights and rules before apri(), because the screen loads them while it
 * opens. Keys are pressed by object name with premi(), and warnings are gathered in messaggi.
 * After a press or a close that may end the screen, eliminaChiusi() runs before the schermo
 * pointer is tested.
 */
#include "schermoVendita.h"

#include "sale/modelloRigheScontrino.h"
#include "shell/formShell.h"
#include "support/msgBoxScriptata.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <functional>

using namespace datiVendita;

namespace {

using Cornice = ven02a::Cornice;

// Refusal for a receipt that has lines under the current number. The exit cases compare the whole
// text, so even a change in the dots fails them.
const QString scontrinoAperto =
    QStringLiteral("ATTENZIONE!!! Scontrino aperto. Chiudere prima il conto o eliminare la vendita...");
// Refusal for a receipt put aside under another number, while the current one is closed.
const QString scontrinoSospeso = QStringLiteral("ATTENZIONE!!! C'è uno scontrino sospeso. Chiudere prima il conto...");

// --- exit key ---

TEST_F(SchermoVendita, uscitaPulitaScriveChiusEMostraIlMenu)
{
    // With no rows for receipt 42 the screen starts on a closed one, and `C` must stand both in
    // the shared state and in the stored cash values.
    ASSERT_TRUE(apri());
    EXPECT_EQ(statoCondiviso().numeroDocumento, 42);
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, QStringLiteral("C"));
    EXPECT_EQ(valoreCassa(base.dati(), QStringLiteral("statoscontrino")), QStringLiteral("C"));
    EXPECT_TRUE(statoCondiviso().formAperti.test(formApertoVen02a));
    // The menu gives way to the screen while it is up.
    EXPECT_EQ(formShell().formVen02a.data(), schermo.data());

    // A completed exit writes `0` in chius; the refused exits below still find `1` there, so the
    // value tells the two apart.
    premi("uscita");
    eliminaChiusi();
    EXPECT_TRUE(messaggi.isEmpty());
    EXPECT_EQ(valoreCassa(base.dati(), QStringLiteral("chius")), QStringLiteral("0"));
    EXPECT_TRUE(schermo.isNull());
    EXPECT_TRUE(formShell().formVen02a.isNull());
    EXPECT_TRUE(menu.isVisible());
}

// Two stored lines make receipt 42 open as soon as the screen loads. The exit key must then answer
// with the message and leave both the screen and chius as they were.
TEST_F(SchermoVendita, uscitaRifiutataConScontrinoAperto)
{
    inserisciScontrino(base.dati(), anno, 42, 2);
    ASSERT_TRUE(apri());
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, QStringLiteral("A"));
    premi("uscita");
    eliminaChiusi();
    EXPECT_EQ(messaggi, QStringList{scontrinoAperto});
    EXPECT_FALSE(schermo.isNull());
    EXPECT_EQ(valoreCassa(base.dati(), QStringLiteral("chius")), QStringLiteral("1"));
}

// The suspended receipt is number 41 and the screen works on 42, whose state is `C`. A check on
// the current state alone would let the operator out, so the refusal has to come from the
// suspended receipt.
TEST_F(SchermoVendita, uscitaRifiutataConScontrinoSospeso)
{
    inserisciScontrino(base.dati(), anno, 41, 2, QStringLiteral("S"));
    ASSERT_TRUE(apri());
    EXPECT_TRUE(schermo->stato().scontrinoSospesoPresente);
    EXPECT_TRUE(controllo("sosSco")->premuto());
    EXPECT_EQ(statoCondiviso().numeroDocumento, 42);
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, QStringLiteral("C"));
    premi("uscita");
    eliminaChiusi();
    EXPECT_EQ(messaggi, QStringList{scontrinoSospeso});
    EXPECT_FALSE(schermo.isNull());
}

// With the functions panel up the exit key takes two presses: the first goes back to home and the
// second leaves. In between chius stays `1`, since the screen is still in use.
TEST_F(SchermoVendita, uscitaDalleFunzioniTornaAllaHomeEPoiEsce)
{
    ASSERT_TRUE(apri());
    premi("funz");
    EXPECT_TRUE(schermo->cornice(Cornice::funzioni2)->isVisibleTo(schermo));
    premi("uscita");
    eliminaChiusi();
    // A fatal check, because the next lines dereference the pointer, which would be null if the
    // first press had already closed the screen.
    ASSERT_FALSE(schermo.isNull());
    EXPECT_TRUE(schermo->cornice(Cornice::home)->isVisibleTo(schermo));
    EXPECT_FALSE(schermo->cornice(Cornice::funzioni2)->isVisibleTo(schermo));
    EXPECT_EQ(valoreCassa(base.dati(), QStringLiteral("chius")), QStringLiteral("1"));

    premi("uscita");
    eliminaChiusi();
    EXPECT_TRUE(schermo.isNull());
    EXPECT_EQ(valoreCassa(base.dati(), QStringLiteral("chius")), QStringLiteral("0"));
}

// close() must meet the same check as the exit key; otherwise the title bar would be a way to
// leave with a receipt open.
TEST_F(SchermoVendita, laChiusuraDellaFinestraPassaPerIlTastoUscita)
{
    inserisciScontrino(base.dati(), anno, 42, 1);
    ASSERT_TRUE(apri());
    schermo->close();
    eliminaChiusi();
    EXPECT_FALSE(schermo.isNull());
    EXPECT_EQ(messaggi, QStringList{scontrinoAperto});
}

// The title-bar close of a screen with no receipt leaves it like the exit key; a screen opened
// again and given a line refuses the same close and keeps the receipt.
TEST_F(SchermoVendita, chiusuraDellaFinestraEsceERifiutaPoiConUnaRiga)
{
    const QSqlDatabase dati = base.dati();
    preparaArticoloPane();
    // Hidden beforehand, so that finding it visible after the close proves that the exit brought
    // it back.
    menu.hide();
    ASSERT_TRUE(apri());
    EXPECT_TRUE(schermo->close());
    eliminaChiusi();
    EXPECT_TRUE(schermo.isNull());
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(valoreCassa(dati, QStringLiteral("chius")), QStringLiteral("0"));

    // The second opening runs on the state left by the first exit. The line is rung from the
    // keyboard, so the receipt becomes open during the session and not from rows seeded before it.
    ASSERT_TRUE(apri());
    auto* eanw = controllo<QLineEdit>("eanw");
    eanw->setText(codicePane);
    QTest::keyClick(eanw, Qt::Key_Return);
    ASSERT_EQ(statoCondiviso().statoScontrinoCorrente, QStringLiteral("A"));
    // A refused close returns false and changes nothing: the state is still `A` and the query
    // below finds the one line of receipt 42.
    EXPECT_FALSE(schermo->close());
    eliminaChiusi();
    EXPECT_FALSE(schermo.isNull());
    EXPECT_EQ(messaggi, QStringList{scontrinoAperto});
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, QStringLiteral("A"));
    QSqlQuery righe = db::esegui(dati, QStringLiteral("SELECT count(*) FROM movimenti WHERE bnumer = 42"));
    ASSERT_TRUE(righe.next());
    EXPECT_EQ(righe.value(0).toInt(), 1);
}

// --- reload and grid window ---

QList<int> righeMostrate(const ven02a& schermo)
{
    // Reads the model behind the grid, not the painted cells, so the result is the range of lines
    // the screen has loaded, in model order.
    const auto* griglia = schermo.findChild<QTableView*>(QStringLiteral("flex1"));
    QList<int> bns;
    for (int r = 0; r < griglia->model()->rowCount(); ++r)
        bns << griglia->model()->index(r, ModelloRigheScontrino::colonnaBns).data().toInt();
    return bns;
}

// Both ends are included: daA(3, 11) gives the nine numbers from 3 to 11. With da greater than a
// the list is empty.
QList<int> daA(int da, int a)
{
    QList<int> numeri;
    for (int n = da; n <= a; ++n) numeri << n;
    return numeri;
}

TEST_F(SchermoVendita, ricaricaDiUndiciRigheMostraLeUltimeNoveEScorre)
{
    inserisciScontrino(base.dati(), anno, 42, 11);
    ASSERT_TRUE(apri());
    // One past the last stored line, 11 + 1. Each seeded line counts for one piece and 1,00, hence
    // the 11 and the 11,00 in the boxes below.
    EXPECT_EQ(statoCondiviso().numeroRiga, 12);
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, QStringLiteral("A"));
    EXPECT_EQ(righeMostrate(*schermo), daA(3, 11));
    EXPECT_EQ(controllo<QLabel>("quantiw")->text(), QStringLiteral("11"));
    EXPECT_EQ(controllo<QLabel>("totcow")->text(), QStringLiteral("11,00"));
    EXPECT_EQ(controllo("tot2w")->caption(), QStringLiteral("11,00"));

    premi("suw");
    EXPECT_EQ(righeMostrate(*schermo), daA(2, 11));
    premi("suw");
    EXPECT_EQ(righeMostrate(*schermo), daA(1, 11));
    premi("suw");
    EXPECT_EQ(righeMostrate(*schermo), daA(1, 11));
    premi("giuw");
    EXPECT_EQ(righeMostrate(*schermo), daA(2, 11));
    premi("giuw");
    premi("giuw");
    EXPECT_EQ(righeMostrate(*schermo), daA(3, 11));  // the last nine at most: down stops at the end
}

// A database that cannot be read while scrolling or leaving is reported; the screen stays up.
TEST_F(SchermoVendita, archivioIllegibileSegnalatoNelloScorrereENellUscita)
{
    inserisciScontrino(base.dati(), anno, 42, 11);
    ASSERT_TRUE(apri());
    // Set to closed by hand so that the exit key gets past the open receipt check and goes on to
    // the database. With `A` it would stop at that message and the second failure would not be
    // reached.
    statoCondiviso().statoScontrinoCorrente = QStringLiteral("C");
    // Renaming makes the later reads fail while the connection stays open and the rows stay
    // stored.
    db::esegui(base.dati(), QStringLiteral("ALTER TABLE movimenti RENAME TO movimenti_spostati"));
    db::esegui(base.dati(), QStringLiteral("ALTER TABLE utenti RENAME TO utenti_spostati"));
    premi("suw");
    premi("uscita");
    eliminaChiusi();
    // One message from the scroll and one from the exit, in the order of the presses. The check is
    // fatal because both entries are indexed next.
    ASSERT_EQ(messaggi.size(), 2);
    EXPECT_TRUE(messaggi[0].startsWith(QStringLiteral("ATTENZIONE!!! Impossibile leggere le righe dello scontrino.")));
    EXPECT_TRUE(messaggi[1].startsWith(QStringLiteral("ATTENZIONE!!! ")));
    EXPECT_FALSE(schermo.isNull());
}

// Ten lines are the edge case: they all show at opening, so neither key has anything to move. One
// line more, as in the eleven line case, and the grid opens on nine instead.
TEST_F(SchermoVendita, dieciRigheStannoTutteNellaGriglia)
{
    inserisciScontrino(base.dati(), anno, 42, 10);
    ASSERT_TRUE(apri());
    EXPECT_EQ(righeMostrate(*schermo), daA(1, 10));
    premi("giuw");
    EXPECT_EQ(righeMostrate(*schermo), daA(1, 10));
    premi("suw");
    // The end of the window must still be the last line after a press that could not move it.
    EXPECT_EQ(schermo->stato().finestra.rigaFineGriglia(), 10);
    EXPECT_EQ(righeMostrate(*schermo), daA(1, 10));
}

// Pieces are the goods quantities rounded one line at a time: 0 + 2 + 4 = 6, where rounding halves
// upwards would give 7. The total is 2,10 + 5,00 + 7,00 - 0,70 = 13,40, with the payment left out.
// The offer box takes only the 7,00 of the line that has an offer code.
TEST_F(SchermoVendita, totaliDellaRicarica)
{
    const struct {
        int tipo;
        double quantita;
        double totrig;
        int offerta;
    } righe[] = {
        {3, 0.35, 2.10, 0},  // weighed: no piece
        {3, 2.5, 5.00, 0},   // 2 pieces (halves to even)
        {3, 3.5, 7.00, 7},   // 4 pieces, priced by an offer
        {4, 0, -0.70, 0},    // discount on the total
        {16, 0, 20.00, 0},   // payment: not a line of goods
    };
    int bns = 0;
    for (const auto& r : righe) {
        Riga riga;
        riga.numero = 42;
        riga.bns = ++bns;
        riga.tiporecord = r.tipo;
        riga.quantita = r.quantita;
        riga.totrig = r.totrig;
        riga.codofferta = r.offerta;
        inserisciRiga(base.dati(), riga);
    }
    ASSERT_TRUE(apri());
    EXPECT_EQ(controllo<QLabel>("quantiw")->text(), QStringLiteral("6"));
    EXPECT_EQ(controllo<QLabel>("totcow")->text(), QStringLiteral("13,40"));
    EXPECT_EQ(controllo<QLabel>("tpromow")->text(), QStringLiteral("7,00"));
    // The numbering counts discounts and payments as well: five stored rows, so the next is 6.
    EXPECT_EQ(statoCondiviso().numeroRiga, 6);
}

// The offer total shows a bare "0" until a line priced by an offer is rung, the other boxes too.
TEST_F(SchermoVendita, totaliSenzaRigheInOfferta)
{
    // The offer code keeps its default, so these 3,00 belong to the sale but must not reach the
    // offer box.
    Riga riga;
    riga.numero = 42;
    riga.bns = 1;
    riga.quantita = 2;
    riga.totrig = 3.00;
    inserisciRiga(base.dati(), riga);
    ASSERT_TRUE(apri());
    EXPECT_EQ(controllo<QLabel>("quantiw")->text(), QStringLiteral("2"));
    EXPECT_EQ(controllo<QLabel>("tpromow")->text(), QStringLiteral("0"));
}

// --- layouts ---

struct AttesaLayout {
    // A panel in the first list must be visible and one in the second enabled; a panel left out
    // must be the opposite, so an omission is a check too. The lists are separate because a hidden
    // panel can stay enabled.
    std::vector<Cornice> mostrate;
    std::vector<Cornice> abilitate;
};

// verificaLayout walks this table and nothing else, so a panel that is missing here goes unchecked
// in each layout.
const Cornice tutteLeCornici[] = {Cornice::Frame1, Cornice::numeri,    Cornice::Frame2,     Cornice::home,
                                  Cornice::rep1,   Cornice::pagamento, Cornice::Frame4,     Cornice::funzioni2,
                                  Cornice::totax,  Cornice::Frame3,    Cornice::visualizza, Cornice::infoFr};

// isVisibleTo() asks whether a panel would show once the screen is shown, so the result does not
// depend on the window being on display. The layout's name and the panel's number are added to a
// failure, since the loop runs the same two checks for each panel.
void verificaLayout(const ven02a& schermo, const AttesaLayout& attesa, const char* nome)
{
    for (const Cornice c : tutteLeCornici) {
        const bool mostrata = std::find(attesa.mostrate.begin(), attesa.mostrate.end(), c) != attesa.mostrate.end();
        const bool abilitata = std::find(attesa.abilitate.begin(), attesa.abilitate.end(), c) != attesa.abilitate.end();
        EXPECT_EQ(schermo.cornice(c)->isVisibleTo(&schermo), mostrata) << nome << " " << int(c);
        EXPECT_EQ(schermo.cornice(c)->isEnabled(), abilitata) << nome << " " << int(c);
    }
}

// There are 15 twips to a pixel at 96 dots per inch: a panel at pixel (500, 300) gives (7500,
// 4500).
QPoint inTwips(const QWidget* w) { return {w->x() * 15, w->y() * 15}; }

// The layouts are checked in one run and in this order because the enabled state carries over:
// each expected list depends on the layout that came before.
TEST_F(SchermoVendita, treLayoutDiBase)
{
    inserisciScontrino(base.dati(), anno, 42, 1);  // the payment panel opens on a receipt with something to pay
    ASSERT_TRUE(apri());
    premi("pagam");
    verificaLayout(*schermo,
                   {{Cornice::pagamento, Cornice::numeri, Cornice::Frame4},
                    {Cornice::pagamento, Cornice::numeri, Cornice::Frame4}},
                   "pagamento");
    EXPECT_EQ(inTwips(schermo->cornice(Cornice::Frame4)), QPoint(7500, 4500));
    EXPECT_EQ(controllo("tot2w")->caption(), QStringLiteral("1,00"));
    EXPECT_EQ(controllo("bancow")->caption(), QStringLiteral("0,00"));

    // Home and functions leave Frame4 enabled as the payment left it.
    premi("Command2");
    // The payment panel too is hidden here and yet still enabled, so seven panels are enabled
    // against five shown.
    verificaLayout(*schermo,
                   {{Cornice::Frame1, Cornice::Frame2, Cornice::home, Cornice::numeri, Cornice::rep1},
                    {Cornice::Frame1, Cornice::Frame2, Cornice::home, Cornice::numeri, Cornice::pagamento,
                     Cornice::rep1, Cornice::Frame4}},
                   "home");
    EXPECT_EQ(inTwips(schermo->cornice(Cornice::home)), QPoint(2175, 4500));
    EXPECT_EQ(inTwips(schermo->cornice(Cornice::rep1)), QPoint(7500, 4500));
    // The two keys take turns: home shows contanti and hides indietro, and the functions layout
    // does the reverse.
    EXPECT_FALSE(controllo("indietro")->isVisibleTo(schermo));
    EXPECT_TRUE(controllo("contanti")->isVisibleTo(schermo));

    premi("funz");
    // Home, rep1 and the payment panel are now disabled as well as hidden; Frame4 is the one
    // hidden panel still enabled.
    verificaLayout(*schermo,
                   {{Cornice::Frame1, Cornice::Frame2, Cornice::funzioni2, Cornice::numeri},
                    {Cornice::Frame1, Cornice::Frame2, Cornice::funzioni2, Cornice::numeri, Cornice::Frame4}},
                   "funzioni");
    EXPECT_EQ(inTwips(schermo->cornice(Cornice::funzioni2)), QPoint(2175, 4500));
    EXPECT_TRUE(controllo("indietro")->isVisibleTo(schermo));
    EXPECT_FALSE(controllo("contanti")->isVisibleTo(schermo));
    EXPECT_TRUE(schermo->stato().pannelloFunzioniAperto);

    premi("indietro");
    EXPECT_TRUE(schermo->cornice(Cornice::home)->isVisibleTo(schermo));
    EXPECT_FALSE(schermo->stato().pannelloFunzioniAperto);
}

TEST_F(SchermoVendita, pannelliSopraLeFunzioni)
{
    // Frame8 shows for orviDriver and not for orviControllo. The type is read each time the info
    // panel opens, so the change made further down counts without opening the screen again.
    statoCondiviso().tipoStampante = TipoStampante::orviControllo;
    ASSERT_TRUE(apri());
    premi("funz");
    premi("info");
    EXPECT_TRUE(schermo->cornice(Cornice::infoFr)->isVisibleTo(schermo));
    EXPECT_TRUE(schermo->cornice(Cornice::infoFr)->isEnabled());
    EXPECT_FALSE(controllo<QWidget>("Frame8")->isVisibleTo(schermo));
    // The panels under the info panel are locked while it is up, so their keys cannot be used
    // behind it; Command7 gives the functions back.
    for (const Cornice c : {Cornice::Frame1, Cornice::numeri, Cornice::Frame2, Cornice::funzioni2})
        EXPECT_FALSE(schermo->cornice(c)->isEnabled());
    premi("Command7");
    EXPECT_FALSE(schermo->cornice(Cornice::infoFr)->isVisibleTo(schermo));
    EXPECT_TRUE(schermo->cornice(Cornice::funzioni2)->isEnabled());

    statoCondiviso().tipoStampante = TipoStampante::orviDriver;
    schermo->mostraInfo();
    EXPECT_TRUE(controllo<QWidget>("Frame8")->isVisibleTo(schermo));

    // Called with the info panel still up, which it must hide, so that the two are not on the
    // screen together.
    schermo->mostraTessera();
    EXPECT_TRUE(schermo->cornice(Cornice::Frame3)->isVisibleTo(schermo));
    EXPECT_EQ(inTwips(schermo->cornice(Cornice::Frame3)), QPoint(2250, 1500));
    EXPECT_FALSE(schermo->cornice(Cornice::infoFr)->isVisibleTo(schermo));
}

// An operator without the right to the totals can still open the panel, but the nine detail boxes
// are hidden and five others stay in view.
TEST_F(SchermoVendita, totaliSenzaDirittoNascondonoIDettagli)
{
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, visualizza_totali) "
                              "VALUES (1, 'MASTER', '0')"));
    ASSERT_TRUE(apri());
    premi("funz");
    premi("totale");
    EXPECT_TRUE(schermo->cornice(Cornice::totax)->isVisibleTo(schermo));
    for (const char* nascosta : {"apw", "versamentow", "cow", "caw", "saw", "prw", "baw", "tiw", "accontow"})
        EXPECT_FALSE(controllo<QLabel>(nascosta)->isVisibleTo(schermo)) << nascosta;
    for (const char* visibile : {"ttw", "saldocw", "tvw", "nofiscaw", "dichiaratow"})
        EXPECT_TRUE(controllo<QWidget>(visibile)->isVisibleTo(schermo)) << visibile;
    // Closing the totals leads back to the functions, from where they were opened, and not to
    // home.
    premi("Command1");
    EXPECT_FALSE(schermo->cornice(Cornice::totax)->isVisibleTo(schermo));
    EXPECT_TRUE(schermo->cornice(Cornice::funzioni2)->isVisibleTo(schermo));
}

// While a movement is being entered, the key passed as second argument stays usable together with
// the exit, and the number pad panel is disabled. The list checked after switching back on leaves
// out apri and forza, so this case says nothing about them at that point.
TEST_F(SchermoVendita, tastiFunzioneDuranteUnMovimento)
{
    ASSERT_TRUE(apri());
    schermo->mostraFunzioni();
    schermo->abilitaTastiFunzione(false, controllo("prelievo"));
    for (const char* usabile : {"prelievo", "uscita"}) EXPECT_TRUE(controllo(usabile)->isEnabled()) << usabile;
    for (const char* spento : {"versamento", "fondo", "pagam", "funz", "indietro", "ultSco", "apri", "forza"})
        EXPECT_FALSE(controllo(spento)->isEnabled()) << spento;
    EXPECT_FALSE(schermo->cornice(Cornice::numeri)->isEnabled());
    EXPECT_TRUE(controllo("MyButton4")->isEnabled());

    schermo->abilitaTastiFunzione(true, controllo("prelievo"));
    for (const char* acceso : {"versamento", "fondo", "pagam", "funz", "indietro", "ultSco"})
        EXPECT_TRUE(controllo(acceso)->isEnabled()) << acceso;
    EXPECT_TRUE(schermo->cornice(Cornice::numeri)->isEnabled());
}

// The residue is the amount due less the payment boxes: 50,00 - 20,00 - 0 = 30, returned without
// decimals. An empty box counts as zero, and the call rewrites it as `0,00`.
TEST_F(SchermoVendita, residuoDelPannelloPagamento)
{
    inserisciScontrino(base.dati(), anno, 42, 50);  // 50,00
    ASSERT_TRUE(apri());
    premi("pagam");
    controllo("bancow")->setCaption(QStringLiteral("20,00"));
    controllo("cartew")->setCaption({});
    EXPECT_EQ(schermo->calcolaResiduo(), QStringLiteral("30"));
    EXPECT_EQ(controllo("cartew")->caption(), QStringLiteral("0,00"));
    EXPECT_EQ(controllo("bancow")->caption(), QStringLiteral("20,00"));
}

// --- keys whose work is not part of the screen yet ---

int righeScritte(const QSqlDatabase& dati)
{
    // COUNT(*) gives one row even for an empty table, so -1 stands for a query that returned
    // nothing, as distinct from a true 0.
    QSqlQuery q = db::esegui(dati, QStringLiteral("SELECT COUNT(*) FROM movimenti"));
    return q.next() ? q.value(0).toInt() : -1;
}

// Each such key, pressed with its right, tells the operator so exactly as the menus do and does
// nothing else: no line, no mode armed (a void armed here let the next line go in as a sale).
TEST_F(SchermoVendita, tastiNonAncoraDisponibili)
{
    inserisciScontrino(base.dati(), anno, 42, 1);  // a line to touch in the grid
    ASSERT_TRUE(apri());
    // A reference into the live state: the thirteen rights set below take effect on the open
    // screen, so a missing right cannot be what stops a key.
    AbilitazioniVendita& diritti = schermo->stato().abilitazioni;
    for (bool AbilitazioniVendita::*diritto :
         {&AbilitazioniVendita::scontoArticoli, &AbilitazioniVendita::scontoTotale, &AbilitazioniVendita::storno,
          &AbilitazioniVendita::prelievo, &AbilitazioniVendita::versamento, &AbilitazioniVendita::fondoCassa,
          &AbilitazioniVendita::annullaScontrino, &AbilitazioniVendita::sospendiScontrino,
          &AbilitazioniVendita::acconti, &AbilitazioniVendita::resoMerce, &AbilitazioniVendita::apriCassetto,
          &AbilitazioniVendita::cancellaRiga, &AbilitazioniVendita::ristampaScontrino})
        diritti.*diritto = true;
    const int righePrima = righeScritte(base.dati());

    // Each press gets its own MsgBoxScriptata, so a box shown for the key before cannot be counted
    // for this one. A failed ASSERT leaves only the lambda, and the loop goes on with the next
    // key.
    const auto verifica = [&](const char* nome, const std::function<void()>& premiTasto) {
        MsgBoxScriptata msgBox;
        premiTasto();
        ASSERT_EQ(msgBox.mostrati().size(), 1) << nome;
        const RichiestaMsgBox& r = msgBox.mostrati().front();
        EXPECT_EQ(r.prompt, QStringLiteral("Funzione non ancora disponibile.")) << nome;
        EXPECT_EQ(r.stile, stileMsg::informazione) << nome;
        EXPECT_EQ(r.titolo, titoloVesk) << nome;
        EXPECT_EQ(r.proprietario, schermo.data()) << nome;
        EXPECT_EQ(r.allineamento, 0) << nome;
        EXPECT_EQ(r.x, -1) << nome;
        EXPECT_EQ(r.y, -1) << nome;
        EXPECT_EQ(righeScritte(base.dati()), righePrima) << nome;
        EXPECT_EQ(statoCondiviso().modoStorno, 0) << nome;
        const StatoVendita& vendita = schermo->stato();
        EXPECT_FALSE(vendita.modoReso || vendita.modoPrelievo || vendita.modoVersamento || vendita.modoFondo
                     || vendita.scontoArticoloPercArmato || vendita.scontoArticoloValArmato)
            << nome;
    };

    using Disposizione = void (ven02a::*)();
    const struct {
        const char* nome;
        Disposizione disposizione;  // the layout or panel that shows the key
    } tasti[] = {
        {"MyButton3", &ven02a::mostraPagamento},
        {"stampaFattura", &ven02a::mostraPagamento},
        {"forza", &ven02a::mostraFunzioni},
        {"MyButton4", &ven02a::mostraFunzioni},
        {"MyButton5", &ven02a::mostraFunzioni},
    };
    // The layout is set again for each key, because the one used for the previous key may have
    // hidden it.
    for (const auto& t : tasti) {
        (schermo->*t.disposizione)();
        // The rules of the day may have switched a discount key off; it is pressed as if usable.
        controllo(t.nome)->setEnabled(true);
        verifica(t.nome, [&] { premi(t.nome); });
        // A key left pressed would look like a mode in force.
        EXPECT_FALSE(controllo(t.nome)->premuto()) << t.nome;
    }
}

// --- set-up ---

TEST_F(SchermoVendita, regoleEDirittiLettiAllApertura)
{
    // Only rule 3 is put back, so scontoVal2 must be enabled while the two percent keys, without a
    // rule, are off. The stored period has to contain the day the screen works on.
    db::esegui(base.dati(), QStringLiteral("DELETE FROM funzioni"));
    db::esegui(base.dati(), QStringLiteral("INSERT INTO funzioni (codice, data_in, data_fi) VALUES (3, ?, ?)"),
               {QStringLiteral("2024-05-01 00:00:00"), QStringLiteral("2024-05-10 00:00:00")});
    // One right granted, one denied and the others not mentioned, so that the three cases can be
    // told apart.
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, storno, reso_merce) "
                              "VALUES (1, 'MASTER', '1', 0)"));
    ASSERT_TRUE(apri());
    EXPECT_FALSE(controllo("scontoPerc2")->isEnabled());
    EXPECT_TRUE(controllo("scontoVal2")->isEnabled());
    EXPECT_FALSE(controllo("scontoPerc1")->isEnabled());
    EXPECT_TRUE(schermo->stato().abilitazioni.storno);
    EXPECT_FALSE(schermo->stato().abilitazioni.resoMerce);
    EXPECT_FALSE(schermo->stato().abilitazioni.clienti);  // Null: not granted
    EXPECT_EQ(schermo->stato().larghezzaDescrizione, 24);
    EXPECT_EQ(schermo->size(), QSize(800, 600));
}

TEST_F(SchermoVendita, primaPaginaDeiReparti)
{
    // Four cases: a short name without a colour, a long name with one, a department switched off,
    // and a position beyond the first page.
    db::esegui(base.dati(), QStringLiteral("DELETE FROM reparti"));
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO reparti (reparto, posizione, descrizione, colore, flagAttiv) VALUES "
                              "(1, 1, 'FRUTTA', NULL, 'S'), (2, 2, 'SALUMI E FORMAGGI', '&H000000FF', 'S'), "
                              "(3, 3, 'PANE', '', 'N'), (4, 12, 'ALTRO', NULL, 'S')"));
    ASSERT_TRUE(apri());
    EXPECT_EQ(controllo("rep1")->caption(), QStringLiteral("FRUTTA"));
    EXPECT_EQ(controllo("rep1")->colori().sfondo, QColor(188, 249, 44));
    // The first two words go on separate lines and the third is dropped.
    EXPECT_EQ(controllo("rep2")->caption(), QStringLiteral("SALUMI\nE"));
    // Red is in the lowest byte of the stored number, so FF in the last pair gives red and not
    // blue.
    EXPECT_EQ(controllo("rep2")->colori().sfondo, QColor(255, 0, 0));
    EXPECT_FALSE(controllo("rep3")->isEnabled());
    EXPECT_EQ(controllo("rep3")->colori().sfondo, QColor(188, 249, 44));  // an empty colour is the default one
    EXPECT_EQ(controllo("rep4")->caption(), QString());                   // position 12 lies on the second page
    EXPECT_EQ(schermo->stato().paginaReparti, 0);
}

}  // namespace
