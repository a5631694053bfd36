/*
 * Works the invoice editor as an operator does, through its boxes, buttons and the rows of the
 * invoice list, and compares the screen with the database after each step. SetUp registers the
 * real openers of editor and list, so a touched row opens an editor and a deletion can bring the
 * list back. Enter is what makes a box act: scrivi fills a box and can leave Enter out, so that a
 * later box stores the row. Most tests work on invoice 7, some after adding rows or changing its
 * head with SQL. Closed windows are deleted by posted events, which the tests deliver by hand
 * where a leftover window would matter.
 */
#include "documents/aperturaEditorFattura.h"
#include "documents/fat02.h"
#include "documents/ristampa03.h"
#include "documents/selettoreCodiceFattura.h"
#include "editorFatturaDiProva.h"
#include "platform/orologio.h"
#include "printing/stampaCopiaFattura.h"
#include "shell/formNonDisponibili.h"
#include "shell/formShell.h"
#include "widgets/pulsanteTouch.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// The editor opened from the invoice list on 14 March 2026, over the till of EditorFatturaDiProva.
class Fat02Test : public ::testing::Test, public EditorFatturaDiProva {
protected:
    void SetUp() override
    {
        // The list knows the editor only through this registration. Without it a touched row would
        // open nothing and daElenco would return null.
        registraEditorFattura([](QWidget* proprietario, int numero, int anno, const QString& codtipdoc,
                                 const QString& tipoPrecedente) {
            return fat02::apri(proprietario, numero, anno, codtipdoc, tipoPrecedente);
        });
        registraForm(FormCassa::ristampa03, [](QWidget* proprietario) { ristampa03::apri(proprietario); });
    }

    void TearDown() override
    {
        registraEditorFattura({});
        formShell().aperturaForm.erase(FormCassa::ristampa03);
    }

    // Sets the text of a box and, unless invio is false, presses Enter in it. Setting the text
    // sends no key, so with false the box is filled but its Enter step does not run. The name must
    // be that of one of the editor's boxes.
    static void scrivi(fat02& editor, const char* nome, const QString& testo, bool invio = true)
    {
        QLineEdit* c = editor.casella(QString::fromLatin1(nome));
        c->setText(testo);
        if (invio) QTest::keyClick(c, Qt::Key_Return);
    }

    // Opens the list, touches its first row and returns the editor found open, or null if there is
    // none, which is why callers assert the result before using it.
    fat02* daElenco()
    {
        ristampa03* elenco = ristampa03::apri(nullptr);
        QTableView* griglia = elenco->flex1();
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                          griglia->visualRect(griglia->model()->index(0, 1)).center());
        return aperta<fat02>();
    }

    // The list opens on the invoices of today, so the clock stands on the date of invoice 7. On
    // another day the list would have no row to touch.
    OrologioFisso orologioFisso{QDateTime(QDate(2026, 3, 14), QTime(18, 0))};
    ImpostazioneOrologio impostazioneOrologio{orologioFisso};
};

