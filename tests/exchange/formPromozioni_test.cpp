/*
 * Drives the list of waiting promotions (art16t) and the line review it opens (art19) with clicks,
 * keys and scripted message box answers, then looks at the tables behind them. The fixture imports
 * two lines of one promotion into locmo and its head into locte, so a form built afterwards finds
 * something waiting; the download tests empty locte first and put a file on a test FTP server
 * instead. One test follows a confirmed review to the sale screen, where the promotion price has
 * to be charged. Tables must be prepared before a form is constructed, because the form decides
 * then whether to list or to download.
 */
#include "db/database.h"
#include "exchange/art16t.h"
#include "exchange/art19.h"
#include "exchange/importazioneOfferte.h"
#include "exchange/impostazioniSede.h"
#include "exchange/registroStato.h"
#include "sale/schermoVendita.h"
#include "support/impostazioniServerFtp.h"
#include "support/rigaOffertaDiProva.h"
#include "support/serverFtp.h"
#include "till/tabellaArticoli.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QString pasta = QStringLiteral("8001234567897");
// This code contains the digits 987 and pasta's does not, so a search for that part of a code
// singles out sugo.
const QString sugo = QStringLiteral("8009876543217");

// Prices are given in thousandths, so "1800" stands for 1,80. Fields not set here keep the
// defaults of RigaOffertaDiProva, and the tests count on those being promotion 5 of 2024, valid
// from 01/05/2024 to 31/05/2024.
RigaOffertaDiProva riga(const QString& ean, const char* descrizione, const char* przpro)
{
    RigaOffertaDiProva r;
    r.ean = ean;
    r.descrizione = QString::fromLatin1(descrizione);
    r.przpro = QString::fromLatin1(przpro);
    r.reparto = QStringLiteral("1");
    return r;
}

// The promotions waiting for review, the sale screen of the till around them.
class FormPromozioni : public SchermoVendita {
protected:
    void SetUp() override
    {
        // The base set-up goes first, since the department, the file and the import below work on
        // its folder and database.
        SchermoVendita::SetUp();
        preparaRepartoAlimentari();
        const QString file = QDir(base.cartella()).filePath(QStringLiteral("tfile.txt"));
        QFile uscita(file);
        ASSERT_TRUE(uscita.open(QIODevice::WriteOnly));
        // Promotion 5: pasta at 1,80 and sugo at 3,00 (sugo's price above its public one).
        uscita.write(riga(pasta, "PASTA", "1800").riga() + riga(sugo, "SUGO", "3000").riga());
        // Closed before the import opens the same file by name, so that no bytes are left in the
        // write buffer.
        uscita.close();
        TabellaArticoli articoli;
        ASSERT_EQ(ImportazioneOfferte(base.dati(), articoli).importa(file).righe, 2);
    }

    void clicca(QAbstractItemView* griglia, int riga, int colonna)
    {
        // visualRect answers in viewport coordinates, so the click goes to the viewport and not to
        // the grid itself. The cell has to be in view for its centre to be a point that can be
        // clicked.
        const QRect rettangolo = griglia->visualRect(griglia->model()->index(riga, colonna));
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, rettangolo.center());
    }

    // No promotion waiting, and the shop's file on the head office's server.
    void nienteInAttesa(const ServerFtp& server, const QByteArray& file)
    {
        db::esegui(base.dati(), QStringLiteral("DELETE FROM locte"));
        // These two numbers match the file name written below: 1 gives 001 and 23 gives 023,
        // together 001023.txt.
        db::esegui(base.dati(), QStringLiteral("UPDATE utenti SET prepv = 1, codpv = 23 WHERE codutente = 1"));
        statoCondiviso().cartellaBase = base.cartella() + QLatin1Char('/');
        // A failed ASSERT returns from this helper alone, so the tests call it inside
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(scriviImpostazioniSede(base.cartella(), impostazioniServerFtp(server)));
        server.scrivi(QStringLiteral("clienti/offerte/001023.txt"), file);
    }

    QStringList descrizioni(const art19& revisione)
    {
        QStringList elenco;
        const auto* modello = revisione.flex1()->model();
        // Rows are read in the order of the model, so a comparison checks the sorting as well as
        // the filter. Trimming keeps padding in the stored text out of it.
        for (int r = 0; r < modello->rowCount(); ++r) elenco << modello->index(r, 3).data().toString().trimmed();
        return elenco;
    }
};

