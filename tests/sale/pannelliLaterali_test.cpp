#include "formRegistrati.h"
#include "pagamentoSchermo.h"

#include "support/msgBoxScriptata.h"
#include "support/pingerFinto.h"
#include "widgets/coloriVb.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// The messages are compared whole, so blanks and dots count, such as the blank that ends
// `codiceNonTrovato`.
const QString barcodeNonValido = QStringLiteral("Barcode non valido ...");
const QString codiceNonTrovato = QStringLiteral("ATTENZIONE!!! Codice EAN non trovato. Vuoi inserirlo ? ");
const QString codiceTessera = QStringLiteral("Qui devi inserire il codice Tessera del cliente...");
// An unknown card gives two different texts: this one when the search starts with Enter,
// `nessunCliente` when it starts with Command5.
const QString clienteNonTrovato = QStringLiteral("ATTENZIONE!!! Cliente non trovato...");
const QString nessunCliente = QStringLiteral("ATTENZIONE!!! Nessun cliente trovato...");
// The background expected on a department key whose stored colour is an empty string.
const QColor verdeReparto = coloreVb(2947516);

// The sale screen (printer type "2") of an operator with every right of the side panels, with the
// forms of other folders standing in.
class PannelliLaterali : public PagamentoSchermo {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first: it inserts the operator, and without that row the
        // UPDATE below would change nothing and the rights would be missing.
        PagamentoSchermo::SetUp();
        db::esegui(base.dati(),
                   QStringLiteral("UPDATE commessi SET articoli = '1', clienti = '1', "
                                  "ristampa_scontrino = '1', nofisca = '1', preco = '1'"));
    }

    // Left out, the colour is bound as a null QVariant and stored as NULL, which is not the same
    // row as one with an empty string.
    void reparto(int codice, int posizione, const QString& descrizione, const QVariant& colore = QVariant()) const
    {
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO reparti (reparto, posizione, descrizione, iva, flagAttiv, prezzo, "
                                  "colore) VALUES (?, ?, ?, '22', 'S', 1, ?)"),
                   {codice, posizione, descrizione, colore});
    }

    // Captions of rep1 to rep9 in key order, so entry 0 is rep1 and a whole page can be compared
    // with one list.
    QStringList didascalie() const
    {
        QStringList d;
        for (int k = 1; k <= 9; ++k) d << controllo(QByteArray("rep" + QByteArray::number(k)).constData())->caption();
        return d;
    }

    void cliente(int codice, const QString& tessera, const QString& cognome, const QString& nome) const
    {
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO clienti (codcliente, tessera, cognome, nome) VALUES (?, ?, ?, ?)"),
                   {codice, tessera, cognome, nome});
    }

    // Only the forms listed here are stood in for; a test that expects another one to open has to
    // add it.
    FormRegistrati forms{FormCassa::art15,      FormCassa::cli01,      FormCassa::cli04,      FormCassa::cli05,
                         FormCassa::ristampa01, FormCassa::ristampa03, FormCassa::ristampa06, FormCassa::lis05};
};

