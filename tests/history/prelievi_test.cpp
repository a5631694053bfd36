/*
 * Checks cash withdrawals at two levels: the Prelievi fixture calls the register directly on the
 * database, while FormPrelievi drives the form through its handlers and controls. Both start from
 * the till of CassaPrelievi and compare stored lines, counters, grid and messages. A withdrawal
 * typed in the form passes from the piece and amount boxes through the balance check to the
 * confirmation, where it becomes closed lines in movimenti and lowers the balance. Messages and
 * rows pile up within a test, so several tests note a count before a step and compare after it.
 */
#include "db/numeriItaliani.h"
#include "history/cassaPrelievi.h"
#include "history/registroPrelievi.h"
#include "history/ristampa05.h"
#include "till/stampaInSospeso.h"
#include "till/valoriNominati.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastieraNum.h"
#include "widgets/tastiere.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

// GoogleTest finds this overload by the argument's namespace, so it stands in the global one
// beside QString and not in the unnamed namespace below. It makes a failed comparison show
// readable text.
inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }

namespace {

constexpr int anno = CassaPrelievi::anno;

// Every withdrawal line as stored, in key order.
QList<QVariantList> righePrelievo(const QSqlDatabase& dati)
{
    // The order of the columns is part of the contract: the expected rows list them in this order,
    // and a form test reads totrig as index 5.
    QSqlQuery q = db::esegui(dati,
                             QStringLiteral("SELECT bnumer, bns, progressivo, prezzo, quantita, totrig, descrizione, "
                                            "eanrig, iva, bflag1, bflag3, operatore, numcassa FROM movimenti "
                                            "WHERE tiporecord = 19 ORDER BY bnumer, bns"));
    QList<QVariantList> righe;
    while (q.next()) {
        QVariantList r;
        // The bound is the number of columns selected above; a column added there needs it raised,
        // or the value is left out of the comparison.
        for (int i = 0; i < 13; ++i) r << q.value(i);
        righe << r;
    }
    return righe;
}

// A note, a coin and a loose amount, so each of the three kinds of line appears once: 12 x 20 + 3
// x 0,50 + 12,30 = 253,80, the same sum the form fixture sets as balance.
ConteggioPrelievo conteggioProva()
{
    ConteggioPrelievo c;
    c.pezzi[3] = 12;  // 20 euro
    c.pezzi[8] = 3;   // 0,50
    c.altro = Valuta::daDouble(12.30);
    return c;
}

// The register without the form: the fixture sets no cash for the operator, and the balance limit
// is tested through the form.
class Prelievi : public ::testing::Test {
protected:
    ContestoPrelievo contesto() const { return {1, anno, 2, 1, 0, 0}; }
    QDateTime adesso() const { return cassa.orologioFisso.adesso(); }

