/*
 * Covers the start form from carica, which opens the databases of a drive folder, to the login and
 * back from the main menu. Each test builds its own till, changes the utenti or commessi rows
 * where needed, then works the form through its fields and login(). A set formShell().formMain is
 * the sign that a login went through; the captured messages tell why one did not. Changes to the
 * access mode must be made before carica, which acts on them while loading.
 */
#include "db/database.h"
#include "shell/com02.h"
#include "support/cassaDiProva.h"
#include "support/variabileAmbiente.h"
#include "till/abilitazioni.h"
#include "till/chiaveBadge.h"
#include "till/contatoriAnno.h"
#include "till/passwordOperatore.h"
#include "till/statoCondiviso.h"
#include "widgets/pulsanteTouch.h"
#include "widgets/tastiera.h"
#include "widgets/tastiere.h"

#include "shell/formShell.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString passwordErrata = QStringLiteral("ATTENZIONE!!! La Password inserita non è corretta...");
const QString selezionare = QStringLiteral("ATTENZIONE!!! Selezionare l'operatore desiderato...");

// The values are variants so that a test can store a database Null as well as text. In these tests
// a blank or Null auto logs in at once, while other values wait for a password.
void impostaAccesso(CassaDiProva& cassa, const QVariant& automatico, const QVariant& badge)
{
    db::esegui(cassa.dati(), QStringLiteral("UPDATE utenti SET auto = ?, badge = ? WHERE codutente = 1"),
               {automatico, badge});
}

// The operator is chosen by the code kept in the item's data, not by the name shown. An unknown
// code gives index -1, which leaves nothing selected.
void scegli(com02& avvio, int codice) { avvio.DBCombo1()->setCurrentIndex(avvio.DBCombo1()->findData(codice)); }

}  // namespace

TEST(Com02, PasswordLoginWaitsOnTheLoginScreen)
{
    struct Caso {
        QVariant automatico;
        QVariant badge;
        bool tastieraVisibile;
    };
    // The keyboard is up from the start only in the case with "S" in both columns. A Null badge
    // value and the unknown "X" behave like "N".
    const Caso casi[] = {
        {QStringLiteral("1"), QStringLiteral("N"), false},
        {QStringLiteral("S"), QStringLiteral("S"), true},
        {QStringLiteral("1"), QVariant(), false},
        {QStringLiteral("1"), QStringLiteral("X"), false},
    };
    for (const Caso& caso : casi) {
        CassaDiProva cassa;
        impostaAccesso(cassa, caso.automatico, caso.badge);
        com02 avvio;
        ASSERT_TRUE(avvio.carica(cassa.base.unita(), CassaDiProva::cartellaProgrammi()));
        EXPECT_TRUE(avvio.isVisible());
        EXPECT_TRUE(formShell().formMain.isNull());
        EXPECT_EQ(avvio.ctasti()->isVisible(), caso.tastieraVisibile) << caso.badge.toString().toStdString();
        EXPECT_EQ(avvio.DBCombo1()->findText(QStringLiteral("MASTER")), 0);
    }
}

TEST(Com02, BlankAccessModeLogsOperatorOneInAtOnce)
{
    // Null and a text of spaces both count as blank.
    for (const QVariant& automatico : {QVariant(), QVariant(QStringLiteral("  "))}) {
        CassaDiProva cassa;
        impostaAccesso(cassa, automatico, QStringLiteral("N"));
        com02 avvio;
        ASSERT_TRUE(avvio.carica(cassa.base.unita(), CassaDiProva::cartellaProgrammi()));
        EXPECT_FALSE(avvio.isVisible());
        EXPECT_FALSE(formShell().formMain.isNull());
        EXPECT_EQ(cassa.stato().codOperatore, 1);
        EXPECT_EQ(cassa.stato().nomeOperatore.trimmed(), QStringLiteral("MASTER"));
        // The login also prepares the RI and PG counters of the current year; an absent value
        // would mean that the counter has no row.
        EXPECT_TRUE(leggiContatore(cassa.dati(), 1, QDate::currentDate().year(), QStringLiteral("RI")).has_value());
        EXPECT_TRUE(leggiContatore(cassa.dati(), 1, QDate::currentDate().year(), QStringLiteral("PG")).has_value());
        EXPECT_TRUE(cassa.messaggi.mostrati().isEmpty());
    }
}