TEST_F(PannelliLaterali, pagineDeiTastiReparto)
{
    // The base SetUp leaves the department ALIMENTARI in the table. It goes, so that the positions
    // on the keys are only those this test writes.
    db::esegui(base.dati(), QStringLiteral("DELETE FROM reparti"));
    // Twelve positions on nine keys: a full first page and a second one with three departments and
    // six empty keys.
    for (int p = 1; p <= 12; ++p) reparto(p, p, QStringLiteral("REP %1").arg(p), QStringLiteral("255"));
    db::esegui(base.dati(), QStringLiteral("UPDATE reparti SET colore = '' WHERE reparto = 1"));
    // Two departments on position 2: the key shows the one it sells, the lower code.
    db::esegui(base.dati(), QStringLiteral("UPDATE reparti SET reparto = 40 WHERE reparto = 2"));
    // Code 30 is inserted after code 40 on the same position, so a screen that took the first row
    // written would show REP 2 and fail.
    reparto(30, 2, QStringLiteral("DOPPIO"));
    ASSERT_TRUE(apri());
    EXPECT_EQ(controllo("rep1")->colori().sfondo, verdeReparto);
    EXPECT_EQ(controllo("rep2")->caption(), QStringLiteral("DOPPIO"));

    const QStringList pagina0{QStringLiteral("REP 1"), QStringLiteral("DOPPIO"), QStringLiteral("REP 3"),
                              QStringLiteral("REP 4"), QStringLiteral("REP 5"),  QStringLiteral("REP 6"),
                              QStringLiteral("REP 7"), QStringLiteral("REP 8"),  QStringLiteral("REP 9")};
    // Position p falls on page (p - 1) / 9, key (p - 1) % 9 + 1: position 10 gives page 1, rep1,
    // and position 12 gives page 1, rep3.
    const QStringList pagina1{
        QStringLiteral("REP 10"), QStringLiteral("REP 11"), QStringLiteral("REP 12"), {}, {}, {}, {}, {}, {}};
    struct Passo {
        const char* tasto;
        int pagina;
        QStringList didascalie;
    };
    // Each key is pressed twice to test both ends. The second `inw` would lead to positions 19 to
    // 27, where nothing is stored, and stays on page 1; the second `avw` stays on page 0 instead
    // of going to -1.
    const Passo passi[] = {{"inw", 1, pagina1}, {"inw", 1, pagina1}, {"avw", 0, pagina0}, {"avw", 0, pagina0}};
    for (const Passo& passo : passi) {
        premi(passo.tasto);
        EXPECT_EQ(schermo->stato().paginaReparti, passo.pagina) << passo.tasto;
        EXPECT_EQ(didascalie(), passo.didascalie) << passo.tasto;
        if (passo.pagina != 1) continue;
        // The first and the last of the six empty keys. On page 0 they carried the stored colour
        // 255, so the standard background shows that it was taken off again.
        for (const char* vuoto : {"rep4", "rep9"}) {
            EXPECT_TRUE(controllo(vuoto)->isEnabled());
            EXPECT_EQ(controllo(vuoto)->colori().sfondo, PulsanteTouch::coloriStandard().sfondo);
        }
    }
    // The steps above end on page 0, so rep2 is DOPPIO again. The receipt must hold a single line
    // with department 30, not 40.
    premi("rep2");
    EXPECT_EQ(righe(42, QStringLiteral("codrep")), QList<QVariantList>{{30}});
}

// Nothing on the first page: back from the second, the page number moves and the keys stay.
TEST_F(PannelliLaterali, paginaVuotaLasciaITasti)
{
    db::esegui(base.dati(), QStringLiteral("DELETE FROM reparti"));
    // Positions 10 to 18 fill page 1 exactly, with position 18 on rep9, and leave page 0 without a
    // department.
    for (int p = 10; p <= 18; ++p) reparto(p, p, QStringLiteral("REP %1").arg(p));
    ASSERT_TRUE(apri());
    premi("inw");
    EXPECT_EQ(controllo("rep9")->caption(), QStringLiteral("REP 18"));
    premi("avw");
    EXPECT_EQ(schermo->stato().paginaReparti, 0);
    EXPECT_EQ(controllo("rep9")->caption(), QStringLiteral("REP 18"));
}

