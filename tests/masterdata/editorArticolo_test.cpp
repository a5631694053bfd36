/*
 * Follows an article from the boxes of its editor to its row in codean, then covers its picture
 * and its order to the supplier. componiSchedaArticolo checks typed fields without a form and
 * returns a composed record or a refusal. The editor tests put a code and a mode in
 * statoCondiviso(), open the form through apriEditor, save, and read the columns back. What the
 * user did not touch has to survive a save, including stock moved by a sale meanwhile. The last
 * fixture builds a supplier database under a temporary share root and answers pings with a fake.
 */
#include "masterdata/aperturaArticoli.h"
#include "masterdata/art06.h"
#include "masterdata/art15.h"
#include "masterdata/lis01.h"
#include "masterdata/ordineFornitore.h"
#include "masterdata/salvataggioArticolo.h"
#include "negozioArticoli.h"
#include "shell/formNonDisponibili.h"
#include "shell/mainA.h"
#include "support/pingerFinto.h"
#include "support/variabileAmbiente.h"
#include "till/formAperti.h"
#include "till/immaginiArticoli.h"
#include "till/rete.h"
#include "till/tabellaArticoli.h"
#include "widgets/pulsanteTouch.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <QTest>

#include <gtest/gtest.h>

namespace {

// A baseline that the tests alter one field at a time. Its EAN is not free everywhere: the first
// test stores 0000000000123, which is what 123 becomes once padded to 13 digits.
CampiArticolo campiValidi()
{
    CampiArticolo c;
    c.ean = QStringLiteral("123");
    c.descrizione = QStringLiteral("ACQUA");
    c.prezzo = QStringLiteral("0,50");
    c.reparto = 1;
    c.codiceIva = QStringLiteral("22");
    return c;
}

TEST(SalvataggioArticolo, Rifiuti)
{
    NegozioArticoli n;
    n.aggiungi({"0000000000123", "ESISTE", 1, 1, QVariant(), 0});
    struct Caso {
        const char* nome;
        // A plain function pointer is enough because the lambdas capture nothing; their auto&
        // parameter is deduced as CampiArticolo& in the conversion.
        void (*modifica)(CampiArticolo&);
        CasellaArticolo casella;
        const char* messaggio;
    };
    // Most cases also change the EAN to 9. With the baseline's 123 they would be refused for an
    // existing code, and the fault they are meant to show would never be reported.
    const Caso casi[] = {
        {"blank EAN", [](auto& c) { c.ean = "  "; }, CasellaArticolo::ean,
         "ATTENZIONE!!! Il codice EAN deve essere inserito..."},
        {"existing EAN", [](auto&) {}, CasellaArticolo::ean, "ATTENZIONE!!! Codice EAN già presente in archivio..."},
        {"blank description",
         [](auto& c) {
             c.ean = "9";
             c.descrizione = " ";
         },
         CasellaArticolo::descrizione, "ATTENZIONE!!! La Descrizione articolo deve essere inserita..."},
        {"VAT 99",
         [](auto& c) {
             c.ean = "9";
             c.codiceIva = "99";
         },
         CasellaArticolo::iva, "ATTENZIONE!!! L'aliquota iva  non può essere nulla..."},
        {"price not a number",
         [](auto& c) {
             c.ean = "9";
             c.prezzo = "due";
         },
         CasellaArticolo::prezzo, "ATTENZIONE!!! Il valore di Prezzo al Pubblico non è un numero valido..."},
        {"price zero",
         [](auto& c) {
             c.ean = "9";
             c.prezzo = "";
         },
         CasellaArticolo::prezzo, "ATTENZIONE!!! Il Prezzo di vendita al pubblico non può essere zero..."},
        {"no department",
         [](auto& c) {
             c.ean = "9";
             c.reparto = 0;
         },
         CasellaArticolo::reparto, "ATTENZIONE!!! Devi selezionare un reparto..."},
        {"gift without points",
         [](auto& c) {
             c.ean = "9";
             // Type 2 is the gift: its price may be 0, so the check passes on to the points, which
             // are missing here. An ordinary article with the same price would stop at the price
             // box.
             c.tipo = 2;
             c.prezzo = "0";
         },
         CasellaArticolo::punti, "ATTENZIONE!!! Punti Carta Fidelity non valido ..."},
        {"points not a number",
         [](auto& c) {
             c.ean = "9";
             c.punti = "x";
         },
         CasellaArticolo::punti, "ATTENZIONE!!! Punti Carta Fidelity non valido ..."},
        {"limit not a number",
         [](auto& c) {
             c.ean = "9";
             c.limite = "1.2.3";
         },
         CasellaArticolo::limite, "ATTENZIONE!!! Il valore di Limite Q.tà non è un numero valido..."},
        {"stock in not a number",
         [](auto& c) {
             c.ean = "9";
             c.entrata = "dieci";
         },
         CasellaArticolo::entrata, "ATTENZIONE!!! Il valore di Entrata non è un numero valido..."},
    };
    for (const Caso& caso : casi) {
        // Each case starts from a fresh copy of the valid fields, so a change made for one cannot
        // leak into the next.
        CampiArticolo c = campiValidi();
        caso.modifica(c);
        const auto esito = componiSchedaArticolo(n.dati(), c, true, {}, QDate(2025, 3, 5));
        const auto* rifiuto = std::get_if<RifiutoArticolo>(&esito);
        ASSERT_NE(rifiuto, nullptr) << caso.nome;
        EXPECT_EQ(rifiuto->casella, caso.casella) << caso.nome;
        EXPECT_EQ(rifiuto->messaggio, QString::fromUtf8(caso.messaggio)) << caso.nome;
    }
    // The counterpart of the gift case in the table: with points given as "12,5" the same zero
    // price is accepted. It shows that the refusal was about the points and not about the price.
    CampiArticolo regalo = campiValidi();
    regalo.ean = QStringLiteral("9");
    regalo.tipo = 2;
    regalo.prezzo = QStringLiteral("0");
    regalo.punti = QStringLiteral("12,5");
    EXPECT_TRUE(std::holds_alternative<SchedaArticolo>(componiSchedaArticolo(n.dati(), regalo, true, {}, {})));
}

// The limit is a whole count read as every whole-number box reads one: a fraction is refused with the
// box's message, never rounded; an empty box is no limit (0).
TEST(SalvataggioArticolo, LimiteLettoComeOgniNumero)
{
    NegozioArticoli n;
    // std::nullopt marks a refused text. "1.000" is one thousand, because the point stands before
    // three digits, and "2.00" is 2, because its fraction is zero; "12.50" has a real fraction and
    // is refused.
    const std::pair<const char*, std::optional<qint64>> casi[] = {
        {"", 0},  {"4", 4}, {"1,5", std::nullopt}, {"2,5", std::nullopt}, {"12.50", std::nullopt}, {"2.00", 2},
        {"1.000", 1000}, {"0.500", std::nullopt}, {"-5", std::nullopt}};
    for (const auto& [testo, atteso] : casi) {
        CampiArticolo c = campiValidi();
        c.ean = QStringLiteral("9");
        c.limite = QString::fromLatin1(testo);
        const auto esito = componiSchedaArticolo(n.dati(), c, true, {}, {});
        if (!atteso) {
            const auto* rifiuto = std::get_if<RifiutoArticolo>(&esito);
            ASSERT_NE(rifiuto, nullptr) << testo;
            EXPECT_EQ(rifiuto->casella, CasellaArticolo::limite) << testo;
            EXPECT_EQ(rifiuto->messaggio, QStringLiteral("ATTENZIONE!!! Il valore di Limite Q.tà non è un numero valido..."));
            // A refused case is finished here: the variant holds no record to look into, so the
            // checks below are for accepted texts.
            continue;
        }
        const auto* scheda = std::get_if<SchedaArticolo>(&esito);
        ASSERT_NE(scheda, nullptr) << testo;
        EXPECT_EQ(scheda->qlimite, atteso) << testo;
    }
}

// The editor opened by the hand-over values, as the forms open it.
art15* apriEditor(const QString& codice, const QString& modo)
{
    // The form takes no arguments for the record, so both values must be in place before it is
    // opened. "N" starts a new article and "L" opens the one named by the code. The window is then
    // found by name, and callers check the pointer before using it.
    statoCondiviso().codiceCorrente = codice;
    statoCondiviso().modoEditorArticolo = modo;
    apriEditorArticolo(nullptr);
    return NegozioArticoli::finestra<art15>("art15");
}

TEST(EditorArticolo, NuovoEModificaAndataERitorno)
{
    NegozioArticoli n;
    art15* editor = apriEditor({}, QStringLiteral("N"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->nuovo());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Inserimento articolo"));
    editor->eanw()->setText(QStringLiteral("8001"));
    // The description is 75 characters long and 50 are expected in the row: the excess is cut off
    // and the save is not refused.
    editor->desarw()->setText(QString(75, u'D'));
    editor->przpuw()->setText(QStringLiteral("2.50"));
    editor->DBCombo6()->setCurrentIndex(editor->DBCombo6()->findData(2));
    // QComboBox emits activated when a user picks an entry, not when setCurrentIndex is called.
    // Emitting it by hand runs the form's handler as a real choice would.
    emit editor->DBCombo6()->activated(editor->DBCombo6()->currentIndex());
    editor->qtaEntrataw()->setText(QStringLiteral("10"));
    editor->scegliTipo(6);
    statoCondiviso().articoloDaVendita = QStringLiteral("S");  // no filter shown after the save
    ASSERT_TRUE(editor->agg_art());
    // The typed 8001 is stored padded with zeros to 13 digits, so the row has to be looked up
    // under the long form.
    const QString codice = QStringLiteral("0000000008001");
    EXPECT_EQ(n.colonna(codice, "desart").toString(), QString(50, u'D'));
    EXPECT_DOUBLE_EQ(n.colonna(codice, "przpub").toDouble(), 2.5);
    EXPECT_EQ(n.colonna(codice, "codrep").toInt(), 2);
    EXPECT_EQ(n.colonna(codice, "ivart").toInt(), 0);
    EXPECT_EQ(n.colonna(codice, "flagAgg").toString(), QStringLiteral("A"));
    delete editor;

    // Edited: the price with a comma, stock out 3, type 3 kept although hidden, the code untouched.
    db::esegui(n.dati(),
               QStringLiteral("UPDATE codean SET qtaUscita = 3, giacenza = 99, tipart = 3, ivart = 4 "
                              "WHERE eanare = ?"),
               {codice});
    editor = apriEditor(codice, QStringLiteral("L"));
    EXPECT_FALSE(editor->nuovo());
    EXPECT_EQ(editor->przpuw()->text(), QStringLiteral("2,50"));
    // The box shows the stored 99, although 10 in and 3 out would make 7. Loading does not correct
    // the figure; the save below does.
    EXPECT_EQ(editor->qtaSaldow()->text(), QStringLiteral("99"));
    EXPECT_EQ(editor->DBCombo4()->currentText(), QStringLiteral("IVA 4"));
    EXPECT_EQ(editor->tipo(), 3);
    // In this mode the article is saved under the code it was opened with. Text forced into the
    // EAN box must neither rename the row nor create a second one, as the last check of this test
    // confirms.
    editor->eanw()->setText(QStringLiteral("1111111111111"));
    editor->przpuw()->setText(QStringLiteral("1.234,50"));
    ASSERT_TRUE(editor->agg_art());
    EXPECT_DOUBLE_EQ(n.colonna(codice, "przpub").toDouble(), 1234.5);
    // Recomputed on saving from the 10 that came in, less the 3 that went out, replacing the 99
    // that was stored before.
    EXPECT_DOUBLE_EQ(n.colonna(codice, "giacenza").toDouble(), 7);
    EXPECT_EQ(n.colonna(codice, "tipart").toInt(), 3);
    EXPECT_EQ(n.colonna(codice, "ivart").toInt(), 4);
    EXPECT_FALSE(n.colonna(QStringLiteral("1111111111111"), "eanare").isValid());
    delete editor;
}

// Enter in the price box turns only a decimal point into the comma: "1.234" stays 1.234,00, with or
// without Enter, and "12.5" shows "12,5".
TEST(EditorArticolo, PrezzoConPuntoInvioSecondoLaRegola)
{
    NegozioArticoli n;
    const struct {
        const char* digitato;
        bool invio;
        const char* mostrato;
        double salvato;
    } casi[] = {{"1.234", true, "1.234", 1234}, {"1.234", false, "1.234", 1234}, {"12.5", true, "12,5", 12.5}};
    // Gives each pass an EAN of its own, starting from 8101, so every save creates an article and
    // none is refused as a duplicate.
    int numero = 8101;
    for (const auto& caso : casi) {
        art15* editor = apriEditor({}, QStringLiteral("N"));
        ASSERT_NE(editor, nullptr);
        const QString codice = QString::number(numero++);
        editor->eanw()->setText(codice);
        editor->desarw()->setText(QStringLiteral("PROVA"));
        editor->przpuw()->setText(QString::fromLatin1(caso.digitato));
        // A real key event is needed, because the conversion belongs to the box's handling of
        // Enter; setText alone leaves the typed text as it is.
        if (caso.invio) QTest::keyClick(editor->przpuw(), Qt::Key_Return);
        EXPECT_EQ(editor->przpuw()->text(), QString::fromLatin1(caso.mostrato)) << caso.digitato;
        editor->DBCombo6()->setCurrentIndex(editor->DBCombo6()->findData(2));
        emit editor->DBCombo6()->activated(editor->DBCombo6()->currentIndex());
        statoCondiviso().articoloDaVendita = QStringLiteral("S");
        ASSERT_TRUE(editor->agg_art()) << caso.digitato;
        // The EAN is padded to 13 digits to find the row, so 8101 becomes 0000000008101. The
        // stored price must be the same with and without Enter: 1234 for "1.234" in both passes.
        EXPECT_DOUBLE_EQ(n.colonna(codice.rightJustified(13, u'0'), "przpub").toDouble(), caso.salvato)
            << caso.digitato;
        delete editor;
    }
}

// The stock the sale moved (a weight of 0,125 kg, a return of -1) stays as it is when the operator changes
// only the price: the locked "Uscita" box and the stock boxes are stored again as loaded.
TEST(EditorArticolo, GiacenzaScrittaDallaVenditaNonBloccaIlSalvataggio)
{
    NegozioArticoli n;
    const QString codice = QStringLiteral("8001234567890");
    n.aggiungi({"8001234567890", "FORMAGGIO", 1, 1, QVariant(), 0});
    // The first pair leaves a stock of -0.125 and the second, with its negative outflow, one of
    // 1.125. A negative number or a third decimal must not be treated as a typing error when it
    // comes from the table. These fractions are exact in binary, so the comparisons are not
    // blurred by rounding.
    for (const auto& [entrata, uscita] : {std::pair{0.0, 0.125}, std::pair{0.125, -1.0}}) {
        db::esegui(n.dati(), QStringLiteral("UPDATE codean SET qtaEntrata = ?, qtaUscita = ?, giacenza = ? WHERE eanare = ?"),
                   {entrata, uscita, entrata - uscita, codice});
        art15* editor = apriEditor(codice, QStringLiteral("L"));
        ASSERT_NE(editor, nullptr);
        editor->przpuw()->setText(QStringLiteral("3,20"));
        statoCondiviso().articoloDaVendita = QStringLiteral("S");
        // Success of the save is the main point: the boxes are read again on the way out, and a
        // stored value that a typed box would refuse must not stop a change of price.
        EXPECT_TRUE(editor->agg_art()) << uscita;
        EXPECT_DOUBLE_EQ(n.colonna(codice, "przpub").toDouble(), 3.2) << uscita;
        EXPECT_DOUBLE_EQ(n.colonna(codice, "qtaEntrata").toDouble(), entrata) << uscita;
        EXPECT_DOUBLE_EQ(n.colonna(codice, "qtaUscita").toDouble(), uscita) << uscita;
        EXPECT_DOUBLE_EQ(n.colonna(codice, "giacenza").toDouble(), entrata - uscita) << uscita;
        delete editor;
    }
}

// A sale closed while the editor is open (here or on another till) moves the stock: saving the editor
// afterwards, with a new price, keeps what the sale wrote.
TEST(EditorArticolo, VenditaAEditorApertoNonSiPerde)
{
    NegozioArticoli n;
    const QString codice = QStringLiteral("8001234567890");
    n.aggiungi({"8001234567890", "FORMAGGIO", 1, 1, QVariant(), 0});
    db::esegui(n.dati(), QStringLiteral("UPDATE codean SET qtaEntrata = 10, qtaUscita = 2, giacenza = 8 WHERE eanare = ?"),
               {codice});
    // The editor is opened before the sale is recorded, so it holds an outflow of 2 that is out of
    // date when it saves. Recording the sale first would test nothing.
    art15* editor = apriEditor(codice, QStringLiteral("L"));
    ASSERT_NE(editor, nullptr);
    TabellaArticoli articoli;
    ASSERT_TRUE(articoli.registraUscita(n.dati(), codice, 0.125));
    editor->przpuw()->setText(QStringLiteral("3,20"));
    statoCondiviso().articoloDaVendita = QStringLiteral("S");
    EXPECT_TRUE(editor->agg_art());
    EXPECT_DOUBLE_EQ(n.colonna(codice, "przpub").toDouble(), 3.2);
    EXPECT_DOUBLE_EQ(n.colonna(codice, "qtaEntrata").toDouble(), 10);
    // The sale adds 0.125 to the 2 already out, giving 2.125, and the stock is 10 - 2.125 = 7.875.
    // Writing back the figures the editor had loaded would give 2 and 8 and lose the sale.
    EXPECT_DOUBLE_EQ(n.colonna(codice, "qtaUscita").toDouble(), 2.125);
    EXPECT_DOUBLE_EQ(n.colonna(codice, "giacenza").toDouble(), 7.875);
    delete editor;
}

// Numbers another path stored with more decimals than a typed box takes (a head-office load, sums the
// sale made) are stored again exactly when the operator changes only another box.
TEST(EditorArticolo, NumeriConMolteCifreLasciatiComeMostratiRestanoEsatti)
{
    NegozioArticoli n;
    const QString codice = QStringLiteral("8001234567890");
    n.aggiungi({"8001234567890", "FORMAGGIO", 1, 1, QVariant(), 0});
    // Five decimals are more than the boxes take when typed. The figures agree with each other,
    // 10.12345 - 2 = 8.12345, so the stock is the same whether it is kept or worked out again.
    db::esegui(n.dati(),
               QStringLiteral("UPDATE codean SET qtaEntrata = 10.12345, qtaUscita = 2, giacenza = 8.12345, "
                              "valore_app = 1.23456 WHERE eanare = ?"),
               {codice});
    art15* editor = apriEditor(codice, QStringLiteral("L"));
    ASSERT_NE(editor, nullptr);
    editor->przpuw()->setText(QStringLiteral("3,20"));
    statoCondiviso().articoloDaVendita = QStringLiteral("S");
    EXPECT_TRUE(editor->agg_art());
    EXPECT_DOUBLE_EQ(n.colonna(codice, "przpub").toDouble(), 3.2);
    // A save that went through the displayed text could come back rounded. The untouched boxes
    // must return the stored number itself, while the price typed above is taken from its box.
    EXPECT_DOUBLE_EQ(n.colonna(codice, "qtaEntrata").toDouble(), 10.12345);
    EXPECT_DOUBLE_EQ(n.colonna(codice, "giacenza").toDouble(), 8.12345);
    EXPECT_DOUBLE_EQ(n.colonna(codice, "valore_app").toDouble(), 1.23456);
    delete editor;
}

// An empty limit shows an empty box (and is stored as 0); the offer's discount shows a decimal comma.
TEST(EditorArticolo, LimiteVuotoEScontoConLaVirgola)
{
    NegozioArticoli n;
    db::esegui(n.dati(),
               QStringLiteral("INSERT INTO offerte (offerta, descrizione, sconto, prezzo, data_inizio, "
                              "data_fine) VALUES (7, 'PROMO', 12.5, 3, '2025-01-01 00:00:00', "
                              "'2025-12-31 00:00:00')"));
    // The last value, 7, ties the article to the offer inserted just before, and that is how the
    // offer's discount comes to appear in the editor.
    n.aggiungi({"8001234567890", "PANE", 1, 1, QVariant(), 7});
    const QString codice = QStringLiteral("8001234567890");
    db::esegui(n.dati(), QStringLiteral("UPDATE codean SET qlimite = NULL WHERE eanare = ?"), {codice});
    art15* editor = apriEditor(codice, QStringLiteral("L"));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->qlimitew()->text(), QString());
    QStringList testi;
    // The discount is searched for among the texts of the line edits inside the form, so the test
    // does not depend on which box shows it. The second check makes sure that the form with a
    // point appears in none of them.
    for (const QLineEdit* casella : editor->findChildren<QLineEdit*>()) testi << casella->text();
    EXPECT_TRUE(testi.contains(QStringLiteral("12,5"))) << testi.join(u'|').toStdString();
    EXPECT_FALSE(testi.contains(QStringLiteral("12.5")));
    ASSERT_TRUE(editor->agg_art());
    EXPECT_EQ(n.colonna(codice, "qlimite").toInt(), 0);
    // toInt() gives 0 for NULL as well, so the comparison above cannot tell a stored zero from a
    // missing value. This check does.
    EXPECT_FALSE(n.colonna(codice, "qlimite").isNull());
    delete editor;
}

TEST(EditorArticolo, RegaloMostraIPuntiESenzaDirittoNonSalva)
{
    NegozioArticoli n;
    n.aggiungi({"0000000000007", "PREMIO", 1, 2, QVariant(), 0}, 0);
    db::esegui(n.dati(), QStringLiteral("UPDATE codean SET valore_app = 150 WHERE eanare = '0000000000007'"));
    art15* editor = apriEditor(QStringLiteral("0000000000007"), QStringLiteral("L"));
    EXPECT_EQ(editor->valore_appw()->text(), QStringLiteral("150"));
    EXPECT_FALSE(editor->valore_appw()->isReadOnly());
    EXPECT_TRUE(editor->conferma_()->isEnabled());
    delete editor;
    // The operator is changed while no editor is open, and a new one is then built for the same
    // article: its confirm button must start disabled.
    n.cassa.stato().codOperatore = 42;
    editor = apriEditor(QStringLiteral("0000000000007"), QStringLiteral("L"));
    EXPECT_FALSE(editor->conferma_()->isEnabled());
    // Opening and closing the picture panel must not bring the confirm button back for an operator
    // who could not use it before.
    editor->apriPannelloImmagine();
    editor->chiudiPannelloImmagine();
    EXPECT_FALSE(editor->conferma_()->isEnabled());
    delete editor;
}

TEST(EditorArticolo, SalvataggioAggiornaLElencoFlaggatoOMostraIlFiltro)
{
    NegozioArticoli n;
    n.aggiungi({"0000000000001", "UNO", 1, 1, QVariant(), 0});
    // No list flagged, not from the sale screen: the filter comes up.
    art15* editor = apriEditor(QStringLiteral("0000000000001"), QStringLiteral("L"));
    // conferma() is used here instead of agg_art(), because what opens after the save is the thing
    // being tested.
    editor->conferma();
    EXPECT_NE(NegozioArticoli::finestra<lis01>("lis01"), nullptr);
    // From the sale screen: nothing more, and the sale's line is left alone.
    delete NegozioArticoli::finestra<lis01>("lis01");
    // This flag marks an edit that started from the sale. It must be set before the editor saves,
    // since it decides that no filter follows.
    n.cassa.stato().articoloDaVendita = QStringLiteral("S");
    editor = apriEditor(QStringLiteral("0000000000001"), QString());
    editor->conferma();
    EXPECT_EQ(NegozioArticoli::finestra<lis01>("lis01"), nullptr);
    // A flagged list that is closed is left alone.
    segnaFormAperto(formApertoArt06);
    // The sale's flag is cleared again, so that it is the marked list, and not the sale, that
    // keeps the filter from appearing. The list is marked as open while its window does not exist,
    // and saving must not create it either.
    n.cassa.stato().articoloDaVendita.clear();
    editor = apriEditor(QStringLiteral("0000000000001"), QStringLiteral("L"));
    editor->conferma();
    EXPECT_EQ(NegozioArticoli::finestra<lis01>("lis01"), nullptr);
    EXPECT_EQ(NegozioArticoli::finestra<art06>("art06"), nullptr);
}

TEST(EditorArticolo, DaiMenuConIClic)
{
    NegozioArticoli n;
    // The two descriptions fix the order of the list: BISCOTTI comes first, so ZUCCHERO is on row
    // 1, the one clicked later.
    n.aggiungi({"0000000000001", "BISCOTTI", 1, 1, QVariant(), 0});
    n.aggiungi({"0000000000002", "ZUCCHERO", 1, 1, QVariant(), 0});
    // The menu opens the filter through this registration, so it has to be made before the button
    // is pressed. The last line of the test empties it again, leaving nothing registered for the
    // tests that follow.
    registraForm(FormCassa::lis01, apriFiltroArticoli);
    mainA menu;
    menu.abilitaPulsanti();
    menu.pulsante(QStringLiteral("articoli"))->click();
    auto* filtro = NegozioArticoli::finestra<lis01>("lis01");
    ASSERT_NE(filtro, nullptr);
    filtro->Command1()->click();
    auto* elenco = NegozioArticoli::finestra<art06>("art06");
    ASSERT_NE(elenco, nullptr);
    // The row's text is checked before it is clicked, so a change in the sorting fails here and
    // not later as a wrong price on the wrong article.
    const QModelIndex riga = elenco->modello().index(1, 1);
    ASSERT_EQ(riga.data().toString(), QStringLiteral("ZUCCHERO"));
    emit elenco->flex1()->clicked(riga);
    auto* editor = NegozioArticoli::finestra<art15>("art15");
    ASSERT_NE(editor, nullptr);
    editor->przpuw()->setText(QStringLiteral("3,20"));
    editor->conferma_()->click();
    EXPECT_DOUBLE_EQ(n.colonna(QStringLiteral("0000000000002"), "przpub").toDouble(), 3.2);
    // The list that stayed open must show the new price in its own model, without being reopened,
    // in the notation with the comma.
    EXPECT_EQ(elenco->modello().index(1, 3).data().toString(), QStringLiteral("3,20"));
    EXPECT_EQ(n.cassa.messaggi.testi().last(), QStringLiteral("Operazione eseguita con successo ..."));
    registraForm(FormCassa::lis01, {});
}

TEST(ImmagineArticolo, CopiataInIconeMaiSopraUnAltra)
{
    QTemporaryDir cartella;
    const QString base = cartella.filePath(QStringLiteral("vesk"));
    const QString altrove = cartella.filePath(QStringLiteral("foto"));
    QDir().mkpath(altrove);
    QDir().mkpath(base + QStringLiteral("/icone"));
    // ASSERT_TRUE returns from the function it stands in, here the lambda. If a file cannot be
    // opened nothing is written to it, but the test body goes on.
    auto scrivi = [](const QString& file, const QByteArray& dati) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
    };
    scrivi(altrove + QStringLiteral("/pane.png"), "uno");
    // The same file name exists in both folders with different contents, so any overwriting can be
    // seen by reading the file in icone.
    scrivi(base + QStringLiteral("/icone/latte.png"), "vecchio");
    scrivi(altrove + QStringLiteral("/latte.png"), "nuovo");
    scrivi(altrove + QStringLiteral("/") + QString(40, u'n') + QStringLiteral(".png"), "lungo");

