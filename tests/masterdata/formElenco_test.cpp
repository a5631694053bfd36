/*
 * Drives the back-office lists and the article editor with simulated touches and keys, then checks
 * which editors are open, which messages were recorded and what was stored. The fixture's three
 * articles and two offers carry accented text, and lists sort by description, so row 0 is CAFFÈ
 * MOKA among articles and offer 8 among offers. Rules common to several lists run as tables of
 * cases, each building its own form. The message log and the shared till state last for a whole
 * test, so checks inside loops compare only what was added.
 */
#include "masterdata/art06.h"
#include "masterdata/art06b.h"
#include "masterdata/art06c.h"
#include "masterdata/art15.h"
#include "masterdata/filtroArticoli.h"
#include "masterdata/off01.h"
#include "masterdata/off02.h"
#include "negozioArticoli.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The article editors open, however many windows they are.
int editoriAperti()
{
    int aperti = 0;
    // The visibility check leaves out editors that are closed but not yet deleted.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<art15*>(w) && w->isVisible()) ++aperti;
    return aperti;
}

// The middle of data row `riga` of a grid, and a point in the room below the last row.
QPoint centroRiga(QTableView* griglia, int riga)
{
    // visualRect answers in viewport coordinates, so events aimed at this point must go to the
    // viewport, not to the view itself.
    return griglia->visualRect(griglia->model()->index(riga, 1)).center();
}
QPoint sottoLeRighe(QTableView* griglia)
{
    // Three pixels above the lower edge. This misses the rows only while they do not fill the
    // grid, which holds for the handful used here.
    return {griglia->viewport()->width() / 2, griglia->viewport()->height() - 3};
}

// A shop whose articles and offers carry accented capitals and full 13-digit codes.
class ListeBackOffice : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The three share type 4, the PLU type, so the PLU list has rows to show as well. Only the
        // first is in offer 7.
        n.aggiungi({"8001234567890", "CAFFÈ MOKA", 1, 4, "2025-03-01 00:00:00", 7});
        n.aggiungi({"8001234567906", "TÈ VERDE", 2, 4, "2025-03-01 00:00:00", 0});
        n.aggiungi({"8001234567913", "PANE", 1, 4, "2025-03-01 00:00:00", 0});
        // The department named after coffee is the one holding TÈ VERDE, so a search by department
        // and one by description give different articles for the same text.
        db::esegui(n.dati(), QStringLiteral("UPDATE reparti SET descrizione = 'CAFFÈ E TÈ' WHERE reparto = 2"));
        // PANE FRESCO sorts before SETTIMANA DEL CAFFÈ, so offer 8 is row 0 and offer 7 is row 1.
        db::esegui(n.dati(),
                   QStringLiteral("INSERT INTO offerte (offerta, descrizione, data_inizio, data_fine, ora_inizio, "
                                  "ora_fine) VALUES (7, 'SETTIMANA DEL CAFFÈ', '2025-03-01 00:00:00', "
                                  "'2025-03-08 00:00:00', '1899-12-30 08:00:00', '1899-12-30 20:00:00'), "
                                  "(8, 'PANE FRESCO', '2025-03-01 00:00:00', '2025-03-08 00:00:00', NULL, NULL)"));
    }

    // Serves every form that has a modello(). The const reference also accepts a temporary form,
    // which lives until the page has been read.
    template <typename Form>
    static QStringList codici(const Form& form)
    {
        return codiciDellaPagina(form.modello());
    }

    NegozioArticoli n;
};