TEST_F(PannelliLaterali, verificaPrezzo)
{
    // CORTO is stored with its code already padded to 13 digits, as the look-up of " 12345 " must
    // build it. The other code ends in 0 where the EAN check digit would be 7, and must still be
    // found.
    db::esegui(base.dati(),
               QStringLiteral("INSERT INTO codean (eanare, desart, przpub) VALUES "
                              "('0000000012345', 'CORTO', 1), ('8001234567890', 'CIFRA ERRATA', 1)"));
    struct Caso {
        const char* nome;
        QString testo;
        bool conTasto;  // Command3 in place of Enter
        int risposta;   // to the question, when asked
        QStringList messaggi;
        QString codice;  // `codiceCorrente` handed to the editor; empty: not opened
        QString codiceEditor;
        QString restaNelBox;
        bool pannelloAperto;
    };
    // A code found closes the panel. A refused or unknown one leaves it open, and the box is
    // emptied except for the 14 characters, which stay to be corrected.
    const Caso casi[] = {
        {"padded", QStringLiteral(" 12345 "), false, 0, {}, QStringLiteral("0000000012345"), {}, {}, false},
        {"wrong check digit",
         QStringLiteral("8001234567890"),
         true,
         0,
         {},
         QStringLiteral("8001234567890"),
         {},
         {},
         false},
        {"14 characters",
         QStringLiteral("80012345678901"),
         false,
         0,
         {barcodeNonValido},
         {},
         {},
         QStringLiteral("80012345678901"),
         true},
        {"blanks", QStringLiteral("   "), true, 0, {barcodeNonValido}, {}, {}, {}, true},
        {"new code, yes",
         QStringLiteral("777"),
         false,
         rispostaMsg::si,
         {codiceNonTrovato},
         QStringLiteral("0000000000777"),
         QStringLiteral("777"),
         {},
         true},
        {"new code, no", QStringLiteral("777"), true, rispostaMsg::no, {codiceNonTrovato}, {}, {}, {}, true},
    };
    ASSERT_TRUE(apri());
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        forms.aperture.clear();
        statoCondiviso().articoloDaVendita.clear();
        // A leftover "N" is planted here because the editor must receive an empty mode; starting
        // from an empty one, the check would prove nothing.
        statoCondiviso().modoEditorArticolo = QStringLiteral("N");
        premi("funz");
        premi("articolo");
        ASSERT_TRUE(controllo<QWidget>("visualizza")->isVisible());
        // A new script on each turn, so the texts compared below belong to this case alone.
        MsgBoxScriptata msgBox;
        // 0 means that the case expects no question, and no answer is prepared.
        if (caso.risposta) msgBox.rispondi(caso.risposta);
        auto* riceanw = controllo<QLineEdit>("riceanw");
        riceanw->setText(caso.testo);
        if (caso.conTasto)
            premi("Command3");
        else
            QTest::keyClick(riceanw, Qt::Key_Return);

        EXPECT_EQ(msgBox.testi(), caso.messaggi);
        // The question of a new code is a plain Yes/No, without an icon.
        for (const RichiestaMsgBox& richiesta : msgBox.mostrati()) {
            if (richiesta.prompt == codiceNonTrovato) {
                EXPECT_EQ(richiesta.stile, stileMsg::siNo);
            }
        }
        EXPECT_EQ(riceanw->text(), caso.restaNelBox);
        EXPECT_EQ(controllo<QWidget>("visualizza")->isVisible(), caso.pannelloAperto);
        if (caso.codice.isEmpty()) {
            EXPECT_TRUE(forms.aperture.isEmpty());
        } else {
            ASSERT_EQ(forms.aperti(), QList<FormCassa>{FormCassa::art15});
            const StatoCondiviso& consegna = forms.aperture[0].consegna;
            EXPECT_EQ(consegna.codiceCorrente, caso.codice);
            EXPECT_EQ(consegna.modoEditorArticolo, QString());
            // Only a new code is marked "S" and typed into the editor, as entered: "777" in its
            // box, while `codiceCorrente` carries the padded 0000000000777. For an article already
            // stored both stay empty.
            EXPECT_EQ(consegna.articoloDaVendita, caso.codiceEditor.isEmpty() ? QString() : QStringLiteral("S"));
            EXPECT_EQ(forms.editori.last()->findChild<QLineEdit*>(QStringLiteral("eanw"))->text(), caso.codiceEditor);
        }
        // Closes the panel for the cases that left it open, so each turn starts with it hidden.
        premi("Command4");
        EXPECT_FALSE(controllo<QWidget>("visualizza")->isVisible());
    }
}

