/*
 * Checks how the invoice editor loads, stores and deletes invoices against a real set of tables. A
 * test prepares rows with the fixture, loads a document, passes it with the typed boxes to
 * creot(), carica() or cancella(), and then reads the tables again. Refusals are checked twice
 * over: by the result returned and by headers, rows and counter that must not have moved. The
 * tests with several cases run them in a loop over one database, so they reset the tables at the
 * top of each pass.
 */
#include "documents/cancellazioneFattura.h"
#include "editorFatturaDiProva.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each TEST_F, so the base constructor runs again and a
// test starts with one header, number 7, and the counter at 7.
class EditorFatturaTest : public ::testing::Test, public EditorFatturaDiProva {
protected:
    int ultnum() const { return valore("SELECT ultnum FROM numeri WHERE tipo = 'FA' AND anno = 2026").toInt(); }
    int testate() const { return valore("SELECT COUNT(*) FROM fatte").toInt(); }
};

TEST_F(EditorFatturaTest, CaricamentoDiUnaFatturaEsistenteENuova)
{
    const DocumentoEditor esistente = documento(7);
    EXPECT_FALSE(esistente.nuovo);
    EXPECT_EQ(esistente.cliente, 5);
    EXPECT_EQ(esistente.data, QDate(2026, 3, 14));
    EXPECT_EQ(esistente.movimentaMagazzino, QStringLiteral("SI"));
    EXPECT_EQ(esistente.codtra, QStringLiteral("4"));
    // A new invoice keeps the type the editor held before, and stores nothing.
    DocumentoEditor nuovo;
    nuovo.chiave = {1, anno, 8, QStringLiteral("FA"), {}};
    // The type must be set before the load, which looks up its description and stock flag. The
    // check on documento(8) below is the opposite case: with no type held before, it stays empty.
    nuovo.tipoDocumento = esistente.tipoDocumento;
    ArchivioFattura(dati()).carica(nuovo);
    EXPECT_TRUE(nuovo.nuovo);
    EXPECT_EQ(nuovo.tipoDocumento, QStringLiteral("MAGA"));
    EXPECT_EQ(nuovo.movimentaMagazzino, QStringLiteral("SI"));
    EXPECT_EQ(nuovo.descrizioneTipo, QStringLiteral("Fattura di magazzino"));
    EXPECT_TRUE(documento(8).tipoDocumento.isEmpty());
    EXPECT_EQ(testate(), 1);
}

TEST_F(EditorFatturaTest, ScritturaDellaTestata)
{
    testata(9, QStringLiteral("T"));
    struct Caso {
        const char* nome;
        int caricata;    // the invoice the editor opened
        QString numero;  // `numerw`
        int anno;
        int cliente;
        RifiutoTestata atteso;
        int ultnum;
        int testate;
    };
    // A pass starts with headers 7 and 9 and the counter at 7. Storing 8 gives three headers and
    // moves the counter to 8; storing 5 also gives three, but the counter stays at 7 because it
    // never goes back. A refusal leaves 2 and 7. 4294967304 is 2 to the 32nd plus 8, so a number
    // cut to 32 bits would pass as a valid 8.
    const QList<Caso> casi = {
        {"8 oltre 7", 8, "8", 2026, 5, RifiutoTestata::nessuno, 8, 3},
        {"5 sotto 7", 5, "5", 2026, 5, RifiutoTestata::nessuno, 7, 3},
        {"numero 0", 8, "0", 2026, 5, RifiutoTestata::numeroZero, 7, 2},
        // A number box that holds no whole number has the boxes' message, not the zero number's.
        {"vuoto", 8, "", 2026, 5, RifiutoTestata::numeroNonValido, 7, 2},
        {"anno 0", 8, "8", 0, 5, RifiutoTestata::annoZero, 7, 2},
        {"senza cliente", 8, "8", 2026, 0, RifiutoTestata::senzaCliente, 7, 2},
        {"numero di un'altra", 8, "7", 2026, 5, RifiutoTestata::numeroUsato, 7, 2},
        {"sospeso", 8, "8", 2026, 6, RifiutoTestata::clienteSospeso, 7, 2},
        {"sconosciuto", 8, "8", 2026, 44, RifiutoTestata::clienteNonTrovato, 7, 2},
        {"trasmessa", 9, "9", 2026, 5, RifiutoTestata::trasmessa, 7, 2},
        {"oltre 32 bit", 8, "4294967304", 2026, 5, RifiutoTestata::numeroNonValido, 7, 2},
        // The number box takes no sign.
        {"negativo", 8, "-5", 2026, 5, RifiutoTestata::numeroNonValido, 7, 2},
        {"negativo tra spazi", 8, " -8 ", 2026, 5, RifiutoTestata::numeroNonValido, 7, 2},
    };
    for (const Caso& c : casi) {
        // The reset comes before the load, so that 8 and 5 open as new invoices even after an
        // earlier case stored them.
        esegui(QStringLiteral("DELETE FROM fatte WHERE numero NOT IN (7, 9)"));
        esegui(QStringLiteral("UPDATE numeri SET ultnum = 7"));
        DocumentoEditor d = documento(c.caricata);
        // Year and customer are replaced after the load, since documento() needs the real year to
        // find the invoice.
        d.chiave.anno = c.anno;
        d.cliente = c.cliente;
        TestataDigitata t = boxes();
        t.numero = c.numero;
        EXPECT_EQ(ArchivioFattura(dati()).creot(d, t, 1), c.atteso) << c.nome;
        EXPECT_EQ(ultnum(), c.ultnum) << c.nome;
        EXPECT_EQ(testate(), c.testate) << c.nome;
        EXPECT_EQ(valore("SELECT fl1ts FROM fatte WHERE numero = 9").toString(), QStringLiteral("T")) << c.nome;
    }
}