    const ImmagineScelta pane = acquisisciImmagine(base, altrove + QStringLiteral("/pane.png"));
    EXPECT_TRUE(pane.accettata);
    // The stored text is a Windows path under C:\vesk whatever the real base folder is.
    // fileImmagineArticolo does the reverse and finds the file below the base actually in use.
    EXPECT_EQ(pane.memorizzata, QStringLiteral("C:\\vesk\\icone\\pane.png"));
    EXPECT_EQ(fileImmagineArticolo(base, pane.memorizzata), base + QStringLiteral("/icone/pane.png"));
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("/icone/pane.png")));
    EXPECT_FALSE(acquisisciImmagine(base, altrove + QStringLiteral("/latte.png")).accettata);
    QFile vecchio(base + QStringLiteral("/icone/latte.png"));
    ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
    EXPECT_EQ(vecchio.readAll(), QByteArray("vecchio"));
    // Choosing the picture that already lies in icone is accepted, although its name is taken:
    // there is nothing to copy and no other file to replace.
    EXPECT_TRUE(acquisisciImmagine(base, base + QStringLiteral("/icone/latte.png")).accettata);
    EXPECT_FALSE(
        acquisisciImmagine(base, altrove + QStringLiteral("/") + QString(40, u'n') + QStringLiteral(".png")).accettata);
    // The last part of the stored path is ".." and would lead out of icone, so no file name is
    // returned.
    EXPECT_TRUE(fileImmagineArticolo(base, QStringLiteral("C:\\vesk\\icone\\..")).isEmpty());
}