TEST_F(PannelliLaterali, pannelloTessera)
{
    statoCondiviso().prefissoTessera = 2900123;
    // Cards 1 and 4 both contain 5678. Verdi has the lower customer code, so opening customer 4
    // shows that the surname decides and not the code.
    cliente(1, QStringLiteral("2900123056789"), QStringLiteral("Verdi"), QStringLiteral("Anna"));
    cliente(2, QStringLiteral("2900123000018"), QStringLiteral("bianchi"), QStringLiteral("Carlo"));
    cliente(3, QStringLiteral("2900123040517"), QStringLiteral("Rossi"), QStringLiteral("Mario"));
    cliente(4, QStringLiteral("2900123015678"), QStringLiteral("Bianchi"), QStringLiteral("Bruno"));
    // A card with a small letter inside. If "a4051" were turned into "04051", it would match card
    // 3, 2900123040517, instead of this one.
    cliente(5, QStringLiteral("29001230a4051"), QStringLiteral("Zeta"), QStringLiteral("Zoe"));
    struct Caso {
        const char* nome;
        QString testo;
        bool conTasto;  // Command5 in place of Enter
        int cliente;    // 0: none opened
        QString messaggio;
        QString nelBox;
    };
    // The first case is 15 characters with its blanks, so they are cut before the length is
    // judged. In the last one the box keeps the text after the change of A into 0: "A9%" becomes
    // "09%".
    const Caso casi[] = {
        {"13 characters", QStringLiteral(" 2900123000018 "), false, 2, {}, {}},
        {"14 characters", QStringLiteral("29001230000180"), false, 0, codiceTessera, QStringLiteral("29001230000180")},
        {"empty", QStringLiteral("  "), true, 0, codiceTessera, {}},
        {"capital A read as 0", QStringLiteral("A40517"), false, 3, {}, {}},
        {"small a kept", QStringLiteral("a4051"), true, 5, {}, {}},
        // Inside two cards: surname and name order, whatever the case of the letters.
        {"inside the card, by surname", QStringLiteral("5678"), false, 4, {}, {}},
        {"not found by Enter", QStringLiteral("99999"), false, 0, clienteNonTrovato, QStringLiteral("99999")},
        {"not found by the key", QStringLiteral("A9%"), true, 0, nessunCliente, QStringLiteral("09%")},
    };
    ASSERT_TRUE(apri());
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        forms.aperture.clear();
        premi("funz");
        premi("cliente");
        ASSERT_TRUE(controllo<QWidget>("Frame3")->isVisible());
        MsgBoxScriptata msgBox;
        auto* tessw = controllo<QLineEdit>("tessw");
        tessw->setText(caso.testo);
        if (caso.conTasto)
            premi("Command5");
        else
            QTest::keyClick(tessw, Qt::Key_Return);
        EXPECT_EQ(msgBox.testi(), caso.messaggio.isEmpty() ? QStringList() : QStringList{caso.messaggio});
        EXPECT_EQ(tessw->text(), caso.nelBox);
        // The panel closes only when a customer was found; after a message it stays open for
        // another try.
        EXPECT_EQ(controllo<QWidget>("Frame3")->isVisible(), caso.cliente == 0);
        if (caso.cliente == 0) {
            EXPECT_TRUE(forms.aperture.isEmpty());
            premi("Command6");
        } else {
            ASSERT_EQ(forms.aperti(), QList<FormCassa>{FormCassa::cli01});
            EXPECT_EQ(forms.aperture[0].consegna.clienteSelezionato, caso.cliente);
        }
    }
}

// No card prefix is set here, unlike in `pannelloTessera`: the same key skips Frame3 and opens
// cli05 at once.
TEST_F(PannelliLaterali, senzaTessereIlTastoApreICrediti)
{
    ASSERT_TRUE(apri());
    premi("funz");
    premi("cliente");
    EXPECT_FALSE(controllo<QWidget>("Frame3")->isVisible());
    EXPECT_EQ(forms.aperti(), QList<FormCassa>{FormCassa::cli05});
}

// The payment boxes of the Totali panel list the receipts paid that way; the declared amount takes typing.
TEST_F(PannelliLaterali, caselleDelPannelloTotali)
{
    ASSERT_TRUE(apri());
    premi("funz");
    premi("totale");
    const std::pair<const char*, int> caselle[] = {{"tiw", 14}, {"caw", 15}, {"baw", 16}, {"cow", 17}};
    for (const auto& [nome, tipo] : caselle) {
        // The boxes are labels, not keys, so the test sends them a real mouse click.
        QTest::mouseClick(controllo<QLabel>(nome), Qt::LeftButton);
        ASSERT_EQ(forms.aperti().size(), 1) << nome;
        EXPECT_EQ(forms.aperture[0].form, FormCassa::ristampa06);
        EXPECT_EQ(forms.aperture[0].consegna.tipoPagamentoRicerca, tipo);
        forms.aperture.clear();
    }
    auto* dichiarato = controllo<QLineEdit>("dichiaratow");
    // Typed key by key, since `setText` would succeed even on a box that refuses the keyboard.
    QTest::keyClicks(dichiarato, QStringLiteral("150,00"));
    EXPECT_EQ(dichiarato->text(), QStringLiteral("150,00"));
    EXPECT_TRUE(controllo<QWidget>("totax")->autoFillBackground());
}

