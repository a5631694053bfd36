/*
 * Exercises the supervisor prompt, which compares the typed password with the one stored for
 * operator 1 and leaves its answer in statoCondiviso().autorizzazioneConcessa. The fixture gives
 * each test two known operators and a flag that starts at false. Digits go in through the keypad
 * or the text box, Command1 confirms and Command2 refuses. The tests then look at the flag, the
 * window's visibility and the captured messages; the last one goes through richiediAutorizzazione,
 * which runs the prompt modally.
 */
#include "shell/autorizza01.h"

#include "db/database.h"
#include "support/baseTemporanea.h"
#include "support/msgBoxScriptata.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class Autorizza01Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::esegui(base.dati(), QStringLiteral("DELETE FROM commessi"));
        aggiungiOperatore(1, QStringLiteral("MASTER"), calcolaHashPassword(QStringLiteral("2468")));
        aggiungiOperatore(2, QStringLiteral("ROSSI"), calcolaHashPassword(QStringLiteral("1357")));
        // The flag belongs to the shared state and outlives a test, so a grant from an earlier one
        // must not be taken for a new one.
        statoCondiviso().autorizzazioneConcessa = false;
    }

    // The password is stored as given, so the caller passes a hash and not the digits.
    void aggiungiOperatore(int codice, const QString& nome, const QString& password)
    {
        db::esegui(base.dati(),
                   QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, password) VALUES (?, ?, ?)"),
                   {codice, nome, password});
    }

    static void digita(autorizza01& finestra, const QString& cifre)
    {
        // A digit's value is also its key's index: '2' presses tasto(2). The text must hold digits
        // only, as digitValue gives -1 for other characters.
        for (QChar cifra : cifre) finestra.tasto(cifra.digitValue())->click();
    }

    BaseTemporanea base;
    MsgBoxScriptata messaggi;
};

}  // namespace

TEST_F(Autorizza01Test, TheSupervisorPasswordGrantsAndCloses)
{
    autorizza01 finestra(base.dati());
    finestra.show();
    digita(finestra, QStringLiteral("2468"));
    EXPECT_EQ(finestra.Text1()->text(), QStringLiteral("2468"));
    finestra.Command1()->click();
    EXPECT_TRUE(statoCondiviso().autorizzazioneConcessa);
    EXPECT_FALSE(finestra.isVisible());
    EXPECT_TRUE(messaggi.mostrati().isEmpty());
}

TEST_F(Autorizza01Test, AWrongPasswordIsToldAndTheWindowStaysOpen)
{
    // Besides another operator's password, the cases try one digit too few, one too many and no
    // digits at all, so only a match of the whole password can pass.
    const QString casi[] = {QStringLiteral("1357"),  // another operator's own password
                            QStringLiteral("246"), QStringLiteral("24680"), QString()};
    for (const QString& digitata : casi) {
        SCOPED_TRACE(digitata.toStdString());
        // A message box of its own for each round makes the count start again from zero.
        MsgBoxScriptata risposte;
        autorizza01 finestra(base.dati());
        finestra.show();
        digita(finestra, digitata);
        finestra.Command1()->click();
        EXPECT_FALSE(statoCondiviso().autorizzazioneConcessa);
        EXPECT_TRUE(finestra.isVisible());
        EXPECT_EQ(finestra.Text1()->text(), digitata);
        ASSERT_EQ(risposte.mostrati().size(), 1);
        const RichiestaMsgBox& messaggio = risposte.mostrati().first();
        EXPECT_EQ(messaggio.prompt, QStringLiteral("Password errata..."));
        EXPECT_EQ(messaggio.stile, 16);
        EXPECT_EQ(messaggio.titolo, QStringLiteral("VESK"));
        EXPECT_EQ(messaggio.proprietario, &finestra);
        EXPECT_EQ(QPoint(messaggio.x, messaggio.y), QPoint(-1, -1));
    }
}

