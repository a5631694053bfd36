/*
 * Drives frmMsgBox as a shown window, pressing its keys, Esc and the close command, and checks the
 * result code, focus, sounds and layout that follow from the style number. The fixture records
 * sounds and resets the shared alarm flag around its tests, since that flag changes which keys may
 * close the box. The position calculation is tested apart, on plain rectangles. ShowMsg is tested
 * twice: with scripted answers in place of the window, and with a real modal box.
 */
#include "support/msgBoxScriptata.h"
#include "support/suonoRegistrato.h"
#include "till/statoCondiviso.h"
#include "widgets/frmMsgBox.h"
#include "widgets/pulsanteTouch.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// What one style must produce. caption and codici run in parallel, in the order of the box's keys.
struct CasoInsieme {
    int stile;
    QStringList caption;
    QList<int> codici;
    int annulla;      // index of the key Esc presses, -1 none
    bool chiudibile;  // whether the close command closes the box
    // Result after the close command; 0 where the box refuses to close, as no key has been chosen.
    int codiceChiusura;
};

// clang-format off
const CasoInsieme casiInsieme[] = {
    {0, {"OK"}, {1}, 0, true, 1},
    {1, {"OK", "Annulla"}, {1, 2}, 1, true, 2},
    {2, {"Annulla", "Riprova", "Ignora"}, {3, 4, 5}, -1, false, 0},
    {3, {"Sì", "No", "Annulla"}, {6, 7, 2}, 2, true, 2},
    {4, {"Sì", "No"}, {6, 7}, -1, false, 0},
    {5, {"Riprova", "Annulla"}, {4, 2}, 1, true, 2},
    {70, {"Stampa Preconto", "Stampa corrente NON FISCALE", "Stampa precedente NON FISCALE", "Annulla"}, {1, 7, 4, 2}, 3, true, 2},
    {7, {"Annulla"}, {2}, 0, true, 2},
    {15, {"Annulla"}, {2}, 0, true, 2},
};
// clang-format on

class MsgBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        statoCondiviso().allarmeAttivo = false;
        // ShowMsg has to open a real frmMsgBox here: the modal test looks it up by that type.
        usaFrmMsgBox();
    }
    void TearDown() override { statoCondiviso().allarmeAttivo = false; }

    SuonoRegistrato suono;
};

// Fills in three fields and leaves the others as RichiestaMsgBox initialises them.
RichiestaMsgBox richiesta(const QString& testo, int stile, const QString& titolo)
{
    RichiestaMsgBox r;
    r.prompt = testo;
    r.stile = stile;
    r.titolo = titolo;
    return r;
}

QStringList captions(const frmMsgBox& box)
{
    QStringList risultato;
    for (const PulsanteTouch* pulsante : box.cmdAction()) risultato << pulsante->caption();
    return risultato;
}

}  // namespace

TEST_F(MsgBoxTest, ButtonSetsHaveTheirCaptionsCodesCancelKeyAndCloseCommand)
{
    for (const CasoInsieme& caso : casiInsieme) {
        SCOPED_TRACE(caso.stile);
        {
            frmMsgBox box(richiesta(QStringLiteral("Testo"), caso.stile, QStringLiteral("VESK")));
            EXPECT_EQ(captions(box), caso.caption);
            for (int i = 0; i < box.cmdAction().size(); ++i) {
                EXPECT_EQ(box.cmdAction().at(i)->dato().toInt(), caso.codici.at(i));
                EXPECT_EQ(box.cmdAction().at(i)->annulla(), i == caso.annulla);
            }
            box.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
            QTest::keyClick(&box, Qt::Key_Escape);
            // With no cancel key, Esc leaves the box open with result 0. In style 3 the cancel key
            // is index 2, so Esc closes it with code 2.
            EXPECT_EQ(box.isVisible(), caso.annulla < 0);
            EXPECT_EQ(box.risultato(), caso.annulla < 0 ? 0 : caso.codici.at(caso.annulla));
        }
        {
            // A second box is needed because Esc may already have closed the first and set its
            // result.
            frmMsgBox box(richiesta(QStringLiteral("Testo"), caso.stile, QStringLiteral("VESK")));
            box.show();
            box.close();
            EXPECT_EQ(box.isVisible(), !caso.chiudibile);
            EXPECT_EQ(box.risultato(), caso.codiceChiusura);
        }
    }
}