TEST_F(ListeBackOffice, UnDoppioToccoAprUnSoloEditorePerArticolo)
{
    auto* elenco = new art06({});
    elenco->show();
    QTableView* griglia = elenco->flex1();
    // A double touch: the first touch, then the second that makes it double.
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, centroRiga(griglia, 0));
    // Lands on the article whose editor is already open, so the count must stay at one however
    // many presses the gesture delivers.
    QTest::mouseDClick(griglia->viewport(), Qt::LeftButton, {}, centroRiga(griglia, 0));
    EXPECT_EQ(editoriAperti(), 1);
    // A second touch on the same article brings its editor forward; another article gets its own.
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, centroRiga(griglia, 0));
    EXPECT_EQ(editoriAperti(), 1);
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, centroRiga(griglia, 1));
    EXPECT_EQ(editoriAperti(), 2);
    // Every touch hit a row, so no request to choose one may have been recorded.
    EXPECT_TRUE(n.cassa.messaggi.testi().isEmpty()) << n.cassa.messaggi.testi().join(u'|').toStdString();
}

TEST_F(ListeBackOffice, UnToccoFuoriDalleRigheChiedeDiSceglierne)
{
    struct Caso {
        const char* nome;
        // A factory rather than a finished form: each window is built only when the loop reaches
        // its case.
        std::function<QWidget*()> apri;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"article list", []() -> QWidget* { return new art06({}); }, "Selezionare l'articolo desiderato..."},
        {"empty article list",
         []() -> QWidget* {
             CriteriArticoli nessuno;
             // No article code contains these digits, so the grid is empty and every point of it
             // is outside the rows.
             nessuno.codice = QStringLiteral("999999");
             return new art06(nessuno);
         },
         "Selezionare l'articolo desiderato..."},
        {"offer list", []() -> QWidget* { return new off01; }, "Selezionare l'offerta desiderata..."},
        {"empty offer list",
         [this]() -> QWidget* {
             // Empties the table when this case runs, so it must stay after the case that needs a
             // filled offer list.
             db::esegui(n.dati(), QStringLiteral("DELETE FROM offerte"));
             return new off01;
         },
         "Selezionare l'offerta desiderata..."},
    };
    for (const Caso& caso : casi) {
        QWidget* form = caso.apri();
        form->show();
        auto* griglia = form->findChild<QTableView*>();
        const QString atteso = QString::fromUtf8(caso.messaggio);
        // Messages pile up over the cases; remembering the count lets the checks look only at
        // those this form added.
        const qsizetype prima = n.cassa.messaggi.testi().size();
        QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, sottoLeRighe(griglia));
        EXPECT_EQ(n.cassa.messaggi.testi().mid(prima), QStringList{atteso}) << caso.nome;
        // The header row is no row either.
        QTest::mouseClick(griglia->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          griglia->horizontalHeader()->viewport()->rect().center());
        EXPECT_EQ(n.cassa.messaggi.testi().mid(prima), (QStringList{atteso, atteso})) << caso.nome;
        EXPECT_EQ(editoriAperti(), 0) << caso.nome;
        // Removes the form before the next case, so no window of this one is left among the open
        // ones.
        delete form;
    }
}