TEST_F(Fat02Test, RigaArticoloENotaDallElenco)
{
    fat02* editor = daElenco();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->casella(QStringLiteral("dataw"))->text(), QStringLiteral("14/03/2026"));
    EXPECT_EQ(editor->casella(QStringLiteral("descliw"))->text(), QStringLiteral("ROSSI"));

    // F3 picks an article into the code box; Enter looks it up.
    QTest::keyClick(editor->casella(QStringLiteral("codarw")), Qt::Key_F3);
    auto* selettore = aperta<SelettoreCodiceFattura>();
    ASSERT_TRUE(selettore);
    // The article is found by its code in column 0, so the test does not depend on the order of
    // the picker.
    int rigaPasta = -1;
    for (int r = 0; r < selettore->modello().rowCount(); ++r)
        if (selettore->modello().valore(r, 0).toString() == pasta) rigaPasta = r;
    selettore->scegli(rigaPasta);
    EXPECT_EQ(editor->casella(QStringLiteral("codarw"))->text(), pasta);
    QTest::keyClick(editor->casella(QStringLiteral("codarw")), Qt::Key_Return);
    EXPECT_EQ(editor->casella(QStringLiteral("descrw"))->text(), QStringLiteral("PASTA"));
    scrivi(*editor, "quanw", QStringLiteral("2"));
    scrivi(*editor, "prezzow", QStringLiteral("1.5"));

    EXPECT_EQ(righe(), 1);
    // 1.5 times 10 reads 15.0, and 2 pieces at 1.5 make 3.0. SQLite writes a real number with its
    // decimal point when it joins it to text, hence the ".0" in the expected string.
    EXPECT_EQ(valore("SELECT (prezzo * 10) || '|' || totrig || '|' || eanrig FROM fatmo").toString(),
              QStringLiteral("15.0|3.0|") + pasta);
    // The single Enter in the price box must reach the row, the article's sold quantity, the
    // head's total and the boxes on screen.
    EXPECT_EQ(venduto(pasta), 2);
    EXPECT_EQ(valore("SELECT totale FROM fatte WHERE numero = 7").toDouble(), 3.0);
    EXPECT_EQ(editor->casella(QStringLiteral("totalew"))->text(), QStringLiteral("3,00"));
    EXPECT_EQ(editor->casella(QStringLiteral("quantiw"))->text(), QStringLiteral("2,00"));
    EXPECT_EQ(editor->flex1()->rowCount(), 1);
    // The code box is emptied once the row is stored, ready for the next article.
    EXPECT_TRUE(editor->casella(QStringLiteral("codarw"))->text().isEmpty());

    // A note row: the first press opens the frame, the second stores its text.
    PulsanteTouch* note = editor->pulsante(QStringLiteral("Command8"));
    note->click();
    EXPECT_TRUE(editor->Frame1()->isVisible());
    editor->box1()->setPlainText(QStringLiteral("Consegna al mattino"));
    note->click();
    EXPECT_FALSE(editor->Frame1()->isVisible());
    // A note is stored in the same table as the articles, as row 2 with kind NO, so the grid
    // counts it as well.
    EXPECT_EQ(valore("SELECT tipmov || '|' || note FROM fatmo WHERE bns = 2").toString(),
              QStringLiteral("NO|Consegna al mattino"));
    EXPECT_EQ(editor->flex1()->rowCount(), 2);
    EXPECT_TRUE(cassa.messaggi.testi().isEmpty()) << cassa.messaggi.testi().join(u'\n').toStdString();
}

// Quantity, price and discount typed in the row's boxes are read as every amount box reads them.
TEST_F(Fat02Test, RigaConPuntiLettaConLaRegolaDegliImporti)
{
    fat02* editor = daElenco();
    ASSERT_TRUE(editor);
    // Stores one row with a single Enter, pressed in the box named by the last argument. The code
    // gets its own Enter first, so the article is looked up before quantity, price and discount
    // are filled in and cannot replace them.
    const auto riga = [&](const char* quantita, const char* prezzo, const char* sconto, const char* invio) {
        scrivi(*editor, "codarw", pasta);
        scrivi(*editor, "quanw", QString::fromLatin1(quantita), false);
        scrivi(*editor, "prezzow", QString::fromLatin1(prezzo), false);
        scrivi(*editor, "scow", QString::fromLatin1(sconto), false);
        QTest::keyClick(editor->casella(QString::fromLatin1(invio)), Qt::Key_Return);
    };
    riga("1", "10", "2.5", "scow");      // discount 2,5 %
    riga("1.5", "10", "0", "prezzow");   // quantity 1,5, never Enter in its box
    riga("1", "1.234", "0", "prezzow");  // 1.234,00: Enter keeps a thousands point
    riga("1", "2.5", "0", "prezzow");    // 2,50
    EXPECT_TRUE(cassa.messaggi.testi().isEmpty()) << cassa.messaggi.testi().join(u'\n').toStdString();
    // Row 1 is 10 less 2.5 %, so 9.75; row 2 is 1.5 times 10, so 15. A point before three digits
    // separates thousands, so 1.234 is stored as 1234, while 2.5 keeps its decimal. The inner
    // query sorts by row number so that the joined text follows the order of typing.
    EXPECT_EQ(valore("SELECT group_concat(quantita || '/' || prezzo || '/' || sconto || '/' || totrig, '|') "
                     "FROM (SELECT * FROM fatmo ORDER BY bns)")
                  .toString(),
              QStringLiteral("1.0/10.0/2.5/9.75|1.5/10.0/0.0/15.0|1.0/1234.0/0.0/1234.0|1.0/2.5/0.0/2.5"));
}