TEST_F(MsgBoxTest, PressingAKeyReturnsItsCode)
{
    frmMsgBox box(richiesta(QStringLiteral("Ristampa?"), 70, QStringLiteral("VESK")));
    box.show();
    // Index 2 of style 70 carries code 4, so the result comes from the key's code and not from its
    // position.
    box.cmdAction().at(2)->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.risultato(), 4);
}

TEST_F(MsgBoxTest, WhileTheAlarmPlaysOnlyOkClosesTheBoxAndStopsIt)
{
    statoCondiviso().allarmeAttivo = true;
    // 305 is 256 + 48 + 1: focus on the second key, warning sound, and the "OK" and "Annulla"
    // pair.
    frmMsgBox box(richiesta(QStringLiteral("Articolo inesistente"), 305, QStringLiteral("VESK")));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));

    box.cmdAction().at(1)->click();  // "Annulla"
    QTest::keyClick(&box, Qt::Key_Escape);
    box.close();
    EXPECT_TRUE(box.isVisible());
    // The refused presses still record code 2 while the box stays open; "OK" then replaces it with
    // 1. A non-zero result therefore doesn't mean that the box has closed.
    EXPECT_EQ(box.risultato(), 2);
    EXPECT_TRUE(statoCondiviso().allarmeAttivo);
    EXPECT_FALSE(suono.chiamate.contains(QStringLiteral("ferma")));

    box.cmdAction().at(0)->click();  // "OK"
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.risultato(), 1);
    EXPECT_FALSE(statoCondiviso().allarmeAttivo);
    EXPECT_EQ(suono.chiamate.last(), QStringLiteral("ferma"));
}

TEST_F(MsgBoxTest, ABoxWithoutOkStillClosesDuringTheAlarmAndStopsIt)
{
    statoCondiviso().allarmeAttivo = true;
    // Style 4 has no key with code 1. If the alarm rule applied here too, no key could close the
    // box.
    frmMsgBox box(richiesta(QStringLiteral("Confermi?"), 4, QStringLiteral("VESK")));
    box.show();
    box.cmdAction().at(1)->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.risultato(), 7);
    EXPECT_FALSE(statoCondiviso().allarmeAttivo);
    EXPECT_EQ(suono.chiamate.last(), QStringLiteral("ferma"));
}

TEST_F(MsgBoxTest, FirstShowingFocusesTheKeyOfTheStyleAndPlaysTheIconSound)
{
    struct Caso {
        int stile;
        int focus;
        QString suono;
    };
    // The style is a sum: 292 is 256 (second key) + 32 (question) + 4 ("Sì", "No"). When the
    // chosen key doesn't exist, 256 with one key gives index 0 and 512 + 4 gives the last, 1, but
    // 768 + 3 goes back to 0. 80 is 64 + 16, which matches no single icon and gets the default
    // sound.
    const Caso casi[] = {
        {0, 0, "sistema predefinito"},   {16, 0, "sistema errore"},           {36, 0, "sistema domanda"},
        {48, 0, "sistema avviso"},       {64, 0, "sistema informazione"},     {292, 1, "sistema domanda"},
        {257, 1, "sistema predefinito"}, {512 + 3, 2, "sistema predefinito"}, {512 + 4, 1, "sistema predefinito"},
        {256, 0, "sistema predefinito"}, {768 + 3, 0, "sistema predefinito"}, {80, 0, "sistema predefinito"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.stile);
        // The recorder is shared by the cases of this loop, and the check below compares its whole
        // list.
        suono.chiamate.clear();
        frmMsgBox box(richiesta(QStringLiteral("Testo"), caso.stile, QStringLiteral("VESK")));
        box.show();
        // Showing the box again must not repeat the sound: the list has to hold exactly one entry.
        box.hide();
        box.show();
        EXPECT_EQ(box.focusWidget(), box.cmdAction().at(caso.focus));
        EXPECT_EQ(suono.chiamate, QStringList{caso.suono});
    }
}