// The pointer moved over the grid to `punto`, as a mouse or a finger hovering does.
void muoviPuntatore(QTableView* griglia, QPoint punto)
{
    // No button is down, so this is hovering and not dragging. sendEvent delivers at once, so the
    // grid has handled the move before the next key is sent.
    QMouseEvent movimento(QEvent::MouseMove, punto, griglia->viewport()->mapToGlobal(punto), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
    QApplication::sendEvent(griglia->viewport(), &movimento);
}

// Enter in a list acts on the row under the pointer, not on the row the arrow keys highlighted.
TEST_F(ListeBackOffice, InvioNellaGrigliaAgisceSullaRigaSottoIlPuntatore)
{
    auto* elenco = new art06({});
    elenco->show();
    QTableView* griglia = elenco->flex1();
    const QStringList righe = codici(*elenco);
    ASSERT_EQ(righe.size(), 3);
    // Besides opening an editor, the click leaves the pointer on row 0, which the first Enter
    // below relies on.
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, centroRiga(griglia, 0));
    ASSERT_EQ(editoriAperti(), 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<art15*>(w)) w->close();
    // Carries out pending deleteLater calls now, since no event loop runs between these steps. An
    // old editor still waiting for deletion could otherwise blur the test of a new one opening.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    griglia->setFocus();
    for (int i = 0; i < 3; ++i) QTest::keyClick(griglia, Qt::Key_Down);
    // Without a highlight away from row 0, Enter would give the same result by either rule and
    // prove nothing.
    ASSERT_NE(griglia->currentIndex().row(), 0);
    QTest::keyClick(griglia, Qt::Key_Return);
    EXPECT_EQ(statoCondiviso().codiceCorrente, righe[0]);
    EXPECT_EQ(editoriAperti(), 1);

    // Only the pointer moves, with no click, and Enter now follows it to row 1 and opens a second
    // editor.
    muoviPuntatore(griglia, centroRiga(griglia, 1));
    QTest::keyClick(griglia, Qt::Key_Return);
    EXPECT_EQ(statoCondiviso().codiceCorrente, righe[1]);
    EXPECT_EQ(editoriAperti(), 2);

    // The offer list alike.
    auto* offerte = new off01;
    offerte->show();
    QTableView* grigliaOfferte = offerte->flex1();
    muoviPuntatore(grigliaOfferte, centroRiga(grigliaOfferte, 1));
    grigliaOfferte->setFocus();
    // Moves the highlight by key while the pointer rests on row 1, offer 7, which Enter must still
    // choose.
    QTest::keyClick(grigliaOfferte, Qt::Key_Up);
    QTest::keyClick(grigliaOfferte, Qt::Key_Return);
    EXPECT_EQ(offerte->offertaCorrente(), 7);
    // Never over the rows: a row to choose first.
    auto* altro = new off01;
    altro->show();
    altro->flex1()->setFocus();
    // The arrow key may highlight a row, but the pointer has never been over this grid, so Enter
    // finds no row and the current offer stays 0.
    QTest::keyClick(altro->flex1(), Qt::Key_Down);
    QTest::keyClick(altro->flex1(), Qt::Key_Return);
    EXPECT_EQ(altro->offertaCorrente(), 0);
    // The single message of the whole test, which also shows that the earlier Enter keys raised
    // none.
    EXPECT_EQ(n.cassa.messaggi.testi(), QStringList{QStringLiteral("Selezionare l'offerta desiderata...")});
    delete altro;
    delete offerte;
    delete elenco;
}

TEST_F(ListeBackOffice, UnToccoFuoriLasciaLOffertaANessuna)
{
    auto* elenco = new off01;
    elenco->show();
    QTableView* griglia = elenco->flex1();
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, centroRiga(griglia, 0));
    // Row 0 is offer 8, PANE FRESCO. The touch below the rows must clear that choice, so that a
    // later action cannot fall on an offer the user has left.
    EXPECT_EQ(elenco->offertaCorrente(), 8);
    QTest::mouseClick(griglia->viewport(), Qt::LeftButton, {}, sottoLeRighe(griglia));
    EXPECT_EQ(elenco->offertaCorrente(), 0);
}