TEST(Com02, AutomaticLoginOfAnOperatorOneWithoutPasswordStaysOnTheLoginScreen)
{
    CassaDiProva cassa;
    impostaAccesso(cassa, QVariant(), QStringLiteral("N"));
    // The function passed in supplies the password, here an empty one.
    creaOperatoreMaster(cassa.dati(), [] { return QString(); });
    com02 avvio;
    ASSERT_TRUE(avvio.carica(cassa.base.unita(), CassaDiProva::cartellaProgrammi()));
    // The automatic login goes through the password check too: it is refused with the usual
    // message, and the form stays up for a login by hand.
    EXPECT_EQ(cassa.messaggi.testi(), QStringList{passwordErrata});
    EXPECT_TRUE(avvio.isVisible());
    EXPECT_TRUE(formShell().formMain.isNull());
}

TEST(Com02, LoginChecksOperatorAndPasswordThenShowsTheMainMenu)
{
    // The variable is set before the till and the form exist, because operator 1 takes its first
    // password from it.
    VariabileAmbiente password("VESK_MASTER_PASSWORD", "789");
    CassaDiProva cassa;
    com02 avvio;
    ASSERT_TRUE(avvio.carica(cassa.base.unita(), CassaDiProva::cartellaProgrammi()));

    // Four refusals follow in order: no operator chosen, a name that is not in the list, operator
    // 1 with an empty password, and operator 1 with a wrong one. The first two ask for an operator
    // and the last two report the password.
    avvio.passw()->setText(QStringLiteral("000"));
    avvio.login();
    // This changes only the text of the box and selects no entry, so the typed name counts as no
    // choice.
    avvio.DBCombo1()->setEditText(QStringLiteral("NESSUNO"));
    avvio.login();
    scegli(avvio, 1);
    avvio.passw()->clear();
    avvio.login();
    avvio.passw()->setText(QStringLiteral("123"));
    avvio.login();
    EXPECT_EQ(cassa.messaggi.testi().join(u'|'),
              (QStringList{selezionare, selezionare, passwordErrata, passwordErrata}).join(u'|').toStdString().c_str());
    EXPECT_TRUE(formShell().formMain.isNull());

    avvio.passw()->setText(QStringLiteral("789"));
    avvio.login();
    // Still the four messages from the refusals: a login that succeeds says nothing.
    EXPECT_EQ(cassa.messaggi.mostrati().size(), 4);
    EXPECT_FALSE(formShell().formMain.isNull());
    EXPECT_FALSE(avvio.isVisible());
    EXPECT_EQ(cassa.stato().codOperatore, 1);
}

TEST(Com02, BadgeWithNoOperatorChosenFindsTheOperator)
{
    CassaDiProva cassa;
    com02 avvio;
    ASSERT_TRUE(avvio.carica(cassa.base.unita(), CassaDiProva::cartellaProgrammi()));
    // The row gets a password hash but no badgecommesso value, so the operator must be found from
    // the password alone.
    db::esegui(cassa.dati(),
               QStringLiteral("INSERT INTO commessi (codcommesso, dsccommesso, password) VALUES (4, 'ROSSI', ?)"),
               {calcolaHashPassword(QStringLiteral("0004711"))});
    // The row was added after carica, so the form is taken back to its login state before the
    // badge is read.
    avvio.ritornaAlLogin();
    avvio.passw()->setText(QStringLiteral("0004711"));
    avvio.login();
    EXPECT_TRUE(cassa.messaggi.mostrati().isEmpty());
    EXPECT_EQ(cassa.stato().codOperatore, 4);
    EXPECT_FALSE(formShell().formMain.isNull());
}