TEST_F(Fat02Test, UscitaSenzaConfermaNonLasciaLaNuovaFattura)
{
    // Number 8 is not stored yet, so the editor opens on a new invoice.
    fat02* editor = fat02::apri(nullptr, 8, anno, QStringLiteral("FA"));
    // The customer is typed first because a new invoice is not stored without one.
    scrivi(*editor, "codcliw", QStringLiteral("5"));
    scrivi(*editor, "codarw", QStringLiteral("101"));
    scrivi(*editor, "quanw", QStringLiteral("4"), false);
    scrivi(*editor, "umw", QStringLiteral("PZ"));
    // Row and counter must have been written before the exit, or the checks after it would pass on
    // an invoice that was never stored.
    ASSERT_EQ(righe(8), 1);
    ASSERT_EQ(valore("SELECT ultnum FROM numeri").toInt(), 8);

    // The answer is queued before the click, since the question is asked while the click is being
    // handled.
    cassa.messaggi.rispondi(rispostaMsg::no);
    editor->pulsante(QStringLiteral("Command2"))->click();
    EXPECT_TRUE(cassa.messaggi.testi().contains(QStringLiteral("Vuoi conferma questa fattura?")));
    // Answering no takes away the rows and the head and brings the counter from 8 back to 7, so
    // number 8 is free again.
    EXPECT_EQ(righe(8), 0);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM fatte WHERE numero = 8").toInt(), 0);
    EXPECT_EQ(valore("SELECT ultnum FROM numeri").toInt(), 7);
    EXPECT_FALSE(aperta<fat02>());
}

TEST_F(Fat02Test, CancellazioneRiapreLElencoSenzaLaFattura)
{
    DocumentoEditor d = documento();
    // The row is stored through the document functions, without the editor, so the invoice already
    // holds 3 pieces when the editor opens.
    ASSERT_FALSE(carica(d, rigaArticolo(pasta, QStringLiteral("3"))).rifiuto);
    fat02* editor = daElenco();
    ASSERT_TRUE(editor);

    // The first answer is no: row and window must stay as they were. Only the second press,
    // answered yes, deletes.
    cassa.messaggi.rispondi(rispostaMsg::no);
    editor->pulsante(QStringLiteral("Command6"))->click();
    EXPECT_EQ(righe(), 1);
    EXPECT_TRUE(editor->isVisible());

    cassa.messaggi.rispondi(rispostaMsg::si);
    editor->pulsante(QStringLiteral("Command6"))->click();
    EXPECT_EQ(righe(), 0);
    // Deleting the invoice gives back its 3 pieces and sets the counter to 6, the number before
    // the deleted one.
    EXPECT_EQ(venduto(pasta), 0);
    EXPECT_EQ(valore("SELECT ultnum FROM numeri").toInt(), 6);
    // A deferred deletion is only a posted event and no event loop is running here, so it is
    // delivered by hand before open windows are searched.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(aperta<fat02>());
    ristampa03* elenco = aperta<ristampa03>();
    ASSERT_TRUE(elenco);
    EXPECT_EQ(elenco->modello().rowCount(), 0);
}

}  // namespace

