/*
 * Drives the sale screen through its own keys and checks what voids, returns, suspension, recall,
 * cancellation and closing leave behind. The fixture seeds operator 1 with rights and receipt
 * counts before a test opens the screen, since the keys act for that operator. A test sells by
 * typing into the entry box, presses a key, then compares the stored lines in movimenti, the
 * counters in numeri and the shared state with the look of the keys. Receipt numbers follow the RI
 * counter: the screen opens on the stored number plus one, and finishing a receipt raises the
 * counter.
 */
#include "datiOfferte.h"
#include "schermoVendita.h"

#include "support/displayRegistrato.h"
#include "support/msgBoxScriptata.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

using namespace datiVendita;

namespace {

// The sale screen of an operator with the rights of the receipt keys, PANE at 2,00 on sale.
class ScontrinoSchermo : public SchermoVendita {
protected:
    // The base set-up runs first because the inserts need its database. The operator starts with 5
    // receipts and 2 cancelled ones, so a cancellation that counts him once must read 6 and 3.
    void SetUp() override
    {
        SchermoVendita::SetUp();
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, storno, reso_merce, "
                                  "annulla_scontrino, sospendi_scontrino, tot_scontrini, tot_scontrini_annullati) "
                                  "VALUES (1, 'MASTER', 1, 1, 1, 1, 5, 2)"));
        preparaArticoloPane();
    }

    // Goes through the Return key of the entry box instead of calling the sale code, so quantity
    // prefixes such as 3X are parsed as they are for a cashier.
    void vendi(const QString& testo) const
    {
        auto* eanw = controllo<QLineEdit>("eanw");
        eanw->setText(testo);
        QTest::keyClick(eanw, Qt::Key_Return);
    }

    // The column list is pasted into the SQL text, so pass fixed column names; only the receipt
    // number is bound. Sorting by bns makes index 0 the first line of the receipt and last() the
    // newest.
    QList<QVariantList> righe(int numero, const QString& colonne) const
    {
        return datiVendita::righeLette(
            base.dati(), QStringLiteral("SELECT %1 FROM movimenti WHERE bnumer = ? ORDER BY bns").arg(colonne),
            {numero});
    }

    // Returns -1 when the counter has no row for the year, which keeps a missing counter apart
    // from one that stands at 0.
    qint64 contatore(const QString& tipo) const
    {
        QSqlQuery q = db::esegui(base.dati(), QStringLiteral("SELECT ultnum FROM numeri WHERE tipo = ? AND anno = ?"),
                                 {tipo, anno});
        return q.next() ? q.value(0).toLongLong() : -1;
    }

    QString testoTotale() const { return controllo<QLabel>("totcow")->text(); }
};