// A password proven at the login gives the operator's row its badge lookup value, made with the key
// of the base folder; the password itself stays only in its slow hash.
TEST(Com02, PasswordLoginStoresTheBadgeLookupValue)
{
    VariabileAmbiente password("VESK_MASTER_PASSWORD", "789");
    CassaDiProva cassa;
    com02 avvio;
    ASSERT_TRUE(avvio.carica(cassa.base.unita(), CassaDiProva::cartellaProgrammi()));
    scegli(avvio, 1);
    avvio.passw()->setText(QStringLiteral("789"));
    avvio.login();
    // The lookup value is written by a login that succeeds, so a failed one has to stop the test
    // here.
    ASSERT_FALSE(formShell().formMain.isNull());
    QSqlQuery riga =
        db::esegui(cassa.dati(), QStringLiteral("SELECT badgecommesso FROM commessi WHERE codcommesso = 1"));
    ASSERT_TRUE(riga.next());
    EXPECT_EQ(riga.value(0).toString(), improntaBadge(chiaveBadge(cassa.stato().cartellaBase), QStringLiteral("789")));
}

TEST(Com02, ExitQuestionAnsweredNoLeavesTheLoginScreenAsItWas)
{
    CassaDiProva cassa;
    com02 avvio;
    ASSERT_TRUE(avvio.carica(cassa.base.unita(), CassaDiProva::cartellaProgrammi()));
    avvio.passw()->setText(QStringLiteral("12"));
    // The answer is queued before the click because the question is asked and answered while the
    // click is being handled. 7 is No.
    cassa.messaggi.rispondi(7);
    avvio.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    ASSERT_EQ(cassa.messaggi.mostrati().size(), 1);
    const RichiestaMsgBox& domanda = cassa.messaggi.mostrati().first();
    EXPECT_EQ(domanda.prompt, QStringLiteral("Uscita dal programma Vesk.\rSei sicuro di voler procedere?"));
    EXPECT_EQ(domanda.stile, 4);
    EXPECT_EQ(domanda.allineamento, 2);
    EXPECT_TRUE(avvio.isVisible());
    EXPECT_EQ(avvio.passw()->text(), QStringLiteral("12"));
}

TEST(Com02, MainMenuExitReturnsToAnEmptyLoginScreen)
{
    CassaDiProva cassa;
    com02 avvio;
    ASSERT_TRUE(avvio.carica(cassa.base.unita(), CassaDiProva::cartellaProgrammi()));
    scegli(avvio, 1);
    avvio.passw()->setText(passwordMasterIniziale());
    avvio.login();
    ASSERT_FALSE(formShell().formMain.isNull());

    // This pointer is good only up to the click, which unloads the menu; after that the tests go
    // back to formShell().
    auto* menu = formShell().formMain.data();
    menu->findChild<QPushButton*>(QStringLiteral("uscita"))->click();
    EXPECT_TRUE(formShell().formMain.isNull());
    EXPECT_TRUE(avvio.isVisible());
    // The password and the operator are both cleared, so the next person cannot log in with what
    // the previous one left in the fields.
    EXPECT_TRUE(avvio.passw()->text().isEmpty());
    EXPECT_TRUE(avvio.DBCombo1()->currentText().isEmpty());
}

