/*
 * Drives the alphanumeric, numeric and date keyboards by clicking their keys and reading what
 * arrives in real QLineEdit boxes. A test registers a box under a form name and a box name,
 * selects a slot together with a place and a form, then shows the keyboard; a click ends in the
 * box that the slot names on that form. The selection has to come before the keyboard is shown.
 * Selection and loaded windows outlive a single call, so the fixture closes the keyboards after
 * each test. The last test reads the slot tables directly, without a window.
 */
#include "till/statoCondiviso.h"
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/slotTastiere.h"
#include "widgets/tastiera.h"
#include "widgets/tastieraDate.h"
#include "widgets/tastieraNum.h"
#include "widgets/tastiere.h"

#include "widgets/statoTastiere.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A form with one box registered for the keyboards, recording the keys its box handles.
class FormProva : public QWidget {
public:
    // The two names must match an entry of the slot table, such as cli03 and ricw for alphanumeric
    // slot 10, or the keyboard finds no box to type into.
    FormProva(const QString& nomeForm, const QString& nomeCasella)
    {
        casella = new QLineEdit(this);
        registraCasella(nomeForm, nomeCasella, casella);
        casella->installEventFilter(this);
    }

    // Returning false lets the key go on to the box after it is noted, so a test can check both
    // the keystrokes and the text they produce.
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress) tasti << static_cast<QKeyEvent*>(evento)->key();
        return false;
    }

    QLineEdit* casella;
    QList<int> tasti;
};

class TastiereTest : public ::testing::Test {
protected:
    // A closed keyboard is deleted through a deferred delete, which no running event loop would
    // carry out here. Flushing those events keeps a window, with its shift or lock state, from
    // reaching the next test.
    void TearDown() override
    {
        chiudiTastiereCaricate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The numbers are key indexes as tasto() takes them, not characters, and the same index can
    // mean different keys on different keyboards: 14 is Tab on the alphanumeric one and Enter on
    // the two keypads.
    static void premi(FinestraTastiera* finestra, std::initializer_list<int> tasti)
    {
        for (int tasto : tasti) finestra->tasto(tasto)->click();
    }
};

// Key indexes of the alphanumeric keyboard. Shift and alt each have a second key, 54 and 58, that
// acts on the same state. Index 13 is the canc key on the two keypads as well.
constexpr int shift = 41, lock = 28, alt = 56, canc = 13;
constexpr int q = 15, e = 17, y = 20, a = 29, x = 43, b = 46;

}  // namespace