// The supplier's database under a temporary share root, as \\10.1.2.3\fornitore\dati.mdb.
class OrdineFornitore0 : public ::testing::Test {
protected:
    // Prepares one supplier article that can be ordered, 77 with colli 3, and one EAN whose
    // article 78 has no row in articolo. The connection is closed at the end, so the code under
    // test opens the archive itself. The fake ping then answers from the same host that the server
    // path names.
    void SetUp() override
    {
        QDir().mkpath(radice.filePath(QStringLiteral("10.1.2.3/fornitore")));
        file = radice.filePath(QStringLiteral("10.1.2.3/fornitore/dati.mdb"));
        // Creates an empty file. The temporary QFile is destroyed at the end of the statement,
        // which closes the file before the database is opened on it.
        QFile(file).open(QIODevice::WriteOnly);
        const QSqlDatabase fornitore = db::apriDatabase(file, db::Posizione::Condivisa);
        db::esegui(fornitore, QStringLiteral("CREATE TABLE codean (eanare TEXT, codare INTEGER)"));
        db::esegui(fornitore, QStringLiteral("CREATE TABLE articolo (codart INTEGER PRIMARY KEY, colli INTEGER)"));
        db::esegui(fornitore, QStringLiteral("INSERT INTO codean VALUES ('8001234567890', 77), ('8000000000001', 78)"));
        db::esegui(fornitore, QStringLiteral("INSERT INTO articolo VALUES (77, 3)"));
        db::chiudiDatabase(file);
        pinger.esito = EsitoEco::risposta;
        pinger.rispostaData.indirizzo = static_cast<quint32>(convertiIndirizzoIp(QStringLiteral("10.1.2.3")));
    }
    // Reads the value through a connection of its own and closes it, so that the next order starts
    // with the archive closed. It returns -1 when the article has no row, which cannot be mistaken
    // for the 3 or the 1 the tests expect.
    int colli()
    {
        QSqlQuery q = db::esegui(db::apriDatabase(file, db::Posizione::Condivisa),
                                 QStringLiteral("SELECT colli FROM articolo WHERE codart = 77"));
        const int valore = q.next() ? q.value(0).toInt() : -1;
        // Assigning an empty query releases the old one, which would otherwise still be using the
        // connection while it is being closed.
        q = QSqlQuery();
        db::chiudiDatabase(file);
        return valore;
    }