// Follows one receipt down to nothing: 3 sold, 4 refused, 2 voided leaves 1, then 2 refused and 1
// voided leaves 0. A refused quantity must keep the mode armed, and an accepted one must end it.
TEST_F(ScontrinoSchermo, stornoEResoArmanoEFinisconoConLaRiga)
{
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    vendi(QStringLiteral("3X") + codicePane);
    premi("storno");
    EXPECT_EQ(statoCondiviso().modoStorno, 1);
    EXPECT_TRUE(controllo("storno")->premuto());
    EXPECT_TRUE(controllo<QFrame>("statov")->styleSheet().contains(QStringLiteral("255, 0, 0")));

    // 4 is more than the 3 on the receipt. Nothing is written and the void stays armed, so the
    // cashier can retype the quantity without pressing the key again.
    vendi(QStringLiteral("4X") + codicePane);
    ASSERT_EQ(msgBox.testi().size(), 1);
    EXPECT_TRUE(msgBox.testi()[0].endsWith(QStringLiteral("La quantità da stornare è troppo grande ...")));
    EXPECT_EQ(statoCondiviso().modoStorno, 1);
    EXPECT_TRUE(controllo("storno")->premuto());

    vendi(QStringLiteral("2X") + codicePane);
    // The void does not touch the sale line. It adds a second line with negative values: -2 pieces
    // at 2,00 give a totrig of -4.
    const QList<QVariantList> scritte = righe(42, QStringLiteral("quantita, totrig"));
    ASSERT_EQ(scritte.size(), 2);
    EXPECT_EQ(scritte[1], (QVariantList{-2.0, -4.0}));
    EXPECT_EQ(statoCondiviso().modoStorno, 0);
    EXPECT_FALSE(controllo("storno")->premuto());

    // Both armed: the next line is a void, checked against the receipt, and both end with it.
    premi("storno");
    premi("resoMerce");
    EXPECT_TRUE(controllo("resoMerce")->premuto());
    vendi(QStringLiteral("2X") + codicePane);
    // Only 3 - 2 = 1 piece is left to void, so 2 is refused although the return mode is armed as
    // well.
    EXPECT_TRUE(msgBox.testi().last().endsWith(QStringLiteral("La quantità da stornare è troppo grande ...")));
    vendi(QStringLiteral("1X") + codicePane);
    EXPECT_EQ(righe(42, QStringLiteral("quantita")).last(), QVariantList{-1.0});
    EXPECT_EQ(statoCondiviso().modoStorno, 0);
    EXPECT_FALSE(schermo->stato().modoReso);
    EXPECT_FALSE(controllo("resoMerce")->premuto());

    // Pressed twice the key disarms its mode and the indicator is steady green.
    premi("resoMerce");
    premi("resoMerce");
    EXPECT_FALSE(schermo->stato().modoReso);
    EXPECT_TRUE(controllo<QFrame>("statov")->styleSheet().contains(QStringLiteral("rgb(0, 255, 0)")));
    // isVisibleTo asks whether the indicator would show if the screen were shown, so the check
    // does not depend on a window really being on display.
    EXPECT_TRUE(controllo<QFrame>("statov")->isVisibleTo(schermo));
}

// The counters start at 14 and 39, so the receipt opens as 15 and its suspended line must carry
// progressivo 40. Suspending uses up both numbers and moves on to 16; resuming goes back to 15.
TEST_F(ScontrinoSchermo, sospensioneERipresa)
{
    impostaContatore(base.dati(), anno, QStringLiteral("RI"), 14);
    impostaContatore(base.dati(), anno, QStringLiteral("PG"), 39);
    ASSERT_TRUE(apri());
    ASSERT_EQ(statoCondiviso().numeroDocumento, 15);
    MsgBoxScriptata msgBox;
    vendi(QStringLiteral("2X") + codicePane);
    schermo->mostraFunzioni();
    premi("sosSco");
    // Suspension keeps the line in movimenti and marks it with S in bflag2. That mark is what
    // tells it apart from the lines of receipt 16.
    EXPECT_EQ(righe(15, QStringLiteral("bflag2, progressivo")), (QList<QVariantList>{{QStringLiteral("S"), 40.0}}));
    EXPECT_EQ(contatore(QStringLiteral("RI")), 15);
    EXPECT_EQ(contatore(QStringLiteral("PG")), 40);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 16);
    // State C goes with a receipt that has no lines yet; it turns to A below when receipt 15
    // returns with its line.
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, QStringLiteral("C"));
    EXPECT_TRUE(controllo("sosSco")->premuto());
    EXPECT_TRUE(schermo->windowTitle().startsWith(QStringLiteral("Gestione Vendite - Num. 16 del ")));

    // Not while receipt 16 holds lines.
    vendi(codicePane);
    schermo->mostraFunzioni();
    premi("sosSco");
    EXPECT_EQ(msgBox.testi().last(),
              QStringLiteral("ATTENZIONE!!! Scontrino aperto. Non puoi riprendere lo scontrino sospeso..."));
    EXPECT_EQ(statoCondiviso().numeroDocumento, 16);
    EXPECT_TRUE(controllo("sosSco")->premuto());

    // Receipt 16 emptied again: 15 comes back with its lines and total.
    db::esegui(base.dati(), QStringLiteral("DELETE FROM movimenti WHERE bnumer = 16"));
    // The DELETE bypasses the screen, so the shared state still says that receipt 16 is open. It
    // has to be put back by hand or the resume would be refused again.
    statoCondiviso().statoScontrinoCorrente = QStringLiteral("C");
    premi("sosSco");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 15);
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, QStringLiteral("A"));
    // Resuming writes a single blank into bflag2, not an empty string, and the comparison depends
    // on that.
    EXPECT_EQ(righe(15, QStringLiteral("bflag2")), (QList<QVariantList>{{QStringLiteral(" ")}}));
    // 2 pieces at 2,00: the total is worked out again from the stored line.
    EXPECT_EQ(testoTotale(), QStringLiteral("4,00"));
    EXPECT_FALSE(controllo("sosSco")->premuto());
    EXPECT_FALSE(schermo->stato().scontrinoSospesoPresente);
}