TEST_F(TastiereTest, LayersOfTheAlphanumericKeyboard)
{
    // One run: the box starts with prima, the keys of tasti are clicked in order, and the box must
    // then hold dopo.
    struct Caso {
        const char* nome;
        QString prima;
        std::vector<int> tasti;
        QString dopo;
        bool lockAttivo;
        bool maiuscole = false;  // letter captions at the end
    };
    // Shift is used up by one character, while lock and alt stay until pressed again. With lock,
    // shift, x, y the x comes out as X, then y is lower case and so are the captions, although
    // lock() is still true: that is why lockAttivo and maiuscole are separate fields.
    const Caso casi[] = {
        {"shift holds for one key", "", {shift, a, b}, "Ab", false},
        {"lock holds", "", {lock, q, q}, "QQ", true, true},
        {"lock again", "", {lock, q, lock, q}, "Qq", false},
        {"shift over lock goes back to lower case", "", {lock, shift, x, y}, "Xy", true, false},
        {"shift layer of the top row", "", {shift, 6, 2, shift, 2}, "&2\"", false},
        {"alt layer characters", "", {alt, e, 25, 26, 38, 39}, "€[]@#", false},
        {"alt off returns to the base layer", "", {alt, alt, e, 25}, "eè", false},
        {"space bar and punctuation", "", {a, 57, 49, 50, 51, 52}, "a ,.-<", false},
        {"canc removes the last character", "ABC", {canc}, "AB", false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        FormProva form(QStringLiteral("cli03"), QStringLiteral("ricw"));
        form.casella->setText(caso.prima);
        // The arguments are the slot, the left and top in twips, and the form whose box is to be
        // filled.
        impostaTastiera(10, 70, 6000, &form);
        tastiera* finestra = mostraTastiera();
        for (int tasto : caso.tasti) finestra->tasto(tasto)->click();
        EXPECT_EQ(form.casella->text(), caso.dopo);
        EXPECT_FALSE(finestra->strati().shift());
        EXPECT_EQ(finestra->strati().lock(), caso.lockAttivo);
        // The modifier keys show their state: shift is off again, lock keeps its colour.
        EXPECT_EQ(finestra->tasto(shift)->colori().sfondo, coloreVb(16772045));
        EXPECT_EQ(finestra->tasto(54)->colori().sfondo, coloreVb(16772045));
        EXPECT_EQ(finestra->tasto(lock)->colori().sfondo, coloreVb(caso.lockAttivo ? 16756533 : 16772045));
        // The captions follow the layer in use and not the lock flag, so this tells plain lock
        // from lock after a shift.
        EXPECT_EQ(finestra->tasto(x)->caption(), caso.maiuscole ? QStringLiteral("X") : QStringLiteral("x"));
        // Closing makes the next case load a new keyboard in the base layer; left open, it would
        // be reused with its lock still set.
        finestra->close();
    }
}

TEST_F(TastiereTest, ModifierKeysShowWhenTheyAreActive)
{
    // No box is registered on this form: the test is about the look of the keys, and modifier keys
    // need no target.
    QWidget form;
    impostaTastiera(10, 70, 6000, &form);
    tastiera* finestra = mostraTastiera();
    premi(finestra, {shift});
    // Key 41 was clicked but key 54 is read, which proves that both shift keys show one shared
    // state.
    EXPECT_EQ(finestra->tasto(54)->colori().sfondo, coloreVb(16756533));
    EXPECT_EQ(finestra->tasto(54)->caption(), QStringLiteral("Shift"));
    EXPECT_EQ(finestra->tasto(0)->caption(), QStringLiteral("|"));
    // The second shift press cancels the first, since no character was typed in between, and 58
    // then switches the alt layer on.
    premi(finestra, {shift, 58});
    EXPECT_EQ(finestra->tasto(alt)->colori().sfondo, coloreVb(16756533));
    EXPECT_EQ(finestra->tasto(0)->caption(), QStringLiteral("Esc"));
    EXPECT_EQ(finestra->tasto(12)->caption(), QStringLiteral("F12"));
    EXPECT_EQ(finestra->tasto(27)->caption(), QStringLiteral("ù"));  // the alt layer leaves it
    EXPECT_FALSE(finestra->tasto(40)->isEnabled());
}

TEST_F(TastiereTest, KeystrokesReachTheBoxAndItsForm)
{
    FormProva form(QStringLiteral("cli03"), QStringLiteral("ricw"));
    form.casella->setText(QStringLiteral("AB"));
    // With the caret left at 0 a Backspace would delete nothing, so the final text shows whether
    // the caret was moved to the end.
    form.casella->setCursorPosition(0);
    impostaTastiera(10, 70, 6000, &form);
    tastiera* finestra = mostraTastiera();
    // Alt stays on for both 5 and 0, giving F5 and Esc. Once it is off, 13 is Backspace, 59, 60,
    // 53 and 61 are left, down, up and right, and 14 is Tab.
    premi(finestra, {alt, 5, 0, alt, 13, 59, 60, 53, 61, 14});
    EXPECT_EQ(form.tasti,
              (QList<int>{Qt::Key_F5, Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Down, Qt::Key_Up,
                          Qt::Key_Right, Qt::Key_Tab}));
    // The caret is put at the end before each keystroke, so Backspace took the last character.
    EXPECT_EQ(form.casella->text(), QStringLiteral("A"));
}

TEST_F(TastiereTest, OnlyTheLastSelectedSlotIsTyped)
{
    FormProva cli05(QStringLiteral("cli05"), QStringLiteral("indirw"));
    FormProva cli03(QStringLiteral("cli03"), QStringLiteral("ricw"));
    // Each selection replaces the one before: slot 51 is marked first, then slot 10 alone remains,
    // so the click reaches cli03 and not cli05.
    impostaTastiera(51, 70, 6000, &cli05);
    impostaTastiera(10, 70, 6000, &cli03);
    EXPECT_EQ(statoTastiere().campiTastiera.count(), 1u);
    EXPECT_TRUE(statoTastiere().campiTastiera.test(10));
    premi(mostraTastiera(), {a});
    EXPECT_EQ(cli03.casella->text(), QStringLiteral("a"));
    EXPECT_TRUE(cli05.casella->text().isEmpty());

    impostaTastiera(101, 70, 6000, &cli03);  // outside the flags: nothing is marked
    // With no slot marked, a key click finds no target and the box keeps the single letter typed
    // earlier.
    EXPECT_EQ(statoTastiere().campiTastiera.count(), 0u);
    premi(mostraTastiera(), {a});
    EXPECT_EQ(cli03.casella->text(), QStringLiteral("a"));
}

TEST_F(TastiereTest, ASlotOfTwoFormsTypesIntoWhicheverSelectedItLast)
{
    FormProva cli04(QStringLiteral("cli04"), QStringLiteral("pivaw"));
    FormProva cli05(QStringLiteral("cli05"), QStringLiteral("pivaw"));
    // Numeric slot 24 lists pivaw on both cli04 and cli05, and both boxes are registered. The form
    // passed with the selection decides, so 1 lands in cli05 and 2 in cli04.
    impostaTastieraNum(24, 100, 100, &cli05);
    premi(mostraTastieraNum(), {1});
    impostaTastieraNum(24, 100, 100, &cli04);
    premi(mostraTastieraNum(), {2});
    EXPECT_EQ(cli05.casella->text(), QStringLiteral("1"));
    EXPECT_EQ(cli04.casella->text(), QStringLiteral("2"));

    FormProva ristampa01(QStringLiteral("ristampa01"), QStringLiteral("Text1"));
    FormProva ristampa03(QStringLiteral("ristampa03"), QStringLiteral("Text1"));
    impostaTastieraDate(3, 100, 100, &ristampa03);
    // On the date keypad key 12 types the slash and key 10 types two zeros, hence 1/00.
    premi(mostraTastieraDate(), {1, 12, 10});
    EXPECT_EQ(ristampa03.casella->text(), QStringLiteral("1/00"));
    EXPECT_TRUE(ristampa01.casella->text().isEmpty());

    // A box of the same name on a form the slot does not name is never typed into.
    FormProva cli01(QStringLiteral("cli01"), QStringLiteral("pivaw"));
    impostaTastieraNum(24, 100, 100, &cli01);
    premi(mostraTastieraNum(), {3});
    EXPECT_TRUE(cli01.casella->text().isEmpty());
}

TEST_F(TastiereTest, BoxArraysAreServedElementByElement)
{
    QWidget ristampa05;
    QList<QLineEdit*> pezzi;
    for (int i = 0; i < 9; ++i) {
        pezzi << new QLineEdit(&ristampa05);
        // The last argument is the element's place in the box array. The slot table names a box by
        // form, name and element, so nine boxes can share the name pezziw.
        registraCasella(QStringLiteral("ristampa05"), QStringLiteral("pezziw"), pezzi.last(), i);
    }
    auto* importo = new QLineEdit(&ristampa05);
    registraCasella(QStringLiteral("ristampa05"), QStringLiteral("importow"), importo, 9);
    // Numeric slot 58 stands for element 3 of pezziw, while slot 64 leads to the single box
    // importow.
    impostaTastieraNum(58, 100, 100, &ristampa05);
    premi(mostraTastieraNum(), {4});
    impostaTastieraNum(64, 100, 100, &ristampa05);
    premi(mostraTastieraNum(), {5});
    EXPECT_EQ(pezzi.at(3)->text(), QStringLiteral("4"));
    EXPECT_EQ(importo->text(), QStringLiteral("5"));
}

TEST_F(TastiereTest, NumericKeypad)
{
    FormProva form(QStringLiteral("ven02a"), QStringLiteral("dichiaratow"));
    // Holds the text at the moment of each returnPressed, which shows that the digits were already
    // in the box when Enter arrived.
    QStringList testiAdInvio;
    QObject::connect(form.casella, &QLineEdit::returnPressed, [&] { testiAdInvio << form.casella->text(); });
    impostaTastieraNum(51, 100, 100, &form);
    tastieraNum* finestra = mostraTastieraNum();
    // Key 11 is the comma, 10 types two zeros and 12 the minus: 1, 2, comma, 5, 00, minus gives
    // 12,500-.
    premi(finestra, {1, 2, 11, 5, 10, 12});
    EXPECT_EQ(form.casella->text(), QStringLiteral("12,500-"));
    premi(finestra, {canc});  // empties the box, and the form sees a Backspace
    EXPECT_TRUE(form.casella->text().isEmpty());
    EXPECT_EQ(form.tasti, QList<int>{Qt::Key_Backspace});
    premi(finestra, {7, 14});
    EXPECT_EQ(testiAdInvio, QStringList{"7"});
    premi(finestra, {15});  // STOP
    // The keypad stops counting as loaded as soon as STOP is clicked, before its deferred delete
    // has run, and the text typed so far stays in the box.
    EXPECT_EQ(tastieraNumCaricata(), nullptr);
    EXPECT_EQ(form.casella->text(), QStringLiteral("7"));
}

TEST_F(TastiereTest, DateKeypad)
{
    FormProva form(QStringLiteral("off02"), QStringLiteral("dat1w"));
    // Starts as true so that the test also fails if returnPressed is never emitted.
    bool tastieraAperta = true;
    QObject::connect(form.casella, &QLineEdit::returnPressed,
                     [&] { tastieraAperta = tastieraDateCaricata() != nullptr; });
    impostaTastieraDate(1, 100, 100, &form);
    tastieraDate* finestra = mostraTastieraDate();
    // Canc on an empty box must leave it empty.
    premi(finestra, {canc});
    EXPECT_TRUE(form.casella->text().isEmpty());
    // The keys build 31/12:3, with 12 as the slash and 11 as the colon, and canc then takes off
    // just the last character, unlike on the numeric keypad.
    premi(finestra, {3, 1, 12, 1, 2, 11, 3, canc});
    EXPECT_EQ(form.casella->text(), QStringLiteral("31/12:"));
    EXPECT_TRUE(form.tasti.isEmpty());  // canc edits the text, no keystroke
    premi(finestra, {14});
    EXPECT_EQ(form.tasti, QList<int>{Qt::Key_Return});
    // Enter unloads the keypad before the box receives Return, so a handler of returnPressed
    // already finds no date keypad loaded.
    EXPECT_FALSE(tastieraAperta);
    EXPECT_EQ(tastieraDateCaricata(), nullptr);
}

TEST_F(TastiereTest, AKeyboardIsReusedMovedAndPutBackWhenActivated)
{
    FormProva form(QStringLiteral("cli03"), QStringLiteral("ricw"));
    // The place is given in twips: 1050 / 15 = 70 and 6000 / 15 = 400 pixels.
    impostaTastiera(10, 1050, 6000, &form);
    tastiera* prima = mostraTastiera();
    EXPECT_EQ(prima->pos(), QPoint(70, 400));
    prima->tasto(shift)->click();
    impostaTastiera(11, 1500, 3000, &form);
    tastiera* seconda = mostraTastiera();
    EXPECT_EQ(seconda, prima);
    EXPECT_TRUE(seconda->strati().shift());  // still loaded: its layer stays
    EXPECT_EQ(seconda->pos(), QPoint(100, 200));
    // The window is moved away by hand; being activated must bring it back to the place of the
    // latest selection, 1500 / 15 = 100 and 3000 / 15 = 200.
    seconda->move(5, 5);
    QEvent attivazione(QEvent::WindowActivate);
    QCoreApplication::sendEvent(seconda, &attivazione);
    EXPECT_EQ(seconda->pos(), QPoint(100, 200));

    // Reloaded after closing, it starts again from the base layer.
    seconda->close();
    // The closed window is really deleted here, so the next call has to build a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(mostraTastiera()->strati().shift());
}

// A touch on a box shows a keyboard; the box keeps the focus, so the physical keyboard goes on typing
// into it between the on-screen keys, a named key included.
TEST_F(TastiereTest, TheBoxKeepsTheFocusWhileAKeyboardIsShown)
{
    // The function returns the common base FinestraTastiera, which lets one loop run all three
    // kinds of keyboard.
    struct Caso {
        const char* form;
        const char* casella;
        std::function<FinestraTastiera*(QWidget*)> mostra;
        std::vector<int> tasti;  // a named keystroke among them, typed through the box
        QString testo;
    };
    // Each text starts with ab and ends with c from the physical keyboard. Alphanumeric: abxx,
    // canc leaves abx, then abxc. Numeric: canc empties the box, 7 is typed, Enter adds nothing,
    // then 7c. Date: 7 and the slash follow ab, Enter closes the keypad, then ab7/c.
    const Caso casi[] = {
        {"com02",
         "passw",
         [](QWidget* form) {
             impostaTastiera(1, 70, 6000, form);
             return mostraTastiera();
         },
         {x, x, canc},
         "abxc"},
        {"ven02a",
         "dichiaratow",
         [](QWidget* form) {
             impostaTastieraNum(51, 70, 6000, form);
             return mostraTastieraNum();
         },
         {canc, 7, 14},
         "7c"},
        {"off02",
         "dat1w",
         [](QWidget* form) {
             impostaTastieraDate(1, 70, 6000, form);
             return mostraTastieraDate();
         },
         {7, 12, 14},
         "ab7/c"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.form);
        FormProva form(QString::fromLatin1(caso.form), QString::fromLatin1(caso.casella));
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QTest::mouseClick(form.casella, Qt::LeftButton);
        FinestraTastiera* finestra = caso.mostra(&form);
        // Pending window events are handled first, so an activation of the keyboard would already
        // be visible in the checks that follow.
        QCoreApplication::processEvents();
        EXPECT_FALSE(finestra->isActiveWindow());
        ASSERT_EQ(QApplication::focusWidget(), form.casella);

        // The letters go to whichever widget has the focus and not to the box by name, so a
        // keyboard that took the focus would make the final text wrong.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
        for (int tasto : caso.tasti) finestra->tasto(tasto)->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), form.casella);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("c"));
        EXPECT_EQ(form.casella->text(), caso.testo);
    }
}