TEST_F(ListeBackOffice, OgniRicercaTrovaLeLettereAccentateInOgniCaso)
{
    using Ricerca = std::function<QStringList(const QString& testo)>;
    const char* const caffe = "8001234567890";
    const char* const te = "8001234567906";
    struct Caso {
        const char* nome;
        Ricerca cerca;
        QStringList perCaffe;  // what "caffè" and "Caffe" find
    };
    const Caso casi[] = {
        {"article filter",
         [this](const QString& testo) {
             CaselleFiltro caselle;
             caselle.descrizione = testo;
             // The optional is read without a check because only the description is filled in;
             // there is no date that could be refused.
             return codici(art06(*leggiCriteri(caselle)));
         },
         {caffe}},
        {"article list by description",
         [](const QString& testo) {
             art06 elenco({});
             elenco.ricw()->setText(testo);
             elenco.cerca(RicercaArticoli::Campo::descrizione);
             return codici(elenco);
         },
         {caffe}},
        {"article list by department",
         [](const QString& testo) {
             art06 elenco({});
             // Matches the department name CAFFÈ E TÈ, not the article text, so the answer is the
             // tea.
             elenco.gruw()->setText(testo);
             elenco.cerca(RicercaArticoli::Campo::reparto);
             return codici(elenco);
         },
         {te}},
        {"article picker for offers",
         [](const QString& testo) {
             art06b picker(1, {});
             picker.ricw()->setText(testo);
             picker.cerca(RicercaArticoli::Campo::descrizione);
             return codici(picker);
         },
         {caffe}},
        {"offer list",
         [](const QString& testo) {
             // Column 0 of this list is the offer number, so the helper returns 7 here instead of
             // an article code.
             off01 elenco;
             elenco.ricw()->setText(testo);
             elenco.cerca(RicercaOfferte::Campo::descrizione);
             return codici(elenco);
         },
         {QStringLiteral("7")}},
        {"PLU list",
         [](const QString& testo) {
             art06c picker(1);
             picker.ricw()->setText(testo);
             picker.cerca();
             return codici(picker);
         },
         {caffe}},
    };
    for (const Caso& caso : casi) {
        // Four spellings must find the same rows: letter case does not count, and neither does the
        // accent, whether missing or acute instead of grave. The literals hold multi-byte
        // characters, hence fromUtf8.
        for (const char* testo : {"caffè", "CAFFÈ", "Caffe", "cAfFé"})
            EXPECT_EQ(caso.cerca(QString::fromUtf8(testo)), caso.perCaffe) << caso.nome << " " << testo;
    }
}

TEST_F(ListeBackOffice, OgniColonnaInVistaEIlCodiceIntero)
{
    struct Caso {
        const char* nome;
        std::function<QWidget*()> apri;
        bool codice;  // column 0 holds a 13-digit code
    };
    const Caso casi[] = {
        {"art06", []() -> QWidget* { return new art06({}); }, true},
        {"art06b", []() -> QWidget* { return new art06b(7, {}); }, true},
        {"art06c", []() -> QWidget* { return new art06c(1); }, true},
        {"off01", []() -> QWidget* { return new off01; }, false},
        {"off02", []() -> QWidget* { return new off02(7, {}); }, true},
    };
    for (const Caso& caso : casi) {
        QWidget* form = caso.apri();
        form->show();
        // Finding the grid by type lets one loop check five form classes without a common
        // accessor.
        auto* griglia = form->findChild<QTableView*>();
        ASSERT_NE(griglia, nullptr) << caso.nome;
        // An empty grid would pass the width checks without showing that real rows fit.
        ASSERT_GT(griglia->model()->rowCount(), 0) << caso.nome;
        // Bold text is wider than plain, and rows can be drawn bold, so widths are measured
        // against the bold font.
        QFont grassetto = griglia->font();
        grassetto.setBold(true);
        if (caso.codice) {
            EXPECT_GT(griglia->columnWidth(0),
                      QFontMetrics(grassetto).horizontalAdvance(QStringLiteral("8001234567890")))
                << caso.nome;
        }
        for (int c = 0; c < griglia->model()->columnCount(); ++c) {
            if (griglia->isColumnHidden(c)) continue;
            const QString titolo = griglia->model()->headerData(c, Qt::Horizontal).toString();
            // The right edge of each visible column must lie inside the viewport, so nothing has
            // to be scrolled sideways to be read.
            EXPECT_LE(griglia->columnViewportPosition(c) + griglia->columnWidth(c), griglia->viewport()->width())
                << caso.nome << " " << titolo.toStdString();
            EXPECT_GE(griglia->columnWidth(c), griglia->fontMetrics().horizontalAdvance(titolo))
                << caso.nome << " " << titolo.toStdString();
            // A shop's price of four figures reads whole, bold as a touched row shows it.
            if (titolo.compare(QLatin1String("PrzPub"), Qt::CaseInsensitive) == 0) {
                EXPECT_GT(griglia->columnWidth(c),
                          QFontMetrics(grassetto).horizontalAdvance(QStringLiteral("1.234,50")))
                    << caso.nome;
            }
        }
        delete form;
    }
}