// A stored header becomes the editor's own (`regis` empty, `fl1ts` "F"), so that its totals follow its
// rows; it keeps its price list and carrier.
TEST_F(EditorFatturaTest, UnaTestataEsistenteDiventaDellEditorETieneVettoreListino)
{
    // The NULL matters below: in SQL a concatenation with a NULL gives NULL, so the joined text
    // matches only if creot() filled fl1ts.
    esegui(QStringLiteral("UPDATE fatte SET regis = 'R', fl1ts = NULL, totale = 99 WHERE numero = 7"));
    DocumentoEditor d = documento(7);
    TestataDigitata t = boxes();
    t.codtra = d.codtra;
    t.bolli = QString();
    ASSERT_EQ(ArchivioFattura(dati()).creot(d, t, 1), RifiutoTestata::nessuno);
    // The expected text reads F, empty regis, price list 02, carrier 4, stamp duty 0.0 from the
    // empty box, and ROSSI, which testata() had not written.
    EXPECT_EQ(valore("SELECT fl1ts || regis || codlis || codtra || bolli || dsccliente FROM fatte WHERE numero = 7")
                  .toString(),
              QStringLiteral("F0240.0ROSSI"));
    // A carrier typed is stored; a stamp duty that is no number is refused before anything is written.
    t.codtra = QStringLiteral("12");
    ASSERT_EQ(ArchivioFattura(dati()).creot(d, t, 1), RifiutoTestata::nessuno);
    EXPECT_EQ(valore("SELECT codtra FROM fatte WHERE numero = 7").toInt(), 12);
    t.bolli = QStringLiteral("due");
    t.codtra = QStringLiteral("3");
    EXPECT_EQ(ArchivioFattura(dati()).creot(d, t, 1), RifiutoTestata::datiNonValidi);
    // Cleared so that the date, a 31 February, is the only wrong box. The carrier stays 3 through
    // both refusals, so the final 12 shows that neither wrote it.
    t.bolli.clear();
    t.data = QStringLiteral("31/02/2026");
    EXPECT_EQ(ArchivioFattura(dati()).creot(d, t, 1), RifiutoTestata::dataNonValida);
    EXPECT_EQ(valore("SELECT codtra FROM fatte WHERE numero = 7").toInt(), 12);
}