TEST_F(PannelliLaterali, tastiLaterali)
{
    statoCondiviso().gestioneClienti = QStringLiteral("L");
    ASSERT_TRUE(apri());
    // A line is sold first so that a receipt is in progress: its number, 42, is what the invoice
    // must receive.
    vendi(codicePasta);
    // Each key is paired with the method that lays out the panel it is pressed on, called through
    // a member pointer before the press.
    const struct {
        const char* tasto;
        void (ven02a::*disposizione)();
        FormCassa form;
    } tasti[] = {
        {"stampaFattura", &ven02a::mostraPagamento, FormCassa::cli04},
        {"MyButton3", &ven02a::mostraPagamento, FormCassa::cli05},
        {"MyButton4", &ven02a::mostraFunzioni, FormCassa::ristampa03},
        {"MyButton5", &ven02a::mostraFunzioni, FormCassa::lis05},
        {"forza", &ven02a::mostraFunzioni, FormCassa::ristampa01},
    };
    for (const auto& t : tasti) {
        // Any customer other than 0 will do: it shows that the invoice and credit keys reset the
        // choice. It is set on every turn because those keys change it.
        statoCondiviso().clienteSelezionato = 9;
        forms.aperture.clear();
        (schermo->*t.disposizione)();
        premi(t.tasto);
        ASSERT_EQ(forms.aperti(), QList<FormCassa>{t.form}) << t.tasto;
        // The invoice and the credit start with no customer, the invoice from the receipt in progress.
        const StatoCondiviso& consegna = forms.aperture[0].consegna;
        if (t.form == FormCassa::cli04 || t.form == FormCassa::cli05) {
            EXPECT_EQ(consegna.clienteSelezionato, 0);
        }
        if (t.form == FormCassa::cli04) {
            EXPECT_EQ(consegna.numeroScontrinoFattura, 42);
            EXPECT_EQ(consegna.annoScontrinoFattura, anno);
        }
    }
    // The last entry of the table leaves the functions layout on the screen, and `info` is pressed
    // from there. Its panel takes the place of Frame8, and Command7 goes back to `funzioni2`.
    premi("info");
    EXPECT_TRUE(controllo<QWidget>("infoFr")->isVisible());
    EXPECT_FALSE(controllo<QWidget>("Frame8")->isVisible());
    premi("Command7");
    EXPECT_FALSE(controllo<QWidget>("infoFr")->isVisible());
    EXPECT_TRUE(controllo<QWidget>("funzioni2")->isVisible());
}

// Customers kept on a server that does not answer: the invoice key stops with the platform's own box.
TEST_F(PannelliLaterali, fatturaConServerMuto)
{
    PingerFinto pinger;
    // Declared after `pinger`, so it is destroyed first and the fake outlives its use as a
    // replacement.
    SostituzionePinger sostituzione{pinger};
    statoCondiviso().gestioneClienti = QStringLiteral("S");
    statoCondiviso().percorsoServer = QStringLiteral("\\\\127.0.0.9\\vesk\\dati.mdb");
    ASSERT_TRUE(apri());
    vendi(codicePasta);
    schermo->mostraPagamento();
    // Created after the sale, just before the key, so exactly one box is expected in it.
    MsgBoxScriptata msgBox;
    premi("stampaFattura");
    EXPECT_EQ(msgBox.testi(), QStringList{QStringLiteral(" Attenzione !!! Server non collegato")});
    ASSERT_EQ(msgBox.mostrati().size(), 1);
    EXPECT_TRUE(msgBox.mostrati()[0].diSistema);
    // The key must stop at the message: no invoice form opens behind it.
    EXPECT_TRUE(forms.aperture.isEmpty());
}

}  // namespace