TEST_F(ListeBackOffice, EsciDellElencoLasciaIlFiltroClienti)
{
    // A filled value beforehand, so that the exit button visibly empties it.
    n.cassa.stato().filtroClienti = QStringLiteral("A");
    auto* elenco = new art06({});
    elenco->cmdesc()->click();
    EXPECT_TRUE(n.cassa.stato().filtroClienti.isEmpty());
}

TEST(FiltroArticoli0, AnniDelleDate)
{
    // Two-digit years turn between 29 and 30: 29 reads as 2029, 30 as 1930. 29/02/00 is accepted
    // only because 00 means 2000, a leap year, while 1900 had no 29 February. Years of three
    // digits or with a sign are refused rather than completed.
    const struct {
        const char* testo;
        QDate attesa;  // invalid: the box holds no date
    } casi[] = {
        {"05/03/1925", QDate(1925, 3, 5)},
        {"5/3/2025", QDate(2025, 3, 5)},
        {"05/03/24", QDate(2024, 3, 5)},
        {"05/03/29", QDate(2029, 3, 5)},
        {"05/03/30", QDate(1930, 3, 5)},
        {"29/02/00", QDate(2000, 2, 29)},
        {"5/3/202", QDate()},
        {"5/3/-5", QDate()},
        {"31/04/2025", QDate()},
    };
    for (const auto& caso : casi) {
        const DataFiltro letta = leggiDataFiltro(QString::fromLatin1(caso.testo));
        EXPECT_EQ(letta.dataErrata, !caso.attesa.isValid()) << caso.testo;
        // A missing value becomes an invalid QDate, the same mark the table uses, so one
        // comparison covers good and bad dates.
        EXPECT_EQ(letta.data.value_or(QDate()), caso.attesa) << caso.testo;
    }
}

TEST_F(ListeBackOffice, InvioDalRepartoAllIvaAConferma)
{
    // Names the article to edit and so must be set before the editor is built; the price saved
    // below ends up on this code.
    n.cassa.stato().codiceCorrente = QStringLiteral("8001234567890");
    auto* editor = new art15;
    editor->show();
    // Keyboard focus takes full effect only in the active window, so the editor is activated
    // before focus is set.
    QApplication::setActiveWindow(editor);
    editor->DBCombo6()->setFocus();
    QTest::keyClick(editor->DBCombo6(), Qt::Key_Return);
    EXPECT_EQ(editor->focusWidget(), editor->DBCombo4());
    // Key_Enter is the keypad key and Key_Return the main one; using both in this chain checks
    // that each is handled.
    QTest::keyClick(editor->DBCombo4(), Qt::Key_Enter);
    EXPECT_EQ(editor->focusWidget(), editor->conferma_());
    // And Enter there saves, as a press of the key would.
    editor->przpuw()->setText(QStringLiteral("4,00"));
    QTest::keyClick(editor->conferma_(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(n.colonna(QStringLiteral("8001234567890"), "przpub").toDouble(), 4.0);

    // Without the right to save, Enter in the VAT list stays there.
    n.cassa.stato().codOperatore = 99;
    auto* soloLettura = new art15;
    soloLettura->show();
    QApplication::setActiveWindow(soloLettura);
    soloLettura->DBCombo4()->setFocus();
    QTest::keyClick(soloLettura->DBCombo4(), Qt::Key_Return);
    EXPECT_EQ(soloLettura->focusWidget(), soloLettura->DBCombo4());
}

}  // namespace