TEST_F(EditorFatturaTest, UnNumeroDiUnAltraFatturaNonScriveLaRiga)
{
    testata(16);
    DocumentoEditor d = documento(15);
    d.cliente = 5;
    TestataDigitata t = boxes(16);
    const RigheFattura::Esito e = carica(d, rigaArticolo(pasta, QStringLiteral("1")), t);
    // Must stop the test here on failure, because the next line dereferences rifiuto.
    ASSERT_TRUE(e.rifiuto);
    EXPECT_EQ(e.rifiuto->messaggio, QStringLiteral("Operazione interrotta !!! :--> Numero di fattura gia utilizzato."));
    EXPECT_EQ(valore("SELECT COUNT(*) FROM fatmo").toInt(), 0);
    EXPECT_EQ(testate(), 2);
    // A free number gets its header, row and counter together; later stores update it.
    ASSERT_FALSE(carica(d, rigaArticolo(pasta, QStringLiteral("1")), boxes(17)).rifiuto);
    // Header 17 exists by now, yet this store must not be refused as a number in use: the document
    // was loaded as 15 but has moved to 17 with the first store.
    ASSERT_FALSE(carica(d, rigaArticolo(pasta, QStringLiteral("1")), boxes(17)).rifiuto);
    EXPECT_EQ(righe(17), 2);
    EXPECT_EQ(ultnum(), 17);
    EXPECT_EQ(d.chiave.numero, 17);
}

TEST_F(EditorFatturaTest, CancellazioneDellaFattura)
{
    struct Caso {
        const char* nome;
        int numero;
        QString fl1ts;
        bool cancellata;
        int ultnum;
    };
    // The counter steps back only when the deleted number is the last one given: 7 of 7 leaves 6,
    // while 5 of 7 leaves 7.
    const QList<Caso> casi = {
        {"7 di 7", 7, "F", true, 6},
        {"5 di 7", 5, "F", true, 7},
        {"trasmessa", 5, "T", false, 7},
    };
    for (const Caso& c : casi) {
        esegui(QStringLiteral("DELETE FROM fatte"));
        esegui(QStringLiteral("DELETE FROM fatmo"));
        esegui(QStringLiteral("UPDATE numeri SET ultnum = 7"));
        esegui(QStringLiteral("UPDATE codean SET even = 0"));
        esegui(QStringLiteral("DELETE FROM bolle"));
        esegui(QStringLiteral(
            "INSERT INTO bolle (codutente, anno, numero, codtipdoc, flagfa) VALUES (1, 2025, 31, 'BO', 'F')"));
        testata(c.numero);
        DocumentoEditor d = documento(c.numero);
        ASSERT_FALSE(carica(d, rigaArticolo(pasta, QStringLiteral("3")), boxes(c.numero)).rifiuto);
        ASSERT_FALSE(carica(d, rigaArticolo(olio, QStringLiteral("-2"), QStringLiteral("8,9"), QStringLiteral("22")),
                            boxes(c.numero))
                         .rifiuto);
        // A note row has no article, so it raises the row count to 3 without touching the sold
        // quantities.
        RigaEditor nota;
        nota.rigaNota = true;
        nota.nota = QStringLiteral("nota");
        ASSERT_FALSE(carica(d, nota, boxes(c.numero)).rifiuto);
        // Ties one row to delivery note 31 of 2025. Its year differs from the invoice's, so the
        // note is found only through the year kept in the row.
        esegui(QStringLiteral("UPDATE fatmo SET numbo = 31, annobo = 2025, codtipdocbo = 'BO' WHERE bns = 1"));
        // The flag is set after the rows are stored, because a header with "T" refuses them. The
        // document was loaded while it was still "F", so cancella() has to go by the stored flag.
        esegui(QStringLiteral("UPDATE fatte SET fl1ts = ?"), {c.fl1ts});
        esegui(QStringLiteral("UPDATE numeri SET ultnum = 7"));

        EXPECT_EQ(CancellazioneFattura(dati()).cancella(d), c.cancellata) << c.nome;
        EXPECT_EQ(ultnum(), c.ultnum) << c.nome;
        EXPECT_EQ(righe(c.numero), c.cancellata ? 0 : 3) << c.nome;
        EXPECT_EQ(testate(), c.cancellata ? 0 : 1) << c.nome;
        // Deleting takes the rows' quantities back out: 3 less 3 for pasta, and -2 plus 2 for the
        // oil returned. A refused deletion leaves both as stored.
        EXPECT_EQ(venduto(pasta), c.cancellata ? 0 : 3) << c.nome;
        EXPECT_EQ(venduto(olio), c.cancellata ? 0 : -2) << c.nome;
        // The linked delivery note goes from "F" to "B" when its invoice is deleted; bolle holds a
        // single row, so the query needs no condition.
        EXPECT_EQ(valore("SELECT flagfa FROM bolle").toString(),
                  c.cancellata ? QStringLiteral("B") : QStringLiteral("F"))
            << c.nome;
    }
}

}  // namespace