    QTemporaryDir radice;
    // Members are initialised in the order they are declared, so radice must stay above this line,
    // which takes its path. The variable makes the share root point into the temporary folder,
    // where the host's name is an ordinary directory.
    VariabileAmbiente share{"VESK_SHARE_ROOT", radice.path().toLocal8Bit()};
    VariabileAmbiente cartella{"VESK_CARTELLA_FORNITORE", QByteArray()};
    QString file;
    PingerFinto pinger;
    const QString server = QStringLiteral("\\\\10.1.2.3\\dati");
};

TEST_F(OrdineFornitore0, ColliDiventaUno)
{
    const OrdineFornitore ordine = mettiInOrdine(server, QStringLiteral("8001234567890"), pinger);
    EXPECT_EQ(ordine.esito, EsitoOrdine::inserito);
    EXPECT_EQ(ordine.codiceArticolo, 77);
    // The value is set to 1, not increased: it was 3 before the order.
    EXPECT_EQ(colli(), 1);
    // This EAN is in codean and leads to article 78, which articolo does not have. That is a
    // different outcome from an EAN missing from codean, as with "1" below.
    EXPECT_EQ(mettiInOrdine(server, QStringLiteral("8000000000001"), pinger).esito, EsitoOrdine::senzaArticolo);
    EXPECT_EQ(mettiInOrdine(server, QString(), pinger).esito, EsitoOrdine::articoloNonInListino);
    EXPECT_EQ(mettiInOrdine(server, QStringLiteral("1"), pinger).esito, EsitoOrdine::articoloNonInListino);
}