namespace {

TEST_F(Fat02Test, RigaPresaDallaGrigliaCambiataOAnnullata)
{
    DocumentoEditor d = documento();
    ASSERT_FALSE(carica(d, rigaArticolo(pasta, QStringLiteral("3"))).rifiuto);
    fat02* editor = fat02::apri(nullptr, 7, anno, QStringLiteral("FA"));
    editor->scegliRiga(0);
    // Picking a row loads it into the boxes with its row number and enables "Annulla" (Command7),
    // which is disabled again once the row is stored.
    EXPECT_EQ(editor->casella(QStringLiteral("bnsw"))->text(), QStringLiteral("1"));
    EXPECT_TRUE(editor->pulsante(QStringLiteral("Command7"))->isEnabled());
    // "Canc.Riga" goes on with "Annulla" but has no action: no message, nothing deleted.
    ASSERT_TRUE(editor->pulsante(QStringLiteral("Command3"))->isEnabled());
    editor->pulsante(QStringLiteral("Command3"))->click();
    EXPECT_TRUE(cassa.messaggi.testi().isEmpty()) << cassa.messaggi.testi().join(u'\n').toStdString();
    EXPECT_EQ(righe(), 1);

    // Another article code in the box: Enter in the price refuses the row.
    scrivi(*editor, "codarw", QStringLiteral("103"), false);
    // The code was changed without Enter, so the difference is met only here, when Enter in the
    // price tries to store the row.
    scrivi(*editor, "prezzow", QStringLiteral("2"));
    EXPECT_TRUE(cassa.messaggi.testi().contains(
        QStringLiteral("ATTENZIONE!!! Codici articoli diversi. Devi prima cancellare il vecchio articolo e inserire "
                       "il nuovo ...")));
    // A refused row moves nothing: the 3 pieces stay counted on the old article.
    EXPECT_EQ(venduto(pasta), 3);

    // The same row from 3 to 5 moves 2 more pieces and keeps its number.
    editor->scegliRiga(0);
    // The pick just above reloads the stored row over the code 103 left in the box, so this is a
    // change of the same article.
    scrivi(*editor, "quanw", QStringLiteral("5"));
    scrivi(*editor, "umw", QStringLiteral("PZ"));
    EXPECT_EQ(righe(), 1);
    // Only the difference is moved: 3 plus 2 makes 5. Counting the whole new quantity would give
    // 8.
    EXPECT_EQ(venduto(pasta), 5);
    EXPECT_FALSE(editor->pulsante(QStringLiteral("Command7"))->isEnabled());

    // "Annulla" after a pick: the next row is a new one and moves its whole quantity.
    editor->scegliRiga(0);
    // Dropping the pick matters for the sum: if row 1 were still held, a quantity of 1 would be
    // stored as a change from 5 to 1.
    editor->pulsante(QStringLiteral("Command7"))->click();
    scrivi(*editor, "codarw", QStringLiteral("101"));
    scrivi(*editor, "quanw", QStringLiteral("1"), false);
    scrivi(*editor, "umw", QStringLiteral("PZ"));
    EXPECT_EQ(righe(), 2);
    // The new row adds its whole quantity, 5 plus 1, and the first row stays as it was.
    EXPECT_EQ(venduto(pasta), 6);
}

}  // namespace

namespace {

TEST_F(Fat02Test, NuovaFatturaApreIlNumeroSuccessivoDellAnnoDiLavoro)
{
    // A counter of 2025 with a last number of 40. If the year were ignored, the new invoice could
    // come out as 41 instead of 8.
    esegui(QStringLiteral("INSERT INTO numeri (codutente, anno, tipo, ultnum) VALUES (1, 2025, 'FA', 40)"));
    fat02* editor = fat02::apri(nullptr, 7, anno, QStringLiteral("FA"));
    editor->pulsante(QStringLiteral("Command4"))->click();
    // The old editor has to be gone before the search, so that the window found is the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fat02* nuova = aperta<fat02>();
    ASSERT_TRUE(nuova);
    EXPECT_EQ(nuova->documento().chiave.numero, 8);
    EXPECT_EQ(nuova->documento().chiave.anno, anno);
    EXPECT_TRUE(nuova->documento().nuovo);
    // The new invoice keeps the type of the one the editor held.
    EXPECT_EQ(nuova->documento().tipoDocumento, QStringLiteral("MAGA"));
    EXPECT_EQ(nuova->casella(QStringLiteral("tipdocw"))->text(), QStringLiteral("Fattura di magazzino"));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM fatte").toInt(), 1);  // nothing stored without a customer
}

TEST_F(Fat02Test, UnSecondoToccoPortaAvantiLEditorGiaAperto)
{
    testata(9);
    ristampa03* elenco = ristampa03::apri(nullptr);
    QTableView* griglia = elenco->flex1();
    const auto tocca = [griglia](int riga) {
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                          griglia->visualRect(griglia->model()->index(riga, 1)).center());
    };
    // Counts visible editors only, because a closed one can exist until its deferred deletion.
    // Each test adds 0 or 1.
    const auto editori = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<fat02*>(w) && w->isVisible();
        return n;
    };
    ASSERT_EQ(elenco->modello().rowCount(), 2);
    tocca(0);
    fat02* primo = aperta<fat02>();
    ASSERT_TRUE(primo);
    // Text not yet stored serves as a mark: an editor built again or reloaded would have lost it.
    primo->casella(QStringLiteral("quanw"))->setText(QStringLiteral("4"));
    tocca(0);
    EXPECT_EQ(editori(), 1);
    EXPECT_EQ(primo->casella(QStringLiteral("quanw"))->text(), QStringLiteral("4"));  // the same, not reloaded
    tocca(1);
    EXPECT_EQ(editori(), 2);

    // Closed, the invoice opens in a new editor.
    primo->close();
    tocca(0);
    // The editor of the other row and the new one make 2; the closed one is no longer visible.
    EXPECT_EQ(editori(), 2);
}

}  // namespace