    CassaPrelievi cassa;
    RegistroPrelievi registro;
};

// From counters at 40 and 7 the withdrawal takes 41 and 8, and both counters must be stored at
// those values, not just returned in p.
TEST_F(Prelievi, ConfermaScriveRigheChiuseEAlzaIContatori)
{
    PrelievoRegistrato p;
    ASSERT_EQ(registro.registra(cassa.dati(), contesto(), conteggioProva(), adesso(), p), EsitoPrelievo::registrato);
    EXPECT_EQ(p.numero, 41);
    EXPECT_EQ(p.progressivo, 8);
    const QString prelievo = QStringLiteral("PRELIEVO     ");
    // One line for each denomination counted and one for the rest, numbered from 1 under the same
    // document. The loose amount has no pieces, so it goes in with quantity 1 and its price equal
    // to its total. State "S" in bflag3 marks the lines closed, where the lines of a sale in
    // progress carry "P".
    EXPECT_EQ(righePrelievo(cassa.dati()),
              (QList<QVariantList>{
                  {41, 1, 8, 20.0, 12.0, 240.0, QStringLiteral("== BANCONOTE DA € 20"), prelievo, "00", "N", "S", 1, 2},
                  {41, 2, 8, 0.5, 3.0, 1.5, QStringLiteral("== MONETE DA € 0,5"), prelievo, "00", "N", "S", 1, 2},
                  {41, 3, 8, 12.3, 1.0, 12.3, QStringLiteral("== ALTRO "), prelievo, "00", "N", "S", 1, 2}}));
    EXPECT_EQ(cassa.contatore("RI"), 41);
    EXPECT_EQ(cassa.contatore("PG"), 8);

    // A second withdrawal is a document of its own.
    ASSERT_EQ(registro.registra(cassa.dati(), contesto(), conteggioProva(), adesso(), p), EsitoPrelievo::registrato);
    EXPECT_EQ(p.numero, 42);
    EXPECT_EQ(cassa.contatore("RI"), 42);
}

TEST_F(Prelievi, NonPrendeIlNumeroDelloScontrinoInCorso)
{
    // The sale screen holds receipt 41 with two open lines, not yet written back to the counter.
    cassa.riga(tipoRecord::articolo, QVariant(), 2.5, 1, 41, 1, QStringLiteral("P"));
    cassa.riga(tipoRecord::articolo, QVariant(), 3.5, 1, 41, 2, QStringLiteral("P"));
    ContestoPrelievo c = contesto();
    // The counters still read 40 and 7, so counting on from them alone would give 41 and 8, the
    // numbers the open receipt already holds. Passing those in moves the withdrawal on to 42 and
    // 9.
    c.numeroInCorso = 41;
    c.progressivoInCorso = 8;
    PrelievoRegistrato p;
    ASSERT_EQ(registro.registra(cassa.dati(), c, conteggioProva(), adesso(), p), EsitoPrelievo::registrato);
    EXPECT_EQ(p.numero, 42);
    EXPECT_EQ(p.progressivo, 9);
    // The receipt in progress keeps its lines open, and no withdrawal line is open.
    QSqlQuery q = db::esegui(cassa.dati(),
                             QStringLiteral("SELECT bnumer, COUNT(*) FROM movimenti WHERE bflag3 = 'P' "
                                            "GROUP BY bnumer"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 41);
    EXPECT_EQ(q.value(1).toInt(), 2);
    EXPECT_FALSE(q.next());
}

// Two refusals with different results: an empty count, tried while the counters exist, and a good
// count with the 'RI' counter gone. Neither may leave a line behind or move 'PG' from 7, since a
// half-done registration would leave a gap in the progressive numbers.
TEST_F(Prelievi, NienteContatoOSenzaNumeratoreNonScriveNulla)
{
    PrelievoRegistrato p;
    EXPECT_EQ(registro.registra(cassa.dati(), contesto(), ConteggioPrelievo{}, adesso(), p),
              EsitoPrelievo::nienteContato);
    db::esegui(cassa.dati(), QStringLiteral("DELETE FROM numeri WHERE tipo = 'RI'"));
    EXPECT_EQ(registro.registra(cassa.dati(), contesto(), conteggioProva(), adesso(), p),
              EsitoPrelievo::senzaNumeratore);
    EXPECT_TRUE(righePrelievo(cassa.dati()).isEmpty());
    EXPECT_EQ(cassa.contatore("PG"), 7);
}

TEST_F(Prelievi, CancellaSoloUnaRigaDiPrelievo)
{
    cassa.riga(tipoRecord::articolo, "F", 9.9, 1, 41, 1);
    cassa.riga(tipoRecord::prelievo, "N", 15, 1, 41, 2);
    EXPECT_FALSE(registro.elimina(cassa.dati(), anno, 41, 1));
    EXPECT_TRUE(registro.elimina(cassa.dati(), anno, 41, 2));
    EXPECT_FALSE(registro.elimina(cassa.dati(), anno, 41, 2));
    // The sale line must be the one left, with its own number unchanged by the deletion beside it.
    QSqlQuery q = db::esegui(cassa.dati(), QStringLiteral("SELECT bns FROM movimenti"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_FALSE(q.next());
}

TEST(PezziPrelievo, NumeroIntero)
{
    // An empty box is a valid reading that holds no number, which is why the expected value wraps
    // an empty optional; the unreadable texts below test false instead.
    EXPECT_EQ(leggiCasella(regolaPezzi, QString()), LetturaCasella(std::optional<Valuta>()));
    EXPECT_EQ(leggiCasella(regolaPezzi, QStringLiteral("12")), Valuta::daUnita(12));
    EXPECT_EQ(leggiCasella(regolaPezzi, QStringLiteral(" 3")), Valuta::daUnita(3));
    // Letters, a sign, decimals with comma or point and a run of seven digits are all refused,
    // whereas the leading space above is accepted.
    for (const char* testo : {"12a", "-1", "1,5", "1234567", "0.500"})
        EXPECT_FALSE(leggiCasella(regolaPezzi, QString::fromLatin1(testo))) << testo;
}

// The form, by its controls.
class FormPrelievi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The balance is stored before the form is built, so the form finds 253,80 whenever it
        // reads it.
        cassa.fondoCassa(253.80);
        // The fixture holds a plain pointer; the window is closed by the destructor of cassa at
        // the end of the test.
        form = new ristampa05;
        form->show();
    }

    CassaPrelievi cassa;
    ristampa05* form = nullptr;
};

// The limit is exact to the cent and includes the balance itself. The check runs as soon as a
// box's text changes, so a plain setText is enough to set it off, and it resets the box just
// changed while the others keep their values.
TEST_F(FormPrelievi, TotaleUgualeAlSaldoAccettatoUnCentesimoInPiuRifiutato)
{
    form->vedi_Click();
    EXPECT_EQ(form->importow(10)->text(), QStringLiteral("253,80"));
    form->importow(9)->setText(QStringLiteral("12,31"));
    form->pezziw(8)->setText(QStringLiteral("3"));
    form->pezziw(3)->setText(QStringLiteral("12"));
    // 240 + 1,50 + 12,31 is a cent above the balance: the count just typed goes back to 0.
    EXPECT_EQ(form->pezziw(3)->text(), QStringLiteral("0"));
    EXPECT_EQ(cassa.cassa.messaggi.testi().last(),
              QStringLiteral("ATTENZIONE!!! Prelievo superiore al saldo contanti..."));
    // With 12,30 the sum is 240 + 1,50 + 12,30 = 253,80, equal to the balance, so the 12 pieces
    // stay.
    form->importow(9)->setText(QStringLiteral("12,30"));
    form->pezziw(3)->setText(QStringLiteral("12"));
    EXPECT_EQ(form->pezziw(3)->text(), QStringLiteral("12"));
    EXPECT_EQ(form->importow(3)->text(), QStringLiteral("240,00"));
    EXPECT_EQ(form->importow(11)->text(), QStringLiteral("253,80"));

    // "Altro" is checked as well.
    form->importow(9)->setText(QStringLiteral("12,31"));
    EXPECT_EQ(form->importow(9)->text(), QStringLiteral("0"));
    form->importow(9)->setText(QStringLiteral("12,30"));

    // The two refusals above have already left messages, so a silent confirmation shows as an
    // unchanged count and not as an empty list.
    const int messaggi = int(cassa.cassa.messaggi.mostrati().size());
    form->stampa_Click();
    EXPECT_EQ(cassa.cassa.messaggi.mostrati().size(), messaggi);
    EXPECT_EQ(righePrelievo(cassa.dati()).size(), 3);
    EXPECT_TRUE(form->Frame10()->isHidden());
    // The totals count lines, not pieces: 3 lines, 253,80 in all, and an average of 253,80 / 3 =
    // 84,60.
    EXPECT_EQ(form->nrtotw()->text(), QStringLiteral("3"));
    EXPECT_EQ(form->imptotw()->text(), QStringLiteral("253,80"));
    EXPECT_EQ(form->impmedw()->text(), QStringLiteral("84,60"));

    // The balance is now 0: the same count confirmed again is refused and nothing more is stored.
    form->stampa_Click();
    EXPECT_EQ(cassa.cassa.messaggi.testi().last(),
              QStringLiteral("ATTENZIONE!!! Prelievo superiore al saldo contanti..."));
    EXPECT_EQ(righePrelievo(cassa.dati()).size(), 3);
}

// "Altro" and the pieces read as every amount and count: what they cannot read is refused at the
// confirmation with the box's message and nothing stored; nothing is stripped or rounded.
TEST_F(FormPrelievi, AltroEPezziLettiComeOgniNumero)
{
    struct Caso {
        const char* altro;
        const char* pezzi;
        const char* messaggio;  // nullptr: stored
        double totale;          // the ALTRO line
    };
    // Comma and point both serve as decimal mark, with two decimals at most: 2.5 is read as 2,50,
    // while 0.500 is refused even though its value would fit in cents. The three stored cases add
    // up to 22,00, well under the 253,80 available, so the balance limit never interferes.
    const Caso casi[] = {
        {"12.50", "", nullptr, 12.50},
        {"2.5", "", nullptr, 2.50},
        {" 7 ", "", nullptr, 7.00},
        {"-5", "", "ATTENZIONE!!! Importo Altro non valido ...", 0},
        {"12,345", "", "ATTENZIONE!!! Importo Altro non valido ...", 0},
        {"1,2,3", "", "ATTENZIONE!!! Importo Altro non valido ...", 0},
        {"0,005", "", "ATTENZIONE!!! Importo Altro non valido ...", 0},
        {"0.500", "", "ATTENZIONE!!! Importo Altro non valido ...", 0},
        {"abc", "", "ATTENZIONE!!! Importo Altro non valido ...", 0},
        {"", "2x", "ATTENZIONE!!! Numero pezzi non valido ...", 0},
        {"", "1,5", "ATTENZIONE!!! Numero pezzi non valido ...", 0},
    };
    for (const Caso& caso : casi) {
        // Reopens the entry panel in each round, since a stored withdrawal hides it and the
        // refused cases check that it stays visible.
        form->vedi_Click();
        form->importow(9)->setText(QString::fromUtf8(caso.altro));
        form->pezziw(2)->setText(QString::fromUtf8(caso.pezzi));
        const int messaggi = int(cassa.cassa.messaggi.mostrati().size());
        // Withdrawals stored by earlier rounds remain in the table, so each case is measured
        // against the count before it.
        const qsizetype prima = righePrelievo(cassa.dati()).size();
        form->stampa_Click();
        const QList<QVariantList> righe = righePrelievo(cassa.dati());
        if (caso.messaggio) {
            EXPECT_EQ(cassa.cassa.messaggi.testi().last(), QString::fromUtf8(caso.messaggio)) << caso.altro;
            EXPECT_EQ(righe.size(), prima) << caso.altro;
            EXPECT_TRUE(form->Frame10()->isVisible()) << caso.altro;
            // No total of what was typed before stands beside a text that is no number.
            EXPECT_TRUE(form->importow(11)->text().isEmpty()) << caso.altro;
        } else {
            EXPECT_EQ(cassa.cassa.messaggi.mostrati().size(), messaggi) << caso.altro;
            // With the pieces box empty, a stored case adds a single line, the loose amount. It is
            // last in key order because its document number is the highest.
            ASSERT_EQ(righe.size(), prima + 1) << caso.altro;
            EXPECT_EQ(righe.last()[5].toDouble(), caso.totale) << caso.altro;
        }
        // Both boxes are emptied so that a refused text does not carry over and make the next case
        // fail for the wrong reason.
        form->importow(9)->clear();
        form->pezziw(2)->clear();
        form->Frame10()->hide();
    }
}

// Goes through real mouse clicks, so it also covers the wiring from button to handler and from the
// on-screen keypad to the box that opened it. The key 3 on the 50 euro box gives 3 x 50 = 150,00.
TEST_F(FormPrelievi, ConIClicDelleTastiere)
{
    QTest::mouseClick(form->vedi(), Qt::LeftButton);
    ASSERT_TRUE(form->Frame10()->isVisible());
    QTest::mouseClick(form->pezziw(2), Qt::LeftButton);
    tastieraNum* tastiera = tastieraNumCaricata();
    ASSERT_NE(tastiera, nullptr);
    QTest::mouseClick(tastiera->tasto(3), Qt::LeftButton);
    EXPECT_EQ(form->pezziw(2)->text(), QStringLiteral("3"));
    EXPECT_EQ(form->importow(11)->text(), QStringLiteral("150,00"));
    QTest::mouseClick(form->stampa(), Qt::LeftButton);
    EXPECT_TRUE(form->Frame10()->isHidden());
    EXPECT_EQ(form->modello().rowCount(), 1);
    EXPECT_EQ(form->modello().data(form->modello().index(0, 4)).toString(), QStringLiteral("== BANCONOTE DA € 50"));
    EXPECT_EQ(form->modello().data(form->modello().index(0, colonnaPrelievi::totale)).toString(),
              QStringLiteral("150,00"));
    // The list printout reads the same selection as the grid.
    FiltroPrelievi filtro;
    filtro.oggi = filtro.giorno = QDate(2025, 3, 14);
    filtro.operatore = 1;
    const QList<RigaMovimento> stampate = righeElencoPrelievi(cassa.dati(), filtro);
    ASSERT_EQ(stampate.size(), 1);
    EXPECT_EQ(stampate[0].totrig, Valuta::daUnita(150));
    EXPECT_EQ(stampate[0].quantita, 3);
    // The same day with another operator finds nothing, so the list is bound to the operator as
    // well as to the date.
    filtro.operatore = 2;
    EXPECT_TRUE(righeElencoPrelievi(cassa.dati(), filtro).isEmpty());
    QTest::mouseClick(form->MyButton3(), Qt::LeftButton);
    EXPECT_TRUE(form->totax()->isVisible());
    EXPECT_EQ(form->casellaTotali(QStringLiteral("prw"))->text(), QStringLiteral("150,00"));
}

TEST_F(FormPrelievi, LaCancellazioneDiUnGiornoPassatoNonToccaAltriScontrini)
{
    // A closed day's withdrawal 41/2 and, in the current period, a sale line with the same key.
    db::esegui(cassa.dati(),
               QStringLiteral("INSERT INTO venmo (bannoc, bnumer, bns, tiporecord, bflag1, totrig, prezzo, quantita, "
                              "operatore, descrizione, bdator, bora) VALUES (2025, 41, 2, 19, 'N', 15, 15, 1, 1, "
                              "'== ALTRO ', '2025-03-13 00:00:00', '2025-03-13 18:00:00')"));
    cassa.riga(tipoRecord::prelievo, "N", 15, 1, 41, 2);
    // The table holds just the line inserted above, so the update without a condition turns that
    // one into a sale line under key 41/2.
    db::esegui(cassa.dati(), QStringLiteral("UPDATE movimenti SET tiporecord = 3"));
    // The yes is prepared so that a deletion would go through if the form asked; the test expects
    // no question at all and both tables untouched.
    cassa.cassa.messaggi.rispondi(rispostaMsg::si);
    form->dataw()->setText(QStringLiteral("13/03/2025"));
    form->caricaPrelievi();
    ASSERT_EQ(form->modello().rowCount(), 1);
    form->flex1_Click(0);
    EXPECT_TRUE(cassa.cassa.messaggi.mostrati().isEmpty());
    QSqlQuery q = db::esegui(cassa.dati(),
                             QStringLiteral("SELECT (SELECT COUNT(*) FROM movimenti), "
                                            "(SELECT COUNT(*) FROM venmo)"));
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 1);
}

TEST_F(FormPrelievi, CancellaLaRigaMostrataDopoLaDomanda)
{
    cassa.riga(tipoRecord::prelievo, "N", 15, 1, 41, 2);
    // The helper describes its lines as 'RIGA'; the line gets the text of a real withdrawal
    // because the question quotes the description and price.
    db::esegui(cassa.dati(), QStringLiteral("UPDATE movimenti SET descrizione = '== ALTRO ', prezzo = 15"));
    form->caricaPrelievi();
    ASSERT_EQ(form->modello().rowCount(), 1);
    // A no must leave the row in the grid; the same click answered with yes then removes it.
    cassa.cassa.messaggi.rispondi(rispostaMsg::no);
    form->flex1_Click(0);
    EXPECT_EQ(form->modello().rowCount(), 1);
    cassa.cassa.messaggi.rispondi(rispostaMsg::si);
    form->flex1_Click(0);
    EXPECT_EQ(cassa.cassa.messaggi.testi().last(),
              QStringLiteral("Vuoi cancellare l'articolo == ALTRO - prezzo 15,00 ?"));
    EXPECT_EQ(form->modello().rowCount(), 0);
    // With no lines left the average reads 0,00: the empty list must not lead to a division by
    // zero.
    EXPECT_EQ(form->nrtotw()->text(), QStringLiteral("0"));
    EXPECT_EQ(form->impmedw()->text(), QStringLiteral("0,00"));
}

// The suite has its own name because GoogleTest does not allow TEST and TEST_F under the same one.
// The callback passed to apri must run when the form closes on the Ditron type and not on the
// other, so two closings give one call.
TEST(FormPrelievi0, ChiusuraSuDitronRidaLaPortaAllaVendita)
{
    CassaPrelievi cassa;
    int riaperture = 0;
    for (const TipoStampante tipo : {TipoStampante::xonXoffCustom, TipoStampante::ditron}) {
        cassa.stato().tipoStampante = tipo;
        ristampa05::apri(nullptr, [&riaperture] { ++riaperture; });
        // The form is closed inside the loop so that its callback runs before the count is
        // checked. The visibility test passes over a form already closed in the earlier round,
        // which may still be among the top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ristampa05*>(w) && w->isVisible()) w->close();
    }
    EXPECT_EQ(riaperture, 1);
}

// A declared amount that is no number stops the closing: the message appears and the form stays
// open with its totals.
TEST_F(FormPrelievi, DichiaratoNonNumericoRifiutato)
{
    cassa.stato().tipoStampante = TipoStampante::xonXoffCustom;
    form->MyButton3_Click();
    form->casellaTotali(QStringLiteral("dichiaratow"))->setText(QStringLiteral("abc"));
    form->Command8_Click();
    EXPECT_EQ(cassa.cassa.messaggi.testi().last(),
              QStringLiteral("ATTENZIONE!!! Il dichiarato deve essere un importo ..."));
    EXPECT_TRUE(form->isVisible());
}

}  // namespace