TEST_F(MsgBoxTest, OneLineBesideAnIconPutsTheKeysAt48AndTheTextAt44)
{
    frmMsgBox box(richiesta(QStringLiteral("Password errata..."), 16, QStringLiteral("VESK")));
    ASSERT_TRUE(box.iconaDisegnata());
    EXPECT_EQ(box.rettangoloTesto().left(), 44);
    EXPECT_EQ(box.rettangoloTesto().top(), 8);
    EXPECT_EQ(box.cmdAction().at(0)->y(), 48);
    // Top of the keys, plus key height 67, plus 3 below them: 118.
    EXPECT_EQ(box.height(), 48 + 67 + 3);

    frmMsgBox senzaIcona(richiesta(QStringLiteral("Password errata..."), 0, QStringLiteral("VESK")));
    EXPECT_EQ(senzaIcona.rettangoloTesto().left(), 12);
    // QRect::bottom() is the last row inside the rectangle, so + 1 gives its edge; 4 is the gap.
    // Without an icon the keys follow the text instead of sitting at 48.
    EXPECT_EQ(senzaIcona.cmdAction().at(0)->y(), senzaIcona.rettangoloTesto().bottom() + 1 + 4);
}

TEST_F(MsgBoxTest, ALineWiderThanTwoThirdsOfTheScreenWraps)
{
    // On a screen 1024 wide the limit is 683.
    const int limite = qRound(QGuiApplication::primaryScreen()->geometry().width() * 0.667);
    const QString lunga =
        QStringLiteral("Il codice letto non corrisponde ad alcun articolo presente in archivio ").repeated(3);
    frmMsgBox box(richiesta(lunga, 48, QStringLiteral("VESK")));
    EXPECT_LE(box.width(), limite);
    EXPECT_EQ(box.width(), box.rettangoloTesto().right() + 1 + 12);
    // The text has no line break of its own, so a height of two lines can only come from wrapping.
    EXPECT_GE(box.rettangoloTesto().height(), 2 * QFontMetrics(box.font()).height());
    EXPECT_EQ(box.cmdAction().at(0)->y(), box.rettangoloTesto().bottom() + 1 + 4);
}

TEST_F(MsgBoxTest, KeysUnderAShortTextWidenTheBoxAndAreCentred)
{
    frmMsgBox box(richiesta(QStringLiteral("Errore"), 2, QStringLiteral("VESK")));
    // Keys repeat every 192, with a gap of 8 after each but the last: 3 * 192 - 8 = 568. The 72 is
    // 36 on both sides, so the box is 640 wide and the keys start at 36, 228 and 420.
    EXPECT_EQ(box.width(), 3 * 192 - 8 + 72);
    QList<int> left;
    for (const PulsanteTouch* pulsante : box.cmdAction()) left << pulsante->x();
    EXPECT_EQ(left, (QList<int>{36, 228, 420}));

    // Four keys go in two rows of two, which keeps the width at 448; the second row starts 67 + 8
    // below the first.
    frmMsgBox griglia(richiesta(QStringLiteral("Ristampa"), 70, QStringLiteral("VESK")));
    const auto& p = griglia.cmdAction();
    EXPECT_EQ(p.at(0)->y(), p.at(1)->y());
    EXPECT_EQ(p.at(2)->y(), p.at(3)->y());
    EXPECT_EQ(p.at(2)->y(), p.at(0)->y() + 67 + 8);
    EXPECT_EQ(p.at(0)->x(), p.at(2)->x());
    EXPECT_EQ(p.at(1)->x(), p.at(0)->x() + 192);
    EXPECT_EQ(griglia.width(), 2 * 192 - 8 + 72);
    EXPECT_EQ(griglia.height(), p.at(3)->y() + 67 + 3);
}

TEST_F(MsgBoxTest, AnEmptyPromptKeepsTheDesignedSize)
{
    frmMsgBox box(richiesta(QString(), 0, QStringLiteral("VESK")));
    // The widening for keys doesn't apply here: for one key it would give 192 - 8 + 72 = 256.
    EXPECT_EQ(box.width(), 231);
    EXPECT_EQ(box.cmdAction().at(0)->y(), 12);
}