TEST_F(ScontrinoSchermo, sospensioneSenzaScontrinoERipresaDiUnoSparito)
{
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    schermo->mostraFunzioni();
    premi("sosSco");
    EXPECT_EQ(msgBox.testi(), QStringList{QStringLiteral("Nessun scontrino aperto da sospendere...")});
    EXPECT_FALSE(controllo("sosSco")->premuto());

    // Raises the flag with no suspended line in the table, a state the keys do not produce here.
    // The screen must report it, drop the flag and release the key instead of staying stuck in a
    // resume that cannot succeed.
    schermo->stato().scontrinoSospesoPresente = true;
    premi("sosSco");
    EXPECT_EQ(msgBox.testi().last(), QStringLiteral("ERRORE INTERNO: scontrino sospeso non trovato..."));
    EXPECT_FALSE(schermo->stato().scontrinoSospesoPresente);
    EXPECT_FALSE(controllo("sosSco")->premuto());
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);  // the empty receipt's number is written back
}

// Three presses of the same key: with no receipt, with the question answered no, and with it
// confirmed. Only the last may change lines, counters or number.
TEST_F(ScontrinoSchermo, annullamentoSegnaContaENonStampa)
{
    ASSERT_TRUE(apri());
    DisplayRegistrato display;
    schermo->impostaDisplay(&display);
    MsgBoxScriptata msgBox;
    schermo->mostraFunzioni();
    premi("annSco");
    EXPECT_EQ(msgBox.testi(), QStringList{QStringLiteral("Non esiste nessuno scontrino aperto...")});

    for (int i = 0; i < 3; ++i) vendi(codicePane);
    // One answer is scripted, so the no serves the first question. The second press runs on the
    // double's default answer, which confirms.
    msgBox.rispondi(rispostaMsg::no);
    premi("annSco");
    EXPECT_EQ(righe(42, QStringLiteral("bflag1")).size(), 3);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 42);

    premi("annSco");
    EXPECT_EQ(msgBox.testi().last(), QStringLiteral("Sei sicuro di voler annullare questo scontrino?"));
    const QVariantList annullata{QStringLiteral("A"), QStringLiteral("S")};
    // Three sales were made so that the check covers more than one line: A in bflag1 and S in
    // bflag3 must reach them all.
    EXPECT_EQ(righe(42, QStringLiteral("bflag1, bflag3")), (QList<QVariantList>{annullata, annullata, annullata}));
    QSqlQuery commesso =
        db::esegui(base.dati(),
                   QStringLiteral("SELECT tot_scontrini, tot_scontrini_annullati FROM commessi WHERE codcommesso = 1"));
    ASSERT_TRUE(commesso.next());
    // A cancelled receipt counts in both columns: 5 becomes 6 receipts and 2 becomes 3 cancelled.
    EXPECT_EQ(commesso.value(0).toInt(), 6);
    EXPECT_EQ(commesso.value(1).toInt(), 3);
    EXPECT_EQ(contatore(QStringLiteral("RI")), 42);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 43);
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, QStringLiteral("C"));
    // The recording display was attached before the sales, so this also shows that neither they
    // nor the refused attempts called it.
    EXPECT_TRUE(display.chiamate.isEmpty());
    // The display is a local of this test while the screen belongs to the fixture and lives
    // longer, so the pointer is taken back before the display goes.
    schermo->impostaDisplay(nullptr);
}