// While the printer holds a document in part, a withdrawal is neither stored nor printed: the form
// says why.
TEST_F(FormPrelievi, StampanteConUnDocumentoInParteAspetta)
{
    StampaInSospeso tenuta;
    tenuta.anno = cassa.cassa.stato().annoLavoro;
    tenuta.numero = 90;
    tenuta.statoRiga = QStringLiteral("F");
    tenuta.comandi = QStringList{QStringLiteral("5/1/12.50////")};
    salvaStampaInSospeso(cassa.dati(), tenuta);
    form->vedi_Click();
    // One note of 20 is well within the balance, so the refusal can come only from the document
    // the printer holds.
    form->pezziw(3)->setText(QStringLiteral("1"));
    form->stampa_Click();
    EXPECT_EQ(cassa.cassa.messaggi.testi().last(), messaggioStampanteOccupata());
    EXPECT_TRUE(righePrelievo(cassa.dati()).isEmpty());

    // The list of withdrawals waits too, on the printer type that prints it.
    cassa.cassa.stato().tipoStampante = TipoStampante::orviControllo;
    // Taking the messages from this point on checks that the list gives the busy message once and
    // nothing else.
    const qsizetype prima = cassa.cassa.messaggi.testi().size();
    form->MyButton2_Click();
    EXPECT_EQ(cassa.cassa.messaggi.testi().mid(prima), QStringList{messaggioStampanteOccupata()});
}