namespace {

// An invoice made from a receipt of 3,00 (`regis` without value), then a row of 50,00 added in the
// editor: the header's totals follow the two rows, and the list and the copy print read them.
TEST_F(Fat02Test, FatturaDaScontrinoConUnaRigaAggiuntaSegueLeRighe)
{
    esegui(QStringLiteral("UPDATE fatte SET regis = NULL, totale = 3, tipodoc = 'FATTIMM' WHERE numero = 7"));
    // 3 pieces at 1 match the total of 3 set on the head, so head and rows agree before the editor
    // adds anything.
    esegui(QStringLiteral("INSERT INTO fatmo (codute, bannoc, bnumer, codtipdoc, bns, tipmov, bflag1, articoli, "
                          "descrizione, quantita, prezzo, totrig, totaleivato, iva) VALUES (1, 2026, 7, 'FA', 1, "
                          "'AR', 'V', 0, 'CAFFE', 3, 1, 3, 3, '22')"));
    fat02* editor = daElenco();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->casella(QStringLiteral("totalew"))->text(), QStringLiteral("3,00"));

    scrivi(*editor, "codarw", QStringLiteral("103"));
    scrivi(*editor, "quanw", QStringLiteral("1"), false);
    scrivi(*editor, "prezzow", QStringLiteral("50"));
    ASSERT_EQ(righe(), 2);

    // In SQL, joining NULL to text gives NULL. The result "|F" therefore shows that regis, NULL
    // before the edit, now holds an empty text.
    EXPECT_EQ(valore("SELECT regis || '|' || fl1ts FROM fatte WHERE numero = 7").toString(), QStringLiteral("|F"));
    EXPECT_DOUBLE_EQ(valore("SELECT totale FROM fatte WHERE numero = 7").toDouble(), 53.0);
    // At 22 % the taxable part of 53 is 53 / 1.22 = 43.4426, rounded to 43.44, and the VAT is what
    // remains: 53 - 43.44 = 9.56.
    EXPECT_DOUBLE_EQ(valore("SELECT imp01 FROM fatte WHERE numero = 7").toDouble(), 43.44);
    EXPECT_DOUBLE_EQ(valore("SELECT ims01 FROM fatte WHERE numero = 7").toDouble(), 9.56);
    EXPECT_DOUBLE_EQ(valore("SELECT totimp FROM fatte WHERE numero = 7").toDouble(), 43.44);
    // Both rows fall under one rate, so the second slot stays unused; COALESCE accepts either NULL
    // or zero there.
    EXPECT_DOUBLE_EQ(valore("SELECT COALESCE(imp02, 0) FROM fatte WHERE numero = 7").toDouble(), 0.0);
    EXPECT_EQ(editor->casella(QStringLiteral("totalew"))->text(), QStringLiteral("53,00"));

    // Opened again, the totals stay those of the rows.
    editor->close();
    // With the closed editor deleted, the next touch must build one from the stored invoice rather
    // than find the old window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fat02* riaperto = daElenco();
    ASSERT_TRUE(riaperto);
    EXPECT_EQ(riaperto->casella(QStringLiteral("totalew"))->text(), QStringLiteral("53,00"));
    // The list, read again, shows the stored total.
    ristampa03* elenco = aperta<ristampa03>();
    ASSERT_TRUE(elenco);
    // Runs the list's query again before its total, column 4, is read.
    elenco->caricaFatture();
    EXPECT_DOUBLE_EQ(elenco->modello().valore(0, 4).toDouble(), 53.0);

    // The copy print reads the invoice from the database by its key, so it has to show the same
    // 53, 43.44 and 9.56 as the head.
    const CopiaFatturaOrvi copia = leggiCopiaFattura(dati(), riaperto->documento().chiave, 1);
    ASSERT_TRUE(copia.testata);
    EXPECT_EQ(copia.testata->totale, Valuta::daDouble(53));
    EXPECT_EQ(copia.testata->aliquote[0].imponibile, Valuta::daDouble(43.44));
    EXPECT_EQ(copia.testata->aliquote[0].iva, Valuta::daDouble(9.56));
}