// A touch on the password box shows the keyboard beside the form, and the box keeps the focus: a
// badge reader or a physical keyboard types on into it, between the on-screen keys.
TEST(Com02, TheKeyboardShownByATouchLeavesThePasswordBoxTheFocus)
{
    CassaDiProva cassa;
    // With these values the keyboard is not up after the load, so the touch below is what brings
    // it out.
    impostaAccesso(cassa, QStringLiteral("1"), QStringLiteral("N"));
    com02 avvio;
    ASSERT_TRUE(avvio.carica(cassa.base.unita(), CassaDiProva::cartellaProgrammi()));
    avvio.activateWindow();
    // Only an active window can hold the keyboard focus that the rest of the test relies on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&avvio));
    QTest::mouseClick(avvio.passw(), Qt::LeftButton);
    tastiera* finestra = tastieraCaricata();
    ASSERT_NE(finestra, nullptr);
    // Showing the keyboard may leave focus changes waiting in the queue; they have to be handled
    // before the focus is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), avvio.passw());

    // The keys go to whichever widget has the focus, not to the password box by name, so a lost
    // focus would show in the final text.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    // After "12" the two keys give "1233", canc takes it back to "123", and the "4" typed next
    // makes "1234".
    for (int tasto : {3, 3, 13}) finestra->tasto(tasto)->click();  // "3", "3", canc
    ASSERT_EQ(QApplication::focusWidget(), avvio.passw());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
    EXPECT_EQ(avvio.passw()->text(), QStringLiteral("1234"));
}

// The start stops with the system's message naming the file or folder and the plain cause; what
// SQLite or the file system said stays out of it.
TEST(Com02, DatabasesThatCannotBeReadStopTheStartWithAMessage)
{
    struct Caso {
        const char* nome;
        std::function<QString(CassaDiProva&)> preparaUnita;  // gives the drive folder to start from
        QString causa;
        // Text from the driver or the system that must not reach the user; it is searched for
        // without regard to case.
        QString testoDriver;
    };
    const Caso casi[] = {
        {"not a database",
         [](CassaDiProva& cassa) {
             // The open connection is closed first, so that carica opens the file afresh and meets
             // the new content.
             db::chiudiDatabase(cassa.base.percorsoDati());
             QFile dati(cassa.base.percorsoDati());
             EXPECT_TRUE(dati.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // These bytes replace the header that SQLite looks for at the start of a file, so it
             // refuses the file as a database.
             dati.write(QByteArray(4096, 'x'));
             return cassa.base.unita();
         },
         QStringLiteral("/vesk/dati.mdb non è un archivio valido."), QStringLiteral("not a database")},
        {"base folder cannot be made",
         [](CassaDiProva& cassa) {
             // A plain file "vesk" takes the base folder's place.
             const QString unita = cassa.base.unita() + QStringLiteral("/occupata");
             EXPECT_TRUE(QDir().mkpath(unita));
             QFile file(unita + QStringLiteral("/vesk"));
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             return unita;
         },
         QStringLiteral("Impossibile creare la cartella "), QStringLiteral("Not a directory")},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // Every case spoils its base or its drive, so each round starts from a new till.
        CassaDiProva cassa;
        const QString unita = caso.preparaUnita(cassa);
        com02 avvio;
        // A failed start returns false after exactly one message, and the login screen never comes
        // up.
        EXPECT_FALSE(avvio.carica(unita, CassaDiProva::cartellaProgrammi()));
        ASSERT_EQ(cassa.messaggi.mostrati().size(), 1);
        const QString messaggio = cassa.messaggi.testi().first();
        EXPECT_TRUE(messaggio.startsWith(QStringLiteral("ATTENZIONE!!! Impossibile aprire o aggiornare l'archivio ")))
            << messaggio.toStdString();
        EXPECT_TRUE(messaggio.contains(caso.causa)) << messaggio.toStdString();
        EXPECT_TRUE(messaggio.endsWith(QStringLiteral("\rIl programma verrà chiuso."))) << messaggio.toStdString();
        EXPECT_FALSE(messaggio.contains(caso.testoDriver, Qt::CaseInsensitive)) << messaggio.toStdString();
        EXPECT_FALSE(messaggio.contains(QStringLiteral("PRAGMA"))) << messaggio.toStdString();
        EXPECT_EQ(cassa.messaggi.mostrati().first().stile, stileMsg::errore);
        EXPECT_FALSE(avvio.isVisible());
    }
}