TEST_F(OrdineFornitore0, ServerMutoOArchivioMancante)
{
    pinger.esito = EsitoEco::nessunaRisposta;
    EXPECT_EQ(mettiInOrdine(server, QStringLiteral("8001234567890"), pinger).esito, EsitoOrdine::serverNonCollegato);
    // The archive can be reached on disk all along, so the unchanged 3 shows that a host without
    // an answer stops the order before anything is written.
    EXPECT_EQ(colli(), 3);
    EXPECT_EQ(mettiInOrdine(QStringLiteral("dati"), QStringLiteral("8001234567890"), pinger).esito,
              EsitoOrdine::serverNonCollegato);
    // The host answers again, so the refusals that follow come from the folder and not from the
    // connection.
    pinger.esito = EsitoEco::risposta;
    VariabileAmbiente altra("VESK_CARTELLA_FORNITORE", "altrove");
    EXPECT_EQ(mettiInOrdine(server, QStringLiteral("8001234567890"), pinger).esito, EsitoOrdine::archivioNonTrovato);
    // The name climbs out of the host's own directory and gets the same result as a folder that is
    // not there. It is declared after the variable above and destroyed before it, so the two
    // settings are undone in reverse order.
    VariabileAmbiente fuori("VESK_CARTELLA_FORNITORE", "../fornitore");
    EXPECT_EQ(mettiInOrdine(server, QStringLiteral("8001234567890"), pinger).esito, EsitoOrdine::archivioNonTrovato);
    // colli() opens the file by its own path, whatever the folder variable says, so it can still
    // confirm that neither attempt changed the row.
    EXPECT_EQ(colli(), 3);
}

}  // namespace