// The cancellation is one act: when the numbering cannot be written back, the lines stay open and the
// operator's counters as they were, so that a second attempt counts him once.
TEST_F(ScontrinoSchermo, annullamentoFallitoNonLasciaNullaAMeta)
{
    ASSERT_TRUE(apri());
    vendi(codicePane);
    // The trigger makes any UPDATE of numeri fail while the other tables can still be written. In
    // SQLite, RAISE(ABORT) undoes just the failing statement, so changes made earlier in the
    // cancellation are gone only if its transaction is rolled back. It is created after the sale,
    // which needs to succeed.
    db::esegui(base.dati(),
               QStringLiteral("CREATE TRIGGER numeriBloccati BEFORE UPDATE ON numeri "
                              "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    MsgBoxScriptata msgBox;
    msgBox.rispondi(rispostaMsg::si);
    schermo->mostraFunzioni();
    premi("annSco");
    // Two messages: the question, answered yes, and then the failure.
    ASSERT_EQ(msgBox.testi().size(), 2);
    EXPECT_TRUE(msgBox.testi()[1].startsWith(QStringLiteral("ATTENZIONE!!! Impossibile annullare lo scontrino.")));
    // COALESCE lets an unset bflag1 count as empty whether it is stored as NULL or as an empty
    // string.
    EXPECT_EQ(righe(42, QStringLiteral("COALESCE(bflag1, ''), bflag3")), (QList<QVariantList>{{"", "P"}}));
    QSqlQuery commesso =
        db::esegui(base.dati(),
                   QStringLiteral("SELECT tot_scontrini, tot_scontrini_annullati FROM commessi WHERE codcommesso = 1"));
    ASSERT_TRUE(commesso.next());
    EXPECT_EQ(commesso.value(0).toInt(), 5);
    EXPECT_EQ(commesso.value(1).toInt(), 2);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 42);
}

// Receipts 40 (closed), 41 (cancelled) and 45 (suspended) are stored while 42 is the current one.
// The recall must choose 40, although the other two are higher, and the second press must lead
// back to 42.
TEST_F(ScontrinoSchermo, ultimoScontrinoInSolaLettura)
{
    ASSERT_TRUE(apri());
    MsgBoxScriptata msgBox;
    schermo->mostraFunzioni();
    premi("ultSco");
    EXPECT_EQ(msgBox.testi(), QStringList{QStringLiteral("Non esiste uno scontrino precedente...")});
    EXPECT_FALSE(controllo("ultSco")->premuto());

    Riga chiusa;
    chiusa.anno = anno;
    chiusa.numero = 40;
    chiusa.bflag3 = QStringLiteral("S");
    inserisciRiga(base.dati(), chiusa);
    db::esegui(base.dati(), QStringLiteral("UPDATE movimenti SET bflag1 = 'F'"));
    Riga annullata = chiusa;
    annullata.numero = 41;
    inserisciRiga(base.dati(), annullata);
    db::esegui(base.dati(), QStringLiteral("UPDATE movimenti SET bflag1 = 'A' WHERE bnumer = 41"));
    Riga sospesa = chiusa;
    sospesa.numero = 45;  // a suspended receipt is never offered, even a higher one
    sospesa.bflag2 = QStringLiteral("S");
    inserisciRiga(base.dati(), sospesa);

    premi("ultSco");
    EXPECT_EQ(statoCondiviso().numeroDocumento, 40);
    EXPECT_TRUE(schermo->stato().richiamoUltimoScontrino);
    EXPECT_TRUE(controllo("ultSco")->premuto());
    EXPECT_FALSE(controllo("pagam")->isEnabled());
    EXPECT_FALSE(controllo("annSco")->isEnabled());
    // The recall key stays enabled while payment and cancellation are locked, because pressing it
    // again is the way out.
    EXPECT_TRUE(controllo("ultSco")->isEnabled());
    EXPECT_EQ(statoCondiviso().statoScontrinoCorrente, QStringLiteral("C"));

    // No key writes into the recalled receipt.
    preparaRepartoAlimentari();
    // With a price on the department, rep1 has something to sell without a typed amount, so a
    // missing line points to the recall and not to a missing price.
    db::esegui(base.dati(), QStringLiteral("UPDATE reparti SET prezzo = 3"));
    schermo->mostraHome();
    premi("rep1");
    premi("ripUlt");
    EXPECT_EQ(righe(40, QStringLiteral("bns")).size(), 1);

    schermo->mostraFunzioni();
    premi("ultSco");
    EXPECT_FALSE(schermo->stato().richiamoUltimoScontrino);
    EXPECT_FALSE(controllo("ultSco")->premuto());
    EXPECT_TRUE(controllo("pagam")->isEnabled());
    EXPECT_EQ(statoCondiviso().numeroDocumento, 42);

    // Refused while a receipt is open.
    vendi(codicePane);
    schermo->mostraFunzioni();
    premi("ultSco");
    EXPECT_EQ(msgBox.testi().last(), QStringLiteral("ATTENZIONE!!! Scontrino aperto. Chiudere prima il conto..."));
    EXPECT_FALSE(controllo("ultSco")->premuto());
}

// Closes receipt 58 and checks what the next one starts from: number 59, offer accumulators at
// zero, return mode off and discount keys disabled. A second close, of an older receipt, checks
// that numbering does not go backwards.
TEST_F(ScontrinoSchermo, fineScontrinoPreparaIlSeguente)
{
    impostaContatore(base.dati(), anno, QStringLiteral("RI"), 57);
    datiOfferte::OffertaProva offerta;
    offerta.soglia = 3;
    offerta.prezzo = 5;
    datiOfferte::inserisciOfferta(base.dati(), offerta);
    // A second offer with the same terms, so that a reset reaching just one row would be noticed.
    offerta.offerta = 2;
    datiOfferte::inserisciOfferta(base.dati(), offerta);
    db::esegui(base.dati(), QStringLiteral("UPDATE offerte SET pezzi_app = 2, valore_app = 3, sommavaloresoglia = 4"));
    ASSERT_TRUE(apri());
    ASSERT_EQ(statoCondiviso().numeroDocumento, 58);
    vendi(codicePane);
    premi("resoMerce");
    ASSERT_TRUE(schermo->stato().modoReso);

    // Marks the lines as closed straight in the table, in place of a payment, so that
    // chiudi_scontrino can be called on its own.
    db::esegui(base.dati(), QStringLiteral("UPDATE movimenti SET bflag1 = 'F', bflag3 = 'S'"));
    schermo->chiudi_scontrino();
    EXPECT_EQ(contatore(QStringLiteral("RI")), 58);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 59);
    EXPECT_EQ(schermo->windowTitle(), QStringLiteral("Gestione Vendite - Num. 59 del 10/05/2024 - Oper.: MASTER"));
    QSqlQuery q =
        db::esegui(base.dati(), QStringLiteral("SELECT pezzi_app, valore_app, sommavaloresoglia FROM offerte"));
    int offerte = 0;
    while (q.next()) {
        ++offerte;
        EXPECT_EQ((QVariantList{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble()}),
                  (QVariantList{0.0, 0.0, 0.0}));
    }
    // The loop above passes on an empty result too, so the row count proves that both offers were
    // compared.
    EXPECT_EQ(offerte, 2);
    EXPECT_FALSE(schermo->stato().modoReso);
    EXPECT_FALSE(controllo("resoMerce")->premuto());
    EXPECT_FALSE(controllo("scontoPerc1")->isEnabled());
    EXPECT_FALSE(controllo("scontoVal1")->isEnabled());

    // An older receipt leaves a higher counter alone.
    impostaContatore(base.dati(), anno, QStringLiteral("RI"), 60);
    // Closing 58 while the counter says 60 must leave 60 in place, and the next number comes from
    // the counter: 60 + 1 = 61, not 59.
    statoCondiviso().numeroDocumento = 58;
    schermo->chiudi_scontrino();
    EXPECT_EQ(contatore(QStringLiteral("RI")), 60);
    EXPECT_EQ(statoCondiviso().numeroDocumento, 61);
}

}  // namespace