TEST_F(Autorizza01Test, EnterInTheBoxChecksAndAnnullaRefuses)
{
    autorizza01 finestra(base.dati());
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    digita(finestra, QStringLiteral("1111"));
    QTest::keyClick(finestra.Text1(), Qt::Key_Return);
    EXPECT_EQ(messaggi.testi(), QStringList{"Password errata..."});
    EXPECT_TRUE(finestra.isVisible());

    statoCondiviso().autorizzazioneConcessa = true;  // ANNULLA sets it false whatever it held
    finestra.Command2()->click();
    EXPECT_FALSE(statoCondiviso().autorizzazioneConcessa);
    EXPECT_FALSE(finestra.isVisible());

    autorizza01 seconda(base.dati());
    seconda.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&seconda));
    QTest::keyClicks(seconda.Text1(), QStringLiteral("2468"));
    QTest::keyClick(seconda.Text1(), Qt::Key_Return);
    EXPECT_TRUE(statoCondiviso().autorizzazioneConcessa);
    EXPECT_FALSE(seconda.isVisible());
    // The single message is the refusal of 1111; neither ANNULLA nor the accepted password adds
    // one.
    EXPECT_EQ(messaggi.mostrati().size(), 1);
}

TEST_F(Autorizza01Test, ASupervisorWithoutPasswordLetsNobodyPass)
{
    db::esegui(base.dati(), QStringLiteral("UPDATE commessi SET password = '' WHERE codcommesso = 1"));
    autorizza01 finestra(base.dati());
    finestra.show();
    // An empty box against an empty stored password must not count as a match, so Conferma is
    // pressed once with nothing typed and once with a digit.
    finestra.Command1()->click();
    digita(finestra, QStringLiteral("0"));
    finestra.Command1()->click();
    EXPECT_FALSE(statoCondiviso().autorizzazioneConcessa);
    EXPECT_EQ(messaggi.testi(), (QStringList{"Password errata...", "Password errata..."}));
}

TEST_F(Autorizza01Test, WithoutOperatorOneConfermaDoesNothing)
{
    db::esegui(base.dati(), QStringLiteral("DELETE FROM commessi WHERE codcommesso = 1"));
    autorizza01 finestra(base.dati());
    finestra.show();
    digita(finestra, QStringLiteral("2468"));
    finestra.Command1()->click();
    // Without the row there is nothing to compare with: the window stays open as after a wrong
    // password, but no message is shown.
    EXPECT_TRUE(finestra.isVisible());
    EXPECT_FALSE(statoCondiviso().autorizzazioneConcessa);
    EXPECT_TRUE(messaggi.mostrati().isEmpty());
}

TEST_F(Autorizza01Test, TheKeypadHoldsTwentyDigitsAndCancStopsAtEmpty)
{
    autorizza01 finestra(base.dati());
    EXPECT_EQ(finestra.Text1()->echoMode(), QLineEdit::Password);
    finestra.tasto(10)->click();
    EXPECT_TRUE(finestra.Text1()->text().isEmpty());
    digita(finestra, QStringLiteral("12345678901234567890"));
    // The box is full at twenty digits, so this one is dropped. Key 10 then removes the last digit
    // and leaves nineteen.
    digita(finestra, QStringLiteral("5"));
    EXPECT_EQ(finestra.Text1()->text(), QStringLiteral("12345678901234567890"));
    finestra.tasto(10)->click();
    EXPECT_EQ(finestra.Text1()->text(), QStringLiteral("1234567890123456789"));
}

TEST_F(Autorizza01Test, TheCallerAsksThroughTheMainDatabase)
{
    // The call below receives only a parent widget, so the database path has to be in the shared
    // state beforehand.
    statoCondiviso().percorsoDati = base.percorsoDati();
    // Starting from true shows that the false result comes from the refusal and is not a leftover.
    statoCondiviso().autorizzazioneConcessa = true;
    QWidget chiamante;
    // The prompt is modal: answer it from inside its own event loop.
    QTimer::singleShot(0, [] {
        auto* finestra = qobject_cast<autorizza01*>(QApplication::activeModalWidget());
        ASSERT_NE(finestra, nullptr);
        finestra->Command2()->click();
    });
    EXPECT_FALSE(richiediAutorizzazione(&chiamante));
}