// The editor is the window of the invoice it holds, whatever its number becomes.
TEST_F(Fat02Test, UnNumeroCambiatoNellEditorPortaLEditorConSe)
{
    const auto editori = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<fat02*>(w) && w->isVisible();
        return n;
    };
    auto* editor = qobject_cast<fat02*>(apriEditorFattura(nullptr, 7, anno, QStringLiteral("FA")));
    ASSERT_TRUE(editor);
    scrivi(*editor, "numerw", QStringLiteral("9"));
    scrivi(*editor, "dataw", QStringLiteral("14/03/2026"));
    // Enter in the date box has stored the changed number. The head of 7 is still there, so the
    // list below has two rows.
    ASSERT_EQ(editor->documento().chiave.numero, 9);
    ASSERT_EQ(valore("SELECT COUNT(*) FROM fatte WHERE numero = 9").toInt(), 1);

    ristampa03* elenco = ristampa03::apri(nullptr);
    QTableView* griglia = elenco->flex1();
    // Touches a row by invoice number, so the test does not rely on the order of the list.
    const auto tocca = [&](int numero) {
        for (int r = 0; r < elenco->modello().rowCount(); ++r)
            if (elenco->modello().valore(r, 0).toInt() == numero)
                QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {},
                                  griglia->visualRect(griglia->model()->index(r, 1)).center());
    };
    ASSERT_EQ(elenco->modello().rowCount(), 2);
    tocca(9);
    // Number 9 is now held by the first editor, which only comes forward. Number 7 has no editor
    // any more, so touching it opens a second one.
    EXPECT_EQ(editori(), 1);
    tocca(7);
    EXPECT_EQ(editori(), 2);
    fat02* settima = nullptr;
    // With two editors open, the new one is the visible editor that is not the first.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<fat02*>(w); e && e != editor && e->isVisible()) settima = e;
    ASSERT_TRUE(settima);
    EXPECT_EQ(settima->documento().chiave.numero, 7);
    EXPECT_EQ(editor->documento().chiave.numero, 9);

    // 7 typed back into the first editor: the second holds it, so the number is refused before
    // anything is stored, and each invoice keeps its one editor.
    const QVariant testata = valore("SELECT dataor FROM fatte WHERE numero = 7");
    // The stored date of 7 was read just before, so the last check can show that the 15/03/2026
    // typed next never reached that invoice.
    scrivi(*editor, "numerw", QStringLiteral("7"));
    scrivi(*editor, "dataw", QStringLiteral("15/03/2026"));
    ASSERT_FALSE(cassa.messaggi.testi().isEmpty());
    EXPECT_EQ(cassa.messaggi.testi().last(), messaggioFatturaInAltroEditor(7));
    EXPECT_EQ(editor->documento().chiave.numero, 9);
    // After the refusal the box shows 9 again, the number the editor still holds.
    EXPECT_EQ(editor->casella(QStringLiteral("numerw"))->text(), QStringLiteral("9"));
    EXPECT_EQ(valore("SELECT dataor FROM fatte WHERE numero = 7"), testata);
    tocca(7);
    tocca(9);
    EXPECT_EQ(editori(), 2);
}

}  // namespace

namespace {

// A stamp duty of three decimals another path stored is kept by a head stored with its box left as
// loaded: the customer confirmed again, nothing refused, the duty as it was.
TEST_F(Fat02Test, BolliCaricatiRestanoComErano)
{
    // 2.555 is not a whole number of cents, so reading it as an amount and writing it back would
    // change it.
    esegui(QStringLiteral("UPDATE fatte SET bolli = 2.555 WHERE numero = 7"));
    fat02* editor = fat02::apri(nullptr, 7, anno, QStringLiteral("FA"));
    ASSERT_TRUE(editor);
    editor->show();
    // Enter is pressed without touching any text, so the head is stored with its boxes as loaded.
    QTest::keyClick(editor->casella(QStringLiteral("codcliw")), Qt::Key_Return);
    EXPECT_TRUE(cassa.messaggi.testi().isEmpty()) << cassa.messaggi.testi().join(u'\n').toStdString();
    // quote() returns the value as an SQL literal: a rounded number would show, and so would a
    // text, by its quotation marks.
    EXPECT_EQ(valore("SELECT quote(bolli) FROM fatte WHERE numero = 7").toString(), QStringLiteral("2.555"));
    delete editor;
}

}  // namespace