TEST_F(MsgBoxTest, CaptionIsTheTitleOrTheProgramName)
{
    frmMsgBox conTitolo(richiesta(QStringLiteral("x"), 0, QStringLiteral("VESK")));
    EXPECT_EQ(conTitolo.windowTitle(), QStringLiteral("VESK"));
    frmMsgBox senzaTitolo(richiesta(QStringLiteral("x"), 0, QString()));
    EXPECT_EQ(senzaTitolo.windowTitle(), QCoreApplication::applicationName());
    // Without this check, the one above would also pass if both strings were empty.
    EXPECT_FALSE(senzaTitolo.windowTitle().isEmpty());
}

TEST(PosizioneMsgBox, CentresOnOwnerOrScreenAndStaysOnScreen)
{
    const QRect schermo(0, 0, 1024, 768);
    const QSize box(300, 200);
    struct Caso {
        int x, y;
        std::optional<QRect> proprietario;
        QPoint atteso;
    };
    // -1 centres on the owner, or on the screen if there is none: (1024 - 300) / 2 = 362, and 100
    // + (400 - 300) / 2 = 150. -2 centres on the screen even with an owner. Other values are
    // twips, 15 to a pixel, so 1500 gives 100. The result is then held between 0 and screen minus
    // box, here 724 and 568.
    const Caso casi[] = {
        {-1, -1, std::nullopt, {362, 284}},
        {-1, -1, QRect(100, 100, 400, 300), {150, 150}},
        {-2, -2, QRect(100, 100, 400, 300), {362, 284}},
        {-1, -1, QRect(900, 700, 300, 60), {724, 568}},  // pushed back inside at the right and bottom
        {-1, -1, QRect(-300, -200, 200, 100), {0, 0}},   // a negative result becomes 0
        {1500, 3000, std::nullopt, {100, 200}},          // twips
        {30000, 30000, std::nullopt, {724, 568}},
    };
    for (const Caso& caso : casi)
        EXPECT_EQ(calcolaPosizioneMsgBox(caso.x, caso.y, box, caso.proprietario, schermo), caso.atteso);
}

TEST(ShowMsgScriptato, AnswersInPlaceOfTheWindowAndRecordsWhatWasShown)
{
    MsgBoxScriptata risposte;
    // One answer serves one call. The second call finds none left and gets 1, the code of "OK".
    risposte.rispondi(7);
    QWidget proprietario;
    EXPECT_EQ(ShowMsg(QStringLiteral("Confermi l'uscita?"), 292, QStringLiteral("VESK"), &proprietario, 2, -1, -1), 7);
    EXPECT_EQ(ShowMsg(QStringLiteral("Fatto"), 64, QStringLiteral("VESK"), &proprietario, 0, -1, -1), 1);
    ASSERT_EQ(risposte.mostrati().size(), 2);
    const RichiestaMsgBox& prima = risposte.mostrati().first();
    EXPECT_EQ(prima.stile, 292);
    EXPECT_EQ(prima.titolo, QStringLiteral("VESK"));
    EXPECT_EQ(prima.proprietario, &proprietario);
    EXPECT_EQ(prima.allineamento, 2);
    EXPECT_EQ(risposte.testi(), (QStringList{"Confermi l'uscita?", "Fatto"}));
}

TEST_F(MsgBoxTest, ShowMsgReturnsTheKeyPressedInTheModalBox)
{
    QWidget proprietario;
    proprietario.setGeometry(100, 100, 400, 300);
    // Must be set before ShowMsg, which doesn't return until the box closes; the timer fires
    // inside the modal box's event loop and presses "No", code 7.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<frmMsgBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("VESK"));
        box->cmdAction().at(1)->click();
    });
    EXPECT_EQ(ShowMsg(QStringLiteral("Annullare lo scontrino?"), 292, QStringLiteral("VESK"), &proprietario, 0, -1, -1),
              7);
    // The box must be gone after the call, or closed boxes would pile up as children of a
    // long-lived owner.
    EXPECT_TRUE(proprietario.findChildren<frmMsgBox*>().isEmpty());
}
