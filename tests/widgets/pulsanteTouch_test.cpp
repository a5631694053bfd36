/*
 * Checks the colour and twip conversions first, then the touch key built on QPushButton: what it
 * stores, what a copy takes over from its model and how Esc reaches it. The Esc test needs a
 * window that really becomes active, while the others just call methods and read the results back.
 */
#include "widgets/coloriVb.h"
#include "widgets/pulsanteTouch.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(ColoriVb, ColourValuesAreBlueGreenRedAndTwipsAreFifteenthsOfAPixel)
{
    // The low byte is red and the high byte blue: 16110006 is 0xF5D1B6, so red is 0xB6 = 182,
    // green 0xD1 = 209 and blue 0xF5 = 245.
    EXPECT_EQ(coloreVb(16110006), QColor(182, 209, 245));
    EXPECT_EQ(coloreVb(15984574), QColor(190, 231, 243));
    EXPECT_EQ(coloreVb(245), QColor(245, 0, 0));
    EXPECT_EQ(coloreVb(62720), QColor(0, 245, 0));
    EXPECT_EQ(pixelDaTwips(2760), 184);
    // 700 / 15 is 46.67, so the result is rounded to the nearest pixel and not cut to 46.
    EXPECT_EQ(pixelDaTwips(700), 47);
    // Keys side by side in twips stay flush in pixels.
    EXPECT_EQ(rettangoloDaTwips(700, 0, 700, 700).left(), rettangoloDaTwips(0, 0, 700, 700).right() + 1);
}

TEST(PulsanteTouch, KeepsTheCaptionAsWrittenAndAValueOfItsOwn)
{
    // QPushButton reads a single ampersand as a shortcut mark, so caption() has to give back the
    // text as it was set.
    PulsanteTouch tasto(QStringLiteral("&"));
    EXPECT_EQ(tasto.caption(), QStringLiteral("&"));
    tasto.setCaption(QStringLiteral("1.234,50"));
    tasto.setDato(QStringLiteral("7"));
    EXPECT_EQ(tasto.caption(), QStringLiteral("1.234,50"));
    EXPECT_EQ(tasto.dato(), QStringLiteral("7"));
    EXPECT_FALSE(tasto.premuto());
    tasto.setPremuto(true);
    EXPECT_TRUE(tasto.premuto());
}

TEST(PulsanteTouch, ACopyHasTheSizeFontAndColoursOfItsModel)
{
    QWidget form;
    auto* modello = new PulsanteTouch(QStringLiteral("OK"), &form);
    modello->setGeometry(24, 72, 184, 67);
    QFont font(QStringLiteral("Consolas"));
    font.setPointSizeF(14.25);
    modello->setFont(font);
    modello->setColoreSfondo(coloreVb(245));
    PulsanteTouch* copia = modello->creaCopia();
    EXPECT_EQ(copia->parentWidget(), &form);
    EXPECT_EQ(copia->size(), modello->size());
    EXPECT_EQ(copia->font(), modello->font());
    EXPECT_EQ(copia->colori().sfondo, coloreVb(245));
    EXPECT_TRUE(copia->caption().isEmpty());
}

TEST(PulsanteTouch, EscPressesTheEnabledCancelKeyOfTheActiveWindow)
{
    QWidget form;
    auto* ok = new PulsanteTouch(QStringLiteral("OK"), &form);
    auto* annulla = new PulsanteTouch(QStringLiteral("Annulla"), &form);
    annulla->move(0, 80);
    annulla->setAnnulla(true);
    QSignalSpy premutoOk(ok, &QPushButton::clicked);
    QSignalSpy premutoAnnulla(annulla, &QPushButton::clicked);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(premutoAnnulla.count(), 1);
    // The count must stay at 1 through both later presses: first the key has the cancel role but
    // is disabled, then it is enabled without the role.
    annulla->setEnabled(false);
    QTest::keyClick(&form, Qt::Key_Escape);
    annulla->setEnabled(true);
    annulla->setAnnulla(false);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(premutoAnnulla.count(), 1);
    EXPECT_EQ(premutoOk.count(), 0);
}