TEST_F(TastiereTest, ClosingTheLoadedKeyboardsClosesAllThree)
{
    QWidget form;
    impostaTastiera(1, 0, 0, &form);
    impostaTastieraNum(1, 0, 0, &form);
    impostaTastieraDate(1, 0, 0, &form);
    // The three kinds are loaded independently, so showing one does not close another and all
    // three are open when the common close is called.
    mostraTastiera();
    mostraTastieraNum();
    mostraTastieraDate();
    EXPECT_NE(tastieraCaricata(), nullptr);
    chiudiTastiereCaricate();
    EXPECT_EQ(tastieraCaricata(), nullptr);
    EXPECT_EQ(tastieraNumCaricata(), nullptr);
    EXPECT_EQ(tastieraDateCaricata(), nullptr);
}

TEST(SlotTastiere, TablesNameTheBoxesOfEachSlot)
{
    // Writes each box as form.box, followed by the element number for a box in an array; a
    // negative elemento means a single box, with no number.
    auto nomi = [](TipoTastiera tipo, int slot) {
        QStringList risultato;
        for (const CasellaSlot& c : caselleSlot(tipo, slot))
            risultato << c.form + QLatin1Char('.') + c.casella
                    + (c.elemento >= 0 ? QString::number(c.elemento) : QString());
        return risultato;
    };
    EXPECT_EQ(nomi(TipoTastiera::alfanumerica, 1), QStringList{"com02.passw"});
    EXPECT_EQ(nomi(TipoTastiera::alfanumerica, 56), QStringList{"cli05.notew"});
    EXPECT_TRUE(nomi(TipoTastiera::alfanumerica, 41).isEmpty());
    EXPECT_EQ(nomi(TipoTastiera::numerica, 24), (QStringList{"cli04.pivaw", "cli05.pivaw"}));
    EXPECT_EQ(nomi(TipoTastiera::numerica, 63), QStringList{"ristampa05.pezziw8"});
    EXPECT_EQ(nomi(TipoTastiera::date, 3), (QStringList{"ristampa01.Text1", "ristampa03.Text1", "ristampa06.Text1"}));
    EXPECT_EQ(nomi(TipoTastiera::date, 14), QStringList{"info01.artvalG2w"});
    // Alphanumeric slots 41 to 44 name no box and every other slot up to 56 names exactly one. The
    // numeric and date loops ask just for at least one, because a slot there can serve several
    // forms.
    for (int slot = 1; slot <= 56; ++slot)
        EXPECT_EQ(caselleSlot(TipoTastiera::alfanumerica, slot).size(), (slot >= 41 && slot <= 44) ? 0 : 1) << slot;
    for (int slot = 1; slot <= 64; ++slot) EXPECT_FALSE(caselleSlot(TipoTastiera::numerica, slot).isEmpty()) << slot;
    for (int slot = 1; slot <= 19; ++slot) EXPECT_FALSE(caselleSlot(TipoTastiera::date, slot).isEmpty()) << slot;
}
