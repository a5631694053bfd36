/*
 * Checks that a form's controls are scaled from a snapshot of their places and fonts.
 * memorizzaLayout records the form at its starting size, and each ridimensionaControlli call
 * compares the form's present size with that record. The same snapshot therefore serves a whole
 * series of resizes, and the tests build a fresh form each time.
 */
#include "widgets/ridimensionamento.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The widgets belong to form, directly or through the frame, and are deleted with it, so the raw
// pointers are valid as long as the fixture lives.
struct FormProva {
    FormProva()
    {
        form.resize(400, 300);
        etichetta = new QLabel(QStringLiteral("Operatore"), &form);
        etichetta->setGeometry(10, 20, 100, 30);
        QFont font = etichetta->font();
        font.setPointSizeF(12);
        etichetta->setFont(font);
        cornice = new QFrame(&form);
        cornice->setGeometry(200, 100, 180, 150);
        casella = new QLineEdit(cornice);
        casella->setGeometry(10, 10, 160, 40);
        elenco = new QComboBox(&form);
        elenco->setGeometry(10, 60, 100, 30);
        senzaPunti = new QLabel(&form);
        senzaPunti->setGeometry(10, 200, 50, 20);
        QFont pixel = senzaPunti->font();
        pixel.setPixelSize(13);
        senzaPunti->setFont(pixel);
        // A child that is not a widget: it must be left out of the list of controls.
        new QTimer(&form);
    }

    QWidget form;
    QLabel* etichetta;
    QFrame* cornice;
    QLineEdit* casella;
    QComboBox* elenco;
    QLabel* senzaPunti;
};

}  // namespace

TEST(Ridimensionamento, ControlsAreTheFormsOwnWidgetsAndThoseInsideFrames)
{
    FormProva prova;
    // The order matters in this comparison: the box inside the frame follows its frame and comes
    // before the frame's next sibling.
    const std::vector<QWidget*> attesi{prova.etichetta, prova.cornice, prova.casella, prova.elenco, prova.senzaPunti};
    EXPECT_EQ(controlliForm(&prova.form), attesi);
    EXPECT_TRUE(haPosizione(prova.casella));
    EXPECT_FALSE(haPosizione(prova.form.findChild<QTimer*>()));
    EXPECT_FALSE(haPosizione(&prova.form));
}

TEST(Ridimensionamento, ScalesFromTheSnapshotAndComesBackToIt)
{
    FormProva prova;
    const LayoutForm layout = memorizzaLayout(&prova.form);

    // Width factor 800 / 400 = 2, height factor 1: x 10 becomes 20 and width 100 becomes 200,
    // while the font stays at 12 because widening alone does not enlarge it.
    prova.form.resize(800, 300);
    ridimensionaControlli(layout);
    EXPECT_EQ(prova.etichetta->geometry(), QRect(20, 20, 200, 30));
    EXPECT_EQ(prova.casella->geometry(), QRect(20, 10, 320, 40));  // in its frame's coordinates
    EXPECT_DOUBLE_EQ(prova.etichetta->font().pointSizeF(), 12);

    // Height factor 150 / 300 = 0.5, counted from the snapshot and not from the 800 wide layout: y
    // 20 becomes 10 and the 12 point font becomes 6.
    prova.form.resize(400, 150);
    ridimensionaControlli(layout);
    EXPECT_EQ(prova.etichetta->geometry(), QRect(10, 10, 100, 15));
    EXPECT_DOUBLE_EQ(prova.etichetta->font().pointSizeF(), 6);
    // A font sized in pixels has no point size to scale: it stays, while the place scales.
    EXPECT_EQ(prova.senzaPunti->font().pixelSize(), 13);
    EXPECT_EQ(prova.senzaPunti->geometry(), QRect(10, 100, 50, 10));

    // At the starting size both factors are 1, so the exact first geometry returns and no rounding
    // from earlier resizes is left behind.
    prova.form.resize(400, 300);
    ridimensionaControlli(layout);
    EXPECT_EQ(prova.etichetta->geometry(), QRect(10, 20, 100, 30));
    EXPECT_EQ(prova.cornice->geometry(), QRect(200, 100, 180, 150));
    EXPECT_DOUBLE_EQ(prova.etichetta->font().pointSizeF(), 12);
}

TEST(Ridimensionamento, AMinimisedFormIsLeftAlone)
{
    FormProva prova;
    const LayoutForm layout = memorizzaLayout(&prova.form);
    prova.form.setWindowState(Qt::WindowMinimized);
    prova.form.resize(800, 600);
    ridimensionaControlli(layout);
    EXPECT_EQ(prova.etichetta->geometry(), QRect(10, 20, 100, 30));

    // The size set while minimised counts once the form is back to normal: 800 / 400 and 600 / 300
    // are both 2, so every edge of the label doubles.
    prova.form.setWindowState(Qt::WindowNoState);
    ridimensionaControlli(layout);
    EXPECT_EQ(prova.etichetta->geometry(), QRect(20, 40, 200, 60));
}