// The steps build on each other: the marks left by the clicks decide what the confirmation passes
// to the till, and the sale at the end shows that the price got there.
TEST_F(FormPromozioni, DallElencoAllaCassaAlPrezzoDellaPromozione)
{
    QStringList domande;
    // Yes to a question, OK to a plain notice. The prompts are kept so that the wording of the
    // confirmation can be checked later.
    SostituzioneMsgBox risposte([&domande](const RichiestaMsgBox& r) {
        domande << r.prompt;
        return r.stile & stileMsg::siNo ? rispostaMsg::si : rispostaMsg::ok;
    });
    auto* promozioni = new art16t;
    promozioni->setAttribute(Qt::WA_DeleteOnClose);
    // The form deletes itself when closed, so it is watched through a QPointer, which turns null
    // on deletion.
    QPointer<art16t> guardia(promozioni);
    promozioni->show();
    // Waiting promotions: listed, nothing downloaded.
    EXPECT_FALSE(promozioni->Timer1()->isActive());
    EXPECT_TRUE(promozioni->txtStatus()->toPlainText().isEmpty());
    EXPECT_TRUE(promozioni->Command2()->isEnabled());
    // Two imported lines but one row: this grid shows promotions, not articles.
    ASSERT_EQ(promozioni->flex1()->rowCount(), 1);
    EXPECT_EQ(promozioni->flex1()->item(0, 2)->text(), QStringLiteral("01/05/2024"));

    // A click on the row is enough to choose the promotion and open its review, without pressing
    // Command2.
    clicca(promozioni->flex1(), 0, 1);
    EXPECT_EQ(promozioni->data1w()->text(), QStringLiteral("01/05/2024"));
    art19* revisione = promozioni->revisione();
    ASSERT_NE(revisione, nullptr);
    EXPECT_EQ(revisione->numero(), 5);
    EXPECT_EQ(revisione->anno(), 2024);
    EXPECT_EQ(revisione->dataFinale(), QDate(2024, 5, 31));
    EXPECT_EQ(revisione->nrartw()->text(), QStringLiteral("2"));
    const auto* modello = revisione->flex1()->model();
    EXPECT_EQ(modello->index(0, 9).data().toString(), QStringLiteral("12,16"));
    EXPECT_EQ(modello->index(0, 9).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
    // Row 1 is sugo, with its promotion price above the public one: magenta where pasta has
    // yellow.
    EXPECT_EQ(modello->index(1, 9).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 255));
    // Marked lines are bold only once clicked.
    EXPECT_FALSE(modello->index(0, 4).data(Qt::FontRole).value<QFont>().bold());
    // A whole code reads in its column, even in bold.
    QFont grassetto = revisione->flex1()->font();
    grassetto.setBold(true);
    EXPECT_GT(revisione->flex1()->columnWidth(2),
              QFontMetrics(grassetto).horizontalAdvance(QStringLiteral("8001234567890")));

    // A search by the typed text, a wildcard in it taken as it stands.
    QTest::keyClicks(revisione->ricw(), QStringLiteral("SU"));
    QTest::keyClick(revisione->ricw(), Qt::Key_Return);
    EXPECT_EQ(descrizioni(*revisione), QStringList{"SUGO"});
    revisione->ricw()->clear();
    // As an SQL wildcard this would match both lines; as plain text it is in neither description,
    // so the list comes out empty.
    QTest::keyClicks(revisione->ricw(), QStringLiteral("%"));
    QTest::keyClick(revisione->ricw(), Qt::Key_Return);
    EXPECT_TRUE(descrizioni(*revisione).isEmpty());
    // An empty search text brings both lines back, which the clicks by row number below need.
    revisione->ricw()->clear();
    QTest::keyClick(revisione->ricw(), Qt::Key_Return);
    EXPECT_EQ(descrizioni(*revisione), (QStringList{"PASTA", "SUGO"}));

    // Sugo unmarked by its "Sel" cell; a click elsewhere changes no mark.
    clicca(revisione->flex1(), 1, 0);
    clicca(revisione->flex1(), 0, 3);
    // modello was fetched before the searches, so these checks also need the review to keep the
    // same model object and refill it.
    EXPECT_EQ(modello->index(1, 0).data().toString(), QString());
    // Bold needs both a click and a mark: sugo was clicked but is now unmarked, pasta was clicked
    // in another column and keeps its X.
    EXPECT_FALSE(modello->index(1, 4).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(modello->index(0, 0).data().toString(), QStringLiteral("X"));
    EXPECT_TRUE(modello->index(0, 4).data(Qt::FontRole).value<QFont>().bold());

    QTest::mouseClick(revisione->findChild<QPushButton*>(QStringLiteral("cmdconf")), Qt::LeftButton);
    EXPECT_EQ(domande.last(),
              QStringLiteral("Attenzione  !!  Sei sicuro di voler confermare questi articoli in offerta ?"));
    // Qt defers the deletion of a window closed with WA_DeleteOnClose, so the closed windows are
    // cleared out before guardia is checked. Confirming closes the list along with the review.
    eliminaChiusi();
    EXPECT_TRUE(guardia.isNull());

    ASSERT_TRUE(apri());
    auto* eanw = controllo<QLineEdit>("eanw");
    eanw->setText(pasta);
    QTest::keyClick(eanw, Qt::Key_Return);
    QSqlQuery venduta =
        db::esegui(base.dati(), QStringLiteral("SELECT sum(totrig) FROM movimenti WHERE eanrig = ?"), {pasta});
    ASSERT_TRUE(venduta.next());
    // One piece sold: 1800 thousandths come out as 1,80.
    EXPECT_DOUBLE_EQ(venduta.value(0).toDouble(), 1.8);
    // Confirming takes the marked pasta out of locmo; sugo, unmarked, stays there waiting.
    QSqlQuery restanti = db::esegui(base.dati(), QStringLiteral("SELECT trim(descrizione) FROM locmo"));
    ASSERT_TRUE(restanti.next());
    EXPECT_EQ(restanti.value(0).toString(), QStringLiteral("SUGO"));
}

TEST_F(FormPromozioni, CancellaChiedePrimaESelezioneTuttiSulleRigheMostrate)
{
    // Captured by reference below, so changing it between steps changes the answer to the next
    // question.
    int rispostaCancella = rispostaMsg::no;
    QStringList messaggiSistema;
    SostituzioneMsgBox risposte([&](const RichiestaMsgBox& r) {
        if (r.diSistema) messaggiSistema << r.prompt;
        return r.stile & stileMsg::siNo ? rispostaCancella : rispostaMsg::ok;
    });
    art16t promozioni;
    // Visualizza with no promotion chosen opens nothing.
    promozioni.Command2_Click();
    EXPECT_EQ(messaggiSistema.last(), QStringLiteral("Non è stata selezionata alcuna promozione!!!"));
    EXPECT_EQ(promozioni.revisione(), nullptr);

    art19 revisione(5, 2024, {}, {});
    // Select-all over a search: only the shown line changes; then over all: one marked, so all cleared.
    revisione.cerca({RicercaRevisione::Campo::ean, QStringLiteral("987")});
    revisione.command1_Click();
    revisione.cerca({});
    revisione.command1_Click();
    revisione.command1_Click();
    EXPECT_EQ(revisione.flex1()->model()->index(0, 0).data().toString(), QStringLiteral("X"));
    EXPECT_EQ(revisione.flex1()->model()->index(1, 0).data().toString(), QStringLiteral("X"));

    // Answering No changes nothing.
    revisione.cmdconf_Click();
    QSqlQuery offerte = db::esegui(base.dati(), QStringLiteral("SELECT count(*) FROM offerte"));
    ASSERT_TRUE(offerte.next());
    EXPECT_EQ(offerte.value(0).toInt(), 0);
    // Both lines are marked at this point, so this click clears them for the next step.
    revisione.command1_Click();

    // Confirming with nothing marked: the message, nothing changed, the lines by description.
    rispostaCancella = rispostaMsg::si;
    revisione.cmdconf_Click();
    EXPECT_EQ(messaggiSistema.last(), QStringLiteral("ATTENZIONE !!! Non è stata fatta nessuna selezione !!!"));

    rispostaCancella = rispostaMsg::no;
    revisione.Command4_Click();
    QSqlQuery q = db::esegui(base.dati(), QStringLiteral("SELECT count(*) FROM locmo"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    rispostaCancella = rispostaMsg::si;
    revisione.Command4_Click();
    // Neither count can be negative, so a sum of 0 means that the lines and the promotion head are
    // both gone.
    q = db::esegui(base.dati(), QStringLiteral("SELECT (SELECT count(*) FROM locmo) + (SELECT count(*) FROM locte)"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// With nothing waiting the form downloads by itself, then lists what came in and hands over the
// promotion of the last line.
TEST_F(FormPromozioni, SenzaPromozioniInAttesaScaricaEMostra_Lento)
{
    ServerFtp server;
    RigaOffertaDiProva ultima = riga(sugo, "SUGO", "3000");
    // A different number in the last line lets the test tell the promotion of the last line from
    // that of the first.
    ultima.numero = QStringLiteral("9");
    ASSERT_NO_FATAL_FAILURE(nienteInAttesa(server, riga(pasta, "PASTA", "1800").riga() + ultima.riga()));

    art16t promozioni;
    // The download is put off by 5000 ms, and until it has run the buttons stay disabled.
    EXPECT_TRUE(promozioni.Timer1()->isActive());
    EXPECT_EQ(promozioni.Timer1()->interval(), 5000);
    EXPECT_TRUE(promozioni.txtStatus()->toPlainText().endsWith(QStringLiteral(": ATTENDERE PREGO .....")));
    EXPECT_FALSE(promozioni.Command2()->isEnabled());
    EXPECT_FALSE(promozioni.Command6()->isEnabled());

    promozioni.FTP().impostaTempiMassimi(5, 5);
    // Called directly, so the test does not wait for the timer to fire.
    promozioni.scarica_offerta();
    EXPECT_EQ(messaggi.last(), QStringLiteral("Offerte scaricate con successo "));
    // One row each for promotions 5 and 9.
    EXPECT_EQ(promozioni.flex1()->rowCount(), 2);
    EXPECT_TRUE(promozioni.Command2()->isEnabled());
    EXPECT_EQ(promozioni.Label3()->text(), QStringLiteral("ELABORAZIONE TERMINATA"));
    ASSERT_TRUE(promozioni.promozioneScelta());
    EXPECT_EQ(promozioni.promozioneScelta()->numero, 9);
    // The file is gone from the server after the import, so a later download would not bring it in
    // again.
    EXPECT_FALSE(server.esiste(QStringLiteral("clienti/offerte/001023.txt")));
    // No row was clicked: Command2 opens promotion 9 because the import left it chosen, and that
    // promotion holds the sugo line alone.
    promozioni.Command2_Click();
    ASSERT_NE(promozioni.revisione(), nullptr);
    EXPECT_EQ(promozioni.revisione()->nrartw()->text(), QStringLiteral("1"));
}

TEST_F(FormPromozioni, FileDiRigheVuoteConcludeConIlMessaggio_Lento)
{
    ServerFtp server;
    // Empty and blank lines carry no promotion, yet the file counts as downloaded: the success
    // message appears, the list stays empty and the file leaves the server.
    ASSERT_NO_FATAL_FAILURE(nienteInAttesa(server, "\r\n      \r\n\r\n"));

    art16t promozioni;
    // The shop's code box of the older import: there, locked, in its own frame.
    ASSERT_NE(promozioni.codcliw(), nullptr);
    EXPECT_TRUE(promozioni.codcliw()->isReadOnly());
    auto* riquadro = qobject_cast<QGroupBox*>(promozioni.codcliw()->parent());
    ASSERT_NE(riquadro, nullptr);
    EXPECT_EQ(riquadro->title(), QStringLiteral("Codice Punto vendita"));

    promozioni.FTP().impostaTempiMassimi(5, 5);
    promozioni.scarica_offerta();
    EXPECT_EQ(messaggi.last(), QStringLiteral("Offerte scaricate con successo "));
    EXPECT_EQ(promozioni.flex1()->rowCount(), 0);
    EXPECT_TRUE(promozioni.Command6()->isEnabled());
    EXPECT_FALSE(server.esiste(QStringLiteral("clienti/offerte/001023.txt")));
}

}  // namespace
